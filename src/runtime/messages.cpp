/*
 * Loads the message texts from messages.txt, one line per message, with tab-separated fields. Each
 * line is matched to the Message names by its first field, and lines with unknown names or fewer
 * than three fields are skipped. texts_ is indexed by message. byNumber_ keeps only the first text
 * seen for each number.
 */
#include "runtime/messages.h"

#include "runtime/resources.h"

namespace qoz::runtime {

ErrorMessageTable::ErrorMessageTable() : texts_(std::size(MessageNames))
{
    QHash<QString, size_t> indexOfName;
    for (size_t i = 0; i < std::size(MessageNames); ++i)
        indexOfName.insert(QString::fromUtf16(MessageNames[i].data(), qsizetype(MessageNames[i].size())), i);

    const QString table = readResourceText(QStringLiteral(":/messages.txt"));
    for (QStringView line : QStringView(table).split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QList<QStringView> fields = line.split(u'\t');
        if (fields.size() < 3) continue;
        const auto index = indexOfName.constFind(fields[0].toString());
        if (index == indexOfName.constEnd()) continue;
        // The text is everything after the second tab, so any tabs inside it survive.
        const QString text = line.mid(fields[0].size() + fields[1].size() + 2).toString();
        texts_[*index] = text;
        const int number = MessageNumbers[*index];
        if (!byNumber_.contains(number)) byNumber_.insert(number, text);
    }
}

QString ErrorMessageTable::shownText(Message message) const
{
    QString shown = text(message);
    shown.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
    return shown;
}

}  // namespace qoz::runtime
