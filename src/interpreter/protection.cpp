/*
 * Encodes, checks, stores and applies the user's protection setting, and gates protected commands
 * on it. ReadProtectionSetting takes the stored text from QSettings and passes it through
 * ApplyProtectionText into the engine's launch flags. ProtectionGate then lets a command through,
 * asks the user when the confirm flag is set, or reports the refusal.
 */
#include "interpreter/protection.h"

#include "interpreter/engine.h"
#include "interpreter/message_reporting.h"
#include "platform/message_box_style.h"
#include "platform/platform.h"

#include <QSettings>

#include <algorithm>

namespace qoz::interpreter {

using runtime::Message;

namespace {

const QString& settingsApplication()
{
    // This one name serves as both the organization and the application name of the QSettings
    // store.
    static const QString name = QStringLiteral("Qozlet");
    return name;
}

QString storedKey()
{
    return QStringLiteral("Secure/Key");
}

int checkDigitOf(QStringView others)
{
    int sum = 0;
    // Zeros add nothing, so the closing 0 never changes the sum.
    for (QChar c : others) sum += c.digitValue() > 0 ? c.digitValue() : 0;
    return sum % 10;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

}  // namespace

QString EncodeProtectionSetting(const QList<int>& flags)
{
    QList<int> sorted;
    for (int flag : flags)
        if (flag >= 0 && flag < ProtectionFlagCount && !sorted.contains(flag)) sorted.append(flag);
    if (sorted.isEmpty()) return QString();
    std::sort(sorted.begin(), sorted.end());
    QString others;
    for (int flag : sorted) others += QChar(u'0' + flag);
    // Worked example: flags {3, 1, 1} become 1, 3 after dropping the repeat and sorting. The other
    // digits are then "130", whose digit sum 4 becomes the check digit, giving "4130".
    others += u'0';
    return QString::number(checkDigitOf(others)) + others;
}

bool ApplyProtectionText(const QString& text, ProtectionFlagSet& flags)
{
    if (text.isEmpty()) return true;
    bool wellFormed = std::all_of(text.begin(), text.end(), isAsciiDigit);
    // Every digit between the check digit and the last one names a flag.
    for (qsizetype i = 1; i + 1 < text.size(); ++i)
        if (isAsciiDigit(text[i])) flags[size_t(text[i].digitValue())] = true;
    // For "4130", the digits 1 and 3 set their flags, then the check digit 4 is compared with the
    // digit sum of "130". The flags are set before this check, so they stay set even when the
    // result is false.
    return wellFormed && text[0].digitValue() == checkDigitOf(QStringView(text).mid(1));
}

QString ReadStoredProtectionSetting()
{
    QSettings settings(settingsApplication(), settingsApplication());
    return settings.value(storedKey()).toString().trimmed();
}

bool WriteStoredProtectionSetting(const QString& text)
{
    QSettings settings(settingsApplication(), settingsApplication());
    if (text.isEmpty())
        settings.remove(storedKey());
    else
        settings.setValue(storedKey(), text);
    settings.sync();
    // sync() writes the change out at once, so status() tells whether it could be stored.
    return settings.status() == QSettings::NoError;
}

void ApplyProtectionSetting(Engine& engine, const QString& text)
{
    if (!ApplyProtectionText(text, engine.launch.ProtectionFlags))
        ReportError(engine, Message::ProtectionSettingBroken, platform::IconInformation);
}

void ReadProtectionSetting(Engine& engine)
{
    ApplyProtectionSetting(engine, ReadStoredProtectionSetting());
}

namespace {

bool isGuarded(const Engine& engine, int category)
{
    // A category outside 0 to 9 is never guarded, so a command with such a category always passes.
    return category >= 0 && category < ProtectionFlagCount && engine.launch.ProtectionFlags[size_t(category)];
}

}  // namespace

bool ProtectionGate(HandlerContext& context, int category, const language::StatementRecord& record)
{
    if (!isGuarded(EngineOf(context), category)) return true;
    QString statement = record.text;
    // The record's text is copied only when the category is guarded. The particle marks are
    // removed so that the refusal shows the statement without them.
    statement.remove(language::ParticleMark);
    return ProtectionGate(context, category, statement);
}

bool ProtectionGate(HandlerContext& context, int category, const QString& statement)
{
    Engine& engine = EngineOf(context);
    if (!isGuarded(engine, category)) return true;
    // With the confirm flag set, the user is asked instead of refused. The No button is the
    // default, and only an answer of Yes lets the command go on.
    if (engine.launch.ProtectionFlags[ProtectionConfirmFlag]) {
        const QString question = engine.messages().shownText(Message::ProtectionQuestion);
        // Nobody answering means いいえ.
        const int answer = engine.platform().messageBox(question.arg(statement),
                                                        engine.settings.windowTitle,
                                                        int(platform::IconWarning) | platform::YesNo
                                                            | platform::SecondIsDefault,
                                                        platform::BoxSource::ErrorRoutine);
        return answer == platform::Yes;
    }
    ReportError(engine, Message::ProtectedCommand, platform::IconError, statement);
    return false;
}

}  // namespace qoz::interpreter
