#include "objects/grid_widget.h"
#include "objects_fixture.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace qoz::testing {
namespace {

using objects::ProgramGrid;

class Grid : public Objects {
protected:
    ProgramGrid* grid(const QString& name = QStringLiteral("表1")) { return widget<ProgramGrid>(name); }
};

// Each property reads back what was written, in the program's words, from
// the grid's defaults: two rows and two columns, the cell at row 1, column 1.
TEST_F(Grid, PropertiesReadBackWhatWasWrittenFromTheirDefaults)
{
    run(QStringLiteral("表1を作れ"));
    struct Case {
        const char16_t* write;  // a statement, or nothing to read the default
        const char16_t* read;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"", u"表1のセルの量", u"2,2"},
        {u"", u"表1のセルの位置", u"1,1"},
        {u"", u"表1のセルの文字位置", u"標準"},
        {u"", u"表1のセルの太字", u"False"},
        {u"", u"表1のセルの線", u"通常"},
        {u"", u"表1のセルの幅", u"64"},
        {u"", u"表1の全セルの高さ", u"20"},
        {u"表1のセルの量＝5,4", u"表1のセルの横の量＆「:」＆表1のセルの縦の量", u"5:4"},
        {u"表1のセルの位置＝3,2", u"表1のセルの横＆「:」＆表1のセルの縦", u"3:2"},
        {u"表1のセルの縦＝0", u"表1のセルの位置", u"3,0"},
        {u"表1のセルの横＝0", u"表1のセルの位置", u"0,0"},
        // The look belongs to the current cell only.
        {u"表1のセルの位置＝2,1", u"", u""},
        {u"表1のセルの文字位置＝「右下」", u"表1のセルの文字位置", u"右下"},
        {u"表1のセルの文字位置＝4", u"表1のセルの文字位置", u"中央"},
        {u"表1のセルの背景色＝「赤」", u"表1のセルの背景色", u"&hFF0000"},
        {u"表1のセルの文字色＝「&h0000FF」", u"表1のセルの文字色", u"&h0000FF"},
        {u"表1のセルの太字＝1", u"表1のセルの太字", u"True"},
        {u"表1のセルの斜体＝「True」", u"表1のセルの斜体", u"True"},
        {u"表1のセルの下線＝1", u"表1のセルの下線", u"True"},
        {u"表1のセルのフォント名＝「Serif」", u"表1のセルのフォント名", u"Serif"},
        {u"表1のセルのフォントサイズ＝15", u"表1のセルのフォントサイズ", u"15"},
        {u"表1のセルの絵＝「c:\\a.bmp」", u"表1のセルの絵", u"c:\\a.bmp"},
        {u"表1のセルの位置＝1,1", u"表1のセルの太字＆表1のセルの文字位置＆表1のセルの絵", u"False標準"},
        {u"表1のセルの位置＝2,1", u"表1のセルの太字", u"True"},
        {u"表1のセルの幅＝100", u"表1のセルの幅", u"100"},
        {u"表1のセルの高さ＝33", u"表1のセルの高さ", u"33"},
        {u"表1のセルの位置＝1,1", u"表1のセルの幅＆「,」＆表1のセルの高さ", u"64,33"},
        {u"表1の全セルの幅＝50", u"表1の全セルの幅", u"50"},
        {u"表1のセルの位置＝2,3", u"表1のセルの幅", u"50"},
        {u"表1の全セルの高さ＝25", u"表1のセルの高さ＆「,」＆表1の全セルの高さ", u"25,25"},
        // The cell's box in the container: frame, fixed column and row, the cells before it.
        {u"表1の位置＝10,20", u"表1の選択セルの大きさ", u"49,24"},
        {u"", u"表1の選択セルの位置と大きさ", u"111,96,49,24"},
        {u"", u"表1の選択セルの位置", u"111,96"},
        {u"表1の線の色＝「青」", u"表1の線の色", u"&h0000FF"},
        {u"表1のセルの線＝「なし」", u"表1のセルの線", u"なし"},
        {u"表1の見出しの線＝「浮き出し」", u"表1の見出しの線", u"浮き出し"},
    };
    for (const Case& c : cases) {
        const QString write = QString::fromUtf16(c.write);
        if (!write.isEmpty()) run(write);
        const QString read = QString::fromUtf16(c.read);
        if (read.isEmpty()) continue;
        EXPECT_EQ(value(read), QString::fromUtf16(c.expected)) << write.toStdString() << " / " << read.toStdString();
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
    ProgramGrid* shown = grid();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->showGrid());
}

