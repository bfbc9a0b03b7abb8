// Menus built from a program's definition lines, their entries' properties,
// their clicks, and the task-tray icon's record and events, on the offscreen
// platform.

#include "engine/run_time.h"
#include "interpreter/engine.h"
#include "interpreter/value_resolver.h"
#include "menus/definition_lines.h"
#include "objects_fixture.h"
#include "test_platform.h"
#include "ui/window_side.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qoz::testing {
namespace {

using namespace Qt::StringLiterals;

class Menus : public ::testing::Test {
protected:
    // Members are initialised in declaration order, not in this list's order: the run time is made
    // from platform and side, and engine is read from the run time, so these fields must stay
    // declared in that order.
    Menus() : side(true), runTime(MakeObjectsRunTime(platform, side)), engine(&runTime->engine()) {}

    // The procedures stay those of the last text run, so each text carries
    // the test's procedures along.
    void run(const QString& program)
    {
        // started is false only for the fixture's first call and is set true after it, so every
        // later text is run with true; procedures is appended each time because a run keeps only
        // the procedures of its own text.
        engine->Run(program + u"\r\n"_s + procedures, 0, QString(), started);
        started = true;
    }
    // Reads an expression as the running program would, in the engine's current context; for
    // example "ボタン1の位置" gives back "10,10".
    QString value(const QString& text) { return interpreter::ResolveValue(engine->context(), text); }
    QWidget* window(const QString& name)
    {
        // Gives nullptr when no object has that name, as after ウィンドウ2 is closed later, so window()
        // and menusOf() must be checked before use.
        objects::ProgramObject* object = side.objectSide().registry().findObject(engine->context(), name, true, false);
        return object ? object->widget.data() : nullptr;
    }
    menus::WindowMenus* menusOf(const QString& name) { return side.menus().menusOf(window(name)); }
    // Tests take platform.shown().size() before an action and compare only what came after it, so
    // text shown by earlier runs never disturbs the check.
    QStringList shownSince(qsizetype from) const { return platform.shown().mid(from); }
    // Objects removed with deleteLater are only destroyed when their DeferredDelete events are
    // sent; a QPointer to them turns null only after this.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // A chosen entry's procedure runs once the menu has delivered the choice.
    static void deliver() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

