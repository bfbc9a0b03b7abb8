/*
 * Reads a breakpoint's hit condition from an editor's text, then answers for each hit count
 * whether the breakpoint stops. Parse folds full-width characters, accepts one optional sign
 * followed by up to fifteen digits, and stores a test with its count. holds compares a hit count
 * with that count.
 */
#include "interpreter/hit_condition.h"

#include <QRegularExpression>

namespace qoz::interpreter {

bool HitCondition::Parse(const QString& text, HitCondition& condition)
{
    // Full-width forms (＞＝３) fold to half-width ones.
    QString folded;
    // Full-width forms U+FF01 to U+FF5E lie 0xFEE0 above ASCII, so '＞' (0xFF1E) becomes '>' (0x3E)
    // and '３' becomes '3'. The ideographic space becomes a plain space.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E)
            folded += QChar(char16_t(u - 0xFEE0));
        else if (u == 0x3000)
            folded += u' ';
        else
            folded += c;
    }
    folded = folded.trimmed();
    // The condition is reset before any return, so a failed parse leaves it at Always.
    condition = HitCondition();
    if (folded.isEmpty()) return true;
    static const QRegularExpression form(QStringLiteral("^(>=|<=|==|=|>|<|%)?\\s*([0-9]{1,15})$"));
    const QRegularExpressionMatch match = form.match(folded);
    if (!match.hasMatch()) return false;
    const QString sign = match.captured(1);
    // Fifteen digits at most, so the value always fits qint64.
    condition.count_ = match.captured(2).toLongLong();
    if (sign.isEmpty() || sign == u">=")
        condition.test_ = Test::AtLeast;
    else if (sign == u"=" || sign == u"==")
        condition.test_ = Test::Exactly;
    else if (sign == u">")
        condition.test_ = Test::Above;
    else if (sign == u"<")
        condition.test_ = Test::Below;
    else if (sign == u"<=")
        condition.test_ = Test::AtMost;
    else
        condition.test_ = Test::EveryNth;
    // Every 0th time is never; a stop that can never come is no condition.
    return !(condition.test_ == Test::EveryNth && condition.count_ == 0);
}

bool HitCondition::holds(qint64 hits) const
{
    switch (test_) {
    case Test::Always:
        return true;
    case Test::AtLeast:
        return hits >= count_;
    case Test::Exactly:
        return hits == count_;
    case Test::Above:
        return hits > count_;
    case Test::Below:
        return hits < count_;
    case Test::AtMost:
        return hits <= count_;
    case Test::EveryNth:
        // Parse refuses a count of 0 for this test, so the modulus never divides by zero. For
        // example, "%3" stops at hits 3, 6 and 9.
        return hits % count_ == 0;
    }
    return true;
}

}  // namespace qoz::interpreter
