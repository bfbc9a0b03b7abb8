#include "engine/run_time.h"
#include "interpreter/engine.h"
#include "objects/object_side.h"
#include "qt_printers.h"
#include "test_platform.h"
#include "ui/input_script.h"
#include "ui/input_script_player.h"
#include "ui/window_side.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>

namespace qoz::testing {
namespace {

using ui::ScriptAction;
using ui::ScriptActionKind;

// What a line must read as; the fields a row leaves out keep their defaults.
struct LineCase {
    const char16_t* line;
    ScriptActionKind kind;
    const char16_t* name = u"";
    Qt::MouseButton button = Qt::LeftButton;
    std::optional<QPoint> at{};
    QKeyCombination key{};
    const char16_t* text = u"";  // for a malformed line, what it is told
    QStringList paths{};
    int number = 0;
};

TEST(InputScript, EachLineReadsAsItsActionOrTellsWhatIsWrong)
{
    using K = ScriptActionKind;
    const LineCase cases[] = {
        {.line = u"click ボタン1", .kind = K::Click, .name = u"ボタン1"},
        {.line = u"click ウィンドウ2のボタン1 right 3,-4",
         .kind = K::Click,
         .name = u"ウィンドウ2のボタン1",
         .button = Qt::RightButton,
         .at = QPoint(3, -4)},
        // Button and position in either order, spaces and tabs between words.
        {.line = u"  click\tボタン1  10,20 middle ",
         .kind = K::Click,
         .name = u"ボタン1",
         .button = Qt::MiddleButton,
         .at = QPoint(10, 20)},
        {.line = u"dblclick テキスト1", .kind = K::DoubleClick, .name = u"テキスト1"},
        {.line = u"move ウィンドウ2 5,6", .kind = K::Move, .name = u"ウィンドウ2", .at = QPoint(5, 6)},
        {.line = u"key テキスト1 Ctrl+C",
         .kind = K::Key,
         .name = u"テキスト1",
         .key = QKeyCombination(Qt::ControlModifier, Qt::Key_C)},
        {.line = u"key テキスト1 Shift+A",
         .kind = K::Key,
         .name = u"テキスト1",
         .key = QKeyCombination(Qt::ShiftModifier, Qt::Key_A)},
        {.line = u"key テキスト1 Return", .kind = K::Key, .name = u"テキスト1", .key = QKeyCombination(Qt::Key_Return)},
        {.line = u"key テキスト1 Ctrl+Alt+F5",
         .kind = K::Key,
         .name = u"テキスト1",
         .key = QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_F5)},
        // The text is the rest of the line, inner and trailing spaces kept.
        {.line = u"type テキスト1 こんにちは  世界 ",
         .kind = K::Type,
         .name = u"テキスト1",
         .text = u"こんにちは  世界 "},
        {.line = u"drop ウィンドウ2 a.txt, sub/b c.txt",
         .kind = K::Drop,
         .name = u"ウィンドウ2",
         .paths = {QStringLiteral("a.txt"), QStringLiteral("sub/b c.txt")}},
        {.line = u"close ウィンドウ2", .kind = K::Close, .name = u"ウィンドウ2"},
        {.line = u"select 縦スクロールバー1 -30", .kind = K::Select, .name = u"縦スクロールバー1", .number = -30},
        {.line = u"print ボタン1の内容＆「 」", .kind = K::Print, .text = u"ボタン1の内容＆「 」"},
        {.line = u"wait 250", .kind = K::Wait, .number = 250},
        {.line = u"grab ウィンドウ2 shots/window two.png",
         .kind = K::Grab,
         .name = u"ウィンドウ2",
         .text = u"shots/window two.png"},
        // What is wrong is told in the words of the line.
        {.line = u"Click ボタン1", .kind = K::Malformed, .text = u"unknown action Click"},
        {.line = u"click", .kind = K::Malformed, .text = u"click needs an object's name"},
        {.line = u"click ボタン1 left right",
         .kind = K::Malformed,
         .name = u"ボタン1",
         .text = u"right is no mouse button (left, right, middle) or position (X,Y)"},
        {.line = u"click ボタン1 1,2,3",
         .kind = K::Malformed,
         .name = u"ボタン1",
         .text = u"1,2,3 is no mouse button (left, right, middle) or position (X,Y)"},
        {.line = u"move ボタン1", .kind = K::Malformed, .name = u"ボタン1", .text = u"move needs a position X,Y"},
        {.line = u"move ボタン1 1,2 3,4",
         .kind = K::Malformed,
         .name = u"ボタン1",
         .at = QPoint(1, 2),
         .text = u"3,4 is too much"},
        {.line = u"key テキスト1 Ctrl+Q,Ctrl+W",
         .kind = K::Malformed,
         .name = u"テキスト1",
         .text = u"Ctrl+Q,Ctrl+W is no key"},
        {.line = u"key テキスト1 Frob", .kind = K::Malformed, .name = u"テキスト1", .text = u"Frob is no key"},
        {.line = u"key テキスト1",
         .kind = K::Malformed,
         .name = u"テキスト1",
         .text = u"key needs a key, such as Ctrl+C"},
        {.line = u"type テキスト1", .kind = K::Malformed, .name = u"テキスト1", .text = u"type needs a text"},
        {.line = u"drop ウィンドウ2 a.txt,,b.txt",
         .kind = K::Malformed,
         .name = u"ウィンドウ2",
         .text = u"drop needs files, by commas",
         .paths = {QStringLiteral("a.txt"), QString(), QStringLiteral("b.txt")}},
        {.line = u"close ウィンドウ2 now", .kind = K::Malformed, .name = u"ウィンドウ2", .text = u"now is too much"},
        {.line = u"select チェック1 yes", .kind = K::Malformed, .name = u"チェック1", .text = u"select needs a number"},
        {.line = u"wait -5", .kind = K::Malformed, .text = u"wait needs a number", .number = -5},
        {.line = u"print", .kind = K::Malformed, .text = u"print needs an expression"},
        {.line = u"grab ボタン1", .kind = K::Malformed, .name = u"ボタン1", .text = u"grab needs a file"},
    };
    for (const LineCase& c : cases) {
        const QString line = QString::fromUtf16(c.line);
        SCOPED_TRACE(line.toStdString());
        const QList<ScriptAction> actions = ui::ParseInputScript(line);
        ASSERT_EQ(actions.size(), 1);
        const ScriptAction& action = actions.first();
        EXPECT_EQ(action.kind, c.kind);
        EXPECT_EQ(action.line, 1);
        EXPECT_EQ(action.name, QString::fromUtf16(c.name));
        EXPECT_EQ(action.button, c.button);
        EXPECT_EQ(action.at, c.at);
        EXPECT_EQ(action.key.toCombined(), c.key.toCombined());
        EXPECT_EQ(action.text, QString::fromUtf16(c.text));
        EXPECT_EQ(action.paths, c.paths);
        EXPECT_EQ(action.number, c.number);
    }
}

TEST(InputScript, BlankLinesAndCommentsAreSkippedButCounted)
{
    const QString script = QStringLiteral("\xFEFF# a demonstration\r\n"
                                          "click ボタン1\r\n"
                                          "\r\n"
                                          "   \t\r\n"
                                          "  # indented comment\n"
                                          "frob\n"
                                          "wait 10");
    const QList<ScriptAction> actions = ui::ParseInputScript(script);
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0].kind, ScriptActionKind::Click);
    EXPECT_EQ(actions[0].line, 2);
    EXPECT_EQ(actions[0].name, QStringLiteral("ボタン1"));  // no CR left on the name
    EXPECT_EQ(actions[1].kind, ScriptActionKind::Malformed);
    EXPECT_EQ(actions[1].line, 6);
    EXPECT_EQ(actions[2].kind, ScriptActionKind::Wait);
    EXPECT_EQ(actions[2].line, 7);
    EXPECT_TRUE(ui::ParseInputScript(QString()).isEmpty());
}

