#pragma once

#include <QHash>
#include <QString>

namespace qoz::engine {
class Engine;
}

// Every problem a program meets is reported here, as a numbered message
// with the program's name, the line and the number appended.
namespace qoz::interpreter {

// ErrorMode values.
namespace ErrorModes {
inline constexpr qint16 Show = 0;
inline constexpr qint16 HandToProcedure = 1;
inline constexpr qint16 ShowAndContinue = 2;
inline constexpr qint16 InHandler = 3;
}

struct ErrorState {
    QString text;        // the last message as shown, with its position
    qint16 number = 0;
    qint16 ErrorMode = ErrorModes::Show;
    QString handlerName; // the procedure that mode 1 calls
    QString word;        // the word concerned
    qint32 line = 0;     // 1-based line reported
    QString fileName;    // the program name reported
};

// The numbered message texts, read once from the resources.
class ErrorMessageTable {
public:
    ErrorMessageTable();
    // The stored text of a number ("\n" still as backslash-n), or "".
    QString text(int number) const { return texts_.value(number); }

private:
    QHash<int, QString> texts_;
};

// Formats and shows a message; returns the button chosen, or 0 when nothing
// was shown. `line` -1 means the running statement.
int ShowMessage(engine::Engine& engine, const QString& text, int buttons, const QString& replacement,
                const QString& word, int line);
int ReportError(engine::Engine& engine, int number, int buttons, const QString& replacement = QString(),
                const QString& word = QString(), int line = -1);
int ReportMessage(engine::Engine& engine, const QString& text, int number, int buttons,
                  const QString& replacement = QString(), const QString& word = QString(), int line = -1);

// The reported line, or the running line when none has been reported.
qint32 GetErrLine(const engine::Engine& engine);

// The error setting: 表示, 続ける, 無視 or a handler procedure's name.
void ApplyErrorSetting(engine::Engine& engine, const QString& value);

}  // namespace qoz::interpreter
