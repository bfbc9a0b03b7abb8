/*
 * Checks how Qt input becomes program events. Pure functions turn Qt keys into key names and list
 * the procedure names an event tries. The Events fixture drives a console engine that owns the
 * whole window side, sending synthetic mouse, key and drag-and-drop events straight to its
 * widgets. Every procedure only shows a text, so the texts RecordingPlatform records, in order,
 * tell which procedures ran and when. The fixture's first program starts a run, later ones
 * continue it, and widgets are found by their program names through the object registry.
 */
#include "engine/run_time.h"
#include "events/event_names.h"
#include "events/key_names.h"
#include "interpreter/engine.h"
#include "interpreter/value_resolver.h"
#include "objects/object_side.h"
#include "objects_fixture.h"
#include "qt_printers.h"
#include "test_platform.h"
#include "ui/window_side.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <gtest/gtest.h>

namespace qoz::testing {
namespace {

using objects::ProgramObject;

TEST(EventNames, KeysAreNamedByTheirNumberWithTheModifiersInFront)
{
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        int number;
        const char16_t* name;
    };
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, 65, u"A"},
        {Qt::Key_7, Qt::NoModifier, 55, u"7"},
        {Qt::Key_Return, Qt::NoModifier, 13, u"エンター"},
        {Qt::Key_Enter, Qt::KeypadModifier, 13, u"エンター"},
        {Qt::Key_Backspace, Qt::NoModifier, 8, u"BackSpace"},
        {Qt::Key_Tab, Qt::NoModifier, 9, u"Tab"},
        {Qt::Key_Space, Qt::NoModifier, 32, u"32"},
        {Qt::Key_Left, Qt::NoModifier, 37, u"37"},
        {Qt::Key_Down, Qt::NoModifier, 40, u"40"},
        {Qt::Key_F1, Qt::NoModifier, 112, u"112"},
        {Qt::Key_F12, Qt::NoModifier, 123, u"123"},
        // The Japanese keyboard's punctuation keys, named by their unshifted place.
        {Qt::Key_Colon, Qt::NoModifier, 186, u"*"},
        {Qt::Key_Asterisk, Qt::ShiftModifier, 186, u"シフト＋*"},
        {Qt::Key_Semicolon, Qt::NoModifier, 187, u"+"},
        {Qt::Key_Comma, Qt::NoModifier, 188, u","},
        {Qt::Key_Minus, Qt::NoModifier, 189, u"-"},
        {Qt::Key_Slash, Qt::NoModifier, 191, u"/"},
        {Qt::Key_At, Qt::NoModifier, 192, u"@"},
        {Qt::Key_BracketLeft, Qt::NoModifier, 219, u"["},
        {Qt::Key_AsciiCircum, Qt::NoModifier, 222, u"^"},
        {Qt::Key_Backslash, Qt::NoModifier, 226, u"_"},
        // Modifiers in front, in the order コントロール, オルト, シフト; a
        // modifier key alone is only its number.
        {Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, 65, u"コントロール＋シフト＋A"},
        {Qt::Key_C, Qt::ControlModifier, 67, u"コントロール＋C"},
        {Qt::Key_X, Qt::AltModifier | Qt::ShiftModifier, 88, u"オルト＋シフト＋X"},
        {Qt::Key_Shift, Qt::ShiftModifier, 16, u"16"},
        {Qt::Key_Control, Qt::ControlModifier, 17, u"17"},
        {Qt::Key_Alt, Qt::AltModifier | Qt::ShiftModifier, 18, u"シフト＋18"},
        {Qt::Key_unknown, Qt::NoModifier, 0, u"0"},
    };
    // KeyNumberOf gives the key's number, and KeyName builds the name from it: letters and digits
    // by their character, a few keys by a word, the rest by the number itself. Modifiers come
    // first, in the order コントロール, オルト, シフト. A modifier key drops its own modifier bit and keeps
    // the others, so Alt pressed with Alt and Shift is シフト＋18. Key_Return and the keypad's
    // Key_Enter both give 13.
    for (const Case& c : cases) {
        const int number = events::KeyNumberOf(c.qtKey);
        EXPECT_EQ(number, c.number) << c.qtKey;
        EXPECT_EQ(events::KeyName(number, events::ModifierBitsOf(c.modifiers)), QString::fromUtf16(c.name)) << c.qtKey;
    }
}

