#pragma once

#include <QRegularExpression>
#include <QString>

// The regular expressions of the language: patterns in the reference syntax
// (as QRegularExpression reads it, plus "\uXXXX" for a UTF-16 unit), and
// replacements written with "$" references:
//   "$1" … "$99"  a group (two digits when that group exists, else one)
//   "$&"          the whole match
//   "$`"  "$'"    the text before and after the match
//   "$$"          a "$"
// A "$" followed by anything else, or a group number the pattern does not
// have, stays as written. A group that took no part in the match is empty.
// Used by パターン置き換え and by the pattern searches and conditions.
namespace qoz::language {

// The error number shown with message 38 when a pattern does not compile:
// the number regular-expression components report for a syntax error.
inline constexpr int PatternSyntaxErrorNumber = 5017;

class Pattern {
public:
    explicit Pattern(const QString& pattern, bool ignoreCase = true);

    bool isValid() const { return expression_.isValid(); }
    // PatternSyntaxErrorNumber when the pattern does not compile, else 0.
    int errorNumber() const { return isValid() ? 0 : PatternSyntaxErrorNumber; }
    const QRegularExpression& expression() const { return expression_; }

    // The text with the first match (or every match) replaced.
    QString replace(const QString& text, const QString& replacement, bool all) const;

private:
    QRegularExpression expression_;
};

// The pattern text QRegularExpression reads: every "\uXXXX" outside an
// escaped backslash becomes "\x{XXXX}".
QString translatePattern(const QString& pattern);

// The replacement of one match, its "$" references filled in.
QString expandReplacement(const QRegularExpressionMatch& match, const QString& subject, const QString& replacement);

}  // namespace qoz::language
