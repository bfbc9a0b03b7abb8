/*
 * Formats a numbered message, appends where it arose and delivers it according to the error mode:
 * shown in a box or sent to the host, handed to a handler procedure, or dropped. Every report sets
 * errorState.number, picks its text and goes through ShowMessage, which records the final text,
 * line and file name in engine.reports.errorState. A Cancel answer marks the engine Cancelled,
 * after which each further message returns 0 without being recorded.
 */
#include "interpreter/message_reporting.h"
#include "interpreter/host_events.h"

#include "interpreter/engine.h"
#include "interpreter/extensions.h"
#include "interpreter/handler_failure.h"
#include "interpreter/procedures.h"
#include "language/pattern.h"
#include "platform/message_box_style.h"
#include "platform/platform.h"

namespace qoz::interpreter {

namespace ErrorModes = runtime::ErrorModes;
using runtime::ErrorState;

namespace {

QString fileNamePart(const QString& path)
{
    // Keeps the part after the last backslash or slash; with neither, lastIndexOf gives -1 and the
    // whole path stays, so "C:\a\b.txt" gives "b.txt".
    const qsizetype slash = qMax(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(slash + 1);
}

}  // namespace

int ShowMessage(Engine& engine, const QString& message, int buttons, const QString& replacement, const QString& word,
                int line, const QString& fileName)
{
    ErrorState& state = engine.reports.errorState;
    // After a Cancel nothing more is recorded or shown.
    if (engine.flow.EngineState == EngineStates::Cancelled) return 0;

    QString text = message;
    // A stored message marks its line breaks with a backslash-n; %1 takes the replacement.
    text.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
    text.replace(QStringLiteral("%1"), replacement);
    // No platform error indicator survives a handler here, so "%d" has no
    // description to show.
    text.replace(QStringLiteral("%d"), QString());

    if (engine.launch.LaunchMode != LaunchModes::Packed) {
        if (line == -1) {
            state.line = engine.flow.CurrentLine + 1;
            QString name = engine.currentEntry().name;
            if (name.isEmpty()) name = fileNamePart(engine.launch.MainFileName);
            state.fileName = name;
            text += QStringLiteral("\r\n［%1 %2行目 エラー番号%3］").arg(name).arg(state.line).arg(state.number);
        } else if (!fileName.isEmpty()) {
            state.line = line;
            state.fileName = fileName;
            text += QStringLiteral("\r\n［%1 %2行目 エラー番号%3］").arg(fileName).arg(line).arg(state.number);
        } else {
            state.line = line;
            text += QStringLiteral("\r\n［%1行目 エラー番号%2］").arg(line).arg(state.number);
        }
    }
    state.text = text;

    // The text is recorded even when a stopping program shows nothing.
    if (engine.flow.EngineState == EngineStates::Running && engine.flow.StopFlag) return 0;

    // Show adds Cancel so the user can stop; ShowAndContinue and InHandler take the default path
    // with the buttons as given.
    switch (state.ErrorMode) {
    case ErrorModes::Show:
        state.word = word.isEmpty() ? replacement : word;
        buttons += 1;  // adds Cancel to an OK box
        break;
    case ErrorModes::HandToProcedure:
        // The mode is InHandler while the handler runs, so a message raised inside it is shown in
        // a box rather than calling the handler again. With no handler name nothing is shown and 0
        // is returned.
        state.ErrorMode = ErrorModes::InHandler;
        if (!state.handlerName.isEmpty()) {
            ++engine.reports.reportedMessageCount;
            CallOriginal(engine.context(), state.handlerName, QString(), ProcedureCallMode::Command);
        }
        state.ErrorMode = ErrorModes::HandToProcedure;
        return 0;
    default:
        break;
    }

    ++engine.reports.reportedMessageCount;
    int answer = 0;
    // A hosted engine with advanced error messages gets the text through the host, whose answer is
    // taken as the button; otherwise the platform shows a box.
    if (engine.launch.LaunchMode == LaunchModes::Hosted && engine.launch.advancedErrorMessages && engine.host()) {
        TellHost(engine, QStringLiteral("エラー"), text);
        answer = AskHost(engine, QStringLiteral("エラー")).toInt();
    } else {
        answer = engine.platform().messageBox(
            text, engine.settings.windowTitle, buttons, platform::BoxSource::ErrorRoutine);
    }
    if (answer == platform::Cancel) {
        engine.DoStop();
        engine.flow.EngineState = EngineStates::Cancelled;
    }
    return answer;
}

int ReportError(Engine& engine, runtime::Message message, int buttons, const QString& replacement, const QString& word,
                int line)
{
    engine.reports.errorState.number = qint16(runtime::ErrorMessageTable::number(message));
    return ShowMessage(engine, engine.messages().text(message), buttons, replacement, word, line);
}

int ReportErrorInFile(Engine& engine, runtime::Message message, int buttons, const QString& replacement,
                      const QString& fileName, int line)
{
    engine.reports.errorState.number = qint16(runtime::ErrorMessageTable::number(message));
    return ShowMessage(engine, engine.messages().text(message), buttons, replacement, QString(), line, fileName);
}

int ReportError(Engine& engine, int number, int buttons, const QString& replacement, const QString& word, int line)
{
    engine.reports.errorState.number = qint16(number);
    return ShowMessage(engine, engine.messages().text(number), buttons, replacement, word, line);
}

int ReportMessage(Engine& engine, const QString& text, int number, int buttons, const QString& replacement,
                  const QString& word, int line)
{
    engine.reports.errorState.number = qint16(number);
    return ShowMessage(engine, text, buttons, replacement, word, line);
}

qint32 GetErrLine(const Engine& engine)
{
    // A line of 0 means nothing has been reported, so the running line, made 1-based, is returned.
    return engine.reports.errorState.line != 0 ? engine.reports.errorState.line : engine.flow.CurrentLine + 1;
}

void ApplyErrorSetting(Engine& engine, const QString& value)
{
    ErrorState& state = engine.reports.errorState;
    if (value == u"表示") {
        state.ErrorMode = ErrorModes::Show;
    } else if (value == u"続ける") {
        state.ErrorMode = ErrorModes::ShowAndContinue;
    } else if (value == u"無視") {
        state.ErrorMode = ErrorModes::HandToProcedure;
    } else {
        // Any other text is the name of the procedure that mode 1 calls.
        state.handlerName = value;
        state.ErrorMode = ErrorModes::HandToProcedure;
    }
}

void ReportHandlerFailure(Engine& engine, const HandlerFailure& failure)
{
    // Only a NumericOverflow failure gives a message.
    if (dynamic_cast<const NumericOverflow*>(&failure))
        ReportError(engine, runtime::Message::NumericOverflow, platform::IconWarning);
}

void reportInvalidPattern(Engine& engine, const language::Pattern& pattern)
{
    // The pattern's error number fills %1 of the message.
    ReportError(engine, runtime::Message::PatternInvalid, platform::IconError, QString::number(pattern.errorNumber()));
}

int ReportError(HandlerContext& context, runtime::Message message, int buttons, const QString& replacement,
                const QString& word, int line)
{
    return ReportError(EngineOf(context), message, buttons, replacement, word, line);
}

int ReportError(HandlerContext& context, int number, int buttons, const QString& replacement, const QString& word,
                int line)
{
    return ReportError(EngineOf(context), number, buttons, replacement, word, line);
}

void reportInvalidPattern(HandlerContext& context, const language::Pattern& pattern)
{
    reportInvalidPattern(EngineOf(context), pattern);
}

void ApplyErrorSetting(HandlerContext& context, const QString& value)
{
    ApplyErrorSetting(EngineOf(context), value);
}

}  // namespace qoz::interpreter