TEST(EventNames, ProceduresAreTriedByObjectThenKindThenKindOfWindow)
{
    struct Case {
        events::ControlEventSource source;
        const char16_t* phrase;
        QStringList names;
    };
    const Case cases[] = {
        {{QString(), QString(), QStringLiteral("ボタン１"), QStringLiteral("ボタン"), 1},
         u"をクリック",
         {QStringLiteral("ボタン１をクリック"), QStringLiteral("ボタンをクリック"), QStringLiteral("のボタン１をクリック")}},
        {{QStringLiteral("ウィンドウ2"), QStringLiteral("ウィンドウ"), QStringLiteral("ボタン１"), QStringLiteral("ボタン"), 1},
         u"をクリック",
         {QStringLiteral("ウィンドウ2のボタン１をクリック"), QStringLiteral("ウィンドウ2のボタンをクリック"),
          QStringLiteral("ウィンドウのボタン１をクリック")}},
        // A control without a registered name is its kind and number.
        {{QString(), QString(), QString(), QStringLiteral("テキスト"), 3},
         u"が変化",
         {QStringLiteral("テキスト3が変化"), QStringLiteral("テキストが変化"), QStringLiteral("のテキスト3が変化")}},
        // Element 0 answers to its kind only.
        {{QString(), QString(), QStringLiteral("ボタン０"), QStringLiteral("ボタン"), 0},
         u"をクリック",
         {QStringLiteral("ボタンをクリック")}},
    };
    // The source lists window name, window kind, control name, control kind and number. The names
    // tried are window name with control name, then window name with control kind, then window
    // kind with control name, each joined by の. With no window name, the first two drop the window
    // part and the third starts with の. A control without a name falls back to kind plus number,
    // and number 0 yields only the kind.
    for (const Case& c : cases)
        EXPECT_EQ(events::ControlEventNames(c.source, QString::fromUtf16(c.phrase)), c.names)
            << c.names.first().toStdString();
    // A window event tries the window's name, then its kind; with neither, only the phrase is
    // left.
    EXPECT_EQ(events::WindowEventNames(QString(), QString(), QStringLiteral("を閉じる")),
              QStringList{QStringLiteral("を閉じる")});
    EXPECT_EQ(events::WindowEventNames(QStringLiteral("窓"), QStringLiteral("ウィンドウ"), QStringLiteral("を閉じる")),
              (QStringList{QStringLiteral("窓を閉じる"), QStringLiteral("ウィンドウを閉じる")}));
}

// A console engine with the whole window side, its events going to the
// program. Procedures tell what ran by showing texts.
class Events : public ::testing::Test {
protected:
    // Members are built in declaration order. platform and side are declared before runTime, so
    // both exist when MakeObjectsRunTime receives them. engine points into the RunTime that
    // runTime owns.
    Events() : side(true), runTime(MakeObjectsRunTime(platform, side)), engine(&runTime->engine()) {}