// The cells reach the view: row 0 and column 0 are its headers, the others
// its cells with the look the program gave them.
TEST_F(Grid, TheFixedRowAndColumnAreTheViewsHeaders)
{
    run(QStringLiteral("表1を作れ\r\n表1の全一覧＝「」\r\n"
                       "表1の見出し一覧＝「角、東、西」\r\n"
                       "表1の一覧＝「1,2」＆改行＆「3,4」\r\n"
                       "表1のセルの位置＝0,2\r\n表1の選択一覧＝「行2」\r\n"
                       "表1のセルの位置＝2,1\r\n表1のセルの太字＝1\r\n表1のセルの文字位置＝「中央」"));
    ProgramGrid* shown = grid();
    ASSERT_NE(shown, nullptr);
    QAbstractItemModel& model = *shown->model();
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("西"));
    EXPECT_EQ(model.headerData(1, Qt::Vertical).toString(), QStringLiteral("行2"));
    EXPECT_EQ(model.index(1, 0).data().toString(), QStringLiteral("3"));
    const QModelIndex bold = model.index(0, 1);
    EXPECT_TRUE(bold.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(bold.data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
    // 標準: numbers to the right, text to the left.
    EXPECT_TRUE(model.index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    EXPECT_EQ(shown->selectionModel()->currentIndex(), bold);
    // 全一覧 is read only: the program is told.
    EXPECT_EQ(errors().size(), 1);
}

// Cells the user chooses are what the program reads as the current cell and
// the selection; 選択一覧 and ソート work on them.
TEST_F(Grid, TheUsersChoiceIsTheCurrentCellAndTheSelection)
{
    run(QStringLiteral("表1を作れ\r\n表1の一覧＝「b,2,x」＆改行＆「a,9,y」＆改行＆「c,1,z」"));
    ProgramGrid* shown = grid();
    ASSERT_NE(shown, nullptr);
    QItemSelectionModel& selection = *shown->selectionModel();
    // A drag from row 3, column 2 up to row 1, column 1.
    selection.setCurrentIndex(shown->model()->index(2, 1), QItemSelectionModel::ClearAndSelect);
    selection.select(QItemSelection(shown->model()->index(0, 0), shown->model()->index(2, 1)),
                     QItemSelectionModel::ClearAndSelect);
    selection.setCurrentIndex(shown->model()->index(0, 0), QItemSelectionModel::Current);
    EXPECT_EQ(value(QStringLiteral("表1のセルの位置")), QStringLiteral("2,3"));
    EXPECT_EQ(value(QStringLiteral("表1の選択一覧")), QStringLiteral("b,2\r\na,9\r\nc,1"));
    run(QStringLiteral("表1のソート＝「昇順」"));
    EXPECT_EQ(value(QStringLiteral("表1の一覧")), QStringLiteral("a,9,y\r\nb,2,x\r\nc,1,z"));
    run(QStringLiteral("表1のソート＝「降順」"));
    EXPECT_EQ(value(QStringLiteral("表1の一覧")), QStringLiteral("c,1,z\r\nb,2,x\r\na,9,y"));
    // Numbers order as numbers: 10 after 9.
    run(QStringLiteral("表1の一覧＝「x,10」＆改行＆「x,9」＆改行＆「x,100」\r\n表1のソート＝「昇順」"));
    EXPECT_EQ(value(QStringLiteral("表1の一覧")), QStringLiteral("x,9,x\r\nx,10,z\r\nx,100,y"));
    // The program's move of the cell shrinks the selection to it.
    run(QStringLiteral("表1のセルの位置＝3,2"));
    EXPECT_EQ(value(QStringLiteral("表1の選択一覧")), QStringLiteral("z"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

// A person's clicks and keys move the current cell: each move is told once,
// before (the cell left still current) and after, then the choice's change.
// A block grown with Shift keeps its current cell; a click inside a block
// chosen upwards moves it once, not through the view's half-made states.
TEST_F(Grid, ThePersonsMovesOfTheCurrentCellAreToldOnceEach)
{
    run(QStringLiteral("表1を作れ\r\n表1のセルの量＝6,6\r\n表1の大きさ＝400,200"));
    ProgramGrid* shown = grid();
    ASSERT_NE(shown, nullptr);
    QStringList told;
    shown->setChoiceListener([&](objects::Happening happening) {
        const char* what = happening == objects::Happening::CellLeaving   ? "leave "
                           : happening == objects::Happening::CellEntered ? "enter "
                           : happening == objects::Happening::Change      ? "change "
                                                                          : "other ";
        told << QString::fromLatin1(what) + value(QStringLiteral("表1のセルの位置"));
    });
    QWidget* area = shown->viewport();
    const auto click = [&](QPoint at, Qt::KeyboardModifiers modifiers) {
        const QPointF global = area->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(area, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, modifiers);
        QApplication::sendEvent(area, &release);
    };
    const auto centre = [&](int row, int column) {
        return shown->visualRect(shown->model()->index(row - 1, column - 1)).center();
    };
    struct Step {
        const char* name;
        std::function<void()> act;
        QStringList expected;
    };
    const Step steps[] = {
        {"click a cell", [&] { click(centre(4, 4), {}); }, {"leave 1,1", "enter 4,4", "change 4,4"}},
        {"shift-click grows the block up and left", [&] { click(centre(2, 2), Qt::ShiftModifier); },
         {"change 4,4"}},
        {"click inside the block", [&] { click(centre(3, 3), {}); }, {"leave 4,4", "enter 3,3", "change 3,3"}},
        {"arrow key", [&] {
             QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
             QApplication::sendEvent(shown, &right);
         }, {"leave 3,3", "enter 4,3", "change 4,3"}},
        {"the program's own move", [&] { run(QStringLiteral("表1のセルの位置＝1,1")); }, {}},
    };
    for (const Step& step : steps) {
        told.clear();
        step.act();
        EXPECT_EQ(told, step.expected) << step.name;
    }
    expectNoErrors();
}

// The corner where the header row and column meet shows the text of cell
// 0,0; sunken and raised cell lines are drawn as the cells' edges.
TEST_F(Grid, TheCornerCellAndTheRaisedLinesAreDrawn)
{
    run(QStringLiteral("表1を作れ\r\n表1のセルの量＝3,3\r\n表1の大きさ＝300,120"));
    ProgramGrid* shown = grid();
    ASSERT_NE(shown, nullptr);
    const QRect corner = shown->cellRect({0, 0});
    const auto cornerImage = [&] { return shown->grab(corner).toImage(); };
    const QImage blank = cornerImage();
    run(QStringLiteral("表1の見出し一覧＝「角,A,B」"));
    EXPECT_NE(cornerImage(), blank) << "the corner's text is drawn";
    EXPECT_EQ(value(QStringLiteral("表1の全一覧")).section(QStringLiteral("\r\n"), 0, 0), QStringLiteral("角,A,B"));

    const QRect cell = shown->cellRect({1, 1});
    const auto cellImage = [&] { return shown->grab(cell).toImage(); };
    const QImage plain = cellImage();
    run(QStringLiteral("表1のセルの線＝「浮き出し」"));
    const QImage raised = cellImage();
    run(QStringLiteral("表1のセルの線＝「くぼみ」"));
    const QImage sunken = cellImage();
    EXPECT_NE(raised, plain);
    EXPECT_NE(sunken, raised);
    // A raised cell is light at its top-left edge and dark at its bottom-right; sunken the other way.
    const auto lightness = [](const QImage& image, QPoint at) { return image.pixelColor(at).lightness(); };
    const QPoint topLeft(2, 0), bottomRight(cell.width() - 3, cell.height() - 1);
    EXPECT_GT(lightness(raised, topLeft), lightness(raised, bottomRight));
    EXPECT_LT(lightness(sunken, topLeft), lightness(sunken, bottomRight));
    expectNoErrors();
}

}  // namespace
}  // namespace qoz::testing
