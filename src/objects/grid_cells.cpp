/*
 * Stores every grid cell, including the fixed row 0 and column 0, as rows of GridCell vectors, and
 * exposes them to a Qt view shifted by one: view row r is cell row r+1, and row 0 and column 0 are
 * served as header data. Every change goes through tellChanged, which splits the changed block
 * into the corner callback, horizontal and vertical header signals, and dataChanged for the body.
 * resize wraps its vector changes in begin/end insert or remove calls so attached views stay in
 * step, then clamps the current cell and the selection end.
 */
#include "objects/grid_cells.h"

#include "language/number_text.h"
#include "objects/system_colours.h"

#include <QFont>

#include <algorithm>

namespace qoz::objects {

namespace {

// The row or column of the view for one of the grid's (the fixed ones are headers).
int beyondFixed(int n)
{
    // Serves both as a count and as an index shift. As a count: n=5 gives 4 view rows, and a grid
    // of only the fixed row (n=1) gives 0. As an index: grid index n maps to view index n-1,
    // clamped at 0.
    return std::max(n - 1, 0);
}

Qt::Alignment alignmentOf(int place, const QString& text)
{
    // 左上 … 右下 by rows of three; 標準 puts numbers right and text left.
    static constexpr Qt::Alignment Horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::Alignment Vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // Any place outside 0..8, including 9 (標準), gets the default: centred vertically, numbers
    // aligned right and other text left.
    if (place < 0 || place >= 9)
        return Qt::AlignVCenter | (language::IsNumericText(text) ? Qt::AlignRight : Qt::AlignLeft);
    // place/3 picks the horizontal part and place%3 the vertical part. For example, 5 gives
    // AlignHCenter|AlignBottom.
    return Horizontal[place / 3] | Vertical[place % 3];
}

}  // namespace

GridCells::GridCells(QObject* parent) : QAbstractTableModel(parent)
{
    // A new grid is 2×2: the fixed row and column plus one body cell, so the view starts with one
    // row and one column.
    cells_.resize(2);
    for (auto& row : cells_) row.resize(2);
    columns_ = 2;
}

bool GridCells::fits(qint64 rows, qint64 columns)
{
    // The product is computed in 64 bits, so a size such as 70000×70000 is compared without
    // overflow and refused.
    return rows >= 1 && columns >= 1 && rows * columns <= MostCells;
}

void GridCells::resize(int rows, int columns)
{
    const int oldRows = this->rows();
    // Columns first on the rows that stay, then the rows, each told once.
    if (columns < columns_) {
        // Announces view columns from the first removed one to the old last one. For example,
        // shrinking from 6 to 3 columns removes view columns 2..4. With only the fixed column
        // before, the view had no columns, so nothing is announced.
        if (columns_ > 1) beginRemoveColumns({}, beyondFixed(columns), columns_ - 2);
        for (auto& row : cells_) row.resize(size_t(columns));
        const int old = columns_;
        // columns_ is updated before endRemoveColumns so that the view reads the new count when it
        // is notified.
        columns_ = columns;
        if (old > 1) endRemoveColumns();
    } else if (columns > columns_) {
        // Growing from 3 to 6 columns inserts view columns 2..4; growing from 1 to 3 inserts 0..1.
        beginInsertColumns({}, beyondFixed(columns_), columns - 2);
        for (auto& row : cells_) row.resize(size_t(columns));
        columns_ = columns;
        endInsertColumns();
    }
    if (rows < oldRows) {
        if (oldRows > 1) beginRemoveRows({}, beyondFixed(rows), oldRows - 2);
        cells_.resize(size_t(rows));
        if (oldRows > 1) endRemoveRows();
    } else if (rows > oldRows) {
        beginInsertRows({}, beyondFixed(oldRows), rows - 2);
        cells_.resize(size_t(rows));
        // Only the new rows need widening, because the existing rows were resized to columns_
        // above; this is why columns are handled first.
        for (size_t r = size_t(oldRows); r < cells_.size(); ++r) cells_[r].resize(size_t(columns_));
        endInsertRows();
    }
    // The current cell and the selection stay inside.
    const auto inside = [&](CellAt cell) {
        // Only the upper bound is applied: a cell past the new last row or column moves onto it.
        // For example, current (7,2) becomes (4,2) after shrinking to 5 rows.
        return CellAt{std::min(cell.row, rows - 1), std::min(cell.column, columns - 1)};
    };
    current_ = inside(current_);
    selectionEnd_ = inside(selectionEnd_);
}

void GridCells::growTo(int rows, int columns)
{
    resize(std::max(rows, this->rows()), std::max(columns, columns_));
}

void GridCells::setText(int row, int column, const QString& text)
{
    // No bounds check is made here; row and column must lie inside the grid.
    cells_[size_t(row)][size_t(column)].text = text;
    tellChanged(row, column, row, column);
}

void GridCells::writeBlock(CellAt from, const std::vector<QStringList>& rows)
{
    if (rows.empty()) return;
    int widest = 0;
    for (const QStringList& row : rows) widest = std::max(widest, int(row.size()));
    // The grid grows to hold the whole block before writing. Rows shorter than the widest leave
    // their trailing cells untouched.
    growTo(from.row + int(rows.size()), from.column + widest);
    for (size_t r = 0; r < rows.size(); ++r) {
        std::vector<GridCell>& cells = cells_[size_t(from.row) + r];
        for (int c = 0; c < rows[r].size(); ++c) cells[size_t(from.column + c)].text = rows[r][c];
    }
    // A single notification covers the bounding block. For example, writing from (1,1) with rows
    // of 3 and 2 fields reports rows 1..2 and columns 1..3.
    tellChanged(from.row, from.column, from.row + int(rows.size()) - 1, from.column + widest - 1);
}

void GridCells::changeLook(int row, int column, const std::function<void(CellLook&)>& change)
{
    std::unique_ptr<CellLook>& look = cells_[size_t(row)][size_t(column)].look;
    // A look is created on first change only, so cells the program never styled keep a null look
    // and use the grid's defaults.
    if (!look) look = std::make_unique<CellLook>();
    change(*look);
    tellChanged(row, column, row, column);
}

void GridCells::clearCells()
{
    for (auto& row : cells_)
        for (GridCell& cell : row) cell = GridCell{};
    tellChanged(0, 0, rows() - 1, columns_ - 1);
}

void GridCells::sortRows(int firstRow, int lastRow, int firstColumn, int lastColumn, bool descending)
{
    // An empty or out-of-range row span is ignored. The columns are not checked and must lie
    // inside the grid.
    if (firstRow < 0 || lastRow >= rows() || firstRow > lastRow) return;
    const auto before = [&](const std::vector<GridCell>& a, const std::vector<GridCell>& b) {
        for (int c = firstColumn; c <= lastColumn; ++c) {
            const QString& x = a[size_t(c)].text;
            const QString& y = b[size_t(c)].text;
            int order = 0;
            // Two numeric texts compare by value, so "10" sorts after "9". If either text is not
            // numeric, both are compared as text with QString::compare.
            if (language::IsNumericText(x) && language::IsNumericText(y)) {
                const double nx = language::TextToNumber(x);
                const double ny = language::TextToNumber(y);
                order = nx < ny ? -1 : nx > ny ? 1 : 0;
            } else {
                order = x.compare(y);
            }
            // The first column that differs decides the order. descending only flips the
            // direction, so stable_sort keeps rows that are equal on every chosen column in their
            // original order.
            if (order != 0) return descending ? order > 0 : order < 0;
        }
        return false;
    };
    // Whole row vectors move, including cells outside the chosen columns and column 0.
    std::stable_sort(cells_.begin() + firstRow, cells_.begin() + lastRow + 1, before);
    // Every column of the sorted rows is reported, because whole rows moved.
    tellChanged(firstRow, 0, lastRow, columns_ - 1);
}

void GridCells::setCurrent(CellAt cell)
{
    setSelection(cell, cell);
}

void GridCells::setSelection(CellAt current, CellAt end)
{
    current_ = current;
    selectionEnd_ = end;
}

int GridCells::rowCount(const QModelIndex& parent) const
{
    // Child indexes of this flat table have no rows.
    return parent.isValid() ? 0 : beyondFixed(rows());
}

int GridCells::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : beyondFixed(columns_);
}