    // The first program starts a run; the others go on in it, as a host's
    // statements do, so that what they made is still there.
    // The procedures stay those of the last text run, so each text carries
    // the test's procedures along.
    void run(const QString& program)
    {
        // started is false only for the first call, so that call starts a new run and every later
        // call continues it. The procedures text is appended after the program each time.
        engine->Run(program + QStringLiteral("\r\n") + procedures, 0, QString(), started);
        started = true;
    }
    void define(const QString& text) { procedures = text; }
    QString value(const QString& text) { return interpreter::ResolveValue(engine->context(), text); }
    QWidget* widget(const QString& name)
    {
        ProgramObject* object = side.objectSide().registry().findObject(engine->context(), name, true, false);
        return object ? object->widget.data() : nullptr;
    }
    static void mouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint at = QPoint(3, 3))
    {
        // A press reports the pressed button as held, while a release reports no buttons held. The
        // global position is mapped from the widget so that both positions agree.
        QMouseEvent event(type, at, widget->mapToGlobal(at), button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    static void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(widget, QEvent::MouseButtonPress, button);
        mouse(widget, QEvent::MouseButtonRelease, button);
    }
    static void key(QWidget* widget, int qtKey, Qt::KeyboardModifiers modifiers, const QString& text = QString())
    {
        // The same key, modifiers and text go into the press and the release; the text is what
        // ends up in a text box.
        QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
        QApplication::sendEvent(widget, &release);
    }
    static void drop(QWidget* widget, const QStringList& paths)
    {
        // Each path becomes a local file URL. The drag-enter event goes first, then the drop, and
        // both share the one QMimeData on the stack.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &enter);
        QDropEvent dropped(QPointF(2, 2), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &dropped);
    }
    QStringList shownSince(qsizetype from) const { return platform.shown().mid(from); }

    RecordingPlatform platform;
    ui::WindowSide side;
    std::unique_ptr<qoz::engine::RunTime> runTime;
    interpreter::Engine* engine;
    // false until the first run has been made.
    bool started = false;
    // Procedure text appended to every program run; define replaces it for the following runs.
    QString procedures;
};

TEST_F(Events, AClickRaisesPressReleaseAndClickInTheOrderOfTheReferenceKeyboardAndMouse)
{
    run(QStringLiteral("ボタン1を作れ\r\n"
                       "手順は　ボタン1でマウスのボタンを下げる\r\n　「下げる」＆押したボタンを表示\r\n終わり\r\n"
                       "手順は　ボタン1を左クリック\r\n　「左」を表示\r\n終わり\r\n"
                       "手順は　ボタン1を右クリック\r\n　「右」を表示\r\n終わり\r\n"
                       "手順は　ボタン1でマウスのボタンを上げる\r\n　「上げる」＆押したボタンを表示\r\n終わり\r\n"
                       "手順は　ボタン1をクリック\r\n　「クリック」＆この名前を表示\r\n終わり\r\n"));
    QWidget* button = widget(QStringLiteral("ボタン1"));
    ASSERT_NE(button, nullptr);
    const qsizetype before = platform.shown().size();
    // A left click runs, in order, the press procedure with 押したボタン 1, 左クリック, the release with 1,
    // and then クリック, where この名前 gives ボタン.
    click(button);
    EXPECT_EQ(shownSince(before),
              (QStringList{QStringLiteral("下げる1"), QStringLiteral("左"), QStringLiteral("上げる1"),
                           QStringLiteral("クリックボタン")}));
    // The right button clicks nothing.
    const qsizetype right = platform.shown().size();
    // The right button gives 押したボタン 2 and 右クリック, and no クリック follows.
    click(button, Qt::RightButton);
    EXPECT_EQ(shownSince(right),
              (QStringList{QStringLiteral("下げる2"), QStringLiteral("右"), QStringLiteral("上げる2")}));
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
}