    // Records every shown text and every error; each test checks errors() so that a wrong line
    // cannot pass silently.
    RecordingPlatform platform;
    ui::WindowSide side;
    std::unique_ptr<qoz::engine::RunTime> runTime;
    interpreter::Engine* engine;
    bool started = false;
    // Empty unless a test sets it before its first run(); it then goes with every text run.
    QString procedures;
};

// closed counts the level marks, and full-width and ASCII "＜" "<" both count, so "＜<＜" closes 3; a
// ">" inside the caption text is not a mark, and surrounding spaces are dropped while the brackets
// stay.
TEST(MenuDefinitionLines, MarksOpenAndCloseLevelsAndATabStartsTheShortcutText)
{
    const struct {
        QString line;
        menus::DefinitionLine::Kind kind;
        QString text;
        int closed;
    } cases[] = {
        {u" ＞「最近」 "_s, menus::DefinitionLine::SubMenu, u"「最近」"_s, 0},
        {u">A"_s, menus::DefinitionLine::SubMenu, u"A"_s, 0},
        {u"＜<＜"_s, menus::DefinitionLine::CloseLevels, QString(), 3},
        {u"「開く」"_s, menus::DefinitionLine::Entry, u"「開く」"_s, 0},
        {u"「a>b」"_s, menus::DefinitionLine::Entry, u"「a>b」"_s, 0},
    };
    for (const auto& c : cases) {
        const menus::DefinitionLine read = menus::ReadDefinitionLine(c.line);
        EXPECT_EQ(read.kind, c.kind) << c.line.toStdString();
        EXPECT_EQ(read.text, c.text) << c.line.toStdString();
        EXPECT_EQ(read.closed, c.closed) << c.line.toStdString();
    }
    // The caption splits at the tab: the part before names the entry and the part after is its
    // shortcut text.
    EXPECT_EQ(menus::SplitCaption(u"開く\tCtrl+O"_s).name, u"開く"_s);
    EXPECT_EQ(menus::SplitCaption(u"開く\tCtrl+O"_s).shortcut, u"Ctrl+O"_s);
}

// "迷子" comes before any menu and "迷子2" after four closings when only "最近" was open, so neither
// appears among the seven expected entries; "編集" then starts a fresh top level.
TEST_F(Menus, DefinitionLinesBuildTheTreeAndTooManyClosingsLeaveNoLevelOpen)
{
    // An entry before any menu has nowhere to go.
    run(u"サブメニュー「迷子」を作れ\r\n"
        "メニュー「ファイル」を作れ\r\n"
        "サブメニュー「開く」＆タブ＆「Ctrl+O」を作れ\r\n"
        "サブメニュー「-」を作れ\r\n"
        "サブメニュー＞「最近」を作れ\r\n"
        "サブメニュー「a.txt」を作れ\r\n"
        "サブメニュー＜＜＜＜を作れ\r\n"
        "サブメニュー「迷子2」を作れ\r\n"
        "メニュー「編集」を作れ\r\n"
        "サブメニュー「切り取り」を作れ"_s);
    // No window is made in this text, so the menus go to ウィンドウ０.
    menus::WindowMenus* menus = menusOf(u"ウィンドウ０"_s);
    ASSERT_NE(menus, nullptr);
    const struct {
        QString path;
        QString text;
        bool opensMenu;
    } expected[] = {
        {u"ファイル"_s, u"ファイル"_s, true},
        {u"ファイルの開く"_s, u"開く"_s, false},
        {u"ファイルの-"_s, u"-"_s, false},
        {u"ファイルの最近"_s, u"最近"_s, true},
        {u"ファイルの最近のa.txt"_s, u"a.txt"_s, false},
        {u"編集"_s, u"編集"_s, true},
        {u"編集の切り取り"_s, u"切り取り"_s, false},
    };
    // Entries keep definition order, and treePath joins the names with "の"; for example "a.txt"
    // under "最近" under "ファイル" is "ファイルの最近のa.txt".
    ASSERT_EQ(menus->entries().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const menus::MenuEntry& entry = menus->entries()[i];
        EXPECT_EQ(entry.treePath, expected[i].path);
        EXPECT_EQ(entry.text, expected[i].text);
        EXPECT_EQ(entry.opensMenu, expected[i].opensMenu) << entry.treePath.toStdString();
    }
    // The caption keeps its shortcut text for the menu's shortcut column;
    // "-" is a separator.
    EXPECT_EQ(menus->byPath(u"ファイルの開く"_s)->action->text(), u"開く\tCtrl+O"_s);
    EXPECT_TRUE(menus->byPath(u"ファイルの-"_s)->action->isSeparator());
    QMenuBar* bar = menus->bar();
    // Only the top-level menus are on the bar; sub-levels hang from their menus.
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[0]->text(), u"ファイル"_s);
    EXPECT_EQ(bar->actions()[1]->text(), u"編集"_s);
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
}

TEST_F(Menus, TheBarTakesNoRoomFromTheClientArea)
{
    run(u"ウィンドウ2を作れ\r\nウィンドウ2の中の大きさ＝300,200\r\nボタン1を作れ\r\nボタン1の位置＝10,10\r\n"
        "メニュー「ファイル」を作れ\r\nサブメニュー「開く」を作れ\r\nボタン2を作れ\r\nボタン2の位置＝20,5"_s);
    EXPECT_EQ(value(u"ウィンドウ2の中の大きさ"_s), u"300,200"_s);
    // Controls keep their places in the client area, below the bar.
    EXPECT_EQ(value(u"ボタン1の位置"_s), u"10,10"_s);
    EXPECT_EQ(value(u"ボタン2の位置"_s), u"20,5"_s);
    QWidget* shown = window(u"ウィンドウ2"_s);
    ASSERT_NE(shown, nullptr);
    const int barHeight = menusOf(u"ウィンドウ2"_s)->bar()->height();
    EXPECT_GT(barHeight, 0);
    // The window grows by the bar's height: with a 20-pixel bar the widget is 220 high while the
    // client size still reads 300,200.
    EXPECT_EQ(shown->height(), 200 + barHeight);
    for (QPushButton* button : shown->findChildren<QPushButton*>())
        EXPECT_GE(button->y(), barHeight) << button->text().toStdString();
    run(u"ウィンドウ2の中の幅＝250"_s);
    EXPECT_EQ(value(u"ウィンドウ2の中の大きさ"_s), u"250,200"_s);
    // After the width change the bar follows the window's new width.
    EXPECT_EQ(menusOf(u"ウィンドウ2"_s)->bar()->width(), shown->width());
}

