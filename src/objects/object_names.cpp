/*
 * Normalises object names and splits property references at their の qualifier. Names are trimmed
 * and made full-width. The text after a name word is classed as empty, a number, a bracketed
 * expression or other.
 */
#include "objects/object_names.h"

#include "language/kana_width.h"
#include "language/name_key.h"
#include "language/number_text.h"
#include "language/text_helpers.h"

namespace qoz::objects {

QString ObjectNameKey(const QString& name)
{
    return language::NameKey(language::toFullWidth(name.trimmed()));
}

QString RegisteredControlName(const QString& name)
{
    return language::toFullWidth(name.trimmed());
}

int NextQualifier(const QString& text, int after)
{
    // The first character is never the qualifier: のり1 is a name.
    return language::FindOutsideBrackets(text, u"の", std::max(after, 1));
}

PropertyReferenceText SplitPropertyReference(const QString& text)
{
    PropertyReferenceText reference;
    const int at = NextQualifier(text, 1);
    // at is one-based, with 0 for no の. For ボタン1の名前 it is 5, so owner is ボタン1 and property is 名前.
    if (at == 0) return reference;
    reference.found = true;
    reference.owner = text.left(at - 1).trimmed();
    reference.property = text.mid(at).trimmed();
    return reference;
}

NameRest ClassifyNameRest(QStringView rest)
{
    rest = rest.trimmed();
    if (rest.isEmpty()) return NameRest::Empty;
    if (language::IsNumericText(rest)) return NameRest::Number;
    const QChar first = rest.front();
    const QChar last = rest.back();
    // Full-width and ASCII brackets each need their own pair at both ends.
    if ((first == u'（' && last == u'）') || (first == u'(' && last == u')')) return NameRest::Expression;
    return NameRest::Other;
}

}  // namespace qoz::objects