// A platform whose passes of the event loop are real ones, as the console's.
// With `boxesWait`, a message box stays open for a while with the event loop
// running in it, as a dialog does until a person answers it; `closed` lists
// the boxes in the order they went.
class LoopPlatform : public RecordingPlatform {
public:
    int messageBox(const QString& text, const QString& caption, int style, platform::BoxSource source) override
    {
        const int answer = RecordingPlatform::messageBox(text, caption, style, source);
        if (boxesWait) {
            QEventLoop loop;
            QTimer::singleShot(60, &loop, &QEventLoop::quit);
            loop.exec();
        }
        closed << text;
        return answer;
    }
    void processEvents() override { QCoreApplication::processEvents(); }
    void waitForEvents(int milliseconds) override
    {
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    }

    bool boxesWait = false;
    QStringList closed;
};

// A file the player writes to, read back as text.
class CapturedStream {
public:
    CapturedStream() : file_(std::tmpfile()) {}
    ~CapturedStream() { std::fclose(file_); }
    CapturedStream(const CapturedStream&) = delete;
    CapturedStream& operator=(const CapturedStream&) = delete;

    std::FILE* file() { return file_; }
    QString text()
    {
        std::fflush(file_);
        std::rewind(file_);
        QByteArray bytes;
        char buffer[256];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) bytes.append(buffer, qsizetype(n));
        return QString::fromUtf8(bytes);
    }