TEST_F(Menus, HidingAndShowingAgainKeepsTheSameEntryInItsPlace)
{
    procedures = u"手順は　ウィンドウ０のファイルの開くをクリック\r\n　「開いた」を表示\r\n終わり"_s;
    run(u"メニュー「ファイル」を作れ\r\nサブメニュー「開く」を作れ\r\nサブメニュー「保存」を作れ\r\n"
        "メニュー「編集」を作れ\r\nメニュー「表示」を作れ\r\n"
        "メニューのファイルの開くの表示＝0\r\nメニューの編集の表示＝0\r\n"
        "メニューのファイルの開くの表示＝1\r\nメニューの編集の表示＝1"_s);
    menus::WindowMenus* menus = menusOf(u"ウィンドウ０"_s);
    ASSERT_NE(menus, nullptr);
    QStringList bar;
    for (QAction* action : menus->bar()->actions()) bar << action->text();
    // 編集 was hidden and shown again, yet it is still second, not moved to the end.
    EXPECT_EQ(bar, (QStringList{u"ファイル"_s, u"編集"_s, u"表示"_s}));
    QMenu* file = menus->byPath(u"ファイル"_s)->menu;
    ASSERT_EQ(file->actions().size(), 2);
    QAction* open = file->actions()[0];
    // Showing again reuses the same QAction at its old index rather than adding a new one.
    EXPECT_EQ(open, menus->byPath(u"ファイルの開く"_s)->action.data());
    EXPECT_TRUE(open->isVisible());
    EXPECT_EQ(value(u"メニューのファイルの開くの表示"_s), u"1"_s);
    const qsizetype before = platform.shown().size();
    open->trigger();
    // trigger() alone does not run the procedure; it runs only once the posted call is delivered.
    deliver();
    EXPECT_EQ(shownSince(before), QStringList{u"開いた"_s});
}

TEST_F(Menus, EntriesReadBackWhatWasSetAndTheBarShowsIt)
{
    run(u"メニュー「ファイル」を作れ\r\nサブメニュー「開く」を作れ\r\nサブメニュー「終了」を作れ\r\n"
        "メニューのファイルの開くのチェック＝1\r\nメニューのファイルの終了の有効＝0\r\n"
        "メニューのファイルの終了の名前＝「おわり」"_s);
    menus::WindowMenus* menus = menusOf(u"ウィンドウ０"_s);
    ASSERT_NE(menus, nullptr);
    const struct {
        QString property;
        QString value;
    } reads[] = {
        {u"メニューのファイルの開くのチェック"_s, u"1"_s},
        {u"メニューのファイルの終了のチェック"_s, u"0"_s},
        {u"メニューのファイルの終了の有効"_s, u"0"_s},
        {u"メニューのファイルの開くの有効"_s, u"1"_s},
        // The name the entry was made with, which still names it.
        {u"メニューのファイルの終了の名前"_s, u"終了"_s},
    };
    for (const auto& read : reads) EXPECT_EQ(value(read.property), read.value) << read.property.toStdString();
    EXPECT_TRUE(menus->byPath(u"ファイルの開く"_s)->action->isChecked());
    EXPECT_FALSE(menus->byPath(u"ファイルの終了"_s)->action->isEnabled());
    EXPECT_EQ(menus->byPath(u"ファイルの終了"_s)->action->text(), u"おわり"_s);
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
}

