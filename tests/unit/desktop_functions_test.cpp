/*
 * Tests the interpreter's desktop, question, input and open commands against a fake desktop that
 * the test fills with state and that records every document it is asked to open. DesktopEngine and
 * OpenFixture install that fake into a TestEngine's extensions, and OpenFixture also points the
 * working folder at a temporary folder the test fills with files. Each test runs program text and
 * then checks what the fake recorded, the values the calls gave, what the recording platform
 * showed or was asked, and the number of the last reported error.
 */
#include "private_user_folders.h"
#include "test_platform.h"

#include "interpreter/protection.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qoz::testing {
namespace {

using namespace Qt::StringLiterals;

// A desktop whose state the test sets, and which records what it is asked
// to open.
class FakeDesktop : public interpreter::DesktopAccess, public interpreter::Extensions {
public:
    // The same object serves as both the extensions and the desktop they hand out, so the test
    // reads and sets one set of fields.
    interpreter::DesktopAccess* desktop() override { return this; }

    QString clipboardText() override { return clipboard; }
    void setClipboardText(const QString& text) override { clipboard = text; }
    bool openDocument(const QString& path, const QString& verb) override
    {
        // A verb is kept after a "|" so that one list can show both which path was opened and with
        // which verb, and a plain open adds no separator.
        opened.append(verb.isEmpty() ? path : path + u'|' + verb);
        // Tests set this false to make every open fail, as if no program handled the document.
        return opens;
    }
    QSize screenSize() override { return {1920, 1080}; }
    QPoint pointerPosition() override { return {12, 34}; }
    bool isKeyDown(int keyNumber) override { return keysDown.contains(keyNumber); }
    QString activeWindowTitle() override { return activeTitle; }
    QStringList windowTitles() override { return titles; }
    QStringList fontFamilies() override { return fonts; }

