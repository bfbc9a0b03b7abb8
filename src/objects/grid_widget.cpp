#include "objects/grid_widget.h"

#include "objects/system_colours.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>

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

// The fixed cell where the header row and column meet: the view leaves it
// blank, the program may have written a text into it.
class CornerCell : public QWidget {
public:
    CornerCell(const GridCells& cells, QWidget* parent) : QWidget(parent), cells_(cells) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStyleOptionHeader option;
        option.initFrom(this);
        option.rect = rect();
        option.text = cells_.text(0, 0);
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::OnlyOneSection;
        QPainter painter(this);
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }

private:
    const GridCells& cells_;
};

// Sunken and raised cell lines: a dark and a light edge on every cell, the
// view's own plain lines switched off.
class CellLines : public QStyledItemDelegate {
public:
    CellLines(const ProgramGrid& grid) : QStyledItemDelegate(const_cast<ProgramGrid*>(&grid)), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const int style = grid_.lineStyle();
        if (style != 2 && style != 3) return;
        const QColor dark = option.palette.color(QPalette::Dark);
        const QColor light = option.palette.color(QPalette::Light);
        const QColor& topLeft = style == 2 ? dark : light;
        const QColor& bottomRight = style == 2 ? light : dark;
        const QRect r = option.rect;
        painter->save();
        painter->setPen(topLeft);
        painter->drawLine(r.topLeft(), r.topRight());
        painter->drawLine(r.topLeft(), r.bottomLeft());
        painter->setPen(bottomRight);
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->restore();
    }

private:
    const ProgramGrid& grid_;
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
    corner_ = new CornerCell(cells_, this);
    cells_.setCornerListener([corner = corner_] { corner->update(); });
    setItemDelegate(new CellLines(*this));
    showLines();
    makeCurrent(cells_.current());
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { chosen(true); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { chosen(false); });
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

void ProgramGrid::chosen(bool selectionChanged)
{
    if (programWriting_) return;
    if (inInputStep_) {
        choiceMade_ = true;
        selectionChanged_ = selectionChanged_ || selectionChanged;
        return;
    }
    selectionChanged_ = selectionChanged;
    takeUsersChoice();
}

void ProgramGrid::takeChoiceAfter(const std::function<void()>& step, bool pressing)
{
    if (inInputStep_) return step();
    inInputStep_ = true;
    choiceMade_ = selectionChanged_ = false;
    step();
    inInputStep_ = false;
    // A press inside the chosen cells moves the current cell at once but
    // leaves the selection until the release (it may start a drag): the
    // choice is whole only then.
    if (pressing && choiceMade_ && !selectionChanged_) {
        choiceAwaitsRelease_ = true;
        return;
    }
    if (choiceMade_ || choiceAwaitsRelease_) {
        choiceAwaitsRelease_ = false;
        takeUsersChoice();
    }
}

void ProgramGrid::mousePressEvent(QMouseEvent* event)
{
    takeChoiceAfter([&] { QTableView::mousePressEvent(event); }, true);
}

void ProgramGrid::mouseMoveEvent(QMouseEvent* event)
{
    takeChoiceAfter([&] { QTableView::mouseMoveEvent(event); }, false);
}

void ProgramGrid::mouseReleaseEvent(QMouseEvent* event)
{
    takeChoiceAfter([&] { QTableView::mouseReleaseEvent(event); }, false);
}

void ProgramGrid::keyPressEvent(QKeyEvent* event)
{
    takeChoiceAfter([&] { QTableView::keyPressEvent(event); }, false);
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
    const CellAt was = cells_.current();
    const bool moves = was.row != startRow + 1 || was.column != startColumn + 1;
    const bool selectionChanged = selectionChanged_;
    const QPointer<ProgramGrid> alive(this);
    // While the procedure of the coming move runs, the current cell is still
    // the one being left.
    if (moves && choiceListener_) choiceListener_(Happening::CellLeaving);
    if (!alive) return;
    cells_.setSelection({startRow + 1, startColumn + 1}, {end.row() + 1, end.column() + 1});
    if (moves && choiceListener_) choiceListener_(Happening::CellEntered);
    if (alive && selectionChanged && choiceListener_) choiceListener_(Happening::Change);
}

void ProgramGrid::updateGeometries()
{
    QTableView::updateGeometries();
    if (!corner_) return;  // the headers are being set up
    const QHeaderView* top = horizontalHeader();
    const QHeaderView* side = verticalHeader();
    corner_->setVisible(!top->isHidden() && !side->isHidden());
    corner_->setGeometry(frameWidth(), frameWidth(), side->width(), top->height());
    corner_->raise();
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
    // Sunken and raised lines are the cells' own edges.
    setShowGrid(lineStyle_ == 1);
    viewport()->update();
    const QColor colour = colourFromValue(lineColour_);
    setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(colour.name()));
}

}  // namespace qoz::objects
