/*
 * Converts between tables whose cells carry the escapes of EscapeField and comma-separated text.
 * TableToCsv first passes the table through FoldListSeparators, then splits it into rows and cells
 * and quotes every non-numeric cell after unescaping it. CsvToTable works in two passes: it
 * rebuilds the table text while tracking whether it is inside a quoted field, escaping the
 * separators found there, and then strips one pair of quotes from each cell.
 */
#include "language/csv_text.h"

#include "language/list_text.h"
#include "language/number_text.h"
#include "language/text_helpers.h"

#include <QStringList>

namespace qoz::language {

namespace {

const QString LineBreak = QStringLiteral("\r\n");

QString withoutQuotePair(const QString& field)
{
    if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"')) return field.mid(1, field.size() - 2);
    return field;
}

}  // namespace

QString TableToCsv(const QString& table)
{
    QString text = FoldListSeparators(table);
    // The final CR LF is removed before splitting, or it would yield an empty last row that is
    // then written as "". It is put back at the end.
    const bool terminated = text.endsWith(LineBreak);
    if (terminated) text.chop(2);
    QStringList rows = text.split(LineBreak);
    for (QString& row : rows) {
        QStringList cells = row.split(u',');
        for (QString& cell : cells) {
            if (!IsNumericText(cell)) cell = u'"' + UnescapeField(cell) + u'"';
        }
        row = cells.join(u',');
    }
    return rows.join(LineBreak) + (terminated ? LineBreak : QString());
}

QString CsvToTable(const QString& text)
{
    QString normalised = text;
    normalised.replace(LineBreak, QStringLiteral("\n"));
    normalised.replace(u'\r', u'\n');
    const QStringList lines = normalised.split(u'\n');

    // Join the pieces, keeping the separators that lie inside quoted fields
    // escaped so that the table sees one cell.
    QString joined;
    bool inside = false;
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const QStringList pieces = lines[l].split(u',');
        for (qsizetype p = 0; p < pieces.size(); ++p) {
            // Example: the line x,"a,b",1 splits into x, "a, b" and 1. The second piece enters the
            // field and the third leaves it, so the table gets x,"a{**}b",1. A piece with two
            // quotes leaves the state as it is.
            if (pieces[p].count(u'"') == 1) inside = !inside;
            joined += EscapeField(pieces[p]);
            if (p + 1 < pieces.size()) joined += inside ? QStringLiteral("{**}") : QStringLiteral(",");
        }
        if (l + 1 < lines.size()) joined += inside ? QStringLiteral("{*n}") : LineBreak;
    }

    // This splits only at real CR LF. Breaks inside quoted fields were written as {*n}, so a field
    // spanning lines stays in one row.
    QStringList rows = joined.split(LineBreak);
    for (QString& row : rows) {
        QStringList cells = row.split(u',');
        for (QString& cell : cells) cell = withoutQuotePair(cell);
        row = cells.join(u',');
    }
    return rows.join(LineBreak);
}

}  // namespace qoz::language
