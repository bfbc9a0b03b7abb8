/*
 * Classifies a definition line by its first mark, ASCII or full-width, and splits a caption at its
 * first tab.
 */
#include "menus/definition_lines.h"

namespace qoz::menus {

DefinitionLine ReadDefinitionLine(const QString& written)
{
    const QString line = written.trimmed();
    DefinitionLine read;
    if (line.startsWith(u'>') || line.startsWith(u'＞')) {
        read.kind = DefinitionLine::SubMenu;
        read.text = line.mid(1).trimmed();
    } else if (line.startsWith(u'<') || line.startsWith(u'＜')) {
        read.kind = DefinitionLine::CloseLevels;
        // Every "<" in the line counts, not only the leading ones, so "<<" closes 2 levels.
        read.closed = int(line.count(u'<') + line.count(u'＜'));
    } else {
        read.text = line;
    }
    return read;
}

Caption SplitCaption(const QString& caption)
{
    const qsizetype tab = caption.indexOf(u'\t');
    if (tab < 0) return {caption, QString()};
    return {caption.left(tab), caption.mid(tab + 1)};
}

}  // namespace qoz::menus