TEST_F(Menus, EachWindowHasItsOwnMenusAndItsOwnProcedures)
{
    procedures = u"手順は　ウィンドウ2のファイルの開くをクリック\r\n　「二」を表示\r\n終わり\r\n"
                 "手順は　ウィンドウ3のファイルの開くをクリック\r\n　「三」を表示\r\n終わり\r\n"
                 "手順は　ファイルの保存をクリック\r\n　「名無し」を表示\r\n終わり"_s;
    run(u"ウィンドウ2を作れ\r\nメニュー「ファイル」を作れ\r\nサブメニュー「開く」を作れ\r\nサブメニュー「保存」を作れ\r\n"
        "ウィンドウ3を作れ\r\nメニュー「ファイル」を作れ\r\nサブメニュー「開く」を作れ\r\n"
        "メニューのファイルの開くのチェック＝1"_s);
    menus::WindowMenus* second = menusOf(u"ウィンドウ2"_s);
    menus::WindowMenus* third = menusOf(u"ウィンドウ3"_s);
    ASSERT_TRUE(second && third);
    EXPECT_NE(second->bar(), third->bar());
    // The property went to the current window's menus only.
    EXPECT_TRUE(third->byPath(u"ファイルの開く"_s)->action->isChecked());
    EXPECT_FALSE(second->byPath(u"ファイルの開く"_s)->action->isChecked());
    const qsizetype before = platform.shown().size();
    second->byPath(u"ファイルの開く"_s)->action->trigger();
    third->byPath(u"ファイルの開く"_s)->action->trigger();
    // With two windows of menus, a procedure without the window's name is not looked for.
    second->byPath(u"ファイルの保存"_s)->action->trigger();
    deliver();
    // The "ファイルの保存" procedure names no window, so with two windows holding menus it does not run,
    // and no error is reported for it either.
    EXPECT_EQ(shownSince(before), (QStringList{u"二"_s, u"三"_s}));
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
}