QVariant GridCells::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    // View cell (r, c) is grid cell (r+1, c+1).
    return cellData(index.row() + 1, index.column() + 1, role);
}

QVariant GridCells::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Horizontal headers come from row 0 and vertical headers from column 0; section s is grid
    // column or row s+1.
    const int row = orientation == Qt::Horizontal ? 0 : section + 1;
    const int column = orientation == Qt::Horizontal ? section + 1 : 0;
    // Sections beyond the grid get no data.
    if (!holds(row, column)) return {};
    return cellData(row, column, role);
}

QVariant GridCells::cellData(int row, int column, int role) const
{
    const GridCell& cell = cells_[size_t(row)][size_t(column)];
    const CellLook* look = cell.look.get();
    switch (role) {
    case Qt::DisplayRole:
        return cell.text;
    case Qt::TextAlignmentRole:
        // With no look, 9 is passed so the default alignment applies.
        return QVariant::fromValue(alignmentOf(look ? look->alignment : 9, cell.text));
    case Qt::BackgroundRole:
        // A negative colour means the cell has none of its own, and the view falls back to its
        // palette.
        if (look && look->background >= 0) return colourFromValue(quint32(look->background));
        return {};
    case Qt::ForegroundRole:
        if (look && look->foreground >= 0) return colourFromValue(quint32(look->foreground));
        return {};
    case Qt::FontRole: {
        // Without a look no font is returned and the view's font applies. With a look, an unset
        // name or size keeps QFont's default for that part.
        if (!look) return {};
        QFont font;
        if (!look->fontName.isEmpty()) font.setFamilies({look->fontName});
        if (look->fontSize > 0) font.setPointSizeF(look->fontSize);
        font.setBold(look->bold);
        font.setItalic(look->italic);
        font.setUnderline(look->underline);
        return font;
    }
    default:
        return {};
    }
}

void GridCells::tellChanged(int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    // Row 0 and column 0 are the view's headers, and their corner its own cell.
    if (firstRow == 0 && firstColumn == 0 && cornerChanged_) cornerChanged_();
    // A change in row 0 becomes a horizontal header change for view sections firstColumn-1 to
    // lastColumn-1, with the start clamped at 0 so that column 0 does not become -1.
    if (firstRow == 0 && lastColumn >= 1)
        emit headerDataChanged(Qt::Horizontal, beyondFixed(firstColumn), lastColumn - 1);
    if (firstColumn == 0 && lastRow >= 1) emit headerDataChanged(Qt::Vertical, beyondFixed(firstRow), lastRow - 1);
    // The body part starts at view index 0 when the block includes row 0 or column 0. For example,
    // block (0,0)-(3,4) gives dataChanged for (0,0)-(2,3).
    if (lastRow >= 1 && lastColumn >= 1)
        emit dataChanged(index(beyondFixed(firstRow), beyondFixed(firstColumn)), index(lastRow - 1, lastColumn - 1));
}

}  // namespace qoz::objects
