#pragma once

#include <QString>

// Tables (rows at CR LF, cells at "," with the cell escapes of EscapeField)
// and the comma-separated files that other programs read and write.
namespace qoz::language {

// Every cell unescaped; a cell that is not numeric (the empty cell
// included) between double quotation marks, a numeric cell as it is; cells
// joined by "," and rows by CR LF. Quotation marks inside a cell are
// written as they are. One CR LF that ends the table ends the file.
QString TableToCsv(const QString& table);

// Each line split at ","; a piece with exactly one double quotation mark
// enters or leaves a quoted field, and the pieces of one field are joined
// with the escaped comma "{**}" (a line break inside a quoted field becomes
// the escaped line break "{*n}"); every piece is escaped with EscapeField;
// each field then loses one surrounding pair of quotation marks. Lines end
// in CR LF, LF or CR.
QString CsvToTable(const QString& text);

}  // namespace qoz::language