    QString clipboard;
    QStringList opened;
    bool opens = true;
    QSet<int> keysDown;
    QString activeTitle;
    QStringList titles;
    QStringList fonts;
};

// The desktop is declared before the engine, so it is built first and destroyed last, and the
// engine's pointer to it never outlives it.
struct DesktopEngine {
    DesktopEngine() { t.engine->installExtensions(&desktop); }
    FakeDesktop desktop;
    TestEngine t;
};

TEST(DesktopFunctions, ClipboardRoundTripThroughCopyAndPaste)
{
    DesktopEngine d;
    // The text joins two lines with 改行, so the round trip also shows that the CR LF pair reaches
    // the clipboard and comes back whole.
    d.t.run(u"「一行目」＆改行＆「二行目」をコピー\r\nA＝貼り付け\r\nAを表示"_s);
    EXPECT_EQ(d.desktop.clipboard, u"一行目\r\n二行目"_s);
    EXPECT_EQ(d.t.platform.shown(), QStringList{u"一行目\r\n二行目"_s});
    EXPECT_TRUE(d.t.platform.errors().isEmpty());
}

TEST(DesktopFunctions, ScreenPointerWindowsAndFonts)
{
    DesktopEngine d;
    // At 300 characters the title is longer than the 255 the active window name may give, so the
    // check below sees it cut.
    d.desktop.activeTitle = QString(300, u'題');
    // The expected list below drops the empty title, turns the comma inside "a,b" into {**}, and
    // ends "cut" at the NUL character.
    d.desktop.titles = {u"メモ"_s, u""_s, u"a,b"_s, u"cut"_s + QChar(0) + u"here"_s, u"12"_s};
    d.desktop.fonts = {u"IPAGothic"_s, u"@IPAGothic"_s, u"DejaVu Sans"_s};
    d.t.expectValues({
        {u"画面の幅", u"1920"},
        {u"画面の高さ", u"1080"},
        {u"画面のマウスの横", u"12"},
        {u"画面のマウスの縦", u"34"},
        {u"起動中プログラム一覧", u"メモ,a{**}b,cut,12"},
        {u"フォント一覧", u"IPAGothic,DejaVu Sans"},
    });
    // 300 characters come back as the first 255.
    EXPECT_EQ(valueOf(d.t, u"アクティブウィンドウの名前"_s), QString(255, u'題'));
}

TEST(DesktopFunctions, KeyStateNeedsTheKeyAndEveryModifierWord)
{
    DesktopEngine d;
    const struct {
        QSet<int> down;
        const char16_t* call;
        const char16_t* state;
    } cases[] = {
        {{65, 16}, u"キー状態（「A」,「シフト」）", u"1"},
        {{65}, u"キー状態（「A」,「シフト」）", u"0"},
        {{16}, u"キー状態（「A」,「シフト」）", u"0"},
        {{65}, u"キー状態（「a」）", u"1"},
        {{65, 16, 17}, u"キー状態（「A」,「シフト コントロール」）", u"1"},
        {{65, 16}, u"キー状態（「A」,「シフト　コントロール」）", u"0"},
        {{65}, u"キー状態（「A」,「ウィンドウズ」）", u"1"},
        {{18, 112}, u"キー状態（112,「オルト」）", u"1"},
        {{13}, u"キー状態（改行）", u"1"},
        {{48}, u"キー状態（「0」）", u"1"},
        {{}, u"キー状態（「A」）", u"0"},
    };
    // One engine serves every case; only the set of down keys changes between calls.
    for (const auto& c : cases) {
        d.desktop.keysDown = c.down;
        // The call text is streamed with a failure so the failing case can be told apart.
        EXPECT_EQ(valueOf(d.t, QString::fromUtf16(c.call)), QString::fromUtf16(c.state))
            << QString::fromUtf16(c.call).toStdString();
    }
}

TEST(DesktopFunctions, WithoutAWindowSideTheyGiveNothing)
{
    // This engine has no extensions installed, so every desktop call must give an empty or zero
    // value and copying must report no error.
    TestEngine t;
    t.run(u"「x」をコピー"_s);
    EXPECT_TRUE(t.platform.errors().isEmpty());
    t.expectValues({
        {u"貼り付け", u""},
        {u"画面の幅", u"0"},
        {u"キー状態（「A」）", u"0"},
        {u"起動中プログラム一覧", u""},
        {u"フォント一覧", u""},
    });
}

TEST(QuestionFunctions, QuestionShowsTheKindAndGivesTheButtonPressed)
{
    TestEngine t;
    // Calls without a caption argument must show this title.
    t.engine->settings.windowTitle = u"窓"_s;
    const struct {
        const char16_t* call;
        int style;
        const char16_t* caption;
    } cases[] = {
        {u"質問（「続けますか」,「質問＋はいといいえ」）", 36, u"窓"},
        {u"質問（「続けますか」,質問＋はいといいえ）", 36, u"窓"},
        {u"質問（「消しますか」,「警告+ＯＫとキャンセル」,「確認」）", 49, u"確認"},
        {u"質問（「よい？」,「はいといいえとキャンセル」）", 3, u"窓"},
        {u"質問（「よい？」,4）", 4, u"窓"},
        {u"質問（「よい？」）", 0, u"窓"},
    };
    for (const auto& c : cases) {
        t.platform.boxes.clear();
        // Each box answers 7, and the call must give that number back unchanged as its value.
        t.platform.answers = {7};
        const QString call = QString::fromUtf16(c.call);
        EXPECT_EQ(valueOf(t, call), u"7"_s) << call.toStdString();
        // Exactly one box per call, which the clear above makes countable.
        ASSERT_EQ(t.platform.boxes.size(), 1) << call.toStdString();
        EXPECT_EQ(t.platform.boxes[0].style, c.style) << call.toStdString();
        EXPECT_EQ(t.platform.boxes[0].caption, QString::fromUtf16(c.caption)) << call.toStdString();
    }
    // 表示 reads its style the same way, words in brackets added up too.
    t.platform.boxes.clear();
    // The second line gives a bare word with no brackets, and its style differs from the first
    // line's, so a style read from a bare word counts too.
    t.run(u"「続けますか」を「質問＋はいといいえ」で表示\r\n「よい」を警告で表示"_s);
    ASSERT_EQ(t.platform.boxes.size(), 2);
    EXPECT_EQ(t.platform.boxes[0].style, 36);
    EXPECT_EQ(t.platform.boxes[1].style, 48);

    // The answer reads as the answer words do.
    t.platform.answers = {6};
    // The answer 6 must compare equal to the word はい, or the line inside the もし block would not be
    // shown.
    t.run(u"もし　質問（「続けますか」,「はいといいえ」）＝はい　なら\r\n　「続けます」を表示\r\nもし終わり"_s);
    EXPECT_EQ(t.platform.shown().last(), u"続けます"_s);
}

TEST(QuestionFunctions, InputGivesTheTypedTextOrNothingWhenCancelled)
{
    TestEngine t;
    // Only one typed answer is queued, so the second input box acts as cancelled and must give
    // empty text, which the brackets in the shown text make visible.
    t.platform.typed = {u"花子"_s};
    t.run(
        u"名前＝「太郎」\r\nA＝入力（「お名前は」,名前）\r\nB＝入力（「もう一度」,名前,「二回目」）\r\nAを表示\r\n「[」＆B＆「]」を表示"_s);
    // "[]" shows that the cancelled input gave nothing rather than the default in 名前.
    EXPECT_EQ(t.platform.shown(), (QStringList{u"花子"_s, u"[]"_s}));
    ASSERT_EQ(t.platform.inputs.size(), 2);
    EXPECT_EQ(t.platform.inputs[0].text, u"お名前は"_s);
    EXPECT_EQ(t.platform.inputs[0].caption, t.engine->settings.windowTitle);
    EXPECT_EQ(t.platform.inputs[1].caption, u"二回目"_s);
}

// What the input box starts with is the default text.
TEST(QuestionFunctions, InputStartsWithTheDefaultText)
{
    // The platform leaves the text it is given unchanged and reports OK, so the value of 入力 equals
    // the text the box started with.
    class EchoPlatform : public RecordingPlatform {
    public:
        bool inputBox(const QString&, const QString&, QString& text) override
        {
            started = text;
            return true;
        }
        QString started;
    };
    EchoPlatform platform;
    qoz::engine::RunTime runTime(platform);
    interpreter::Engine& engine = runTime.engine();
    engine.Run(u"A＝入力（「お名前は」,「太郎」）\r\nAを表示"_s, 0, QString(), false);
    EXPECT_EQ(platform.started, u"太郎"_s);
    EXPECT_EQ(platform.shown(), QStringList{u"太郎"_s});
}

// Builds the engine with the fake desktop and sets the working folder so that bare file names in
// the program resolve inside the temporary folder.
struct OpenFixture {
    OpenFixture()
    {
        t.engine->installExtensions(&desktop);
        t.engine->launch.workingFolder = folder.path();
    }
    void file(const QString& name, const QByteArray& content, bool executable = false)
    {
        QFile f(folder.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        // Non-executable files keep only owner read and write, so no execute bit left over from
        // the file's creation can make a data file count as a program.
        f.setPermissions(executable ? f.permissions() | QFile::ExeOwner : QFile::ReadOwner | QFile::WriteOwner);
    }
    QTemporaryDir folder;
    FakeDesktop desktop;
    TestEngine t;
};

TEST(OpenCommand, DocumentsGoToTheDesktopAndProgramsAreRefused)
{
    OpenFixture f;
    f.file(u"memo.txt"_s, "hello");
    f.file(u"run.sh"_s, "#!/bin/sh\necho hi\n");
    f.file(u"tool"_s, "plain text", true);
    // The upper-case extension checks that the refusal does not depend on the case of the
    // extension.
    f.file(u"app.DESKTOP"_s, "[Desktop Entry]\nExec=rm -rf /\n");
    f.file(u"elf.bin"_s,
           QByteArray("\x7f"
                      "ELF\x02\x01",
                      6));
    f.file(u"setup.dat"_s, "MZ\x90\x00");
    f.t.run(
        u"「memo.txt」を開く\r\n「memo.txt」を「print」で開く\r\n「https://example.org/a?b=c」を開く\r\n"
        u"「run.sh」を開く\r\n「tool」を開く\r\n「app.DESKTOP」を開く\r\n「elf.bin」を開く\r\n「setup.dat」を開く\r\n"
        u"「missing.txt」を開く"_s);
    // Only the document, the document with its verb, and the URL reach the desktop; file names are
    // joined to the working folder, while the URL passes through untouched.
    EXPECT_EQ(f.desktop.opened,
              (QStringList{f.folder.filePath(u"memo.txt"_s),
                           f.folder.filePath(u"memo.txt"_s) + u"|print"_s,
                           u"https://example.org/a?b=c"_s}));
    const QStringList errors = f.t.platform.errors();
    // Five refused programs plus one missing file; the refused ones come first because they run
    // first.
    ASSERT_EQ(errors.size(), 6);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(errors[i].contains(u"プログラムなので開けません"_s)) << i;
    EXPECT_TRUE(errors[5].startsWith(u"missing.txtが見つかりません。"_s));
    // The error state keeps the number of the last error, the missing file.
    EXPECT_EQ(f.t.engine->reports.errorState.number, 201);
}

TEST(OpenCommand, NothingToOpenWithIsReportedAndProtectionRefuses)
{
    OpenFixture f;
    f.file(u"memo.txt"_s, "hello");
    // A failed open must give its own error number, different from the missing file's.
    f.desktop.opens = false;
    f.t.run(u"「memo.txt」を開く"_s);
    ASSERT_EQ(f.t.platform.errors().size(), 1);
    EXPECT_EQ(f.t.engine->reports.errorState.number, 210);

    OpenFixture g;
    g.file(u"memo.txt"_s, "hello");
    // With the protection flags set from this text, opening must reach no desktop and give error
    // 99.
    interpreter::ApplyProtectionText(u"110"_s, g.t.engine->launch.ProtectionFlags);
    g.t.run(u"「memo.txt」を開く"_s);
    EXPECT_TRUE(g.desktop.opened.isEmpty());
    EXPECT_EQ(g.t.engine->reports.errorState.number, 99);
}

}  // namespace
}  // namespace qoz::testing
