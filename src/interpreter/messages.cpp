/*
 * Holds the numbered message texts and the Engine-based reporting path. ShowMessage formats a
 * message, appends the position and records it in engine.errorState. According to ErrorMode it
 * then shows it, passes it to the host, hands it to the handler procedure or drops it. ReportError
 * and ReportMessage set the number and choose the text first; ApplyErrorSetting sets the mode they
 * follow.
 */
#include "interpreter/messages.h"

#include "engine/engine.h"
#include "engine/host_interface.h"
#include "interpreter/procedures.h"
#include "interpreter/resources.h"
#include "platform/message_box_style.h"
#include "platform/platform.h"

namespace qoz::interpreter {

ErrorMessageTable::ErrorMessageTable()
{
    // Each line is "number=text"; a trailing CR is removed so CRLF files read the same.
    const QString table = readResourceText(QStringLiteral(":/messages.txt"));
    for (QStringView line : QStringView(table).split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        const qsizetype equals = line.indexOf(u'=');
        // Lines with no "=", or starting with it, are skipped, as are keys that are not integers.
        // The text is everything after the first "=", so it may contain "=". A repeated number
        // replaces the earlier text.
        if (equals <= 0) continue;
        bool ok = false;
        const int number = line.left(equals).toInt(&ok);
        if (ok) texts_.insert(number, line.mid(equals + 1).toString());
    }
}

namespace {

QString fileNamePart(const QString& path)
{
    const qsizetype slash = qMax(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(slash + 1);
}

}  // namespace

int ShowMessage(engine::Engine& engine, const QString& message, int buttons, const QString& replacement,
                const QString& word, int line)
{
    using namespace engine;
    ErrorState& state = engine.errorState;
    if (engine.EngineState == EngineStates::Cancelled) return 0;

    QString text = message;
    text.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
    text.replace(QStringLiteral("%1"), replacement);
    // No platform error indicator survives a handler here, so "%d" has no
    // description to show.
    text.replace(QStringLiteral("%d"), QString());

    if (engine.LaunchMode != LaunchModes::Packed) {
        // Only -1 names the running entry or main file; any other line is reported by its number
        // alone, as "［12行目 エラー番号5］".
        if (line == -1) {
            state.line = engine.CurrentLine + 1;
            QString name = engine.currentEntry().name;
            if (name.isEmpty()) name = fileNamePart(engine.MainFileName);
            state.fileName = name;
            text += QStringLiteral("\r\n［%1 %2行目 エラー番号%3］").arg(name).arg(state.line).arg(state.number);
        } else {
            state.line = line;
            text += QStringLiteral("\r\n［%1行目 エラー番号%2］").arg(line).arg(state.number);
        }
    }
    state.text = text;

    // The text stays recorded even when a stopping program shows nothing.
    if (engine.EngineState == EngineStates::Running && engine.StopFlag) return 0;

    switch (state.ErrorMode) {
    case ErrorModes::Show:
        state.word = word.isEmpty() ? replacement : word;
        buttons += 1;  // adds Cancel to an OK box
        break;
    case ErrorModes::HandToProcedure:
        // InHandler while the handler runs, so a message from inside it is shown instead of
        // re-entering the handler.
        state.ErrorMode = ErrorModes::InHandler;
        if (!state.handlerName.isEmpty()) {
            ++engine.reportedMessageCount;
            CallOriginal(engine.context(), state.handlerName, QString(), ProcedureCallMode::Command);
        }
        state.ErrorMode = ErrorModes::HandToProcedure;
        return 0;
    default:
        break;
    }

    ++engine.reportedMessageCount;
    int answer = 0;
    // The host path needs a host that wants error messages; its answer is read as the button
    // number.
    if (engine.LaunchMode == LaunchModes::Hosted && engine.host && engine.host->wantsErrorMessages()) {
        engine.host->HostNotify(QStringLiteral("エラー"), text);
        answer = engine.host->HostQuery(QStringLiteral("エラー")).toInt();
    } else {
        answer = engine.platform().messageBox(text, engine.windowTitle, buttons, platform::BoxSource::ErrorRoutine);
    }
    // After this, every later call returns 0 at the first check.
    if (answer == platform::Cancel) {
        engine.DoStop();
        engine.EngineState = EngineStates::Cancelled;
    }
    return answer;
}

int ReportError(engine::Engine& engine, int number, int buttons, const QString& replacement, const QString& word,
                int line)
{
    engine.errorState.number = qint16(number);
    return ShowMessage(engine, engine.messages.text(number), buttons, replacement, word, line);
}

int ReportMessage(engine::Engine& engine, const QString& text, int number, int buttons, const QString& replacement,
                  const QString& word, int line)
{
    engine.errorState.number = qint16(number);
    return ShowMessage(engine, text, buttons, replacement, word, line);
}

qint32 GetErrLine(const engine::Engine& engine)
{
    // 0 means no line has been reported, so the running line, made 1-based, is used.
    return engine.errorState.line != 0 ? engine.errorState.line : engine.CurrentLine + 1;
}

void ApplyErrorSetting(engine::Engine& engine, const QString& value)
{
    ErrorState& state = engine.errorState;
    if (value == u"表示") {
        state.ErrorMode = ErrorModes::Show;
    } else if (value == u"続ける") {
        state.ErrorMode = ErrorModes::ShowAndContinue;
    } else if (value == u"無視") {
        state.ErrorMode = ErrorModes::HandToProcedure;
    } else {
        state.handlerName = value;
        state.ErrorMode = ErrorModes::HandToProcedure;
    }
}

}  // namespace qoz::interpreter
