#include "objects/grid_widget.h"

#include "objects/system_colours.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>

namespace qoz::objects {

namespace {

constexpr int ColumnWidth = 64;
constexpr int RowHeight = 20;

// A header of a fixed size: one that measured its texts for a size hint
// would measure a hundred of them at every row added.
class FixedHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;
    QSize sizeHint() const override { return minimumSize(); }
};

}  // namespace

ProgramGrid::ProgramGrid(QWidget* parent) : QTableView(parent), cells_(this)
{
    setHorizontalHeader(new FixedHeader(Qt::Horizontal, this));
    setVerticalHeader(new FixedHeader(Qt::Vertical, this));
    setModel(&cells_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setWordWrap(false);
    QHeaderView* top = horizontalHeader();
    QHeaderView* side = verticalHeader();
    for (QHeaderView* header : {top, side}) {
        header->setSectionResizeMode(QHeaderView::Interactive);
        header->setMinimumSectionSize(0);
        header->setHighlightSections(false);
    }
    // Fixed sizes: a header that fitted its texts would move every cell
    // whenever the program wrote one.
    top->setDefaultSectionSize(ColumnWidth);
    side->setDefaultSectionSize(RowHeight);
    top->setFixedHeight(RowHeight);
    side->setFixedWidth(ColumnWidth);
    setCornerButtonEnabled(false);
    showLines();
    makeCurrent(cells_.current());
    const auto chosen = [this] {
        if (!programWriting_) takeUsersChoice();
    };
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, chosen);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, chosen);
}

void ProgramGrid::writeQuietly(const std::function<void()>& change)
{
    const bool was = programWriting_;
    programWriting_ = true;
    change();
    programWriting_ = was;
}

void ProgramGrid::makeCurrent(CellAt cell)
{
    writeQuietly([&] {
        cells_.setCurrent(cell);
        if (cell.row >= 1 && cell.column >= 1) {
            const QModelIndex index = cells_.index(cell.row - 1, cell.column - 1);
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        } else {
            selectionModel()->clear();
        }
    });
}

void ProgramGrid::takeUsersChoice()
{
    const QModelIndex end = selectionModel()->currentIndex();
    if (!end.isValid()) return;
    // The corner of the chosen block across from where the choice ended.
    int top = end.row(), bottom = end.row(), left = end.column(), right = end.column();
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        top = std::min(top, range.top());
        bottom = std::max(bottom, range.bottom());
        left = std::min(left, range.left());
        right = std::max(right, range.right());
    }
    const int startRow = end.row() == top ? bottom : top;
    const int startColumn = end.column() == left ? right : left;
    cells_.setSelection({startRow + 1, startColumn + 1}, {end.row() + 1, end.column() + 1});
}

int ProgramGrid::columnWidthOf(int column) const
{
    return column == 0 ? verticalHeader()->minimumWidth() : columnWidth(column - 1);
}

int ProgramGrid::rowHeightOf(int row) const
{
    return row == 0 ? horizontalHeader()->minimumHeight() : rowHeight(row - 1);
}

void ProgramGrid::setColumnWidthOf(int column, int width)
{
    if (column == 0)
        verticalHeader()->setFixedWidth(width);
    else
        setColumnWidth(column - 1, width);
}

void ProgramGrid::setRowHeightOf(int row, int height)
{
    if (row == 0)
        horizontalHeader()->setFixedHeight(height);
    else
        setRowHeight(row - 1, height);
}

void ProgramGrid::setEveryColumnWidth(int width)
{
    QHeaderView* header = horizontalHeader();
    header->setDefaultSectionSize(width);
    // Sections the user or the program sized keep their size through the
    // change of default; they are few.
    for (int section = 0; section < header->count(); ++section)
        if (header->sectionSize(section) != width) header->resizeSection(section, width);
    verticalHeader()->setFixedWidth(width);
}

void ProgramGrid::setEveryRowHeight(int height)
{
    QHeaderView* header = verticalHeader();
    header->setDefaultSectionSize(height);
    for (int section = 0; section < header->count(); ++section)
        if (header->sectionSize(section) != height) header->resizeSection(section, height);
    horizontalHeader()->setFixedHeight(height);
}

QRect ProgramGrid::cellRect(CellAt cell) const
{
    const int x = cell.column == 0
                      ? 0
                      : verticalHeader()->minimumWidth() + horizontalHeader()->sectionViewportPosition(cell.column - 1);
    const int y = cell.row == 0
                      ? 0
                      : horizontalHeader()->minimumHeight() + verticalHeader()->sectionViewportPosition(cell.row - 1);
    return QRect(frameWidth() + x, frameWidth() + y, columnWidthOf(cell.column), rowHeightOf(cell.row));
}

void ProgramGrid::setLineStyle(int style)
{
    lineStyle_ = style;
    showLines();
}

void ProgramGrid::setLineColour(quint32 colour)
{
    lineColour_ = colour;
    showLines();
}

void ProgramGrid::showLines()
{
    // Sunken and raised lines are drawn as plain ones.
    setShowGrid(lineStyle_ != 0);
    const QColor colour = colourFromValue(lineColour_);
    setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(colour.name()));
}

}  // namespace qoz::objects
