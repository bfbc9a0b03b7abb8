/*
 * Matches the written forms of an extension verb, and splits a property name from the arguments in
 * its brackets.
 */
#include "plugins/built_in_extension.h"

namespace qoz::plugins {

namespace {

// Okurigana: the endings a verb is written with.
bool isHiragana(QChar c)
{
    return c.unicode() >= 0x3041 && c.unicode() <= 0x3096;
}

}  // namespace

bool VerbMatches(QStringView written, QStringView verb)
{
    const QStringView trimmed = written.trimmed();
    if (!trimmed.startsWith(verb)) return false;
    const QStringView rest = trimmed.mid(verb.size());
    // For the verb 開, 開けて leaves けて and matches, while 開きなさい leaves four kana and does not.
    if (rest.size() > 2) return false;
    for (QChar c : rest)
        if (!isHiragana(c)) return false;
    return true;
}

ItemWithArguments SplitItem(const QString& item)
{
    const QString text = item.trimmed();
    for (QStringView open : {QStringView(u"（"), QStringView(u"(")}) {
        const qsizetype at = text.indexOf(open);
        // at > 0 needs a name before the bracket, and either closing width is accepted, so バイト（3)
        // gives バイト and 3.
        if (at > 0 && (text.endsWith(u'）') || text.endsWith(u')')))
            return {text.left(at).trimmed(), text.mid(at + 1, text.size() - at - 2)};
    }
    return {text, QString()};
}

}  // namespace qoz::plugins