TEST_F(Events, AnEventFallsBackToTheKindAndToTheKindOfWindow)
{
    run(QStringLiteral("ボタン1を作れ\r\nボタン2を作れ\r\nウィンドウ2を作れ\r\nボタン1を作れ\r\nボタン3を作れ\r\n"
                       "手順は　ボタン2をクリック\r\n　「二」を表示\r\n終わり\r\n"
                       "手順は　ボタンをクリック\r\n　「どれか」を表示\r\n終わり\r\n"
                       "手順は　ウィンドウ2のボタン１をクリック\r\n　「窓の一」を表示\r\n終わり\r\n"
                       "手順は　ウィンドウのボタン３をクリック\r\n　「窓の三」を表示\r\n終わり\r\n"));
    const struct {
        const char16_t* name;
        const char16_t* shown;
    } cases[] = {
        {u"ウィンドウ０のボタン2", u"二"},
        {u"ウィンドウ０のボタン1", u"どれか"},
        {u"ウィンドウ2のボタン1", u"窓の一"},
        // ウィンドウ2のボタンをクリック is not there either: the window's kind.
        {u"ウィンドウ2のボタン3", u"窓の三"},
    };
    // ボタン1 and ボタン2 are made in ウィンドウ０, then ウィンドウ2 is made, and the second ボタン1 and ボタン3 go into
    // it. Procedure names written with ボタン１ and ボタン３ match these buttons. ウィンドウ０のボタン1 has no
    // procedure of its own, so the kind's ボタンをクリック runs. For ウィンドウ2のボタン3, neither its own
    // procedure nor ウィンドウ2のボタンをクリック exists, so the window kind's name is used.
    for (const auto& c : cases) {
        QWidget* button = widget(QString::fromUtf16(c.name));
        ASSERT_NE(button, nullptr) << QString::fromUtf16(c.name).toStdString();
        const qsizetype before = platform.shown().size();
        click(button);
        EXPECT_EQ(shownSince(before), QStringList{QString::fromUtf16(c.shown)}) << QString::fromUtf16(c.name).toStdString();
    }
}

TEST_F(Events, ACheckBoxClicksOnlyWhileItsWindowIsShown)
{
    define(QStringLiteral("手順は　ウィンドウ2のチェック1をクリック\r\n　「チェック」＆チェック1のチェックを表示\r\n終わり\r\n"));
    run(QStringLiteral("ウィンドウ2を使う\r\nチェック1を作れ"));
    auto* box = qobject_cast<QCheckBox*>(widget(QStringLiteral("ウィンドウ2のチェック1")));
    ASSERT_NE(box, nullptr);
    const qsizetype before = platform.shown().size();
    // While ウィンドウ2 is not shown, checking the box by code raises no click.
    box->setChecked(true);
    EXPECT_EQ(shownSince(before), QStringList());
    // Once the program shows the window, its own write of 0 to the check raises the click, which
    // reads チェック0. before is kept from earlier, so the earlier change is confirmed silent too.
    run(QStringLiteral("ウィンドウ2の表示＝1\r\nウィンドウ2のチェック1のチェック＝0"));
    EXPECT_EQ(shownSince(before), QStringList{QStringLiteral("チェック0")});
}

