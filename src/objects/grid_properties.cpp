/*
 * Implements the grid's property readers and writers and its item actions, as entries handed out
 * through GridRows and GridItems. Each handler first casts the target's widget to ProgramGrid; if
 * the cast fails, it does nothing or returns empty text. Changes go through the GridCells model or
 * ProgramGrid's own setters. Any change that moves the current cell or the size is checked first
 * by moveTo, resizeTo or growTo, which report refusals through ReportError. Incoming text is split
 * into rows at CRLF and into fields by the list rule, and is read back as list lines joined by
 * CRLF.
 */
#include "interpreter/colours.h"
#include "interpreter/message_reporting.h"
#include "language/list_text.h"
#include "language/number_text.h"
#include "language/text_helpers.h"
#include "objects/grid_items.h"
#include "objects/grid_widget.h"
#include "objects/object_registry.h"
#include "objects/property_support.h"
#include "platform/message_box_style.h"

#include <QPalette>

#include <array>

// The grid's properties: the current cell and its look, the size, the
// widths and heights, the lines, where the chosen cell is, the cells as
// lists; and its 追加 and クリア. Rows and columns count from 0, the fixed
// ones included. A write the grid refuses (a cell outside it, a size it
// cannot hold) is an error of the grid's own, told with its description.
namespace qoz::objects {

using interpreter::HandlerContext;
using runtime::Message;

namespace {

ProgramGrid* gridOf(QWidget* widget)
{
    // dynamic_cast yields null for a widget that is not a ProgramGrid, and for a null widget;
    // callers treat null as nothing to do.
    return dynamic_cast<ProgramGrid*>(widget);
}

ProgramGrid* gridOf(PropertyTarget& target)
{
    return gridOf(target.object.widget.data());
}

void refuse(HandlerContext& context, Message message, const QString& what)
{
    // Refusals are shown with the information icon, with the offending value as the description.
    interpreter::ReportError(context, message, platform::IconInformation, what);
}

bool whole(const QString& value, int& n)
{
    qint32 number = 0;
    // The trimmed text must be numeric and its number must convert to a 32-bit integer. Otherwise
    // n is left unchanged and the caller skips the write.
    if (!language::IsNumericText(value.trimmed()) || !language::ToInt32(language::TextToNumber(value), number))
        return false;
    n = number;
    return true;
}

// A cell made current; one outside the grid is refused.
void moveTo(HandlerContext& context, ProgramGrid& grid, CellAt cell)
{
    const GridCells& cells = grid.cells();
    // Each axis is checked separately, so the message names the offending index. For example, row
    // 8 in a 5-row grid reports GridRowOutside with "8".
    if (cell.row < 0 || cell.row >= cells.rows())
        return refuse(context, Message::GridRowOutside, QString::number(cell.row));
    if (cell.column < 0 || cell.column >= cells.columns())
        return refuse(context, Message::GridColumnOutside, QString::number(cell.column));
    grid.makeCurrent(cell);
}

// A new size; one the grid cannot hold is refused. The size may shrink.
void resizeTo(HandlerContext& context, ProgramGrid& grid, qint64 rows, qint64 columns)
{
    if (!GridCells::fits(rows, columns))
        return refuse(context, Message::GridSizeRefused, QStringLiteral("%1×%2").arg(columns).arg(rows));
    // After resize has possibly clamped the model's current cell, makeCurrent is applied to that
    // cell again.
    grid.writeQuietly([&] {
        grid.cells().resize(int(rows), int(columns));
        grid.makeCurrent(grid.cells().current());
    });
}

// Growth the grid cannot hold is refused; false then.
bool growTo(HandlerContext& context, ProgramGrid& grid, qint64 rows, qint64 columns)
{
    const GridCells& cells = grid.cells();
    // Growth never shrinks: each requested dimension is first raised to the current one, so only
    // the final size is checked against fits.
    rows = std::max<qint64>(rows, cells.rows());
    columns = std::max<qint64>(columns, cells.columns());
    if (!GridCells::fits(rows, columns)) {
        refuse(context, Message::GridSizeRefused, QStringLiteral("%1×%2").arg(columns).arg(rows));
        return false;
    }
    grid.cells().growTo(int(rows), int(columns));
    return true;
}

// The elements of one row by the list rule.
QStringList fieldsOf(const QString& row)
{
    // List separators are folded to commas first. Numeric fields are kept as typed; only
    // non-numeric fields are unescaped.
    QStringList fields = language::FoldListSeparators(row).split(u',');
    for (QString& field : fields)
        if (!language::IsNumericText(field)) field = language::UnescapeField(field);
    return fields;
}

std::vector<QStringList> rowsOf(const QString& value)
{
    std::vector<QStringList> rows;
    // Splitting on CRLF makes an empty value one row with one empty field, so the result is never
    // empty. A trailing CRLF likewise adds a final row with one empty field.
    for (const QString& line : value.split(QStringLiteral("\r\n"))) rows.push_back(fieldsOf(line));
    return rows;
}

qint64 widest(const std::vector<QStringList>& rows)
{
    qint64 n = 0;
    for (const QStringList& row : rows) n = std::max<qint64>(n, row.size());
    return n;
}

// Rows of texts written from a cell on, the grid grown as far as they reach.
bool writeFrom(HandlerContext& context, ProgramGrid& grid, CellAt from, const std::vector<QStringList>& rows)
{
    // The needed extent is the start plus the block size. For example, 2 rows of up to 3 fields
    // from (4,1) need at least 6 rows and 4 columns. If that is refused, nothing is written.
    if (!growTo(context, grid, from.row + qint64(rows.size()), from.column + widest(rows))) return false;
    grid.cells().writeBlock(from, rows);
    return true;
}

// The cells of a block as rows of a list.
QString blockText(const GridCells& cells, int top, int left, int bottom, int right)
{
    QStringList lines;
    for (int row = top; row <= bottom; ++row) {
        QStringList texts;
        for (int column = left; column <= right; ++column) texts << cells.text(row, column);
        // Each row becomes one line via EscapedList; the lines are joined by CRLF, the same
        // separator rowsOf splits on.
        lines << language::EscapedList(texts);
    }
    return lines.join(QStringLiteral("\r\n"));
}

// --- the current cell and the size

QString readPlace(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramGrid* grid = gridOf(target);
    if (!grid) return {};
    // The column comes before the row in this text, the reverse of CellAt's order.
    return QStringLiteral("%1,%2").arg(grid->cells().current().column).arg(grid->cells().current().row);
}
void writePlace(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    ProgramGrid* grid = gridOf(target);
    if (!grid) return;
    // These start at the current column and row, so anything listNumbers leaves alone keeps its
    // present value.
    double column = grid->cells().current().column, row = grid->cells().current().row;
    listNumbers(context, target, value, {&column, &row});
    // The grid is looked up again after listNumbers rather than reusing the earlier pointer;
    // nothing moves if the target is no longer a grid.
    if (ProgramGrid* again = gridOf(target)) moveTo(context, *again, {int(row), int(column)});
}

QString readColumn(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramGrid* grid = gridOf(target);
    return grid ? QString::number(grid->cells().current().column) : QString();
}
void writeColumn(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    ProgramGrid* grid = gridOf(target);
    int n = 0;
    if (grid && whole(value, n)) moveTo(context, *grid, {grid->cells().current().row, n});
}

QString readRow(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramGrid* grid = gridOf(target);
    return grid ? QString::number(grid->cells().current().row) : QString();
}
void writeRow(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    ProgramGrid* grid = gridOf(target);
    int n = 0;
    if (grid && whole(value, n)) moveTo(context, *grid, {n, grid->cells().current().column});
}

QString readSize(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramGrid* grid = gridOf(target);
    return grid ? QStringLiteral("%1,%2").arg(grid->cells().columns()).arg(grid->cells().rows()) : QString();
}
void writeSize(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    ProgramGrid* grid = gridOf(target);
    if (!grid) return;
    double columns = grid->cells().columns(), rows = grid->cells().rows();
    listNumbers(context, target, value, {&columns, &rows});
    // As with the place, the grid is fetched again, and the text gives columns before rows.
    if (ProgramGrid* again = gridOf(target)) resizeTo(context, *again, qint64(rows), qint64(columns));
}

QString readColumnCount(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramGrid* grid = gridOf(target);
    return grid ? QString::number(grid->cells().columns()) : QString();
}
void writeColumnCount(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    ProgramGrid* grid = gridOf(target);
    int n = 0;
    // Only the column count changes; the row count is kept.
    if (grid && whole(value, n)) resizeTo(context, *grid, grid->cells().rows(), n);
}

QString readRowCount(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramGrid* grid = gridOf(target);
    return grid ? QString::number(grid->cells().rows()) : QString();
}
void writeRowCount(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    ProgramGrid* grid = gridOf(target);
    int n = 0;
    if (grid && whole(value, n)) resizeTo(context, *grid, n, grid->cells().columns());
}

// --- widths and heights, in pixels; a negative one changes nothing

QString readCellWidth(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramGrid* grid = gridOf(target);
    return grid ? QString::number(grid->columnWidthOf(grid->cells().current().column)) : QString();
}
void writeCellWidth(PropertyTarget& target, HandlerContext&, const QString& value)
{
    ProgramGrid* grid = gridOf(target);
    int n = 0;
    // The width applies to the current cell's column; a negative n is ignored.
    if (grid && whole(value, n) && n >= 0) grid->setColumnWidthOf(grid->cells().current().column, n);
}

QString readCellHeight(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramGrid* grid = gridOf(target);
    return grid ? QString::number(grid->rowHeightOf(grid->cells().current().row)) : QString();
}
void writeCellHeight(PropertyTarget& target, HandlerContext&, const QString& value)
{
    ProgramGrid* grid = gridOf(target);
    int n = 0;
    if (grid && whole(value, n) && n >= 0) grid->setRowHeightOf(grid->cells().current().row, n);
}

QString readEveryWidth(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramGrid* grid = gridOf(target);
    // Column 0's width is reported as the width of every column.
    return grid ? QString::number(grid->columnWidthOf(0)) : QString();
}
void writeEveryWidth(PropertyTarget& target, HandlerContext&, const QString& value)
{
    ProgramGrid* grid = gridOf(target);
    int n = 0;
    if (grid && whole(value, n) && n >= 0) grid->setEveryColumnWidth(n);
}

QString readEveryHeight(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramGrid* grid = gridOf(target);
    // Row 0's height is reported as the height of every row.
    return grid ? QString::number(grid->rowHeightOf(0)) : QString();
}
void writeEveryHeight(PropertyTarget& target, HandlerContext&, const QString& value)
{
    ProgramGrid* grid = gridOf(target);
    int n = 0;
    if (grid && whole(value, n) && n >= 0) grid->setEveryRowHeight(n);
}

// --- the look of the current cell

constexpr std::array<QStringView, 10> AlignmentWords = {
    u"左上", u"左中央", u"左下", u"中央上", u"中央", u"中央下", u"右上", u"右中央", u"右下", u"標準"};

// The current cell's look, or the look a cell has by default.
CellLook lookOf(const ProgramGrid& grid)
{
    const CellAt at = grid.cells().current();
    const CellLook* look = grid.cells().look(at.row, at.column);
    // A cell with no look reads as a default CellLook: alignment 9, colours -1, no font name or
    // size, and no picture.
    return look ? *look : CellLook{};
}

void changeLook(PropertyTarget& target, const std::function<void(CellLook&)>& change)
{
    if (ProgramGrid* grid = gridOf(target)) {
        const CellAt at = grid->cells().current();
        // Changing the look creates one for the current cell if it had none.
        grid->cells().changeLook(at.row, at.column, change);
    }
}

QString readAlignment(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramGrid* grid = gridOf(target);
    return grid ? WordOf(AlignmentWords, lookOf(*grid).alignment) : QString();
}
void writeAlignment(PropertyTarget& target, HandlerContext&, const QString& value)
{
    const int n = WordNumber(AlignmentWords, value);
    // Index 9 (標準) is accepted and restores the default alignment.
    if (n >= 0 && n < int(AlignmentWords.size())) changeLook(target, [&](CellLook& look) { look.alignment = n; });
}

quint32 valueOf(const QColor& colour)
{
    // Packs the colour's red, green and blue channels into the program's colour value with
    // RgbColour.
    return interpreter::RgbColour(quint32(colour.red()), quint32(colour.green()), quint32(colour.blue()));
}

template <qint64 CellLook::*Colour, QPalette::ColorRole Role>
QString readColour(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramGrid* grid = gridOf(target);
    if (!grid) return {};
    const qint64 colour = lookOf(*grid).*Colour;
    // A cell without a colour of its own reports the grid palette's colour for Role: Base for the
    // background, Text for the foreground.
    return interpreter::ColourToText(colour >= 0 ? quint32(colour) : valueOf(grid->palette().color(Role)));
}
template <qint64 CellLook::*Colour, QPalette::ColorRole Role>
void writeColour(PropertyTarget& target, HandlerContext&, const QString& value)
{
    const quint32 colour = interpreter::ParseColourText(value);
    // Setting a colour always gives the current cell a look of its own.
    changeLook(target, [&](CellLook& look) { look.*Colour = colour; });
}

QString trueFalse(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

template <bool CellLook::*Flag>
QString readFlag(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramGrid* grid = gridOf(target);
    return grid ? trueFalse(lookOf(*grid).*Flag) : QString();
}
template <bool CellLook::*Flag>
void writeFlag(PropertyTarget& target, HandlerContext&, const QString& value)
{
    // Anything isOn accepts, or "True" in any letter case, switches the flag on; any other text,
    // such as "false", switches it off.
    const bool on = isOn(value) || value.trimmed().compare(u"True", Qt::CaseInsensitive) == 0;
    changeLook(target, [&](CellLook& look) { look.*Flag = on; });
}

QString readFontName(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramGrid* grid = gridOf(target);
    if (!grid) return {};
    const QString name = lookOf(*grid).fontName;
    // An unset name reads as the grid's own font family.
    return name.isEmpty() ? grid->font().family() : name;
}
void writeFontName(PropertyTarget& target, HandlerContext&, const QString& value)
{
    const QString name = value.trimmed();
    // A blank name is ignored, so this writer does not clear a cell's font name back to the grid's
    // font.
    if (!name.isEmpty()) changeLook(target, [&](CellLook& look) { look.fontName = name; });
}

QString readFontSize(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramGrid* grid = gridOf(target);
    if (!grid) return {};
    const double size = lookOf(*grid).fontSize;
    // An unset size (0) reads as the grid font's point size.
    return language::FormatNumber(size > 0 ? size : grid->font().pointSizeF());
}
void writeFontSize(PropertyTarget& target, HandlerContext&, const QString& value)
{
    const double points = language::TextToNumber(value);
    // Sizes outside (0, 16384] are ignored and leave the look unchanged.
    if (points > 0 && points <= 16384) changeLook(target, [&](CellLook& look) { look.fontSize = points; });
}

// The picture text is kept as written; no picture is drawn in the cell.
QString readPicture(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramGrid* grid = gridOf(target);
    return grid ? lookOf(*grid).picture : QString();
}
void writePicture(PropertyTarget& target, HandlerContext&, const QString& value)
{
    // The text is stored unchanged; the cell's look is created if needed.
    changeLook(target, [&](CellLook& look) { look.picture = value; });
}

// --- sorting and lines

constexpr std::array<QStringView, 3> SortWords = {u"なし", u"昇順", u"降順"};

// The chosen rows by the chosen columns.
void writeSort(PropertyTarget& target, HandlerContext&, const QString& value)
{
    ProgramGrid* grid = gridOf(target);
    const int order = WordNumber(SortWords, value);
    // なし (0) and unrecognised words do nothing; 昇順 (1) sorts ascending and 降順 (2) descending.
    if (!grid || (order != 1 && order != 2)) return;
    const CellAt a = grid->cells().current(), b = grid->cells().selectionEnd();
    // The current cell and the selection end may lie in either order, so min and max form the
    // block. For example, a selection from (5,3) to (2,1) sorts rows 2..5 by columns 1..3.
    grid->cells().sortRows(std::min(a.row, b.row),
                           std::max(a.row, b.row),
                           std::min(a.column, b.column),
                           std::max(a.column, b.column),
                           order == 2);
}

QString readLineColour(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramGrid* grid = gridOf(target);
    return grid ? interpreter::ColourToText(grid->lineColour()) : QString();
}
void writeLineColour(PropertyTarget& target, HandlerContext&, const QString& value)
{
    if (ProgramGrid* grid = gridOf(target)) grid->setLineColour(interpreter::ParseColourText(value));
}

constexpr std::array<QStringView, 4> LineWords = {u"なし", u"通常", u"くぼみ", u"浮き出し"};

QString readLines(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramGrid* grid = gridOf(target);
    return grid ? WordOf(LineWords, grid->lineStyle()) : QString();
}
void writeLines(PropertyTarget& target, HandlerContext&, const QString& value)
{
    const int n = WordNumber(LineWords, value);
    // Only indices 0..3 of LineWords are applied; any other word leaves the lines as they are.
    if (ProgramGrid* grid = gridOf(target); grid && n >= 0 && n < int(LineWords.size())) grid->setLineStyle(n);
}

QString readHeaderLines(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramGrid* grid = gridOf(target);
    return grid ? WordOf(LineWords, grid->headerLineStyle()) : QString();
}
void writeHeaderLines(PropertyTarget& target, HandlerContext&, const QString& value)
{
    const int n = WordNumber(LineWords, value);
    // Header lines take the same four words as cell lines but are stored separately.
    if (ProgramGrid* grid = gridOf(target); grid && n >= 0 && n < int(LineWords.size())) grid->setHeaderLineStyle(n);
}

// --- where the current cell is: in its container, as it is scrolled now

QRect chosenCell(ProgramGrid& grid)
{
    // cellRect is in the grid's own coordinates; translating by pos() moves it into the
    // container's coordinates.
    return grid.cellRect(grid.cells().current()).translated(grid.pos());
}

QString readChosenSize(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramGrid* grid = gridOf(target);
    if (!grid) return {};
    const QRect cell = chosenCell(*grid);
    // Width and height are reported one less than the rectangle's, so a 64×20 cell gives 63,19.
    return QStringLiteral("%1,%2").arg(cell.width() - 1).arg(cell.height() - 1);
}

QString readChosenPlace(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramGrid* grid = gridOf(target);
    if (!grid) return {};
    const QRect cell = chosenCell(*grid);
    return QStringLiteral("%1,%2").arg(cell.left()).arg(cell.top());
}

QString readChosenGeometry(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramGrid* grid = gridOf(target);
    if (!grid) return {};
    const QRect cell = chosenCell(*grid);
    return QStringLiteral("%1,%2,%3,%4").arg(cell.left()).arg(cell.top()).arg(cell.width() - 1).arg(cell.height() - 1);
}

// --- the cells as lists

QString readCells(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramGrid* grid = gridOf(target);
    if (!grid) return {};
    const GridCells& cells = grid->cells();
    // Only the body: rows and columns from 1, skipping the fixed ones. A grid with one row gives
    // the range 1..0, which produces no lines and an empty text.
    return blockText(cells, 1, 1, cells.rows() - 1, cells.columns() - 1);
}
void writeCells(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    // Writing starts at (1,1), matching what readCells reads, and grows the grid as needed.
    if (ProgramGrid* grid = gridOf(target)) writeFrom(context, *grid, {1, 1}, rowsOf(value));
}

QString readEveryCell(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramGrid* grid = gridOf(target);
    if (!grid) return {};
    const GridCells& cells = grid->cells();
    // Unlike 一覧, this includes row 0 and column 0.
    return blockText(cells, 0, 0, cells.rows() - 1, cells.columns() - 1);
}

QString readChosenCells(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramGrid* grid = gridOf(target);
    if (!grid) return {};
    const CellAt a = grid->cells().current(), b = grid->cells().selectionEnd();
    return blockText(grid->cells(),
                     std::min(a.row, b.row),
                     std::min(a.column, b.column),
                     std::max(a.row, b.row),
                     std::max(a.column, b.column));
}
void writeChosenCells(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    // Writing starts at the current cell, not at the top-left corner of the selection.
    if (ProgramGrid* grid = gridOf(target)) writeFrom(context, *grid, grid->cells().current(), rowsOf(value));
}

QString readHeaders(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramGrid* grid = gridOf(target);
    if (!grid) return {};
    // Row 0 only, including the corner cell in column 0.
    return blockText(grid->cells(), 0, 0, 0, grid->cells().columns() - 1);
}
void writeHeaders(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    // A single list row is written into row 0 starting at the corner, so the first field goes to
    // column 0.
    if (ProgramGrid* grid = gridOf(target)) writeFrom(context, *grid, {0, 0}, {fieldsOf(value)});
}

// Rows with a null reader are write-only (ソート), and rows with a null writer are read-only.
constexpr ObjectPropertyRow Grid[] = {
    {u"セルの位置", &readPlace, &writePlace},
    {u"セルの横", &readColumn, &writeColumn},
    {u"セルの縦", &readRow, &writeRow},
    {u"セルの量", &readSize, &writeSize},
    {u"セルの横の量", &readColumnCount, &writeColumnCount},
    {u"セルの縦の量", &readRowCount, &writeRowCount},
    {u"セルの幅", &readCellWidth, &writeCellWidth},
    {u"セルの高さ", &readCellHeight, &writeCellHeight},
    {u"全セルの幅", &readEveryWidth, &writeEveryWidth},
    {u"全セルの高さ", &readEveryHeight, &writeEveryHeight},
    {u"セルの文字位置", &readAlignment, &writeAlignment},
    {u"セルの背景色",
     &readColour<&CellLook::background, QPalette::Base>,
     &writeColour<&CellLook::background, QPalette::Base>},
    {u"セルの文字色",
     &readColour<&CellLook::foreground, QPalette::Text>,
     &writeColour<&CellLook::foreground, QPalette::Text>},
    {u"セルの太字", &readFlag<&CellLook::bold>, &writeFlag<&CellLook::bold>},
    {u"セルの斜体", &readFlag<&CellLook::italic>, &writeFlag<&CellLook::italic>},
    {u"セルの下線", &readFlag<&CellLook::underline>, &writeFlag<&CellLook::underline>},
    {u"セルのフォント名", &readFontName, &writeFontName},
    {u"セルのフォントサイズ", &readFontSize, &writeFontSize},
    {u"セルの絵", &readPicture, &writePicture},
    {u"ソート", nullptr, &writeSort},
    {u"線の色", &readLineColour, &writeLineColour},
    {u"セルの線", &readLines, &writeLines},
    {u"見出しの線", &readHeaderLines, &writeHeaderLines},
    {u"選択セルの大きさ", &readChosenSize, nullptr},
    {u"選択セルの位置", &readChosenPlace, nullptr},
    {u"選択セルの位置と大きさ", &readChosenGeometry, nullptr},
    {u"一覧", &readCells, &writeCells},
    {u"全一覧", &readEveryCell, nullptr},
    {u"選択一覧", &readChosenCells, &writeChosenCells},
    {u"見出し一覧", &readHeaders, &writeHeaders},
};

// --- 追加, 消せ and クリア

// One row of fields into the current row from the current column on; the
// row below becomes current (a row is appended when there is none).
bool addEntry(HandlerContext& context, ItemTarget& target, const QString& value, const QString&, const QString&)
{
    ProgramGrid* grid = gridOf(target.object.widget.data());
    // A target that is not a grid counts as handled.
    if (!grid) return true;
    const QStringList fields = fieldsOf(value);
    const CellAt at = grid->cells().current();
    // A row is added only when the current row is the last one; otherwise the fields overwrite the
    // current row. For example, with 5 rows and row 4 current, 6 rows are requested.
    const qint64 rows = grid->cells().rows() + (at.row == grid->cells().rows() - 1 ? 1 : 0);
    if (!growTo(context, *grid, rows, at.column + qint64(fields.size()))) return false;
    grid->cells().writeBlock(at, {fields});
    // The grid's last row is made current, keeping the column the entry started in.
    grid->makeCurrent({grid->cells().rows() - 1, at.column});
    return true;
}

// Lines of fields from the current cell down; the row after the last line
// written becomes current (the last row when there is none further).
void addEntries(HandlerContext& context, ItemTarget& target, const QString& list, const QString&)
{
    ProgramGrid* grid = gridOf(target.object.widget.data());
    if (!grid) return;
    const std::vector<QStringList> rows = rowsOf(list);
    const CellAt at = grid->cells().current();
    if (!writeFrom(context, *grid, at, rows)) return;
    const GridCells& cells = grid->cells();
    // Clamped to the grid. For example, writing 3 lines from row 2 into a grid grown to 5 rows
    // makes row 4 current, not 5. The column moves past the last line's fields: from column 1 with
    // 2 fields to column 3 if it exists, otherwise to the last column. rows.back() is safe because
    // rowsOf never returns an empty list.
    grid->makeCurrent({std::min(at.row + int(rows.size()), cells.rows() - 1),
                       std::min(at.column + int(rows.back().size()), cells.columns() - 1)});
}

// A grid has no items to remove one by one.
void removeItem(HandlerContext&, ItemTarget&, int) {}

}  // namespace

// removeItem does nothing, so 消せ has no effect on a grid.
const ItemKindRow GridItems = {&addEntry, &addEntries, &removeItem};

std::span<const ObjectPropertyRow> GridRows()
{
    return Grid;
}

void ClearGrid(QWidget& widget)
{
    // A widget that is not a grid is left alone; on a grid every cell is emptied and the size is
    // kept.
    if (ProgramGrid* grid = gridOf(&widget)) grid->cells().clearCells();
}

}  // namespace qoz::objects
