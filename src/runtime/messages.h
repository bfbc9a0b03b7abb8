#pragma once

#include "runtime/resource_names.h"

#include <QHash>
#include <QString>

#include <vector>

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
    QString text;  // the last message as shown, with its position
    qint16 number = 0;
    qint16 ErrorMode = ErrorModes::Show;
    QString handlerName;  // the procedure that mode 1 calls
    QString word;         // the word concerned
    qint32 line = 0;      // 1-based line reported
    QString fileName;     // the program name reported
};

// The message texts, read once from the resources. Code names a message
// (Message::LabelNotFound); the number it is shown with comes along.
class ErrorMessageTable {
public:
    ErrorMessageTable();
    // The stored text ("\n" still as backslash-n).
    const QString& text(Message message) const { return texts_[size_t(message)]; }
    // The text as a box shows it: "\n" turned into line breaks.
    QString shownText(Message message) const;
    static int number(Message message) { return MessageNumbers[size_t(message)]; }
    // The first text stored under a number, or "": for a host that reports
    // by number.
    QString text(int number) const { return byNumber_.value(number); }

private:
    std::vector<QString> texts_;
    QHash<int, QString> byNumber_;
};

}  // namespace qoz::runtime
