#pragma once

#include "objects/grid_cells.h"
#include "objects/kind_descriptor.h"

#include <QRect>
#include <QTableView>

#include <functional>

// The grid (表) on screen: a table view of its cells with row 0 and column 0
// frozen as its headers. The user may resize rows and columns and choose
// cells; the current cell and the selection are the cells' own, so the
// program reads them the same whether or not a person moved them.
namespace qoz::objects {

class ProgramGrid : public QTableView {
public:
    explicit ProgramGrid(QWidget* parent = nullptr);

    GridCells& cells() { return cells_; }
    const GridCells& cells() const { return cells_; }

    // The program's changes to the current cell and the selection are no
    // choice of the user's: the listener hears only the user's.
    bool programWriting() const { return programWriting_; }
    void writeQuietly(const std::function<void()>& change);
    // Makes a cell current and shows it chosen (when it is beyond the headers).
    void makeCurrent(CellAt cell);

    // Width of a column and height of a row in pixels, the fixed ones included.
    int columnWidthOf(int column) const;
    int rowHeightOf(int row) const;
    void setColumnWidthOf(int column, int width);
    void setRowHeightOf(int row, int height);
    // Every column / row, those added later too.
    void setEveryColumnWidth(int width);
    void setEveryRowHeight(int height);
    // Where a cell is inside the widget (scrolled as it is now).
    QRect cellRect(CellAt cell) const;

    // Told of the user's choices once each is whole: CellLeaving before the
    // current cell moves and CellEntered after, then Change when the chosen
    // cells changed. The program's own moves tell nothing.
    void setChoiceListener(std::function<void(Happening)> listener) { choiceListener_ = std::move(listener); }

    // セルの線 and 見出しの線: 0 none, 1 plain, 2 sunken, 3 raised; 線の色.
    int lineStyle() const { return lineStyle_; }
    void setLineStyle(int style);
    int headerLineStyle() const { return headerLineStyle_; }
    void setHeaderLineStyle(int style) { headerLineStyle_ = style; }
    quint32 lineColour() const { return lineColour_; }
    void setLineColour(quint32 colour);

protected:
    void updateGeometries() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The user chose cells: the current cell is where the choice began, the
    // selection end where it ends.
    void takeUsersChoice();
    // Runs a step of the view's own input handling. The view tells of the
    // current cell and of the selection one by one, each half-made; the
    // choice is taken once both are set.
    void takeChoiceAfter(const std::function<void()>& step, bool pressing);
    void chosen(bool selectionChanged);
    void showLines();

    GridCells cells_;
    QWidget* corner_ = nullptr;  // the cell of row 0 and column 0, over the view's own corner
    std::function<void(Happening)> choiceListener_;
    bool programWriting_ = false;
    bool inInputStep_ = false;
    bool choiceMade_ = false;        // during an input step
    bool selectionChanged_ = false;  // during an input step
    bool choiceAwaitsRelease_ = false;
    int lineStyle_ = 1;
    int headerLineStyle_ = 1;
    quint32 lineColour_ = 0x808080;  // grey
};

}  // namespace qoz::objects
