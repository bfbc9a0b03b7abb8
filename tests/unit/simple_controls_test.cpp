/*
 * Checks the simple controls a program can create: multi-line and single-line text boxes, labels,
 * buttons, options, frames, scroll bars and timers. The first test drives the line-break helpers
 * directly; these turn the box's single LF breaks into the program's CR LF pairs and map positions
 * and limits between the two counts. The other tests use the Objects fixture. Each runs program
 * statements with run, reads properties back with value, and finds the created objects with find
 * or widget. They then check the Qt widget, the messages gathered by errors() and the message
 * boxes recorded in platform.boxes. Errors are not cleared between runs inside a test, so several
 * tests clear platform.boxes before each statement and expect exactly one new error.
 */
#include "objects/line_breaks.h"
#include "objects/object_names.h"
#include "objects/object_registry.h"
#include "objects/simple_controls.h"
#include "objects_fixture.h"
#include "platform/message_box_style.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace qoz::testing {
namespace {

using objects::ProgramObject;

// Table-driven: each row is the same text as the box holds it and as the program sees it, and both
// the conversion and the length must agree with the program form.
TEST(LineBreaks, TextsAndPositionsCountABreakAsTwoForTheProgram)
{
    // The box's text, and the program's.
    struct Text {
        const char16_t* box;
        const char16_t* program;
    };
    // The last row has U+2029 and U+2028, which are treated as breaks too and become CR LF. For
    // "a\nb" the length is 4, because the break counts two.
    const Text texts[] = {
        {u"", u""},
        {u"ab", u"ab"},
        {u"a\nb", u"a\r\nb"},
        {u"\n\n", u"\r\n\r\n"},
        {u"a\u2029b\u2028c", u"a\r\nb\r\nc"},
    };
    for (const Text& t : texts) {
        const QString box = QString::fromUtf16(t.box), program = QString::fromUtf16(t.program);
        EXPECT_EQ(objects::ToProgramText(box), program) << program.toStdString();
        EXPECT_EQ(objects::ProgramLength(box), program.size()) << program.toStdString();
    }
    // Whatever a program writes, a lone CR or LF is a break too.
    EXPECT_EQ(objects::ToBoxText(u"a\r\nb\rc\nd"), QStringLiteral("a\nb\nc\nd"));

    struct Position {
        int box;
        int program;
    };
    // "あい" CR LF "う" CR LF: the box holds あい\nう\n.
    const QString box = QStringLiteral("あい\nう\n");
    const QString program = objects::ToProgramText(box);
    // Each box position after a break gains one in the program. Box 3 (う) is program 4, because あい
    // CR LF takes 0..3. Box 5 (the end) is 7. Both directions are checked with the same pairs.
    const Position positions[] = {{0, 0}, {2, 2}, {3, 4}, {4, 5}, {5, 7}};
    for (const Position& p : positions) {
        EXPECT_EQ(objects::ProgramPosition(box, p.box), p.program) << p.box;
        EXPECT_EQ(objects::BoxPosition(program, p.program), p.box) << p.program;
    }
    // Between a CR and its LF is the break's own place; beyond the end, the end.
    EXPECT_EQ(objects::BoxPosition(program, 3), 2);
    // Out-of-range positions are clamped: 99 is far beyond the seven program characters, so it
    // maps to box length 5.
    EXPECT_EQ(objects::BoxPosition(program, 99), 5);
    // What fits under a limit: a break is not cut in two.
    EXPECT_EQ(objects::FittingBoxText(u"ab\r\ncd", 3), QStringLiteral("ab"));
    // A limit of 4 fits "ab" plus the whole break but none of "cd".
    EXPECT_EQ(objects::FittingBoxText(u"ab\r\ncd", 4), QStringLiteral("ab\n"));
    // A negative limit acts as no limit, so the whole text comes back in box form.
    EXPECT_EQ(objects::FittingBoxText(u"ab\r\ncd", -1), QStringLiteral("ab\ncd"));
}

// Gives the fixture a test-suite name for these tests; it adds nothing to Objects.
class SimpleControls : public Objects {};

// Creates one of each new kind, then compares class, geometry, 内容, 表示 and オブジェクト名 against the
// defaults each kind gets.
TEST_F(SimpleControls, EachNewKindIsMadeWithItsTemplateDefaults)
{
    // The last statement creates a フレーム with no number. Its row below expects position 8,8 and an
    // object name ending in ０, while the numbered objects sit at 156,106.
    run(QStringLiteral("文章テキスト1を作れ\r\nオプション1を作れ\r\nフレーム1を作れ\r\n"
                       "縦スクロールバー1を作れ\r\n横スクロールバー1を作れ\r\nフレームを作れ"));
    struct Case {
        const char16_t* name;
        const char* className;
        QRect geometry;
        const char16_t* text;  // 内容
        const char16_t* objectName;
    };
    const Case cases[] = {
        {u"文章テキスト1", "QPlainTextEdit", QRect(156, 106, 65, 57), u"", u"文章テキスト１"},
        {u"オプション1", "QRadioButton", QRect(156, 106, 73, 17), u"オプション", u"オプション１"},
        {u"フレーム1", "QGroupBox", QRect(156, 106, 73, 33), u"フレーム", u"フレーム１"},
        {u"縦スクロールバー1", "QScrollBar", QRect(156, 106, 17, 65), u"", u"縦スクロールバー１"},
        {u"横スクロールバー1", "QScrollBar", QRect(156, 106, 73, 17), u"", u"横スクロールバー１"},
        {u"フレーム", "QGroupBox", QRect(8, 8, 73, 33), u"フレーム", u"フレーム０"},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        ProgramObject* object = find(name);
        ASSERT_NE(object, nullptr) << name.toStdString();
        EXPECT_STREQ(object->widget->metaObject()->className(), c.className) << name.toStdString();
        EXPECT_EQ(object->widget->geometry(), c.geometry) << name.toStdString();
        // 内容 of a QGroupBox reads its caption, while the text box and scroll bars read empty.
        EXPECT_EQ(value(name + QStringLiteral("の内容")), QString::fromUtf16(c.text)) << name.toStdString();
        EXPECT_EQ(value(name + QStringLiteral("の表示")), QStringLiteral("1")) << name.toStdString();
        EXPECT_EQ(value(name + QStringLiteral("のオブジェクト名")), QString::fromUtf16(c.objectName))
            << name.toStdString();
    }
    // The scroll bars run from 0 to 100 and a click on the track moves 10.
    for (const char16_t* bar : {u"縦スクロールバー1", u"横スクロールバー1"}) {
        const QString name = QString::fromUtf16(bar);
        // The five properties are joined with commas so that one comparison reports the whole set
        // for each bar.
        EXPECT_EQ(value(name + QStringLiteral("の最小値")) + u',' + value(name + QStringLiteral("の最大値")) + u','
                      + value(name + QStringLiteral("の最大幅")) + u',' + value(name + QStringLiteral("の最小幅"))
                      + u',' + value(name + QStringLiteral("の数字")),
                  QStringLiteral("0,100,10,1,0"))
            << name.toStdString();
    }
    EXPECT_EQ(widget<QScrollBar>(QStringLiteral("縦スクロールバー1"))->orientation(), Qt::Vertical);
    EXPECT_EQ(widget<QScrollBar>(QStringLiteral("横スクロールバー1"))->orientation(), Qt::Horizontal);
    // A multi-line box does not wrap and shows both scroll bars.
    auto* area = widget<QPlainTextEdit>(QStringLiteral("文章テキスト1"));
    // ASSERT rather than EXPECT, because the lines below dereference area.
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Errors are checked last so that a failure in any statement above is reported with all the
    // messages.
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

// Walks a timer through enable and interval changes; it runs only while it is enabled and its
// interval is nonzero.
TEST_F(SimpleControls, ATimerIsSwitchedOnButStoppedUntilItHasAnIntervalAndNeverShows)
{
    run(QStringLiteral("タイマー1を作れ"));
    auto* timer = widget<objects::ProgramTimer>(QStringLiteral("タイマー1"));
    ASSERT_NE(timer, nullptr);
    // 時間 reads the same value as 間隔: the steps below write either one and check the same
    // interval().
    EXPECT_EQ(value(QStringLiteral("タイマー1の時間")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("タイマー1の有効")), QStringLiteral("1"));
    // Interval 0 is stopped: a QTimer of 0 would fire all the time.
    EXPECT_FALSE(timer->running());
    // A timer is an object without a visible widget, and nothing in the steps below may show it.
    EXPECT_FALSE(timer->isVisible());
    // A timer alone opens no window.
    EXPECT_FALSE(registry().mainWindow().shown);
    struct Step {
        const char16_t* statement;
        bool running;
        int interval;
    };
    // Applied in order, each row builds on the state left by the previous one. Disabling keeps
    // 250, and 時間＝100 changes the interval while the timer stays stopped. Re-enabling restarts it
    // at 100, and interval 0 stops it even though it is enabled.
    const Step steps[] = {
        {u"タイマー1の間隔＝250", true, 250},
        {u"タイマー1の有効＝0", false, 250},
        {u"タイマー1の時間＝100", false, 100},
        {u"タイマー1の有効＝1", true, 100},
        {u"タイマー1の間隔＝0", false, 0},
        {u"タイマー1の間隔＝12.5", true, 12},  // to the nearest whole number, halves to even
    };
    for (const Step& s : steps) {
        run(QString::fromUtf16(s.statement));
        EXPECT_EQ(timer->running(), s.running) << QString::fromUtf16(s.statement).toStdString();
        EXPECT_EQ(timer->interval(), s.interval) << QString::fromUtf16(s.statement).toStdString();
        if (s.running) {
            // ticks() is only checked while running, because a stopped timer's QTimer interval is
            // not part of the expectation.
            EXPECT_EQ(timer->ticks()->interval(), s.interval);
        }
    }
    EXPECT_FALSE(timer->isVisible());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
    // What the program's events will hear: ticks while it has an interval,
    // none at all with interval 0.
    int ticks = 0;
    // Counts real timeouts of the underlying QTimer to prove that the running state matches what
    // events would receive.
    QObject::connect(timer->ticks(), &QTimer::timeout, [&ticks] { ++ticks; });
    // Spins the event loop for about 60 ms of wall-clock time so that a 5 ms timer can fire
    // several times.
    const auto wait = [] {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    run(QStringLiteral("タイマー1の間隔＝5"));
    wait();
    EXPECT_GT(ticks, 0);
    run(QStringLiteral("タイマー1の間隔＝0"));
    // The counter is reset after the stop, so only timeouts that arrive while the interval is 0
    // would be counted.
    ticks = 0;
    wait();
    EXPECT_EQ(ticks, 0);
}

// Starts from interval 500 so that a refused write can be told apart from one that was accepted.
TEST_F(SimpleControls, ATimerIntervalOutOfRangeIsToldAndKeptWithinSixteenBits)
{
    run(QStringLiteral("タイマー1を作れ\r\nタイマー1の間隔＝500"));
    struct Case {
        const char16_t* written;
        const char16_t* message;  // empty: none
        const char16_t* read;
    };
    // 70000 is above 65535 and is refused with a warning, so 500 stays. -5 gets a different
    // message and is also refused. 61000 is warned about yet kept, since it still fits in 16 bits.
    // 60000 passes silently.
    const Case cases[] = {
        {u"70000", u"タイマーの間隔は、１分以下です。", u"500"},
        {u"-5", u"間隔の値が正しくありません。", u"500"},
        {u"61000", u"タイマーの間隔は、１分以下です。", u"61000"},  // told, but within what a timer keeps
        {u"60000", u"", u"60000"},
    };
    for (const Case& c : cases) {
        // Cleared before each statement so that back() is the box raised by this statement alone.
        platform.boxes.clear();
        run(QStringLiteral("タイマー1の間隔＝") + QString::fromUtf16(c.written));
        const QString message = QString::fromUtf16(c.message);
        if (message.isEmpty()) {
            EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
        } else {
            ASSERT_EQ(errors().size(), 1) << QString::fromUtf16(c.written).toStdString();
            EXPECT_TRUE(errors()[0].startsWith(message)) << errors()[0].toStdString();
            // Masks the recorded box style with 0x70 and compares the result to
            // platform::IconWarning.
            EXPECT_EQ(platform.boxes.back().style & 0x70, platform::IconWarning);
        }
        EXPECT_EQ(value(QStringLiteral("タイマー1の間隔")), QString::fromUtf16(c.read))
            << QString::fromUtf16(c.written).toStdString();
    }
}

// Writes each property and reads it back. Rows on the same reference run in sequence, so a refused
// or normalised write is judged against the value left by the row before.
TEST_F(SimpleControls, NewPropertiesGiveBackWhatWasWritten)
{
    run(QStringLiteral("テキスト1を作れ\r\n文章テキスト1を作れ\r\nラベル1を作れ\r\nボタン1を作れ\r\n"
                       "オプション1を作れ\r\n縦スクロールバー1を作れ\r\nフレーム1を作れ"));
    struct Case {
        const char16_t* reference;
        const char16_t* written;
        const char16_t* read;
    };
    // Examples of normalising: キャンセル＝5 reads 1, a two-character 隠し文字 keeps one, and ＩＭＥの状態 9 reads
    // オフ. 表示位置 2 reads 中央 and 「上」 also reads 中央. 最小幅＝0 is refused, so 5 stays. 数字＝1000 reads 400,
    // the value last written to 最高値, and 数字＝5 lies below the minimum of 10, so 400 stays.
    const Case cases[] = {
        {u"ボタン1のエンター", u"1", u"1"},
        {u"ボタン1のエンター", u"0", u"0"},
        {u"ボタン1のキャンセル", u"5", u"1"},
        {u"ボタン1のキャンセル", u"0", u"0"},
        {u"テキスト1の隠し文字", u"「*」", u"*"},
        {u"テキスト1の隠し文字", u"「**」", u"*"},  // one character or none
        {u"テキスト1の隠し文字", u"「」", u""},
        {u"文章テキスト1の隠し文字", u"「#」", u"#"},
        {u"文章テキスト1の入力ロック", u"1", u"1"},
        {u"文章テキスト1の入力ロック", u"0", u"0"},
        {u"文章テキスト1の制限文字数", u"20", u"20"},
        {u"文章テキスト1の制限文字数", u"-1", u"20"},
        {u"文章テキスト1の制限文字数", u"0", u"0"},
        {u"テキスト1のＩＭＥの状態", u"「ひらがな」", u"ひらがな"},
        {u"テキスト1のＩＭＥの状態", u"2", u"オフ"},
        {u"テキスト1のＩＭＥの状態", u"9", u"オフ"},  // no such mode
        {u"文章テキスト1のＩＭＥの状態", u"「半角英数字」", u"半角英数字"},
        {u"文章テキスト1の折り返し", u"1", u"1"},
        {u"文章テキスト1の折り返し", u"2", u"0"},  // only 1 wraps
        {u"テキスト1の折り返し", u"1", u"1"},
        {u"ラベル1の透明化", u"0", u"0"},
        {u"ラベル1の透明化", u"1", u"1"},
        {u"ラベル1の自動調整", u"0", u"0"},
        {u"ラベル1の表示位置", u"「右」", u"右"},
        {u"ラベル1の表示位置", u"2", u"中央"},
        {u"ラベル1の表示位置", u"「上」", u"中央"},
        {u"ラベル1の表示位置", u"「左」", u"左"},
        {u"ラベル1のアクセスキー", u"0", u"0"},
        {u"ラベル1の折り返し", u"1", u"1"},
        {u"オプション1のチェック", u"1", u"1"},
        {u"オプション1のチェック", u"0", u"0"},
        {u"オプション1のチェック", u"-2", u"1"},
        {u"縦スクロールバー1の最大値", u"500", u"500"},
        {u"縦スクロールバー1の最高値", u"400", u"400"},
        {u"縦スクロールバー1の最低値", u"-20", u"-20"},
        {u"縦スクロールバー1の最小値", u"10", u"10"},
        {u"縦スクロールバー1の最大幅", u"50", u"50"},
        {u"縦スクロールバー1の最小幅", u"5", u"5"},
        {u"縦スクロールバー1の最小幅", u"0", u"5"},  // a step is at least 1
        {u"縦スクロールバー1の数字", u"123", u"123"},
        {u"縦スクロールバー1の数字", u"1000", u"400"},  // above the maximum: the maximum
        {u"縦スクロールバー1の数字", u"5", u"400"},     // below the minimum: refused
        {u"フレーム1の名前", u"「枠」", u"枠"},
        {u"フレーム1の内容", u"", u"枠"},  // read only: the caption
    };
    for (const Case& c : cases) {
        const QString reference = QString::fromUtf16(c.reference);
        // An empty written string means the row only reads: the 内容 of a frame is checked without
        // being assigned.
        if (QString::fromUtf16(c.written).size() > 0)
            run(reference + QStringLiteral("＝") + QString::fromUtf16(c.written));
        EXPECT_EQ(value(reference), QString::fromUtf16(c.read)) << reference.toStdString();
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
    // What reached the widgets.
    EXPECT_TRUE(widget<QLabel>(QStringLiteral("ラベル1"))->autoFillBackground() == false);
    EXPECT_TRUE(widget<QLabel>(QStringLiteral("ラベル1"))->wordWrap());
    auto* area = widget<QPlainTextEdit>(QStringLiteral("文章テキスト1"));
    // The box's 折り返し was last written 2, which reads 0, so the box stays unwrapped. The empty 隠し文字
    // leaves the QLineEdit in Normal echo mode.
    EXPECT_EQ(area->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(widget<QLineEdit>(QStringLiteral("テキスト1"))->echoMode(), QLineEdit::Normal);
}

// The widget holds LF-separated blocks while 内容 and every selection property count in the
// program's CR LF form.
TEST_F(SimpleControls, AMultiLineBoxShowsTheProgramCrLfAndCountsItAsTwo)
{
    run(QStringLiteral("文章テキスト1を作れ\r\n文章テキスト1の内容＝「あい」＆改行＆「うえお」＆改行＆「か」"));
    auto* area = widget<QPlainTextEdit>(QStringLiteral("文章テキスト1"));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->toPlainText(), QStringLiteral("あい\nうえお\nか"));
    EXPECT_EQ(area->blockCount(), 3);
    EXPECT_EQ(value(QStringLiteral("文章テキスト1の内容")), QStringLiteral("あい\r\nうえお\r\nか"));
    // The caret starts at the beginning.
    EXPECT_EQ(value(QStringLiteral("文章テキスト1の選択スタート")), QStringLiteral("0"));
    // Each row sets 選択スタート and 選択長さ, then reads the selection back with its text and the 1-based
    // line and column of its start.
    struct Case {
        int start;
        int length;
        const char16_t* selected;
        int line;
        int column;
    };
    // あ い CR LF う え お CR LF か: positions 0..10.
    const Case cases[] = {
        {0, 2, u"あい", 1, 1},
        {1, 5, u"い\r\nうえ", 1, 2},
        {4, 0, u"", 2, 1},
        {6, 3, u"お\r\n", 2, 3},
        {9, 1, u"か", 3, 1},
        {10, 0, u"", 3, 2},
    };
    for (const Case& c : cases) {
        run(QStringLiteral("文章テキスト1の選択スタート＝%1\r\n文章テキスト1の選択長さ＝%2")
                .arg(c.start)
                .arg(c.length));
        EXPECT_EQ(value(QStringLiteral("文章テキスト1の選択スタート")), QString::number(c.start)) << c.start;
        EXPECT_EQ(value(QStringLiteral("文章テキスト1の選択長さ")), QString::number(c.length)) << c.start;
        EXPECT_EQ(value(QStringLiteral("文章テキスト1の選択")), QString::fromUtf16(c.selected)) << c.start;
        EXPECT_EQ(value(QStringLiteral("文章テキスト1の行数")), QString::number(c.line)) << c.start;
        EXPECT_EQ(value(QStringLiteral("文章テキスト1の桁数")), QString::number(c.column)) << c.start;
    }
    // A selection too long ends at the end; a caret beyond the end is at the end.
    run(QStringLiteral("文章テキスト1の選択スタート＝9\r\n文章テキスト1の選択長さ＝50"));
    EXPECT_EQ(value(QStringLiteral("文章テキスト1の選択長さ")), QStringLiteral("1"));
    run(QStringLiteral("文章テキスト1の選択スタート＝99"));
    EXPECT_EQ(value(QStringLiteral("文章テキスト1の選択スタート")), QStringLiteral("10"));
    // Writing 選択 replaces the selection, line breaks and all.
    run(QStringLiteral("文章テキスト1の選択スタート＝1\r\n文章テキスト1の選択長さ＝5\r\n"
                       "文章テキスト1の選択＝「X」＆改行＆「Y」"));
    EXPECT_EQ(value(QStringLiteral("文章テキスト1の内容")), QStringLiteral("あX\r\nYお\r\nか"));
    // Wrapping keeps the text and puts the caret at the start.
    run(QStringLiteral("文章テキスト1の選択スタート＝5\r\n文章テキスト1の折り返し＝1"));
    EXPECT_EQ(area->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(value(QStringLiteral("文章テキスト1の内容")), QStringLiteral("あX\r\nYお\r\nか"));
    EXPECT_EQ(value(QStringLiteral("文章テキスト1の選択スタート")), QStringLiteral("0"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

// The same selection properties on a single-line box: with no breaks, 桁数 is the start plus one,
// which is 3 for a start at 2.
TEST_F(SimpleControls, ASingleLineBoxAnswersTheSameSelectionProperties)
{
    run(QStringLiteral("テキスト1を作れ\r\nテキスト1の内容＝「こんにちは」\r\n"
                       "テキスト1の選択スタート＝2\r\nテキスト1の選択長さ＝2"));
    EXPECT_EQ(value(QStringLiteral("テキスト1の選択")), QStringLiteral("にち"));
    EXPECT_EQ(value(QStringLiteral("テキスト1の行数")), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("テキスト1の桁数")), QStringLiteral("3"));
    run(QStringLiteral("テキスト1の選択＝「ばん」"));
    EXPECT_EQ(value(QStringLiteral("テキスト1の内容")), QStringLiteral("こんばんは"));
    // Any nonempty 隠し文字 switches the QLineEdit to Password echo mode.
    run(QStringLiteral("テキスト1の隠し文字＝「*」"));
    EXPECT_EQ(widget<QLineEdit>(QStringLiteral("テキスト1"))->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

// Limit 5 on both boxes. An assignment to 内容 beyond the limit leaves the old text, while 選択
// inserts as much as fits.
TEST_F(SimpleControls, AContentLongerThanTheBoxHoldsIsRefusedWhole)
{
    run(QStringLiteral("テキスト1を作れ\r\n文章テキスト1を作れ\r\n"
                       "テキスト1の内容＝「元」\r\n文章テキスト1の内容＝「元」\r\n"
                       "テキスト1の制限文字数＝5\r\n文章テキスト1の制限文字数＝5"));
    struct Case {
        const char16_t* statement;
        bool refused;
        const char16_t* reference;
        const char16_t* read;
    };
    // 「12」＆改行＆「34」 counts 2+2+2=6 and is refused. With 「1」 it counts 5, which fits exactly.
    const Case cases[] = {
        {u"テキスト1の内容＝「123456」", true, u"テキスト1の内容", u"元"},
        {u"テキスト1の内容＝「12345」", false, u"テキスト1の内容", u"12345"},
        // A line break counts two.
        {u"文章テキスト1の内容＝「12」＆改行＆「34」", true, u"文章テキスト1の内容", u"元"},
        {u"文章テキスト1の内容＝「1」＆改行＆「34」", false, u"文章テキスト1の内容", u"1\r\n34"},
        // 選択 takes what fits, as typing does.
        {u"文章テキスト1の選択スタート＝5\r\n文章テキスト1の選択＝「XYZ」", false, u"文章テキスト1の内容", u"1\r\n34"},
        {u"文章テキスト1の選択スタート＝1\r\n文章テキスト1の選択長さ＝2\r\n文章テキスト1の選択＝「ABC」",
         false,
         u"文章テキスト1の内容",
         u"1AB34"},
    };
    for (const Case& c : cases) {
        platform.boxes.clear();
        run(QString::fromUtf16(c.statement));
        if (c.refused) {
            ASSERT_EQ(errors().size(), 1) << QString::fromUtf16(c.statement).toStdString();
            // The refusal is checked by the start of the message, the error number it contains and
            // the Error icon of its box.
            EXPECT_TRUE(errors()[0].startsWith(u"64KB以上の内容は代入できません")) << errors()[0].toStdString();
            EXPECT_TRUE(errors()[0].contains(u"エラー番号90")) << errors()[0].toStdString();
            EXPECT_EQ(platform.boxes.back().style & 0x70, platform::IconError);
        } else {
            EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
        }
        EXPECT_EQ(value(QString::fromUtf16(c.reference)), QString::fromUtf16(c.read))
            << QString::fromUtf16(c.statement).toStdString();
    }
    // Without a limit a box holds any length.
    platform.boxes.clear();
    // A limit of 0 means no limit, so 70000 characters go in, more than the 16-bit sizes checked
    // elsewhere.
    run(QStringLiteral("文章テキスト1の制限文字数＝0\r\n文章テキスト1の内容＝繰り返せ（「あ」を70000回）"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
    EXPECT_EQ(value(QStringLiteral("文章テキスト1の内容")).size(), 70000);
}

// Sends key events straight to the QPlainTextEdit to check that the limit, counted in program
// characters, also stops typing.
TEST_F(SimpleControls, TheUserCannotTypeBeyondTheLimitOfAMultiLineBox)
{
    run(QStringLiteral("文章テキスト1を作れ\r\n文章テキスト1の制限文字数＝4\r\n文章テキスト1の内容＝「ab」"));
    auto* area = widget<QPlainTextEdit>(QStringLiteral("文章テキスト1"));
    ASSERT_NE(area, nullptr);
    area->moveCursor(QTextCursor::End);
    const auto type = [&](Qt::Key key, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(area, &press);
    };
    // ab plus a break is 2+2=4, which fills the limit of 4, so the following c is dropped.
    type(Qt::Key_Return, QStringLiteral("\r"));  // a break is two: ab CR LF
    type(Qt::Key_C, QStringLiteral("c"));        // no room
    EXPECT_EQ(value(QStringLiteral("文章テキスト1の内容")), QStringLiteral("ab\r\n"));
    // One Backspace removes the break, which is a single box character but two program characters,
    // so c and d fit. A new break would make 6.
    type(Qt::Key_Backspace, QString());
    type(Qt::Key_C, QStringLiteral("c"));
    type(Qt::Key_D, QStringLiteral("d"));
    type(Qt::Key_Return, QStringLiteral("\r"));  // no room
    EXPECT_EQ(value(QStringLiteral("文章テキスト1の内容")), QStringLiteral("abcd"));
}

// The limit is checked by the program's own rules, not by QLineEdit's maxLength, so text already
// longer than the limit stays.
TEST_F(SimpleControls, ALimitBelowASingleLineBoxsTextKeepsItAndStopsTheUser)
{
    // QLineEdit's own limit would cut the text to three characters.
    run(QStringLiteral("テキスト1を作れ\r\nテキスト1の内容＝「あいうえ」\r\nテキスト1の制限文字数＝3"));
    EXPECT_EQ(value(QStringLiteral("テキスト1の内容")), QStringLiteral("あいうえ"));
    auto* edit = widget<QLineEdit>(QStringLiteral("テキスト1"));
    ASSERT_NE(edit, nullptr);
    const auto press = [&](Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(edit, &event);
    };
    edit->end(false);
    // Four characters are over the limit of 3, so typing at the end adds nothing.
    press(Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(edit->text(), QStringLiteral("あいうえ"));
    // After two Backspaces あい remains. x makes 3, which reaches the limit, so y is dropped.
    press(Qt::Key_Backspace, QString());
    press(Qt::Key_Backspace, QString());
    press(Qt::Key_X, QStringLiteral("x"));
    press(Qt::Key_Y, QStringLiteral("y"));
    EXPECT_EQ(edit->text(), QStringLiteral("あいx"));
    // A paste takes what fits.
    press(Qt::Key_Backspace, QString());
    press(Qt::Key_Backspace, QString());
    // Back to あ, which leaves room for 2. Only かき of the three pasted characters go in.
    QApplication::clipboard()->setText(QStringLiteral("かきく"));
    press(Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("あかき"));
    // 選択 too; the program's 内容 is refused whole beyond the limit.
    run(QStringLiteral("テキスト1の選択スタート＝1\r\nテキスト1の選択長さ＝1\r\nテキスト1の選択＝「さしす」"));
    EXPECT_EQ(value(QStringLiteral("テキスト1の内容")), QStringLiteral("あさき"));
}

// Options are grouped by container. Within one the program may clear every option, and a user
// click still selects exactly one.
TEST_F(SimpleControls, TheProgramCanClearAnOptionAndTheUserSelectsOneOfAContainer)
{
    // オプション1 and 2 sit on the window. オプション3 is moved into フレーム1 before both 1 and 3 are checked.
    run(QStringLiteral("オプション1を作れ\r\nオプション2を作れ\r\nフレーム1を作れ\r\nオプション3を作れ\r\n"
                       "オプション3の表示場所＝フレーム1\r\nオプション1のチェック＝1\r\nオプション3のチェック＝1"));
    auto* first = widget<QRadioButton>(QStringLiteral("オプション1"));
    auto* second = widget<QRadioButton>(QStringLiteral("オプション2"));
    auto* third = widget<QRadioButton>(QStringLiteral("オプション3"));
    ASSERT_TRUE(first && second && third);
    // Options in another container are apart.
    EXPECT_TRUE(first->isChecked());
    EXPECT_TRUE(third->isChecked());
    run(QStringLiteral("オプション2のチェック＝1"));
    EXPECT_EQ(value(QStringLiteral("オプション1のチェック")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("オプション2のチェック")), QStringLiteral("1"));
    // An auto-exclusive button would refuse this.
    run(QStringLiteral("オプション2のチェック＝0"));
    EXPECT_EQ(value(QStringLiteral("オプション2のチェック")), QStringLiteral("0"));
    ASSERT_NE(second->group(), nullptr);
    // The options stay non-auto-exclusive and share an exclusive QButtonGroup, so a program write
    // of 0 stays and user clicks remain exclusive.
    EXPECT_TRUE(second->group()->exclusive());
    // The user still picks one of the container.
    first->click();
    EXPECT_TRUE(first->isChecked());
    // Clicking オプション2 clears only オプション1 in the same container, while オプション3 in the frame stays
    // checked.
    second->click();
    EXPECT_FALSE(first->isChecked());
    EXPECT_TRUE(third->isChecked());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

// The program's minimum and maximum are kept as written even when reversed. The widget gets them
// in order with its appearance inverted.
TEST_F(SimpleControls, AScrollBarKeepsARangeWrittenBackwardsAndRefusesValuesBeyondSixteenBits)
{
    // Order matters. Minimum 50 is set while the maximum is still 100, so 数字 30 rises to 50.
    // Maximum 10 then reverses the range, and 50 still lies within the widget's 10..50.
    run(QStringLiteral("横スクロールバー1を作れ\r\n横スクロールバー1の数字＝30\r\n"
                       "横スクロールバー1の最小値＝50\r\n横スクロールバー1の最大値＝10"));
    auto* bar = widget<QScrollBar>(QStringLiteral("横スクロールバー1"));
    ASSERT_NE(bar, nullptr);
    // Qt would have moved the minimum down to the maximum.
    EXPECT_EQ(value(QStringLiteral("横スクロールバー1の最小値")), QStringLiteral("50"));
    EXPECT_EQ(value(QStringLiteral("横スクロールバー1の最大値")), QStringLiteral("10"));
    EXPECT_EQ(bar->minimum(), 10);
    EXPECT_EQ(bar->maximum(), 50);
    EXPECT_TRUE(bar->invertedAppearance());
    EXPECT_EQ(value(QStringLiteral("横スクロールバー1の数字")), QStringLiteral("50"));  // moved into the range
    // 20 is above the written maximum of 10, so it reads 10.
    run(QStringLiteral("横スクロールバー1の数字＝20"));
    EXPECT_EQ(value(QStringLiteral("横スクロールバー1の数字")), QStringLiteral("10"));  // above the maximum
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
    // Each property refuses values one step outside -32768..32767 with a single error, and keeps
    // its previous value.
    for (const char16_t* property : {u"最大値", u"最小値", u"最大幅", u"最小幅", u"数字"}) {
        for (const char16_t* written : {u"32768", u"-32769"}) {
            const QString reference = QStringLiteral("横スクロールバー1の") + QString::fromUtf16(property);
            const QString before = value(reference);
            platform.boxes.clear();
            run(reference + QStringLiteral("＝") + QString::fromUtf16(written));
            ASSERT_EQ(errors().size(), 1) << reference.toStdString();
            EXPECT_TRUE(errors()[0].startsWith(u"数値が大きすぎます")) << errors()[0].toStdString();
            EXPECT_TRUE(errors()[0].contains(u"エラー番号11")) << errors()[0].toStdString();
            EXPECT_EQ(value(reference), before) << reference.toStdString();
        }
    }
    // The ends of the 16 bits are values like any other.
    run(QStringLiteral("横スクロールバー1の最小値＝-32768\r\n横スクロールバー1の最大値＝32767"));
    EXPECT_FALSE(bar->invertedAppearance());
    EXPECT_EQ(bar->minimum(), -32768);
    EXPECT_EQ(bar->maximum(), 32767);
}

// Checks that 内容 and 名前 read the caption exactly as written, while the widget shows rich text with
// the access key underlined.
TEST_F(SimpleControls, ALabelUnderlinesItsAccessKeyAndReadsItsCaptionAsWritten)
{
    run(QStringLiteral("ラベル1を作れ\r\nラベル1の内容＝「名前(&N) & &&」"));
    auto* label = widget<QLabel>(QStringLiteral("ラベル1"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(value(QStringLiteral("ラベル1の内容")), QStringLiteral("名前(&N) & &&"));
    EXPECT_EQ(value(QStringLiteral("ラベル1の名前")), QStringLiteral("名前(&N) & &&"));
    EXPECT_EQ(value(QStringLiteral("ラベル1のアクセスキー")), QStringLiteral("1"));
    EXPECT_EQ(label->textFormat(), Qt::RichText);
    // N underlined, the lone "&" before a space marks the space, "&&" is one "&".
    EXPECT_TRUE(label->text().contains(u"名前(<u>N</u>)")) << label->text().toStdString();
    // In " & &&", the "&" before the space underlines that space and the "&&" that follows becomes
    // one escaped &amp;.
    EXPECT_TRUE(label->text().contains(u"<u> </u>&amp;")) << label->text().toStdString();
    EXPECT_FALSE(label->text().contains(u"&amp;&amp;")) << label->text().toStdString();
    // Markup of the program's is text, not markup.
    run(QStringLiteral("ラベル1の内容＝「<b>&B</b>」"));
    // The program's < and > are escaped, while &B is still treated as an access key and
    // underlined.
    EXPECT_TRUE(label->text().contains(u"&lt;b&gt;<u>B</u>&lt;/b&gt;")) << label->text().toStdString();
    // Without the access key the caption shows as it is.
    run(QStringLiteral("ラベル1のアクセスキー＝0"));
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    // Without the access key the label switches to plain text and shows the stored caption exactly
    // as it was written.
    EXPECT_EQ(label->text(), QStringLiteral("<b>&B</b>"));
    EXPECT_EQ(value(QStringLiteral("ラベル1の内容")), QStringLiteral("<b>&B</b>"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

// Checks that the label grows with its text only while 自動調整 is on, and paints its background only
// when 透明化 is 0.
TEST_F(SimpleControls, ALabelSizesItselfOnlyWhileToldToAndStaysTransparentUnderABackground)
{
    run(QStringLiteral("ラベル1を作れ\r\nラベル1の内容＝「短い」"));
    auto* label = widget<QLabel>(QStringLiteral("ラベル1"));
    ASSERT_NE(label, nullptr);
    const int shortWidth = label->width();
    run(QStringLiteral("ラベル1の内容＝「ずっと長い説明の文です」"));
    EXPECT_GT(label->width(), shortWidth);
    // Wrapping, it keeps its width and grows downwards.
    run(QStringLiteral("ラベル1の折り返し＝1\r\nラベル1の幅＝40"));
    const int oneLine = label->height();
    run(QStringLiteral("ラベル1の内容＝「もっともっと長い説明の文です」"));
    EXPECT_EQ(label->width(), 40);
    EXPECT_GT(label->height(), oneLine);
    // With 自動調整＝0, a longer caption no longer changes the width.
    run(QStringLiteral("ラベル1の折り返し＝0\r\nラベル1の自動調整＝0\r\nラベル1の幅＝40\r\n"
                       "ラベル1の内容＝「もっともっともっと長い説明の文です」"));
    EXPECT_EQ(label->width(), 40);
    // Transparent at first: a background colour is kept but not painted.
    run(QStringLiteral("ラベル1の背景＝赤"));
    EXPECT_FALSE(label->autoFillBackground());
    // The colour is stored and read back in the program's &h form even though it is not painted
    // yet.
    EXPECT_EQ(value(QStringLiteral("ラベル1の背景")), QStringLiteral("&hFF0000"));
    run(QStringLiteral("ラベル1の透明化＝0"));
    EXPECT_TRUE(label->autoFillBackground());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

// Checks that each window keeps one default (エンター) button and one cancel (キャンセル) button, pressed
// by Return/Enter and Escape.
TEST_F(SimpleControls, EnterAndEscapePressTheWindowsDefaultAndCancelButtons)
{
    run(QStringLiteral(
        "ボタン1を作れ\r\nボタン2を作れ\r\nボタン3を作れ\r\nテキスト1を作れ\r\n"
        "ボタン1のエンター＝1\r\nボタン2のエンター＝1\r\nボタン3のキャンセル＝1\r\nボタン1のキャンセル＝1"));
    // One of each per window: the later takes the mark.
    EXPECT_EQ(value(QStringLiteral("ボタン1のエンター")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("ボタン2のエンター")), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("ボタン3のキャンセル")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("ボタン1のキャンセル")), QStringLiteral("1"));
    QStringList pressed;
    for (const char16_t* name : {u"ボタン1", u"ボタン2", u"ボタン3"}) {
        auto* button = widget<QPushButton>(QString::fromUtf16(name));
        ASSERT_NE(button, nullptr);
        QObject::connect(button, &QPushButton::clicked, [&pressed, name] { pressed << QString::fromUtf16(name); });
    }
    // The keys reach the window through a text box, which does not take them.
    auto* edit = widget<QLineEdit>(QStringLiteral("テキスト1"));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Enter, Qt::Key_A}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &press);
    }
    // Return and Enter both press ボタン2 and Escape presses ボタン1. A presses nothing.
    EXPECT_EQ(pressed, (QStringList{QStringLiteral("ボタン2"), QStringLiteral("ボタン1"), QStringLiteral("ボタン2")}));
    // A disabled or hidden button is not pressed.
    pressed.clear();
    // ボタン2 is disabled and ボタン1 is hidden, so neither Return nor Escape clicks anything.
    run(QStringLiteral("ボタン2の有効＝0\r\nボタン1の表示＝0"));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &press);
    }
    EXPECT_TRUE(pressed.isEmpty()) << pressed.join(u',').toStdString();
}

// Checks that a frame accepts 重さ without error and refuses a write to 内容, which still reads the
// caption.
TEST_F(SimpleControls, AFrameAnswersTheCommonPropertiesAndPassesOverOthers)
{
    run(QStringLiteral("フレーム1を作れ\r\nフレーム1の名前＝「設定」\r\nフレーム1の重さ＝3\r\nA＝フレーム1の重さ"));
    EXPECT_EQ(widget<QGroupBox>(QStringLiteral("フレーム1"))->title(), QStringLiteral("設定"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
    run(QStringLiteral("フレーム1の内容＝「x」"));
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains(u"「フレーム1」に「内容」と言う設定項目は、ありません。"))
        << errors()[0].toStdString();
    EXPECT_EQ(value(QStringLiteral("フレーム1の内容")), QStringLiteral("設定"));
}

TEST_F(SimpleControls, ATimerAnswersOnlyItsOwnProperties)
{
    // The main window is shown first, because a timer alone opens no window.
    run(QStringLiteral("タイマー1を作れ\r\nウィンドウ０の表示＝1"));
    for (const char16_t* property : {u"名前", u"位置", u"表示", u"内容", u"オブジェクト名", u"表示場所"}) {
        platform.boxes.clear();
        // Each property that a timer does not answer produces exactly one error containing error
        // number 102, both on write and on read.
        run(QStringLiteral("タイマー1の") + QString::fromUtf16(property) + QStringLiteral("＝1"));
        ASSERT_EQ(errors().size(), 1) << QString::fromUtf16(property).toStdString();
        EXPECT_TRUE(errors()[0].contains(u"エラー番号102")) << errors()[0].toStdString();
        platform.boxes.clear();
        value(QStringLiteral("タイマー1の") + QString::fromUtf16(property));
        EXPECT_EQ(errors().size(), 1) << QString::fromUtf16(property).toStdString();
    }
}

// Checks that a control moved into a frame becomes the frame's child widget, keeps its 位置 relative
// to the frame and stays visible in it.
TEST_F(SimpleControls, AControlMovesIntoAFrameAndRefusesWhatCannotHoldIt)
{
    run(QStringLiteral("フレーム1を作れ\r\nフレーム2を作れ\r\nボタン1を作れ\r\nボタン1の位置＝5,15\r\n"
                       "ボタン1の表示場所＝フレーム1"));
    ProgramObject* button = find(QStringLiteral("ボタン1"));
    ProgramObject* frame = find(QStringLiteral("フレーム1"));
    ASSERT_TRUE(button && frame);
    EXPECT_EQ(button->widget->parentWidget(), frame->widget.data());
    EXPECT_TRUE(button->widget->isVisibleTo(frame->widget));
    EXPECT_EQ(value(QStringLiteral("ボタン1の表示場所")), QStringLiteral("フレーム１"));
    EXPECT_EQ(value(QStringLiteral("ボタン1の位置")), QStringLiteral("5,15"));
    // A frame goes into another frame with what it holds.
    run(QStringLiteral("フレーム1の表示場所＝フレーム2"));
    EXPECT_EQ(value(QStringLiteral("フレーム1の表示場所")), QStringLiteral("フレーム２"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
    // Refused without a word: itself, one of its own, what holds no
    // controls, a container on another window. (Naming a window makes it
    // the current one, so the controls are named with theirs.)
    run(QStringLiteral("ボタン2を作れ\r\nウィンドウ2を作れ\r\nフレーム5を作れ"));
    // In order these are refused: フレーム2 into itself, フレーム2 into フレーム1 (which it now holds), a
    // button into another button, a button into another window, and a button into a frame on that
    // window.
    for (const char16_t* statement : {u"ウィンドウ０のフレーム2の表示場所＝フレーム2",
                                      u"ウィンドウ０のフレーム2の表示場所＝フレーム1",
                                      u"ウィンドウ０のボタン1の表示場所＝ボタン2",
                                      u"ウィンドウ０のボタン1の表示場所＝ウィンドウ2",
                                      u"ウィンドウ０のボタン1の表示場所＝ウィンドウ2のフレーム5"}) {
        // Showing ウィンドウ０ first makes it current again, since the statement before may have made
        // ウィンドウ2 current.
        run(QStringLiteral("ウィンドウ０を表示\r\n") + QString::fromUtf16(statement));
        EXPECT_TRUE(errors().isEmpty()) << QString::fromUtf16(statement).toStdString();
        EXPECT_EQ(button->widget->parentWidget(), frame->widget.data()) << QString::fromUtf16(statement).toStdString();
        // The main window has no name.
        EXPECT_EQ(value(QStringLiteral("ウィンドウ０のフレーム2の表示場所")), QString())
            << QString::fromUtf16(statement).toStdString();
    }
    // Back onto the window; a name that is no object is reported.
    run(QStringLiteral("ウィンドウ０を表示\r\nボタン1の表示場所＝ウィンドウ０"));
    // Naming the window itself returns the button to the main window's widget.
    EXPECT_EQ(button->widget->parentWidget(), registry().mainWindow().widget.data());
    run(QStringLiteral("ボタン1の表示場所＝フレーム9"));
    // Unlike the silent refusals above, a name that matches no object produces exactly one error.
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains(u"「フレーム9」と言うオブジェクトは見つかりません。"))
        << errors()[0].toStdString();
}

}  // namespace
}  // namespace qoz::testing
