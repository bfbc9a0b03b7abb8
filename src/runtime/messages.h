#pragma once

#include <QHash>
#include <QString>

// The numbered messages a program can meet, and the state of the last one.
namespace qoz::runtime {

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

}  // namespace qoz::runtime
