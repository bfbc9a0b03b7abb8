/*
 * Answers a host's requests by kind name and builds the variable listings an editor shows.
 * HostRequest compares the kind with each entry of a fixed table in order and calls the first
 * matching function with the engine and the content text; an unknown kind gives an empty text.
 * Each request function reads engine state (the current statement, settings, variables), sets a
 * flow or launch flag, or passes the content to interpreter routines that resolve values, call
 * procedures, report messages or prepare a program. List answers are joined with a separator
 * character the host splits at. VariablesForEditor reads the global table and, when a procedure
 * call is under way, the local one.
 */
#include "engine/host_requests.h"

#include "interpreter/colours.h"
#include "interpreter/engine.h"
#include "interpreter/message_reporting.h"
#include "interpreter/procedures.h"
#include "interpreter/progress.h"
#include "interpreter/value_resolver.h"
#include "language/list_text.h"
#include "language/number_text.h"
#include "language/particles.h"
#include "language/source_preparation.h"
#include "language/text_helpers.h"
#include "platform/message_box_style.h"

#include <array>

namespace qoz::engine {

using interpreter::Engine;
using language::StatementRecord;

namespace {

// Separates the items of the list answers; a host splits at it.
constexpr QChar ItemSeparator(0x0001);
// The number of the messages a host hands over for the program's user.
constexpr int HostMessageNumber = 699;

// A host's flag: "True" or a number other than 0.
bool flagOf(const QString& text)
{
    // The text is trimmed first, so " true " counts; a numeric text equal to 0 and any other text
    // give false.
    const QString t = text.trimmed();
    if (t.compare(u"True", Qt::CaseInsensitive) == 0) return true;
    return language::IsNumericText(t) && language::TextToNumber(t) != 0;
}

// The statement the run is at, or an empty one before any run.
StatementRecord currentStatement(Engine& engine)
{
    const language::ProgramEntry& entry = engine.currentEntry();
    const qint32 line = engine.flow.CurrentLine;
    // A missing statement list or a line outside it gives an empty record, so the verb and
    // argument requests answer with empty fields instead of reading past the list. The record is
    // returned by value, which lets particles change its copy.
    if (!entry.statements || line < 0 || size_t(line) >= entry.statements->size()) return {};
    return (*entry.statements)[size_t(line)];
}

using Request = QVariant (*)(Engine&, const QString&);

QVariant variable(Engine& engine, const QString& content)
{
    return interpreter::ResolveValue(engine.context(), content);
}

QVariant procedure(Engine& engine, const QString& content)
{
    // The procedure runs only for its effects; the host always gets an empty text back.
    interpreter::CallOriginal(engine.context(), content, QString(), interpreter::ProcedureCallMode::Command);
    return QString();
}

QVariant objectProperty(Engine& engine, const QString& content)
{
    // Without an object registry the value stays empty.
    QString value;
    if (interpreter::ObjectPropertyAccess* objects = engine.extensions().objects())
        objects->readProperty(engine.context(), content, QString(), value);
    return value;
}

// An object cannot cross to the host as such: the host gets its name back
// when the name stands for one, and an empty text otherwise.
QVariant object(Engine& engine, const QString& content)
{
    interpreter::ObjectPropertyAccess* objects = engine.extensions().objects();
    return objects && objects->isObject(engine.context(), content) ? content : QString();
}

QVariant error(Engine& engine, const QString& content)
{
    QString text = content;
    // Each "{ch}" in the host's text becomes CR LF before the message is reported.
    text.replace(QStringLiteral("{ch}"), QStringLiteral("\r\n"));
    interpreter::ReportMessage(engine, text, HostMessageNumber, platform::IconWarning);
    return QString();
}

QVariant colour(Engine&, const QString& content)
{
    // The colour is returned as quint32, so the QVariant carries an unsigned number.
    return quint32(interpreter::ParseColourText(content));
}

QVariant colourText(Engine&, const QString& content)
{
    // The number goes through qint64 before quint32, so its fraction is dropped and a negative
    // value wraps: "255.9" gives 255 and "-1" gives 4294967295.
    return interpreter::ColourToText(quint32(qint64(language::TextToNumber(content.trimmed()))));
}

QVariant verb(Engine& engine, const QString&)
{
    return currentStatement(engine).verb;
}

QVariant arguments(Engine& engine, const QString&)
{
    const StatementRecord record = currentStatement(engine);
    // Only the part after the first の is kept: object "AのB" with verb "表示" gives "B", TAB, "表示".
    const qsizetype no = record.object.indexOf(u'の');
    return (no < 0 ? record.object : record.object.mid(no + 1)) + u'\t' + record.verb;
}

QVariant particles(Engine& engine, const QString& content)
{
    StatementRecord record = currentStatement(engine);
    // workText is reset to the whole statement text so extraction sees all of it; the content
    // lists the particles to look for, TAB-separated, and the extracted arguments come back
    // TAB-joined.
    record.workText = record.text;
    language::ExtractParticles(record, content.split(u'\t'));
    return record.args.join(u'\t');
}

QVariant pieces(Engine&, const QString& content)
{
    return language::SplitAtNoOutsideBrackets(content).join(u'\t');
}

QVariant commaList(Engine& engine, const QString& content)
{
    QStringList items;
    // Each item is resolved as a value before it is unescaped, so the host gets values, not the
    // texts as written.
    for (const QString& item : interpreter::ValueListItems(content))
        items.append(language::UnescapeField(interpreter::ResolveValue(engine.context(), item)));
    return items.join(ItemSeparator);
}

QVariant array(Engine&, const QString& content)
{
    // Unlike カンマ, nothing is resolved: after list separators are folded to commas, numeric items
    // pass as written and only the others are unescaped.
    QStringList items = language::FoldListSeparators(content).split(u',');
    for (QString& item : items)
        if (!language::IsNumericText(item)) item = language::UnescapeField(item);
    return items.join(ItemSeparator);
}

QVariant commandLine(Engine& engine, const QString& content)
{
    engine.launch.CommandLineValue = content;
    return QString();
}

// The host's program becomes the main program; the run that shows it comes
// later (Run, or a procedure by 手順).
QVariant program(Engine& engine, const QString& content)
{
    language::ProgramEntry entry;
    *entry.statements = language::PrepareProgram(content, engine.preparationServices());
    // If blocks are matched before the entry is copied in, so the stored entry carries the
    // matches.
    language::MatchIfBlocks(entry, engine.preparationServices());
    // Growing to at least one entry keeps every existing entry and only adds entry 0 when the
    // table is empty; the other programs stay as they were.
    engine.programs.entries.resize(qMax<size_t>(1, engine.programs.entries.size()));
    engine.programs.entries[0] = entry;
    // The procedures of the new main program are registered in the procedure table.
    interpreter::CollectProcedures(engine.programs.entries[0], 0, engine.programs.procedures);
    return QString();
}

QVariant state(Engine& engine, const QString& content)
{
    engine.flow.StopFlag = flagOf(content);
    return QString();
}

QVariant eventHandling(Engine& engine, const QString& content)
{
    engine.launch.eventHandling = language::TextToNumber(content.trimmed()) != 0;
    return QString();
}

QVariant progressSet(Engine& engine, const QString&)
{
    // 1 when a progress procedure is set and 0 otherwise.
    return qint32(engine.settings.progressProcedure.isEmpty() ? 0 : 1);
}

QVariant progress(Engine& engine, const QString& content)
{
    // The content is "done,total": "30,120" reports 30 of 120.
    const QStringList parts = content.split(u',');
    const double done = language::TextToNumber(parts.value(0).trimmed());
    const double total = language::TextToNumber(parts.value(1).trimmed());
    interpreter::ReportProgress(engine.context(), done, total);
    return QString();
}

// The same text as the function Qozのバージョン gives a program.
QVariant version(Engine& engine, const QString&)
{
    QString text;
    interpreter::CallFunction(engine.context(), QStringLiteral("Qozのバージョン"), QString(), text);
    return text;
}

QVariant check(Engine&, const QString&)
{
    // The check always answers true, while チェック番号 answers an empty text.
    return true;
}

QVariant nothing(Engine&, const QString&)
{
    return QString();
}

QVariant running(Engine& engine, const QString& content)
{
    engine.launch.runningFlag = flagOf(content);
    return QString();
}

QVariant advancedErrors(Engine& engine, const QString& content)
{
    engine.launch.advancedErrorMessages = flagOf(content);
    return QString();
}

struct RequestEntry {
    const char16_t* kind;
    Request handler;
};

// Kinds are compared exactly, so "オブジェクト" never matches the longer "オブジェクトの設定".
constexpr std::array Requests{
    RequestEntry{u"変数", &variable},
    RequestEntry{u"手順", &procedure},
    RequestEntry{u"オブジェクトの設定", &objectProperty},
    RequestEntry{u"オブジェクト", &object},
    RequestEntry{u"エラー", &error},
    RequestEntry{u"色", &colour},
    RequestEntry{u"色変換", &colourText},
    RequestEntry{u"動詞", &verb},
    RequestEntry{u"引数", &arguments},
    RequestEntry{u"引数２", &particles},
    RequestEntry{u"分割", &pieces},
    RequestEntry{u"カンマ", &commaList},
    RequestEntry{u"配列", &array},
    RequestEntry{u"コマンドライン", &commandLine},
    RequestEntry{u"プログラム", &program},
    RequestEntry{u"状態", &state},
    RequestEntry{u"イベント処理", &eventHandling},
    RequestEntry{u"処理状況", &progressSet},
    RequestEntry{u"処理状況通知", &progress},
    RequestEntry{u"バージョン", &version},
    RequestEntry{u"チェック", &check},
    RequestEntry{u"チェック番号", &nothing},
    RequestEntry{u"起動中", &running},
    RequestEntry{u"高度エラーメッセージ", &advancedErrors},
};

}  // namespace

QVariant HostRequest(Engine& engine, const QString& kind, const QString& content)
{
    for (const RequestEntry& entry : Requests)
        if (kind == QStringView(entry.kind)) return entry.handler(engine, content);
    return QString();
}

QString VariablesForEditor(Engine& engine, qint16 flag)
{
    const language::VariableTable& globals = engine.values.globalVariables;
    QString text;
    // A global x holding 5 is listed as "◆x", CR LF, "5", CR LF.
    if (flag == 1) {
        for (qsizetype i = 0; i < globals.size(); ++i) {
            const language::Variable& variable = globals.at(i);
            text += u'◆' + variable.name + QStringLiteral("\r\n") + language::UnescapeField(variable.value())
                    + QStringLiteral("\r\n");
        }
    } else if (flag == 3) {
        QStringList names;
        // With no procedure call under way there is no local table and only the globals are
        // listed.
        if (const language::VariableTable* locals = engine.values.localVariables.get())
            for (qsizetype i = 0; i < locals->size(); ++i)
                names.append(locals->at(i).name + QStringLiteral("\t手順内のみ"));
        for (qsizetype i = 0; i < globals.size(); ++i) names.append(globals.at(i).name);
        text = names.join(QStringLiteral("\r\n"));
    }
    return text;
}

}  // namespace qoz::engine
