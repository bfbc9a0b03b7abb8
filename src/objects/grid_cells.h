#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// The cells of a grid (表): every cell, the fixed row 0 and column 0
// included, with its text and its own look, the current cell and the far
// corner of the selection. The model a view sees is the part beyond the
// fixed row and column; those two are its headers.
namespace qoz::objects {

// How one cell looks when the program gave it a look of its own.
struct CellLook {
    int alignment = 9;       // the place in GridAlignmentWords; 9 標準: text left, numbers right
    qint64 background = -1;  // a colour value; -1 the grid's own
    qint64 foreground = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString fontName;     // empty: the grid's font
    double fontSize = 0;  // 0: the grid's font
    QString picture;      // the picture text written, kept as written
};

struct GridCell {
    QString text;
    std::unique_ptr<CellLook> look;
};

// A cell by its row and column, both from 0.
struct CellAt {
    int row = 0;
    int column = 0;
};

class GridCells : public QAbstractTableModel {
public:
    // More cells than this the grid refuses: the program is told, rather
    // than the process running out of memory.
    static constexpr qint64 MostCells = 4'000'000;

    explicit GridCells(QObject* parent = nullptr);

    int rows() const { return int(cells_.size()); }
    int columns() const { return columns_; }
    bool holds(int row, int column) const { return row >= 0 && row < rows() && column >= 0 && column < columns_; }
    // Whether a grid of that many rows and columns can be held (at least the
    // fixed row and column, at most MostCells).
    static bool fits(qint64 rows, qint64 columns);

    // Sets the size; rows and columns beyond it go with their cells.
    void resize(int rows, int columns);
    // Grows to at least that size; never shrinks.
    void growTo(int rows, int columns);

    const QString& text(int row, int column) const { return cells_[size_t(row)][size_t(column)].text; }
    void setText(int row, int column, const QString& text);
    // Writes rows of texts from a cell on, growing as far as they reach, and
    // tells the view once.
    void writeBlock(CellAt from, const std::vector<QStringList>& rows);

    const CellLook* look(int row, int column) const { return cells_[size_t(row)][size_t(column)].look.get(); }
    // The cell's look to change; the view is told of the change.
    void changeLook(int row, int column, const std::function<void(CellLook&)>& change);
    // Every text and look emptied; the size stays.
    void clearCells();
    // Rows first to last (from 0) ordered by the texts of columns first to
    // last; numbers compare as numbers. `descending` reverses the order.
    void sortRows(int firstRow, int lastRow, int firstColumn, int lastColumn, bool descending);

    CellAt current() const { return current_; }
    CellAt selectionEnd() const { return selectionEnd_; }
    // The cell made current, the selection shrunk to it.
    void setCurrent(CellAt cell);
    void setSelection(CellAt current, CellAt end);

    // Told when the text or look of row 0, column 0 may have changed: the
    // view's model holds no such cell.
    void setCornerListener(std::function<void()> listener) { cornerChanged_ = std::move(listener); }

    // The view's model: the cells beyond the fixed row and column.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVariant cellData(int row, int column, int role) const;
    void tellChanged(int firstRow, int firstColumn, int lastRow, int lastColumn);

    std::vector<std::vector<GridCell>> cells_;
    std::function<void()> cornerChanged_;
    int columns_ = 0;
    CellAt current_{1, 1};
    CellAt selectionEnd_{1, 1};
};

}  // namespace qoz::objects