private:
    std::FILE* file_;
};

// A whole run with the window side and a script played on it.
class ScriptedRun : public ::testing::Test {
protected:
    void play(const QString& script, const QString& program)
    {
        platform.boxes.clear();
        ui::WindowSide side(true);
        ui::InputScriptPlayer player(platform,
                                     ui::ParseInputScript(script),
                                     folder.path(),
                                     side.objectSide().registry(),
                                     out.file(),
                                     err.file());
        qoz::engine::RunTime runTime(player, &side, {&player});
        interpreter::Engine& engine = runTime.engine();
        engine.launch.LaunchMode = interpreter::LaunchModes::File;
        engine.Run(program, 0, folder.filePath(QStringLiteral("test.qoz")), false);
        player.reportUnplayed();
    }

    LoopPlatform platform;
    QTemporaryDir folder;
    CapturedStream out;
    CapturedStream err;
};

TEST_F(ScriptedRun, NothingIsDoneBeforeTheProgramWaitsAndWhatIsLeftWhenItEndsIsTold)
{
    // The click comes after the statements before 待機, never before the
    // button is there; the run ends when the script has run out.
    play(QStringLiteral("click ボタン1\nprint 「印」"),
         QStringLiteral("ボタン1を作れ\r\n「前」を表示\r\n待機\r\n「後」を表示\r\n"
                        "手順は　ボタン1をクリック\r\n　「押」を表示\r\n終わり\r\n"));
    EXPECT_EQ(platform.shown(), (QStringList{QStringLiteral("前"), QStringLiteral("押")}));
    EXPECT_EQ(out.text(), QStringLiteral("印\n"));
    EXPECT_EQ(err.text(), QString());
    // A program that never lets events run never meets the script.
    play(QStringLiteral("# first\nclick ボタン1\nprint 「印」"),
         QStringLiteral("ボタン1を作れ\r\n手順は　ボタン1をクリック\r\n　「押」を表示\r\n終わり\r\n"));
    EXPECT_EQ(platform.shown(), QStringList());
    EXPECT_EQ(err.text(), QStringLiteral("inject: the run ended before line 2\n"));
}

TEST_F(ScriptedRun, AMessageBoxOfAnEventHoldsTheScriptUntilItIsAnswered)
{
    platform.boxesWait = true;
    play(QStringLiteral("click ボタン1\nclick ボタン2"),
         QStringLiteral("ボタン1を作れ\r\nボタン2を作れ\r\n待機\r\n"
                        "手順は　ボタン1をクリック\r\n　「一」を表示\r\n終わり\r\n"
                        "手順は　ボタン2をクリック\r\n　「二」を表示\r\n終わり\r\n"));
    EXPECT_EQ(platform.closed, (QStringList{QStringLiteral("一"), QStringLiteral("二")}));
}

TEST_F(ScriptedRun, GrabSavesTheWidgetAsAPictureBesideTheScript)
{
    QFile blocker(folder.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    play(QStringLiteral("grab ボタン1 shots/button.png\ngrab ボタン1 blocker/x.png"),
         QStringLiteral("ボタン1を作れ\r\nボタン1の大きさ＝「90,30」\r\n待機"));
    const QImage shot(folder.filePath(QStringLiteral("shots/button.png")));
    EXPECT_EQ(shot.size(), QSize(90, 30));
    EXPECT_TRUE(err.text().startsWith(QStringLiteral("inject: line 2: cannot write "))) << err.text().toStdString();
}

TEST_F(ScriptedRun, ALongLineIsTypedInTimeAndKeysAreStillHeardWhereAProcedureListens)
{
    // Key by key, each character costs a layout of the box's whole text: a
    // program that cannot hear the keys gets the line in one piece, with the
    // same end. 20,000 characters took over 40 s key by key.
    const QString line = QStringLiteral("ab").repeated(10000);
    QElapsedTimer clock;
    clock.start();
    play(QStringLiteral("type テキスト1 ") + line + QStringLiteral("\nprint 文字数（テキスト1の内容）"),
         QStringLiteral("テキスト1を作れ\r\n待機\r\n"));
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(out.text(), QStringLiteral("20000\n"));
    // With a procedure that hears the box change, every character is a key
    // of its own again.
    play(QStringLiteral("type テキスト1 abcd\nprint N"),
         QStringLiteral("N＝0\r\nテキスト1を作れ\r\n待機\r\n手順は　テキスト1が変化\r\n　N＝N＋1\r\n終わり\r\n"));
    EXPECT_EQ(out.text(), QStringLiteral("20000\n4\n"));
    EXPECT_EQ(err.text(), QString());
}

}  // namespace
}  // namespace qoz::testing