TEST_F(Menus, AProcedureClosingItsWindowFromItsMenuLeavesTheMenuToFinishDelivering)
{
    procedures =
        u"手順は　ウィンドウ2のファイルの閉じるをクリック\r\n　ウィンドウ2を閉じる\r\n「閉じた」を表示\r\n終わり"_s;
    run(u"ウィンドウ2を作れ\r\nメニュー「ファイル」を作れ\r\nサブメニュー「閉じる」を作れ\r\n"
        "ウィンドウ3を作れ"_s);
    menus::WindowMenus* menus = menusOf(u"ウィンドウ2"_s);
    ASSERT_NE(menus, nullptr);
    QPointer<QMenu> file = menus->byPath(u"ファイル"_s)->menu.data();
    QPointer<QAction> close = menus->byPath(u"ファイルの閉じる"_s)->action.data();
    ASSERT_TRUE(file && close);
    // Chosen as a person does: the menu is open and the entry is let go of.
    file->popup(QPoint(0, 0));
    const QPoint at = file->actionGeometry(close).center();
    QMouseEvent press(
        QEvent::MouseButtonPress, at, file->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(file, &press);
    const qsizetype before = platform.shown().size();
    QMouseEvent release(
        QEvent::MouseButtonRelease, at, file->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(file, &release);
    deliver();
    EXPECT_EQ(shownSince(before), QStringList{u"閉じた"_s});
    // The procedure closed ウィンドウ2 while its menu was still delivering the choice; the menu is
    // destroyed only when deferred deletes are sent, so file is still alive until here.
    settle();
    EXPECT_TRUE(file.isNull());
    EXPECT_EQ(window(u"ウィンドウ2"_s), nullptr);
    // A definition line for the menu that went with its window goes nowhere.
    run(u"サブメニュー「後から」を作れ"_s);
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
}

TEST_F(Menus, ThePopUpOfAnEntryNoWindowHasIsTold)
{
    run(u"メニュー「ファイル」を作れ\r\n「無い」をポップアップメニュー\r\n「ファイル」をポップアップメニュー"_s);
    // Only the unknown entry is reported; popping up "ファイル", which the window has, adds no error.
    ASSERT_EQ(platform.errors().size(), 1);
    EXPECT_TRUE(platform.errors()[0].contains(u"「無い」と言う項目は、ありません。"_s))
        << platform.errors()[0].toStdString();
}

TEST_F(Menus, TheTrayIconsRecordReadsBackAndGoesWithTheRun)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const QString file = folder.filePath(u"tray.png"_s);
    ASSERT_TRUE(picture.save(file));
    // A caption longer than any fixed field is kept whole.
    const QString caption = QString(200, u'長');
    run(u"ウィンドウ０の名前＝「"_s + caption
        + u"」\r\nタスクトレイに追加\r\n"
          "Ａ＝タスクトレイの説明\r\n"
          "タスクトレイの説明＝「常駐中」\r\nＢ＝タスクトレイの説明\r\n"
          "タスクトレイのアイコン＝「"_s
        + file
        + u",0」\r\nＣ＝タスクトレイのアイコン\r\n"
          "タスクトレイに「ひとこと」を警告で表示"_s);
    // Before the description is set it reads as the window's name, here 200 characters long and
    // returned whole.
    EXPECT_EQ(value(u"Ａ"_s), caption);
    EXPECT_EQ(value(u"Ｂ"_s), u"常駐中"_s);
    // The icon reads back as the file path alone, without the ",0" given with it.
    EXPECT_EQ(value(u"Ｃ"_s), file);
    EXPECT_EQ(side.tray().lastBalloon().text, u"ひとこと"_s);
    // The balloon's title is the tray description set earlier.
    EXPECT_EQ(side.tray().lastBalloon().title, u"常駐中"_s);
    EXPECT_EQ(side.tray().lastBalloon().kind, QSystemTrayIcon::Warning);
    // Once the run has ended the icon is no longer added, though its record still reads back.
    EXPECT_FALSE(side.tray().added());
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
}

TEST_F(Menus, BalloonsLookAsTheirWordSays)
{
    const struct {
        QString word;
        // Each case runs a fresh text that adds the icon again before showing the balloon.
        QSystemTrayIcon::MessageIcon kind;
    } cases[] = {
        {u"警告"_s, QSystemTrayIcon::Warning},
        {u"禁止"_s, QSystemTrayIcon::Critical},
        {u"情報"_s, QSystemTrayIcon::Information},
        {u"質問"_s, QSystemTrayIcon::Information},
        {u"48"_s, QSystemTrayIcon::Warning},
    };
    for (const auto& c : cases) {
        run(u"タスクトレイに追加\r\nタスクトレイに「x」を"_s + c.word + u"で表示"_s);
        EXPECT_EQ(side.tray().lastBalloon().kind, c.kind) << c.word.toStdString();
    }
    // "と表示" with no kind word still shows the text.
    run(u"タスクトレイに追加\r\nタスクトレイに「と」と表示"_s);
    EXPECT_EQ(side.tray().lastBalloon().text, u"と"_s);
}

TEST_F(Menus, ClicksOnTheTrayIconAreClicksOnItsWindow)
{
    procedures =
        u"手順は　ウィンドウ2をクリック\r\n　「クリック」を表示\r\n終わり\r\n"
        "手順は　ウィンドウ2をダブルクリック\r\n　「ダブル」を表示\r\n終わり\r\n"
        "手順は　ウィンドウ2を右クリック\r\n　「右」＆押したボタンを表示\r\n終わり\r\n"
        "手順は　ウィンドウ2でマウスのボタンを上げる\r\n　「上げる」＆マウスの横＆マウスの縦を表示\r\n終わり"_s;
    run(u"ウィンドウ2を作れ\r\nウィンドウ3を作れ\r\nウィンドウ2を表示"_s);
    // The icon is added straight to the tray with the engine's context, without a program line.
    side.tray().addTrayIcon(engine->context());
    const qsizetype before = platform.shown().size();
    side.tray().activated(QSystemTrayIcon::Trigger);
    side.tray().activated(QSystemTrayIcon::DoubleClick);
    side.tray().activated(QSystemTrayIcon::Context);
    // The three activations produce the four procedures' texts in this order: click, double click,
    // a right click with button 2, then a button-up at 0,0.
    EXPECT_EQ(shownSince(before), (QStringList{u"クリック"_s, u"ダブル"_s, u"右2"_s, u"上げる00"_s}));
}

}  // namespace
}  // namespace qoz::testing
