/*
 * Builds the procedure names an event tries, in order, from who raised it and the phrase.
 */
#include "events/event_names.h"

namespace qoz::events {

QStringList ControlEventNames(const ControlEventSource& source, const QString& phrase)
{
    // An empty tag gives no prefix, so a control of the main window is named without "…の".
    const QString prefix = source.windowTag.isEmpty() ? QString() : source.windowTag + u'の';
    if (source.index == 0) return {prefix + source.kindWord + phrase};
    // A control without a registered name is named by kind and index: ボタン with index 3 gives ボタン3.
    const QString name = source.name.isEmpty() ? source.kindWord + QString::number(source.index) : source.name;
    return {prefix + name + phrase, prefix + source.kindWord + phrase, source.windowType + u'の' + name + phrase};
}

QStringList WindowEventNames(const QString& windowTag, const QString& windowType, const QString& phrase)
{
    QStringList names{windowTag + phrase};
    // When the kind word alone would repeat the first name, it is not added a second time.
    if (windowType + phrase != names.first()) names << windowType + phrase;
    return names;
}

}  // namespace qoz::events
