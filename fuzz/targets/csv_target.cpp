#include "fuzz_target.h"
#include "targets.h"

#include "language/csv_text.h"
#include "language/list_text.h"

#include <QStringList>

namespace qoz::fuzz::targets {

namespace {

// A table made from any text: rows at LF, cells at TAB, a vertical tab for a
// line break inside a cell, each cell escaped. Left out are the characters a
// cell cannot hold as it is: quotation marks (written into the file as they
// are), braces (the escapes' own), the wide list separators (read as ",")
// and lone CRs.
QString tableOf(const QString& text)
{
    QString kept;
    for (const QChar c : text)
        if (c != u'"' && c != u'{' && c != u'}' && c != u'、' && c != u'，' && c != u'\r') kept += c;
    QStringList rows = kept.split(u'\n');
    for (QString& row : rows) {
        QStringList cells = row.split(u'\t');
        for (QString& cell : cells) cell = language::EscapeField(QString(cell).replace(u'\v', QStringLiteral("\r\n")));
        row = cells.join(u',');
    }
    return rows.join(QStringLiteral("\r\n"));
}

}  // namespace

void csv(QByteArrayView input)
{
    const QString text = QString::fromUtf8(input);
    language::CsvToTable(text);
    language::TableToCsv(text);

    const QString table = tableOf(text);
    expect(language::CsvToTable(language::TableToCsv(table)) == table,
           "a table written as comma-separated text reads back unchanged");
}

}  // namespace qoz::fuzz::targets
