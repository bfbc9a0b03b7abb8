#pragma once

#include "language/number_text.h"

#include <QString>

#include <cmath>

namespace qoz::interpreter {

// The result register (それ): a text. A procedure's result worked out by
// arithmetic is kept as its number and written out only when the text is
// asked for, so a caller's arithmetic reading the result right after the
// call takes the number without writing and reading digits, nor making a
// text at all. Storing a text drops the number, so the number never stands
// for anything but the text.
class ResultText {
public:
    ResultText() = default;
    ResultText(const ResultText&) = default;
    ResultText& operator=(const ResultText&) = default;
    ResultText& operator=(QString text)
    {
        text_ = std::move(text);
        numberHeld_ = false;
        return *this;
    }

    // Stores a computed number: the same as storing FormatNumber of it.
    void setNumber(double number)
    {
        // Only a whole number below 10^15 reads back from its text exactly;
        // any other is written at once.
        if (std::fabs(number) < 1e15 && number == std::trunc(number)) {
            number_ = number == 0 ? 0.0 : number;
            numberHeld_ = true;
            text_ = QString();
        } else {
            *this = language::FormatNumber(number);
        }
    }
    void clear() { *this = QString(); }

    const QString& text() const
    {
        if (numberHeld_ && text_.isNull()) text_ = language::FormatNumber(number_);
        return text_;
    }
    operator const QString&() const { return text(); }
    // TextToNumber of the text.
    double number() const { return numberHeld_ ? number_ : language::TextToNumber(text_); }

private:
    mutable QString text_;
    double number_ = 0;
    bool numberHeld_ = false;  // text_ is FormatNumber(number_), or null until asked for
};

}  // namespace qoz::interpreter
