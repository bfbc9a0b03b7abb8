#include "interpreter/value_resolver.h"
#include "objects/object_registry.h"
#include "objects/object_side.h"
#include "objects_fixture.h"
#include "test_platform.h"
#include "ui/desktop_services.h"
#include "ui/keystroke_text.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QWidget>

#include <gtest/gtest.h>

// 入力's keystroke notation, the choice of a window by its title, and both
// commands on the program's own windows in console mode, where the desktop
// around is never touched.
namespace qoz::testing {
namespace {

using ui::KeyStroke;
using ui::ParseKeystrokes;

KeyStroke character(const char16_t* text, int key = Qt::Key_unknown, Qt::KeyboardModifiers modifiers = {})
{
    return KeyStroke{key, QString::fromUtf16(text), modifiers};
}
KeyStroke named(int key, Qt::KeyboardModifiers modifiers = {})
{
    return KeyStroke{key, QString(), modifiers};
}

TEST(Keystrokes, TheNotationBecomesKeysWithTheirModifiers)
{
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    struct Case {
        const char16_t* text;
        QList<KeyStroke> keys;
    };
    const Case cases[] = {
        {u"", {}},
        {u"aB1", {character(u"a", Qt::Key_A), character(u"B", Qt::Key_B), character(u"1", Qt::Key_1)}},
        {u"あ.", {character(u"あ"), character(u".")}},
        {u"~", {named(Qt::Key_Return)}},
        {u"{ENTER}{tab}{Bs}{F12}{pgdn}",
         {named(Qt::Key_Return),
          named(Qt::Key_Tab),
          named(Qt::Key_Backspace),
          named(Qt::Key_F12),
          named(Qt::Key_PageDown)}},
        // A modifier holds for the next key only, or for a group.
        {u"^ca", {character(u"c", Qt::Key_C, ctrl), character(u"a", Qt::Key_A)}},
        {u"+(ab)c", {character(u"a", Qt::Key_A, shift), character(u"b", Qt::Key_B, shift), character(u"c", Qt::Key_C)}},
        {u"^%{DEL}", {named(Qt::Key_Delete, ctrl | alt)}},
        {u"+{TAB}", {named(Qt::Key_Tab, shift)}},
        // Repeats, and the special characters themselves in braces.
        {u"{LEFT 3}", {named(Qt::Key_Left), named(Qt::Key_Left), named(Qt::Key_Left)}},
        {u"{x 2}", {character(u"x", Qt::Key_X), character(u"x", Qt::Key_X)}},
        {u"{+}{~}{(}{}}{{}", {character(u"+"), character(u"~"), character(u"("), character(u"}"), character(u"{")}},
        {u"{LEFT 0}", {}},
    };
    for (const Case& c : cases) {
        const auto keys = ParseKeystrokes(QString::fromUtf16(c.text));
        ASSERT_TRUE(keys.has_value()) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(*keys, c.keys) << QString::fromUtf16(c.text).toStdString();
    }
    // What is not in the notation sends nothing at all.
    for (const char16_t* text :
         {u"{", u"{ENTER", u"{NOSUCHKEY}", u"{F17}", u"(ab", u"a)", u"}", u"^", u"{}", u"{LEFT x}", u"{LEFT 99999}"})
        EXPECT_FALSE(ParseKeystrokes(QString::fromUtf16(text)).has_value()) << QString::fromUtf16(text).toStdString();
}

TEST(Keystrokes, NamedKeysAreSentAsTheirKeysyms)
{
    EXPECT_EQ(ui::KeysymNameOf(Qt::Key_Return), QStringLiteral("Return"));
    EXPECT_EQ(ui::KeysymNameOf(Qt::Key_Backspace), QStringLiteral("BackSpace"));
    EXPECT_EQ(ui::KeysymNameOf(Qt::Key_PageUp), QStringLiteral("Prior"));
    EXPECT_EQ(ui::KeysymNameOf(Qt::Key_F7), QStringLiteral("F7"));
    EXPECT_EQ(ui::KeysymNameOf(Qt::Key_A), QString());
}

TEST(WindowTitles, TheSameTitleComesFirstThenOneBeginningWithIt)
{
    const QStringList titles{QStringLiteral("メモ帳 - a.txt"),
                             QStringLiteral("Editor"),
                             QStringLiteral("メモ帳"),
                             QStringLiteral("editor 2")};
    struct Case {
        const char16_t* title;
        qsizetype chosen;
    };
    const Case cases[] = {
        {u"メモ帳", 2},
        {u"EDITOR", 1},
        {u"メモ帳 -", 0},
        {u"editor 2", 3},
        {u"a.txt", -1},  // only the beginning counts
        {u"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::ChooseWindowTitle(titles, QString::fromUtf16(c.title)), c.chosen)
            << QString::fromUtf16(c.title).toStdString();
}

// An engine with the object commands, the objects and a console desktop.
class KeystrokeCommands : public Objects {
protected:
    KeystrokeCommands() : desktop(true) { extensions.desk = &desktop; }
    // The desktop goes before the run time the fixture holds.
    ~KeystrokeCommands() override { extensions.desk = nullptr; }

    // Lets the posted keys arrive: until `done` holds, two seconds at most.
    template <typename Condition>
    static bool waitFor(Condition done)
    {
        QDeadlineTimer deadline(2000);
        while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }

    ui::DesktopServices desktop;
};

TEST_F(KeystrokeCommands, KeysForTheProgramsOwnWindowAreTypedIntoItsFocusedControl)
{
    run(QStringLiteral("ウィンドウ2を作れ\r\nウィンドウ2の名前＝「入力先」\r\nテキスト1を作れ\r\n"
                       "ウィンドウ3を作れ\r\nウィンドウ3の名前＝「別」\r\nテキスト1を作れ\r\n"
                       "ウィンドウ3のテキスト1に焦点"));
    ASSERT_EQ(QApplication::activeWindow(), find(QStringLiteral("ウィンドウ3"))->widget.data());
    // The target window is activated first; its focused box gets the keys.
    run(QStringLiteral("ウィンドウ2のテキスト1に焦点\r\nウィンドウ3に焦点\r\n"
                       "「ab+c{LEFT}{BS}~」を「入力先」に入力"));
    EXPECT_EQ(QApplication::activeWindow(), find(QStringLiteral("ウィンドウ2"))->widget.data());
    EXPECT_TRUE(waitFor([&] { return value(QStringLiteral("ウィンドウ2のテキスト1の内容")) == u"aC"; }))
        << value(QStringLiteral("ウィンドウ2のテキスト1の内容")).toStdString();
    EXPECT_EQ(value(QStringLiteral("ウィンドウ3のテキスト1の内容")), QString());
    // Without a target they go to the active window; アクティブ finds a window
    // by the beginning of its title too.
    run(QStringLiteral("「別」をアクティブ\r\n「x」を入力"));
    EXPECT_EQ(QApplication::activeWindow(), find(QStringLiteral("ウィンドウ3"))->widget.data());
    EXPECT_TRUE(waitFor([&] { return value(QStringLiteral("ウィンドウ3のテキスト1の内容")) == u"x"; }));
    run(QStringLiteral("「入力」をアクティブ"));
    EXPECT_EQ(QApplication::activeWindow(), find(QStringLiteral("ウィンドウ2"))->widget.data());
    // Our own process id names our own windows; the caret stayed where
    // {LEFT} put it.
    run(QStringLiteral("「y」を%1に入力").arg(QCoreApplication::applicationPid()));
    EXPECT_TRUE(waitFor([&] { return value(QStringLiteral("ウィンドウ2のテキスト1の内容")) == u"ayC"; }))
        << value(QStringLiteral("ウィンドウ2のテキスト1の内容")).toStdString();
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
}

TEST_F(KeystrokeCommands, AWindowThatIsNotThereOrKeysNotInTheNotationDoNothingQuietly)
{
    run(QStringLiteral("ウィンドウ2を作れ\r\nウィンドウ2の名前＝「ここ」\r\nテキスト1を作れ\r\nテキスト1に焦点"));
    QWidget* window = find(QStringLiteral("ウィンドウ2"))->widget;
    ASSERT_EQ(QApplication::activeWindow(), window);
    // A title no window has: nothing is activated and no key is sent,
    // in console mode least of all to another application.
    run(QStringLiteral("「q」を「どこにもない窓」に入力\r\n「どこにもない窓」をアクティブ\r\n"
                       "「{NOSUCHKEY}z」を入力\r\n「1」をアクティブ"));
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), window);
    EXPECT_EQ(value(QStringLiteral("ウィンドウ2のテキスト1の内容")), QString());
    EXPECT_FALSE(desktop.activateProcess(QCoreApplication::applicationPid() + 100000));
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
}

}  // namespace
}  // namespace qoz::testing
