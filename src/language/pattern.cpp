#include "language/pattern.h"

namespace qoz::language {

namespace {

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

}  // namespace

QString translatePattern(const QString& pattern)
{
    QString out;
    out.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // A backslash as the last character has nothing to escape and is copied as it is.
        if (c != u'\\' || i + 1 >= pattern.size()) {
            out += c;
            continue;
        }
        const QChar next = pattern[i + 1];
        // Exactly four hex digits are required; with fewer, the escape falls through and is copied
        // unchanged.
        if (next == u'u' && i + 5 < pattern.size() && isHexDigit(pattern[i + 2]) && isHexDigit(pattern[i + 3])
            && isHexDigit(pattern[i + 4]) && isHexDigit(pattern[i + 5])) {
            out += QStringLiteral("\\x{") + pattern.mid(i + 2, 4) + u'}';
            i += 5;
            continue;
        }
        // Any other escape is copied whole, so "\\u0041" stays a backslash
        // followed by "u0041".
        out += c;
        out += next;
        ++i;
    }
    return out;
}

Pattern::Pattern(const QString& pattern, bool ignoreCase)
{
    // "." and "$" treat CR and LF alike, as line ends do in the reference
    // syntax.
    QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption;
    if (ignoreCase) options |= QRegularExpression::CaseInsensitiveOption;
    // (*ANYCRLF) is a start-of-pattern verb, so it must come before the translated text.
    expression_.setPattern(QStringLiteral("(*ANYCRLF)") + translatePattern(pattern));
    expression_.setPatternOptions(options);
}

QString expandReplacement(const QRegularExpressionMatch& match, const QString& subject, const QString& replacement)
{
    const int groups = match.regularExpression().captureCount();
    QString out;
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement[i];
        if (c != u'$' || i + 1 >= replacement.size()) {
            out += c;
            continue;
        }
        const QChar next = replacement[i + 1];
        if (next == u'$') {
            out += u'$';
            ++i;
        } else if (next == u'&') {
            out += match.captured(0);
            ++i;
        } else if (next == u'`') {
            out += subject.left(match.capturedStart(0));
            ++i;
        } else if (next == u'\'') {
            out += subject.mid(match.capturedEnd(0));
            ++i;
        } else if (next >= u'0' && next <= u'9') {
            int number = next.unicode() - u'0';
            qsizetype used = 1;
            // Two digits are taken only when that group exists. With three groups, "$12" gives
            // group 1 followed by a literal 2. "$0" is never a group, so the "$" is copied and the
            // 0 follows on the next pass.
            if (i + 2 < replacement.size() && replacement[i + 2] >= u'0' && replacement[i + 2] <= u'9') {
                const int two = number * 10 + (replacement[i + 2].unicode() - u'0');
                if (two >= 1 && two <= groups) {
                    number = two;
                    used = 2;
                }
            }
            if (number >= 1 && number <= groups) {
                out += match.captured(number);
                i += used;
            } else {
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}

QString Pattern::replace(const QString& text, const QString& replacement, bool all) const
{
    if (!isValid()) return text;
    QString out;
    // copied is the index up to which text has been emitted; each match adds the gap before it and
    // then its replacement.
    qsizetype copied = 0;
    auto it = expression_.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += text.mid(copied, match.capturedStart(0) - copied);
        out += expandReplacement(match, text, replacement);
        copied = match.capturedEnd(0);
        if (!all) break;
    }
    // This adds the text after the last replaced match, or the whole text when nothing matched.
    out += text.mid(copied);
    return out;
}

}  // namespace qoz::language