TEST_F(Events, KeysOfATextBoxAreItsOwnAndWithAModifierTheWindowsToo)
{
    define(QStringLiteral("手順は　テキスト1でキーボードを押す\r\n　「押す」＆押したキーを表示\r\n終わり\r\n"
                       "手順は　でキーボードを押す\r\n　「窓で押す」を表示\r\n終わり\r\n"
                       "手順は　でコントロール＋Cを押す\r\n　「窓でCを押す」を表示\r\n終わり\r\n"
                       "手順は　テキスト1にAを入力\r\n　「Aを入力」を表示\r\n終わり\r\n"
                       "手順は　テキスト1に入力\r\n　「入力」を表示\r\n終わり\r\n"
                       "手順は　テキスト1でキーボードを離す\r\n　「離す」を表示\r\n終わり\r\n"
                       "手順は　キーボードAを離す\r\n　「名前だけ」を表示\r\n終わり\r\n"));
    run(QStringLiteral("テキスト1を作れ"));
    QWidget* text = widget(QStringLiteral("テキスト1"));
    ASSERT_NE(text, nullptr);
    qsizetype before = platform.shown().size();
    // Control+C in the text box runs the box's own press, the window's generic press and the
    // window's press for コントロール＋C, then the box's release.
    key(text, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(shownSince(before),
              (QStringList{QStringLiteral("押すコントロール＋C"), QStringLiteral("窓で押す"),
                           QStringLiteral("窓でCを押す"), QStringLiteral("離す")}));
    before = platform.shown().size();
    // A plain A runs the box's press, then Aを入力 and 入力, then the release; without a modifier, the
    // window's press procedures are not tried. The key's text a lands in the box, while 押したキー
    // reads A.
    key(text, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_EQ(shownSince(before),
              (QStringList{QStringLiteral("押すA"), QStringLiteral("Aを入力"), QStringLiteral("入力"),
                           QStringLiteral("離す")}));
    EXPECT_EQ(value(QStringLiteral("押したキー")), QStringLiteral("A"));
    EXPECT_EQ(value(QStringLiteral("テキスト1の内容")), QStringLiteral("a"));
    // A button's keys are its window's; the name alone is the last resort.
    run(QStringLiteral("ボタン1を作れ"));
    before = platform.shown().size();
    QWidget* button = widget(QStringLiteral("ボタン1"));
    // The button's window is made active and the button focused before the key goes to it. Only
    // the window's press runs, then キーボードAを離す at release.
    QApplication::setActiveWindow(button->window());
    button->setFocus();
    key(button, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_EQ(shownSince(before), (QStringList{QStringLiteral("窓で押す"), QStringLiteral("名前だけ")}));
}

TEST_F(Events, FilesDroppedOnAWindowGoOneByOneOrAllTogether)
{
    const QStringList paths{QStringLiteral("/tmp/a.txt"), QStringLiteral("/tmp/b.txt"), QStringLiteral("/tmp/c d.txt")};
    // Without a procedure for one file, the window takes them all at once.
    define(QStringLiteral("手順は　ウィンドウ3にドラッグ＆ドロップ\r\n　「全部」＆ドロップされたファイルを表示\r\n終わり\r\n"
                          "手順は　ウィンドウ3のテキスト1にドラッグ＆ドロップ\r\n　「箱」＆ドロップされたファイルを表示\r\n終わり\r\n"));
    run(QStringLiteral("ウィンドウ3を作れ\r\nテキスト1を作れ"));
    qsizetype before = platform.shown().size();
    // Window 3 has no one-file procedure, so it gets all three paths at once, joined with commas,
    // with the space in c d.txt kept. Its text box has a procedure of its own and gets its two
    // paths the same way.
    drop(widget(QStringLiteral("ウィンドウ3")), paths);
    drop(widget(QStringLiteral("ウィンドウ3のテキスト1")), paths.mid(0, 2));
    EXPECT_EQ(shownSince(before),
              (QStringList{QStringLiteral("全部/tmp/a.txt,/tmp/b.txt,/tmp/c d.txt"),
                           QStringLiteral("箱/tmp/a.txt,/tmp/b.txt")}));
    // With one, each file comes in turn in それ.
    define(QStringLiteral("手順は　ドラッグ＆ドロップされた\r\n　「一つ」＆それを表示\r\n終わり\r\n"));
    // define replaced the procedures, so only ドラッグ＆ドロップされた remains, and it runs once per file with
    // the path in それ.
    run(QStringLiteral("ウィンドウ2を作れ"));
    before = platform.shown().size();
    drop(widget(QStringLiteral("ウィンドウ2")), paths);
    EXPECT_EQ(shownSince(before),
              (QStringList{QStringLiteral("一つ/tmp/a.txt"), QStringLiteral("一つ/tmp/b.txt"),
                           QStringLiteral("一つ/tmp/c d.txt")}));
    // Only files, and only local ones, are taken.
    QMimeData text;
    text.setText(QStringLiteral("字"));
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget(QStringLiteral("ウィンドウ3")), &enter);
    EXPECT_FALSE(enter.isAccepted());
    QMimeData remote;
    remote.setUrls({QUrl(QStringLiteral("https://example.org/a.txt"))});
    QDragEnterEvent far(QPoint(2, 2), Qt::CopyAction, &remote, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget(QStringLiteral("ウィンドウ3")), &far);
    EXPECT_FALSE(far.isAccepted());
}

TEST_F(Events, KeepOpenRefusesTheUsersCloseOnceButNotTheProgramsAndTheLastWindowEndsTheRun)
{
    define(QStringLiteral("手順は　ウィンドウ2を閉じる\r\n　「閉じる」を表示\r\n　閉じない\r\n終わり\r\n"));
    run(QStringLiteral("ウィンドウ2を作れ"));
    QWidget* window = widget(QStringLiteral("ウィンドウ2"));
    ASSERT_NE(window, nullptr);
    const qsizetype before = platform.shown().size();
    // close() goes through the window's close handling as a user close would, and the procedure's
    // 閉じない keeps the window visible.
    window->close();  // as the user closes it
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(shownSince(before), QStringList{QStringLiteral("閉じる")});
    // 閉じる is the program's: 閉じない does not hold it.
    run(QStringLiteral("ウィンドウ2を閉じる"));
    // The program's own 閉じる ignores 閉じない. The window is removed once deferred deletes are flushed,
    // and StopFlag stays unset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(widget(QStringLiteral("ウィンドウ2")), nullptr);
    EXPECT_FALSE(engine->flow.StopFlag);
    // The main window, the program's last, ends a running program.
    ProgramObject& main = side.objectSide().registry().mainWindow();
    side.objectSide().registry().setShown(main, true);
    // The main window is shown and the state set to Running by hand so that closing it can end the
    // run; no other program window remains.
    engine->flow.EngineState = interpreter::EngineStates::Running;
    ASSERT_EQ(side.objectSide().registry().otherWindowCount(main), 0);
    // The 閉じない of ウィンドウ2's last を閉じる still holds for the user's
    // next close, whichever window it is.
    main.widget->close();
    EXPECT_TRUE(main.widget->isVisible());
    EXPECT_FALSE(engine->flow.StopFlag);
    // The second user close goes through and, because it closes the last window, sets StopFlag.
    main.widget->close();
    EXPECT_TRUE(engine->flow.StopFlag);
}

TEST_F(Events, AnObjectTakenAwayInItsOwnEventGoesAfterTheEvent)
{
    run(QStringLiteral("ボタン1を作れ\r\n"
                       "手順は　ボタン1でマウスのボタンを下げる\r\n　ボタン1を消す\r\n終わり\r\n"
                       "手順は　ボタン1をクリック\r\n　「まだある」を表示\r\n終わり\r\n"));
    QPointer<QWidget> button = widget(QStringLiteral("ボタン1"));
    ASSERT_NE(button, nullptr);
    const qsizetype before = platform.shown().size();
    click(button);
    // Its names went at once; the release never reaches it.
    EXPECT_EQ(widget(QStringLiteral("ボタン1")), nullptr);
    EXPECT_EQ(shownSince(before), QStringList());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(button.isNull());
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
}

TEST_F(Events, AChangeThatChangesItselfStopsWithAMessageInsteadOfOverflowing)
{
    run(QStringLiteral("テキスト1を作れ\r\n"
                       "手順は　テキスト1が変化\r\n　テキスト1の内容＝テキスト1の内容＆「x」\r\n終わり\r\n"));
    auto* edit = qobject_cast<QLineEdit*>(widget(QStringLiteral("テキスト1")));
    ASSERT_NE(edit, nullptr);
    // Each change appends x and so raises another change inside the first. The chain stops at 256
    // with one message naming 256, leaving a plus 256 x's, 257 characters in all.
    edit->setText(QStringLiteral("a"));
    // One message for the chain, which went as deep as events may.
    ASSERT_EQ(platform.errors().size(), 1) << platform.errors().join(u'\n').toStdString();
    EXPECT_TRUE(platform.errors().first().contains(QStringLiteral("256"))) << platform.errors().first().toStdString();
    EXPECT_EQ(edit->text().size(), 1 + 256);
    // The next change starts afresh.
    edit->setText(QStringLiteral("b"));
    // The second chain reaches the limit too and adds its own message.
    EXPECT_EQ(platform.errors().size(), 2);
}


// Lets window messages run until `done` holds or two seconds have passed.
template <typename Condition>
bool waitFor(Condition done)
{
    // Each pass lets Qt process events for at most 10 ms. The result is done() checked once more,
    // so a condition that came true on the last pass still counts.
    QDeadlineTimer deadline(2000);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

TEST_F(Events, ATimerIsOffWhileItsProcedureRunsAndOnlyAZeroIntervalStopsIt)
{
    define(QStringLiteral("手順は　タイマー1が時間になった\r\n"
                          "　「時」＆タイマー1の有効を表示\r\n　タイマー1の有効＝0\r\n終わり\r\n"
                          "手順は　タイマー2が時間になった\r\n　「二」を表示\r\n　タイマー2の時間＝0\r\n終わり\r\n"));
    // Both timers get an interval of 5. タイマー1's procedure shows its 有効 as 0 while it runs, and
    // setting 有効 to 0 there does not keep it from firing again, so 時0 must appear three times
    // within two seconds.
    run(QStringLiteral("タイマー1を作れ\r\nタイマー1の時間＝5\r\nタイマー2を作れ\r\nタイマー2の時間＝5"));
    // Switching itself off in its own procedure does not stop it.
    ASSERT_TRUE(waitFor([&] { return platform.shown().count(QStringLiteral("時0")) >= 3; }))
        << platform.shown().join(u',').toStdString();
    run(QStringLiteral("タイマー1の時間＝0"));
    const qsizetype before = platform.shown().size();
    // A condition that never holds waits the full two seconds, and with 時間 at 0 no 時0 may appear
    // in that time. タイマー2 set its own 時間 to 0 on its first run, so 二 appears once.
    waitFor([] { return false; });
    EXPECT_EQ(platform.shown().mid(before).count(QStringLiteral("時0")), 0);
    // An interval of 0 stops it: タイマー2 ran once.
    EXPECT_EQ(platform.shown().count(QStringLiteral("二")), 1);
}

TEST_F(Events, AScrollBarClicksWhenItsValueChangesAndAnOptionOnAnyButTheRightButton)
{
    define(QStringLiteral("手順は　縦スクロールバー1をクリック\r\n　「値」＆縦スクロールバー1の数字を表示\r\n終わり\r\n"
                          "手順は　オプション1をクリック\r\n　「選んだ」を表示\r\n終わり\r\n"
                          "手順は　オプション1を右クリック\r\n　「右」を表示\r\n終わり\r\n"
                          "手順は　オプション1でマウスのボタンを上げる\r\n　「上げる」を表示\r\n終わり\r\n"));
    run(QStringLiteral("縦スクロールバー1を作れ\r\nオプション1を作れ"));
    qsizetype before = platform.shown().size();
    // Setting the scroll bar's 数字 from the program counts as its click.
    run(QStringLiteral("縦スクロールバー1の数字＝30"));
    EXPECT_EQ(shownSince(before), QStringList{QStringLiteral("値30")});
    QWidget* option = widget(QStringLiteral("オプション1"));
    ASSERT_NE(option, nullptr);
    before = platform.shown().size();
    // The middle button selects the option like a left click, the right one runs 右クリック, and each
    // release runs 上げる. The left click runs 選んだ only once, though the option's own signal also
    // fires.
    click(option, Qt::MiddleButton);
    click(option, Qt::RightButton);
    click(option, Qt::LeftButton);
    // A left click is one click, though the button's own signal comes too.
    EXPECT_EQ(shownSince(before), (QStringList{QStringLiteral("選んだ"), QStringLiteral("上げる"),
                                               QStringLiteral("右"), QStringLiteral("上げる"),
                                               QStringLiteral("選んだ"), QStringLiteral("上げる")}));
}


// A drop-down list's choice is its click, and its text changes after it; a
// drive list clicks whenever its choice changes; folder lists and lists
// scroll (を移動).
TEST_F(Events, TheListKindsClickAndChangeAsTheirChoiceDoes)
{
    define(QStringLiteral("手順は　選択リスト1をクリック\r\n　「押」＆選択リスト1の内容を表示\r\n終わり\r\n"
                          "手順は　選択リスト1が変化\r\n　「変」＆選択リスト1の内容を表示\r\n終わり\r\n"
                          "手順は　ドライブリスト1をクリック\r\n　「駆」＆ドライブリスト1の番号を表示\r\n終わり\r\n"
                          "手順は　リスト1を移動\r\n　「動」を表示\r\n終わり\r\n"));
    run(QStringLiteral("選択リスト1を作れ\r\nドライブリスト1を作れ\r\nリスト1を作れ\r\n"
                       "選択リスト1の一覧＝「赤、青」\r\nドライブリスト1の番号＝－1"));
    qsizetype before = platform.shown().size();
    // Choosing item 1 by program runs the drop-down's click and then its change, both reading 青.
    // Setting the drive list's 番号 to 0 from -1 runs its click.
    run(QStringLiteral("選択リスト1の番号＝1\r\nドライブリスト1の番号＝0"));
    EXPECT_EQ(shownSince(before), (QStringList{QStringLiteral("押青"), QStringLiteral("変青"), QStringLiteral("駆0")}));
    // The program's own items are no choice; the whole list written makes
    // item 0 the current one, once (sorted: 白 comes before 黒).
    before = platform.shown().size();
    run(QStringLiteral("「緑」を選択リスト1に追加\r\n選択リスト1の0を消せ\r\n選択リスト1のソート＝1"));
    // Adding 緑, removing item 0 and sorting are not choices, so nothing runs and the content stays
    // 青.
    EXPECT_EQ(shownSince(before), QStringList());
    EXPECT_EQ(value(QStringLiteral("選択リスト1の内容")), QStringLiteral("青"));
    // Writing the whole 一覧 makes item 0, 白 after sorting, the current one, raising one click and
    // one change.
    run(QStringLiteral("選択リスト1の一覧＝「白、黒」"));
    EXPECT_EQ(shownSince(before), (QStringList{QStringLiteral("押白"), QStringLiteral("変白")}));

    run(QStringLiteral("リスト1の高さ＝40\r\nI＝0\r\nIに1から200まで繰り返す\r\n　Iをリスト1に追加\r\n繰り返し終わり"));
    auto* list = qobject_cast<QListWidget*>(widget(QStringLiteral("リスト1")));
    ASSERT_NE(list, nullptr);
    // Events are processed first so that the list, 40 high with 200 items, is laid out. Scrolling
    // to the bottom then raises 移動 once.
    QApplication::processEvents();
    before = platform.shown().size();
    list->scrollToBottom();
    EXPECT_EQ(shownSince(before), QStringList{QStringLiteral("動")});
}

TEST_F(Events, ATurtleClickRunsTheWindowsClickProcedure)
{
    define(QStringLiteral("手順は　クリック\r\n　「カメ」＆この名前を表示\r\n終わり\r\n"
                          "手順は　ダブルクリック\r\n　「カメ二度」を表示\r\n終わり\r\n"));
    run(QStringLiteral("ウィンドウ０の名前＝「窓」\r\nカメ1を作れ"));
    QWidget* turtle = widget(QStringLiteral("カメ1"));
    ASSERT_NE(turtle, nullptr);
    const qsizetype before = platform.shown().size();
    // A click on the turtle runs the window's クリック procedure, where この名前 gives the window's name 窓
    // set earlier. A double click runs its ダブルクリック.
    click(turtle);
    mouse(turtle, QEvent::MouseButtonDblClick, Qt::LeftButton);
    EXPECT_EQ(shownSince(before), (QStringList{QStringLiteral("カメ窓"), QStringLiteral("カメ二度")}));
}

}  // namespace
}  // namespace qoz::testing
