/*
 * Tests for the interpreter's settings statements, for the 設定 command that writes app settings,
 * setting files and registry values, for the ini file reader and writer, for the registry store
 * and for progress reporting. Engine tests run a small program through a fresh TestEngine, then
 * read back the engine's settings, the message boxes the test platform recorded and the bytes left
 * on disk. File tests work in their own QTemporaryDir. Per-user stores go to a private folder
 * chosen once for the process by a namespace-scope object. Tests that write into that shared
 * folder remove what they made, because it lasts until the process ends.
 */
#include "test_platform.h"

#include "language/text_helpers.h"

#include "commands/settings.h"
#include "interpreter/colours.h"
#include "interpreter/engine.h"
#include "interpreter/progress.h"
#include "platform/app_settings.h"
#include "platform/ini_file.h"
#include "platform/message_box_style.h"
#include "platform/registry_store.h"
#include "text/codepage932.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace qoz::testing {
namespace {

// Every test of this file that touches per-user settings finds them in a
// temporary folder, never in the real user's configuration. The variable is
// set before main runs, so the first QSettings of the process already sees it.
struct PrivateConfigFolder {
    // Members are built before the constructor body runs, so the temporary folder already exists
    // when its path is used. The last argument 1 lets setenv replace a value the environment
    // already had.
    PrivateConfigFolder()
    {
        ::setenv(
            "XDG_CONFIG_HOME", QDir(folder.path()).filePath(QStringLiteral("config")).toLocal8Bit().constData(), 1);
    }
    // QTemporaryDir deletes its folder when destroyed; as a member of a static object, that
    // happens at process exit.
    QTemporaryDir folder;
};
const PrivateConfigFolder privateConfig;

// Reads the variable back, so path checks compare against whatever the constructor set rather than
// a second copy of the path.
QString configHome()
{
    return QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
}

// Returns an empty array when the file cannot be opened, so a missing file and an empty file
// compare the same.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    return file.readAll();
}

// An ASSERT inside a void helper returns only from the helper; the calling test goes on and fails
// later on the byte comparison. QFile's WriteOnly truncates, so a file written again in a loop
// starts fresh.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Expected bytes come from the program's own encoder, so these tests check line layout and which
// lines change, not the encoder itself.
QByteArray cp932(const char16_t* text)
{
    return text::toCodePage932(QString::fromUtf16(text));
}

// The engine's own settings and a message box style's icon.
interpreter::EngineSettings& settingsOf(TestEngine& t)
{
    return t.engine->settings;
}

// Keeps bits 4 to 7 of the style and drops the rest; for example 0x41 & 0xF0 gives 0x40.
int iconOf(int style)
{
    return style & 0xF0;
}

// 音色＝4＋1 shows that the value is an evaluated expression (5), and 設定ファイル joins its two strings
// into "a.ini".
TEST(SettingsValues, StatementsStoreTheirValues)
{
    TestEngine t;
    t.run(QStringLiteral("色は、赤\r\n"
                         "タイトル＝「計算機」\r\n"
                         "音色＝4＋1\r\n"
                         "テンポは、90\r\n"
                         "JPEGプログレッシブ＝1\r\n"
                         "JPEG圧縮率＝75\r\n"
                         "設定ファイル＝「a」＆「.ini」\r\n"
                         "「ok」を表示\r\n"));
    EXPECT_EQ(settingsOf(t).penColour, interpreter::RgbColour(255, 0, 0));
    EXPECT_EQ(t.engine->settings.windowTitle, QStringLiteral("計算機"));
    EXPECT_EQ(settingsOf(t).instrument, 5);
    EXPECT_EQ(settingsOf(t).tempo, 90);
    EXPECT_TRUE(settingsOf(t).jpegProgressive);
    EXPECT_EQ(settingsOf(t).jpegQuality, 75);
    EXPECT_EQ(settingsOf(t).settingFileName, QStringLiteral("a.ini"));
    // The title is the caption of the program's boxes.
    ASSERT_EQ(t.platform.boxes.size(), 1);
    EXPECT_EQ(t.platform.boxes[0].caption, QStringLiteral("計算機"));
    EXPECT_TRUE(t.platform.errors().isEmpty());
}

TEST(SettingsValues, NewRunResetsColourInstrumentAndProgressButKeepsTheRest)
{
    TestEngine t;
    // Runs twice on one engine: the second run starts without 色, 音色 or 処理状況, which shows what a
    // new run resets.
    t.run(QStringLiteral("色は、青\r\n音色は、7\r\nテンポは、150\r\n処理状況は、進行\r\nJPEG圧縮率＝30\r\n"));
    ASSERT_TRUE(settingsOf(t).progressOn);
    t.run(QStringLiteral("「x」を表示\r\n"));
    // Colour goes back to 0, the instrument to 1 and progress off, while tempo 150 and JPEG
    // quality 30 carry over from the first run.
    EXPECT_EQ(settingsOf(t).penColour, 0u);
    EXPECT_EQ(settingsOf(t).instrument, 1);
    EXPECT_FALSE(settingsOf(t).progressOn);
    EXPECT_EQ(settingsOf(t).tempo, 150);
    EXPECT_EQ(settingsOf(t).jpegQuality, 30);
}

TEST(SettingsValues, SixteenBitValuesIgnoreWhatDoesNotFit)
{
    TestEngine t;
    // 40000 is above 32767 and －70000 below −32768, so neither fits in 16 bits; each statement
    // leaves the earlier 120 or 3 in place and raises no error.
    t.run(QStringLiteral("テンポは、120\r\nテンポは、40000\r\n音色は、3\r\n音色は、－70000\r\n"));
    EXPECT_EQ(settingsOf(t).tempo, 120);
    EXPECT_EQ(settingsOf(t).instrument, 3);
    EXPECT_TRUE(t.platform.errors().isEmpty());
}

TEST(SettingsValues, JpegQualityOutsideZeroToHundredReportsErrorEightAndIsKept)
{
    // stored is jpegQuality after both statements. A value that does not fit leaves the 55 from
    // the first statement.
    struct Case {
        const char16_t* value;
        bool reported;
        qint16 stored;
    };
    // 150 and −1 are reported but still stored; 0 and 100 are the accepted bounds; 99999 is
    // reported and not stored, so 55 remains.
    const Case cases[] = {
        {u"150", true, 150},
        {u"-1", true, -1},
        {u"0", false, 0},
        {u"100", false, 100},
        {u"99999", true, 55},
    };
    for (const Case& c : cases) {
        TestEngine t;
        // Setting 55 first lets a case tell a kept old value from a newly stored one.
        t.run(QStringLiteral("JPEG圧縮率＝55\r\nJPEG圧縮率＝") + QString::fromUtf16(c.value) + QStringLiteral("\r\n"));
        SCOPED_TRACE(QString::fromUtf16(c.value).toStdString());
        EXPECT_EQ(settingsOf(t).jpegQuality, c.stored);
        if (c.reported) {
            ASSERT_EQ(t.platform.errors().size(), 1);
            // The message starts with its fixed text and then the value as the program wrote it.
            EXPECT_TRUE(t.platform.errors()[0].startsWith(QStringLiteral("数値が正しくありません。\r\n")
                                                          + QString::fromUtf16(c.value)));
            EXPECT_TRUE(t.platform.errors()[0].contains(QStringLiteral("エラー番号8")));
            // This error uses the information icon; the missing-parts test at the end expects the
            // error icon.
            EXPECT_EQ(iconOf(t.platform.boxes[0].style), platform::IconInformation);
        } else {
            EXPECT_TRUE(t.platform.errors().isEmpty());
        }
    }
}

TEST(SettingsValues, HeadingIsNinetyMinusTheBearingAndNeverNegative)
{
    struct Case {
        const char16_t* value;
        float heading;
    };
    // Worked cases: 180 gives 90 − 180 = −90, plus 360 is 270; 91.5 gives −1.5, which rounds to
    // −2, plus 360 is 358; −300 gives 390, left as is.
    const Case cases[] = {
        {u"0", 90},
        {u"－90", 180},
        {u"90", 0},
        {u"45", 45},
        {u"180", 270},
        {u"450", 360},
        {u"90.5", 360},  // -0.5 rounds to 0 (half to even)
        {u"91.5", 358},  // -1.5 rounds to -2
        {u"-300", 390},  // values of 360 and more stay
    };
    for (const Case& c : cases) {
        TestEngine t;
        t.run(QStringLiteral("向き＝") + QString::fromUtf16(c.value) + QStringLiteral("\r\n"));
        // EXPECT_FLOAT_EQ allows a few units in the last place, so 358 must come out as a whole
        // number after rounding.
        EXPECT_FLOAT_EQ(settingsOf(t).heading, c.heading) << QString::fromUtf16(c.value).toStdString();
    }
}

TEST(SettingsValues, MouseCursorTakesNumbersWordsAndCursorFiles)
{
    struct Case {
        const char16_t* value;
        qint32 pointer;
        const char16_t* file;
    };
    // Numbers are taken as written; the words 砂時計, 上下 and 標準 map to 11, 7 and 0; an unknown word
    // gives 0. A file name gives pointer 99 and is kept in mouseCursorFile, and the file field
    // stays empty for every other case.
    const Case cases[] = {
        {u"11", 11, u""},
        {u"「砂時計」", 11, u""},
        {u"「上下」", 7, u""},
        {u"「標準」", 0, u""},
        {u"「謎」", 0, u""},
        {u"「hand.cur」", 99, u"hand.cur"},
        // Pointer words longer than three characters are words, not files.
        {u"「テキスト選択」", 3, u""},
        {u"「矢印と砂時計」", 13, u""},
    };
    for (const Case& c : cases) {
        TestEngine t;
        t.run(QStringLiteral("マウスカーソル＝") + QString::fromUtf16(c.value) + QStringLiteral("\r\n"));
        SCOPED_TRACE(QString::fromUtf16(c.value).toStdString());
        EXPECT_EQ(settingsOf(t).mousePointer, c.pointer);
        EXPECT_EQ(settingsOf(t).mouseCursorFile, QString::fromUtf16(c.file));
    }
}

TEST(SettingsValues, LaunchSettingOnlyWhenHosted)
{
    TestEngine t;
    // RunComnd runs a single statement directly. With LaunchMode File, 起動時設定 leaves
    // CommandLineValue empty.
    t.engine->launch.HostedMode = false;
    t.engine->launch.LaunchMode = interpreter::LaunchModes::File;
    t.engine->RunComnd(QStringLiteral("起動時設定＝「-x」"));
    EXPECT_EQ(t.engine->launch.CommandLineValue, QString());
    // Once LaunchMode is Hosted, the joined value "-x" plus " y" is stored as "-x y".
    t.engine->launch.LaunchMode = interpreter::LaunchModes::Hosted;
    t.engine->RunComnd(QStringLiteral("起動時設定＝「-x」＆「 y」"));
    EXPECT_EQ(t.engine->launch.CommandLineValue, QStringLiteral("-x y"));
}

TEST(SettingsValues, WorkingFolderIsWhereRelativePathsAreReadOrReportsErrorTwoHundredOne)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The marker file exists only in the temporary folder, so 存在する finds the relative name 印.txt
    // only if the engine resolves it against its working folder.
    QFile marker(folder.filePath(QStringLiteral("印.txt")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    const QString before = QDir::currentPath();
    TestEngine t;
    t.run(QStringLiteral("作業フォルダ＝「") + folder.path()
          + QStringLiteral("」\r\n"
                           "F＝「印.txt」\r\nもし　Fが \"存在する\"　なら、「ある」を表示\r\n"
                           "作業フォルダ＝「/no/such/folder」\r\n"));
    // The process's own working folder is left alone.
    EXPECT_EQ(QDir::currentPath(), before);
    // The failed change to a missing folder leaves the earlier folder in place. Canonical paths
    // are compared so that a symbolic link in the temporary path does not matter.
    EXPECT_EQ(QDir(t.engine->launch.workingFolder).canonicalPath(), QDir(folder.path()).canonicalPath());
    // absolutePath joins a relative name onto the working folder, not onto the process's current
    // folder.
    EXPECT_EQ(t.engine->absolutePath(QStringLiteral("a/b.ini")),
              QDir(folder.path()).filePath(QStringLiteral("a/b.ini")));
    EXPECT_EQ(t.platform.shown(), QStringList{QStringLiteral("ある")});
    ASSERT_EQ(t.platform.errors().size(), 1);
    // The error names the folder as the program wrote it, followed by error number 201.
    EXPECT_TRUE(t.platform.errors()[0].startsWith(QStringLiteral("/no/such/folderが見つかりません。")));
    EXPECT_TRUE(t.platform.errors()[0].contains(QStringLiteral("エラー番号201")));
}

// The window side as the turtle subsystem will see it.
class RecordingGraphics : public interpreter::GraphicsSettings, public interpreter::Extensions {
public:
    interpreter::GraphicsSettings* graphics() override { return this; }
    void setTurtleShape(interpreter::HandlerContext&, const QString& file) override
    {
        calls << QStringLiteral("形:") + file;
    }
    void setBackgroundColour(interpreter::HandlerContext&, quint32 colour) override
    {
        calls << QStringLiteral("背景:") + interpreter::ColourToText(colour);
    }
    void setTitle(interpreter::HandlerContext&, const QString& title) override
    {
        calls << QStringLiteral("タイトル:") + title;
    }
    void setTurtlePosition(interpreter::HandlerContext&, const QString& raw) override
    {
        calls << QStringLiteral("位置:") + raw;
    }
    void setDrawingTarget(interpreter::HandlerContext&, const QString& raw) override
    {
        calls << QStringLiteral("場所:") + raw;
    }
    void headingChanged(interpreter::HandlerContext& context) override
    {
        // The heading is read from the context after the engine stored it, so the line shows the
        // converted value, not the bearing written in the program.
        calls << QStringLiteral("向き:%1").arg(double(context.settings().heading));
    }
    void setLineWidth(interpreter::HandlerContext&, double width) override
    {
        calls << QStringLiteral("太さ:%1").arg(width);
    }
    void mousePointerChanged(interpreter::HandlerContext& context) override
    {
        // Records the stored pointer number, not the word the program used.
        calls << QStringLiteral("マウスカーソル:%1").arg(context.settings().mousePointer);
    }
    // One entry per call, in the order the engine made them.
    QStringList calls;
};

TEST(SettingsGraphics, WindowAndTurtleSettingsReachTheGraphicsSide)
{
    TestEngine t;
    RecordingGraphics graphics;
    // Installed before run so that the statements below go through the recorder.
    t.engine->installExtensions(&graphics);
    t.run(QStringLiteral("F＝「亀.bmp」\r\n"
                         "形は、カメ\r\n"
                         "形は、F\r\n"
                         "背景は、水色\r\n"
                         "タイトル＝「窓」\r\n"
                         "位置は、10,20\r\n"
                         "場所は、ピクチャー1\r\n"
                         "向き＝－90\r\n"
                         "太さ＝1＋2\r\n"
                         "マウスカーソル＝「十文字」\r\n"));
    // 形は、カメ passes an empty file name while 形は、F passes the variable's value; 水色 becomes &h00FFFF;
    // a bearing of −90 gives heading 90 − (−90) = 180; 1＋2 gives width 3; and 十文字 maps to pointer
    // 2.
    EXPECT_EQ(graphics.calls,
              (QStringList{
                  QStringLiteral("形:"),
                  QStringLiteral("形:亀.bmp"),
                  QStringLiteral("背景:&h00FFFF"),
                  QStringLiteral("タイトル:窓"),
                  QStringLiteral("位置:10,20"),
                  QStringLiteral("場所:ピクチャー1"),
                  QStringLiteral("向き:180"),
                  QStringLiteral("太さ:3"),
                  QStringLiteral("マウスカーソル:2"),
              }));
    EXPECT_GE(t.platform.processed, 2);  // 背景 lets the window repaint
}

TEST(SettingsCommand, TargetIsCutAtEveryNoOutsideBrackets)
{
    // Splits at の only outside 「」 and （）. Brackets stay in the pieces, and spaces around a piece
    // are trimmed, so " キー " becomes キー.
    EXPECT_EQ(language::SplitAtNoOutsideBrackets(QStringLiteral("設定ファイルの「色の節」の キー ")),
              (QStringList{QStringLiteral("設定ファイル"), QStringLiteral("「色の節」"), QStringLiteral("キー")}));
    EXPECT_EQ(language::SplitAtNoOutsideBrackets(QStringLiteral("アプリの（Aの値）")),
              (QStringList{QStringLiteral("アプリ"), QStringLiteral("（Aの値）")}));
    // Text with no の comes back as a single piece.
    EXPECT_EQ(language::SplitAtNoOutsideBrackets(QStringLiteral("アプリ")), QStringList{QStringLiteral("アプリ")});
}

TEST(SettingsCommand, AppSettingsAreStoredAndDeleted)
{
    TestEngine t;
    // アプリの項目 names group アプリ and key 項目. Through K, the key name is the variable's value 三番, not
    // the letter K.
    t.run(QStringLiteral("「abc」をアプリの項目に設定\r\n"
                         "「def」をアプリの別項目に設定\r\n"
                         "K＝「三番」\r\n"
                         "「ghi」をアプリのKに設定\r\n"));
    EXPECT_EQ(platform::ReadAppSetting(QStringLiteral("アプリ"), QStringLiteral("項目")), QStringLiteral("abc"));
    EXPECT_EQ(platform::ReadAppSetting(QStringLiteral("アプリ"), QStringLiteral("三番")), QStringLiteral("ghi"));
    {
        // The store is Qozlet's own, group AppSettings/アプリ.
        QSettings store(QStringLiteral("Qozlet"), QStringLiteral("Qozlet"));
        // Confirms the store's file lies under the private config folder, so the test never writes
        // to the real user's settings.
        EXPECT_TRUE(store.fileName().startsWith(configHome())) << store.fileName().toStdString();
        EXPECT_EQ(store.value(QStringLiteral("AppSettings/アプリ/別項目")).toString(), QStringLiteral("def"));
    }

    // An empty value deletes the key; its sibling 別項目 stays.
    t.run(QStringLiteral("「」をアプリの項目に設定\r\n"));
    // The third argument of ReadAppSetting is the default returned when the key is absent.
    EXPECT_EQ(platform::ReadAppSetting(QStringLiteral("アプリ"), QStringLiteral("項目"), QStringLiteral("-")),
              QStringLiteral("-"));
    EXPECT_EQ(platform::ReadAppSetting(QStringLiteral("アプリ"), QStringLiteral("別項目")), QStringLiteral("def"));

    // An empty value with no key part deletes the whole group, including 三番 set through the
    // variable.
    t.run(QStringLiteral("「」をアプリに設定\r\n"));
    EXPECT_EQ(platform::ReadAppSetting(QStringLiteral("アプリ"), QStringLiteral("別項目"), QStringLiteral("-")),
              QStringLiteral("-"));
    EXPECT_EQ(platform::ReadAppSetting(QStringLiteral("アプリ"), QStringLiteral("三番"), QStringLiteral("-")),
              QStringLiteral("-"));
    EXPECT_TRUE(t.platform.errors().isEmpty());
}

TEST(SettingsCommand, SettingFileIsWrittenAsCodePage932WithCrLf)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("設定.ini"));
    // A comment, a blank line and a second section surround the entry that will change.
    writeBytes(path, cp932(u"; 説明\r\n[Window]\r\nLeft=10\r\n\r\n[他]\r\nx=1\r\n"));
    TestEngine t;
    t.run(QStringLiteral("設定ファイル＝「") + path
          + QStringLiteral("」\r\n"
                           "「20」を設定ファイルのwindowのLEFTに設定\r\n"
                           "「赤」を設定ファイルの「window」の「色」に設定\r\n"
                           "「はい」を設定ファイルの新しい節の項目に設定\r\n"));
    EXPECT_TRUE(t.platform.errors().isEmpty()) << t.platform.errors().join(u'|').toStdString();
    // window and LEFT find [Window] and Left regardless of case, and Left keeps its spelling. The
    // new key 色 goes after the section's last entry and before the blank line, and the new section
    // is added at the end. All lines are cp932 with CR LF.
    EXPECT_EQ(fileBytes(path),
              cp932(u"; 説明\r\n[Window]\r\nLeft=20\r\n色=赤\r\n\r\n[他]\r\nx=1\r\n"
                    u"[新しい節]\r\n項目=はい\r\n"));
}

TEST(SettingsCommand, SettingFileInUtf8WithLfKeepsItsUntouchedBytes)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("utf8.ini"));
    // Characters that code page 932 has no code for, and LF line ends.
    const QByteArray untouched = QString::fromUtf16(u"; café 😀 한글\n[窓]\nname=Ærø ①\n").toUtf8();
    // The last line x=y has no line end.
    writeBytes(path, untouched + QByteArray("width=10\n[other]\nx=y"));
    TestEngine t;
    t.run(QStringLiteral("設定ファイル＝「") + path
          + QStringLiteral("」\r\n"
                           "「20」を設定ファイルの窓のwidthに設定\r\n"
                           "「新しい😀」を設定ファイルの窓の色に設定\r\n"
                           "「1」を設定ファイルの新節のkに設定\r\n"));
    EXPECT_TRUE(t.platform.errors().isEmpty()) << t.platform.errors().join(u'|').toStdString();
    // The untouched prefix comes back byte for byte; 色 is added after width with LF; and x=y gets
    // an LF before the new section.
    EXPECT_EQ(fileBytes(path),
              untouched + QString::fromUtf16(u"width=20\n色=新しい😀\n[other]\nx=y\n[新節]\nk=1\n").toUtf8());
    // Reading back the unchanged line shows that characters outside code page 932 kept their
    // meaning.
    EXPECT_EQ(platform::IniFile::readValue(path, QString::fromUtf16(u"窓"), QStringLiteral("name")),
              QString::fromUtf16(u"Ærø ①"));
}

TEST(SettingsCommand, SettingFileCreatedWhenMissingAndWriteFailureIsErrorThirtyNine)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("new.ini"));
    TestEngine t;
    t.run(QStringLiteral("設定ファイル＝「") + path + QStringLiteral("」\r\n「値」を設定ファイルの節の鍵に設定\r\n"));
    // A missing file is created with the section and key in cp932 and CR LF.
    EXPECT_EQ(fileBytes(path), cp932(u"[節]\r\n鍵=値\r\n"));
    EXPECT_TRUE(t.platform.errors().isEmpty());

    // The folder no/such does not exist, so the write fails and error 39 is reported.
    t.run(QStringLiteral("設定ファイル＝「") + folder.filePath(QStringLiteral("no/such/a.ini"))
          + QStringLiteral("」\r\n「値」を設定ファイルの節の鍵に設定\r\n"));
    ASSERT_EQ(t.platform.errors().size(), 1);
    EXPECT_TRUE(t.platform.errors()[0].startsWith(QStringLiteral("設定ファイルへの書き込みが失敗しました。")));
    EXPECT_TRUE(t.platform.errors()[0].contains(QStringLiteral("エラー番号39")));
}

// A name the reader would not find again, or a value that would add lines
// of its own (a section and a key of the program's choosing), is refused
// with error 39 before the file is touched, by 設定 and by 削除 alike.
TEST(SettingsCommand, NamesThatWouldNotReadBackAndValuesWithLineBreaksAreRefused)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("guard.ini"));
    // The starting bytes are written again before each case, so every case can compare the file
    // against them afterwards.
    const QByteArray before = cp932(u"[節]\r\n鍵=元\r\n");
    struct Case {
        const char16_t* statement;
        const char16_t* message;  // how the error begins
        const char16_t* named;    // what it names
    };
    // Covered: a value with a line break; keys containing =, beginning with [ or ;, or with a
    // leading space; a section containing ]; a section with a line break, where the error names 節;
    // and 削除 of a bad section.
    const Case cases[] = {
        {u"「x」＆改行＆「[admin]」＆改行＆「enabled=yes」を設定ファイルの節の鍵に設定",
         u"設定ファイルの値に改行",
         u"鍵"},
        {u"「x」＆改行を設定ファイルの節の鍵に設定", u"設定ファイルの値に改行", u"鍵"},
        {u"「1」を設定ファイルの節の「a=b」に設定", u"設定ファイルに書けない名前", u"a=b"},
        {u"「1」を設定ファイルの節の「[x」に設定", u"設定ファイルに書けない名前", u"[x"},
        {u"「1」を設定ファイルの節の「;x」に設定", u"設定ファイルに書けない名前", u";x"},
        {u"「1」を設定ファイルの節の「 鍵」に設定", u"設定ファイルに書けない名前", u" 鍵"},
        {u"「1」を設定ファイルの「a]b」の鍵に設定", u"設定ファイルに書けない名前", u"a]b"},
        {u"「1」を設定ファイルの「節」＆改行＆「[x」の鍵に設定", u"設定ファイルに書けない名前", u"節"},
        {u"設定ファイルの「a]b」を削除", u"設定ファイルに書けない名前", u"a]b"},
    };
    for (const Case& c : cases) {
        const QString statement = QString::fromUtf16(c.statement);
        SCOPED_TRACE(statement.toStdString());
        writeBytes(path, before);
        TestEngine t;
        t.run(QStringLiteral("設定ファイル＝「") + path + QStringLiteral("」\r\n") + statement
              + QStringLiteral("\r\n「後」を表示"));
        ASSERT_EQ(t.platform.errors().size(), 1);
        const QString error = t.platform.errors()[0];
        EXPECT_TRUE(error.startsWith(QString::fromUtf16(c.message))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf16(c.named))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("エラー番号39")));
        // The file keeps its starting bytes.
        EXPECT_EQ(fileBytes(path), before);
        EXPECT_EQ(t.platform.shown(), QStringList{QStringLiteral("後")});
    }
}

// Code page 932 is kept for what it holds; a character it cannot hold turns
// the whole file to UTF-8 with the byte-order mark the reader knows, every
// other line meaning what it meant.
TEST(SettingsCommand, CharactersCodePage932CannotHoldTurnTheFileToUtf8)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The UTF-8 byte-order mark, expected at the start of the rewritten file.
    const QByteArray mark("\xEF\xBB\xBF");
    struct Case {
        const char* label;
        QByteArray before;  // empty: no file yet
        const char16_t* after;
    };
    // An empty before means no file is written, so the first case starts from a missing file.
    const Case cases[] = {
        {"a new file", QByteArray(), u"[節]\r\n鍵=emoji😀한글\r\n"},
        {"a file of code page 932",
         cp932(u"; 説明\r\n[他]\r\nx=二\r\n"),
         u"; 説明\r\n[他]\r\nx=二\r\n[節]\r\n鍵=emoji😀한글\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The label is used as the file name, so each case gets its own file in the shared folder.
        const QString path = folder.filePath(QString::fromLatin1(c.label) + QStringLiteral(".ini"));
        if (!c.before.isEmpty()) writeBytes(path, c.before);
        TestEngine t;
        // The second line reads the value back with 「無い」 as its default, and the default must not
        // appear. The third line writes text that cp932 could hold.
        t.run(QStringLiteral("設定ファイル＝「") + path
              + QStringLiteral("」\r\n「emoji😀한글」を設定ファイルの節の鍵に設定\r\n"
                               "設定（設定ファイルの節の鍵,「無い」）を表示\r\n"
                               "「ちょう」を設定ファイルの節の他に設定"));
        EXPECT_TRUE(t.platform.errors().isEmpty()) << t.platform.errors().join(u'|').toStdString();
        // Only the stored text is shown, so reading from the converted file found the key.
        EXPECT_EQ(t.platform.shown(), QStringList{QStringLiteral("emoji😀한글")});
        // Once UTF-8, the file stays UTF-8.
        EXPECT_EQ(fileBytes(path), mark + (QString::fromUtf16(c.after) + QStringLiteral("他=ちょう\r\n")).toUtf8());
    }
}

TEST(SettingsCommand, MissingPartsReportMessageNinety)
{
    struct Case {
        const char16_t* program;
    };
    // The cases: no setting file named; only a section and no key; and a part beyond the key.
    const Case cases[] = {
        {u"「値」を設定ファイルの節の鍵に設定"},  // no setting file named
        {u"設定ファイル＝「a.ini」\r\n「値」を設定ファイルの節に設定"},
        {u"設定ファイル＝「a.ini」\r\n「値」を設定ファイルの節の鍵の余りに設定"},
    };
    for (const Case& c : cases) {
        TestEngine t;
        t.run(QString::fromUtf16(c.program));
        SCOPED_TRACE(QString::fromUtf16(c.program).toStdString());
        ASSERT_EQ(t.platform.errors().size(), 1);
        EXPECT_TRUE(t.platform.errors()[0].startsWith(QStringLiteral("設定に必要な情報が不足しています。")));
        EXPECT_TRUE(t.platform.errors()[0].contains(QStringLiteral("エラー番号90")));
        // Unlike the range error for JPEG quality, this error uses the error icon.
        EXPECT_EQ(iconOf(t.platform.boxes[0].style), platform::IconError);
        // The relative a.ini must not appear in the process's current folder, so a refused
        // statement creates nothing.
        EXPECT_FALSE(QFile::exists(QStringLiteral("a.ini")));
    }
}

TEST(SettingsCommand, RegistryValuesAreWrittenToTheUsersStore)
{
    TestEngine t;
    // The first line gives the root in lower case; the trailing backslash in the second names the
    // empty default value; and the third puts a value directly under the root.
    t.run(QStringLiteral("「一」をレジストリの「hkey_current_user\\Software\\Qoz試験\\名前」に設定\r\n"
                         "「既定」をレジストリの「HKEY_CURRENT_USER\\Software\\Qoz試験\\」に設定\r\n"
                         "「上」をレジストリの「HKEY_CURRENT_USER\\直下」に設定\r\n"));
    EXPECT_TRUE(t.platform.errors().isEmpty()) << t.platform.errors().join(u'|').toStdString();
    platform::RegistryStore store;
    EXPECT_TRUE(store.folder().startsWith(configHome()));
    platform::RegistryStore::Value value;
    // Both the root and the key path match regardless of case.
    ASSERT_TRUE(store.value(
        QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("SOFTWARE\\qoz試験"), QStringLiteral("名前"), value));
    EXPECT_EQ(value.text, QStringLiteral("一"));
    // Value names are listed in write order, and the default value appears as an empty name.
    EXPECT_EQ(store.valueNames(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("Software\\Qoz試験")),
              (QStringList{QStringLiteral("名前"), QString()}));
    // An empty key path reads values stored directly under the root.
    ASSERT_TRUE(store.value(QStringLiteral("HKEY_CURRENT_USER"), QString(), QStringLiteral("直下"), value));
    EXPECT_EQ(value.text, QStringLiteral("上"));
}

TEST(SettingsCommand, RegistryErrorsThirtyTwoAndTwentySix)
{
    TestEngine t;
    // The first line names only a root with no value name; the second names a root that does not
    // exist.
    t.run(QStringLiteral("「a」をレジストリの「HKEY_CURRENT_USER」に設定\r\n"
                         "「a」をレジストリの「hkey_nowhere\\Software\\x」に設定\r\n"));
    ASSERT_EQ(t.platform.errors().size(), 2);
    EXPECT_TRUE(t.platform.errors()[0].startsWith(QStringLiteral("キーが正しくありません。")));
    EXPECT_TRUE(t.platform.errors()[0].contains(QStringLiteral("エラー番号32")));
    // The message shows the unknown root in upper case, followed by error number 26.
    EXPECT_TRUE(
        t.platform.errors()[1].startsWith(QStringLiteral("レジストリの書き込みに失敗しました\r\nHKEY_NOWHERE")));
    EXPECT_TRUE(t.platform.errors()[1].contains(QStringLiteral("エラー番号26")));
    // The failed write leaves no folder behind for the unknown root.
    EXPECT_FALSE(QDir(platform::RegistryStore().folder() + QStringLiteral("/HKEY_NOWHERE")).exists());
}

TEST(IniFile, ReadsSectionsAndKeysWithoutRegardToCase)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("r.ini"));
    // The file holds spaces around a key and value, a quoted value, an empty value, a commented
    // entry, and [main] appearing again after [Main].
    writeBytes(path,
               cp932(u"[Main]\r\n; x=commented\r\n Name = 太郎 \r\nQuoted=\"a b\"\r\nEmpty=\r\n"
                     u"[全角]\r\nキー=値\r\n[main]\r\nName=second\r\n"));
    platform::IniFile file(path);
    ASSERT_TRUE(file.load());
    bool found = false;
    // The lookup ignores case and trims spaces, and with two matching sections it returns the
    // first one's value, 太郎, not "second".
    EXPECT_EQ(file.value(QStringLiteral("MAIN"), QStringLiteral("name"), &found), QStringLiteral("太郎"));
    EXPECT_TRUE(found);
    // The quotes around a b are removed.
    EXPECT_EQ(file.value(QStringLiteral("main"), QStringLiteral("quoted")), QStringLiteral("a b"));
    // found tells an empty value apart from a missing key; both return an empty string.
    EXPECT_EQ(file.value(QStringLiteral("main"), QStringLiteral("empty"), &found), QString());
    EXPECT_TRUE(found);
    file.value(QStringLiteral("main"), QStringLiteral("x"), &found);
    EXPECT_FALSE(found);  // a comment is no entry
    EXPECT_EQ(file.value(QStringLiteral("全角"), QStringLiteral("キー")), QStringLiteral("値"));
    // sections() keeps Main and main as two entries, in file order.
    EXPECT_EQ(file.sections(), (QStringList{QStringLiteral("Main"), QStringLiteral("全角"), QStringLiteral("main")}));
    // keys() reads from the first matching section only, so second's Name is not listed again.
    EXPECT_EQ(file.keys(QStringLiteral("main")),
              (QStringList{QStringLiteral("Name"), QStringLiteral("Quoted"), QStringLiteral("Empty")}));
    // The static readValue returns its default when the section is absent.
    EXPECT_EQ(platform::IniFile::readValue(path, QStringLiteral("nothing"), QStringLiteral("k"), QStringLiteral("d")),
              QStringLiteral("d"));
}

TEST(IniFile, WritingKeepsOtherLinesAndRemovesWhatIsAsked)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("w.ini"));
    // Every line keeps its own line end; a new line ends as the first one does.
    writeBytes(path, cp932(u"[A]\nk=1\n;note\n\n[B]\r\nm=2"));
    platform::IniFile file(path);
    ASSERT_TRUE(file.load());
    // Section a finds [A]; the new key goes after k=1 and before the comment and blank line.
    file.setValue(QStringLiteral("a"), QStringLiteral("NEW"), QStringLiteral("3"));
    // M matches m, so the value is replaced and the line keeps its spelling and its missing line
    // end.
    file.setValue(QStringLiteral("b"), QStringLiteral("M"), QStringLiteral("二"));
    ASSERT_TRUE(file.save());
    EXPECT_EQ(fileBytes(path), cp932(u"[A]\nk=1\nNEW=3\n;note\n\n[B]\r\nm=二"));

    ASSERT_TRUE(file.removeKey(QStringLiteral("A"), QStringLiteral("K")));
    // A second removal of the same key returns false because nothing was left to remove.
    EXPECT_FALSE(file.removeKey(QStringLiteral("A"), QStringLiteral("K")));
    // Removing [B] leaves the comment and the blank line, which belong to section A.
    ASSERT_TRUE(file.removeSection(QStringLiteral("b")));
    ASSERT_TRUE(file.save());
    EXPECT_EQ(fileBytes(path), cp932(u"[A]\nNEW=3\n;note\n\n"));
}

TEST(IniFile, WritingChangesTheBytesOfTheChangedLineOnly)
{
    struct WriteCase {
        const char* label;
        QByteArray before;
        const char16_t* section;
        const char16_t* key;
        const char16_t* value;
        QByteArray after;
    };
    // In the first case, section A finds [a], k2 gets CR LF and é is written as UTF-8 after the
    // mark. In the second, the junk line's undecodable bytes survive and only k=1 is rewritten. In
    // the third, k=1 gets an LF before the new section. In the fourth, k2=2 goes after k=1 with CR
    // LF, before the empty LF line.
    const WriteCase cases[] = {
        {"UTF-8 with a byte-order mark and CR LF",
         QByteArray("\xEF\xBB\xBF[a]\r\nk=\xF0\x9F\x98\x80\r\n"),
         u"A",
         u"k2",
         u"é",
         QByteArray("\xEF\xBB\xBF[a]\r\nk=\xF0\x9F\x98\x80\r\nk2=\xC3\xA9\r\n")},
        {"code page 932 with CR, bytes that decode to nothing kept",
         QByteArray("[a]\rjunk=\x80\xFF\x82\rk=1\r"),
         u"a",
         u"K",
         u"二",
         QByteArray("[a]\rjunk=\x80\xFF\x82\rk=") + cp932(u"二") + QByteArray("\r")},
        {"a last line without a line end gets one before a new line",
         QByteArray("[a]\nk=1"),
         u"b",
         u"k",
         u"2",
         QByteArray("[a]\nk=1\n[b]\nk=2\n")},
        {"a key added before an empty line ending in LF in a file of lone CRs keeps that line",
         QByteArray("[a]\rk=1\r\n\n[b]\r"),
         u"a",
         u"k2",
         u"2",
         QByteArray("[a]\rk=1\r\nk2=2\r\n\n[b]\r")},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh folder per case lets the listing check see only this case's file.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("c.ini"));
        writeBytes(path, c.before);
        // The static writeValue loads, changes and saves in one call and returns whether it
        // succeeded.
        ASSERT_TRUE(platform::IniFile::writeValue(
            path, QString::fromUtf16(c.section), QString::fromUtf16(c.key), QString::fromUtf16(c.value)));
        EXPECT_EQ(fileBytes(path), c.after);
        // The new text replaced the file whole: no temporary file is left.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("c.ini")});
    }
}

// A values file that cannot be read is the user's to mend: writing would
// put a file holding one value in its place and drop all the others.
TEST(SettingsCommand, ADamagedRegistryValuesFileIsErrorTwentySixAndStaysAsItWas)
{
    // Built without a folder, the store uses the private config folder shared by the whole
    // process.
    platform::RegistryStore store;
    const QString key = store.folder() + QStringLiteral("/HKEY_CURRENT_USER/Software/壊れた鍵");
    ASSERT_TRUE(QDir().mkpath(key));
    // One values file per key folder holds the key's values.
    const QString values = key + QStringLiteral("/%values.json");
    // The JSON breaks off partway through the second entry.
    const QByteArray damaged = "[{\"name\": \"残す\", \"type\": \"text\", \"data\": \"大事\"}, {\"name\"";
    writeBytes(values, damaged);
    TestEngine t;
    t.run(QStringLiteral("「新」をレジストリの「HKEY_CURRENT_USER\\Software\\壊れた鍵\\新しい値」に設定\r\n"
                         "「後」を表示"));
    ASSERT_EQ(t.platform.errors().size(), 1);
    EXPECT_TRUE(t.platform.errors()[0].startsWith(QStringLiteral("レジストリの書き込みに失敗しました")));
    EXPECT_TRUE(t.platform.errors()[0].contains(QStringLiteral("エラー番号26")));
    // The failed write leaves the damaged bytes as they were.
    EXPECT_EQ(fileBytes(values), damaged);
    EXPECT_EQ(t.platform.shown(), QStringList{QStringLiteral("後")});
    // Removing a value does not write over it either.
    EXPECT_FALSE(store.deleteValue(
        QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("Software\\壊れた鍵"), QStringLiteral("残す")));
    EXPECT_EQ(fileBytes(values), damaged);
    // Removed by hand, because the store folder outlives this test.
    QDir(key).removeRecursively();
}

TEST(RegistryStore, ValuesAndKeysRoundTrip)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // An explicit folder keeps this store apart from the per-user one.
    platform::RegistryStore store(folder.path());
    const QString root = QStringLiteral("HKEY_LOCAL_MACHINE");
    // The root is given in lower case. Only backslashes separate key parts, so a/b, %x and .. are
    // single names.
    ASSERT_TRUE(store.setText(QStringLiteral("hkey_local_machine"),
                              QStringLiteral("Soft\\a/b\\%x\\.."),
                              QStringLiteral("名"),
                              QStringLiteral("値")));
    platform::RegistryStore::Value number;
    number.name = QStringLiteral("Count");
    number.type = platform::RegistryStore::ValueType::Number;
    // The largest 32-bit value, to check that it comes back without change.
    number.number = 0xFFFFFFFFu;
    ASSERT_TRUE(store.setValue(root, QStringLiteral("soft\\A/B\\%X\\.."), number));
    platform::RegistryStore::Value binary;
    // An empty name marks the key's default value.
    binary.name = QString();
    binary.type = platform::RegistryStore::ValueType::Binary;
    // The length is given explicitly because the bytes contain a zero.
    binary.bytes = QByteArray("\x01\x00\xFF", 3);
    ASSERT_TRUE(store.setValue(root, QStringLiteral("Soft\\a/b\\%x\\.."), binary));
    // Overwriting keeps the first spelling and the order.
    ASSERT_TRUE(store.setText(root, QStringLiteral("Soft\\a/b\\%x\\.."), QStringLiteral("名"), QStringLiteral("新")));

    // A second store on the same folder reads from disk, so these checks see what was saved, not
    // what the first object holds in memory.
    platform::RegistryStore again(folder.path());
    EXPECT_EQ(again.valueNames(root, QStringLiteral("SOFT\\A/B\\%X\\..")),
              (QStringList{QStringLiteral("名"), QStringLiteral("Count"), QString()}));
    platform::RegistryStore::Value read;
    ASSERT_TRUE(again.value(root, QStringLiteral("soft\\a/b\\%x\\.."), QStringLiteral("名"), read));
    EXPECT_EQ(read.text, QStringLiteral("新"));
    // The value name count matches Count regardless of case.
    ASSERT_TRUE(again.value(root, QStringLiteral("soft\\a/b\\%x\\.."), QStringLiteral("count"), read));
    EXPECT_EQ(read.type, platform::RegistryStore::ValueType::Number);
    EXPECT_EQ(read.number, 0xFFFFFFFFu);
    ASSERT_TRUE(again.value(root, QStringLiteral("soft\\a/b\\%x\\.."), QString(), read));
    EXPECT_EQ(read.bytes, QByteArray("\x01\x00\xFF", 3));
    // The values belong to the deep key, not to its parent.
    EXPECT_FALSE(again.value(root, QStringLiteral("soft\\a/b"), QStringLiteral("名"), read));

    // Names with "/", "%" and ".." stay names, inside the store's folder.
    EXPECT_EQ(again.subkeys(root, QStringLiteral("Soft")), QStringList{QStringLiteral("a/b")});
    EXPECT_EQ(again.subkeys(root, QStringLiteral("Soft\\a/b\\%x")), QStringList{QStringLiteral("..")});
    // No folder named a exists, so the / in a/b was not used as a path separator.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("HKEY_LOCAL_MACHINE/Soft/a"))));
}

TEST(RegistryStore, KeysListSortedAndDeleteOnlyWhatIsAllowed)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    platform::RegistryStore store(folder.path());
    const QString root = QStringLiteral("HKEY_CURRENT_USER");
    // Creating S\beta\x also creates beta, which holds no value of its own.
    for (const char16_t* key : {u"S\\beta\\x", u"S\\Alpha", u"S\\gamma"})
        ASSERT_TRUE(store.setText(root, QString::fromUtf16(key), QStringLiteral("v"), QStringLiteral("1")));
    // Subkey names come back in sorted order, and the key path s matches S.
    EXPECT_EQ(store.subkeys(root, QStringLiteral("s")),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("gamma")}));
    // An unknown root is refused, and listing under it gives nothing.
    EXPECT_FALSE(
        store.setText(QStringLiteral("HKEY_NONE"), QStringLiteral("S"), QStringLiteral("v"), QStringLiteral("1")));
    EXPECT_TRUE(store.subkeys(QStringLiteral("HKEY_NONE"), QString()).isEmpty());

    // Without the recursive flag, a key with a subkey is kept.
    EXPECT_FALSE(store.deleteKey(root, QStringLiteral("S\\beta"), false));  // has a subkey
    EXPECT_TRUE(store.keyExists(root, QStringLiteral("S\\BETA\\X")));
    EXPECT_TRUE(store.deleteKey(root, QStringLiteral("S\\beta"), true));
    EXPECT_FALSE(store.keyExists(root, QStringLiteral("S\\beta")));
    EXPECT_FALSE(store.deleteKey(root, QString(), true));  // never a root
    // The value name V matches v regardless of case.
    EXPECT_TRUE(store.deleteValue(root, QStringLiteral("S\\alpha"), QStringLiteral("V")));
    EXPECT_TRUE(store.valueNames(root, QStringLiteral("S\\alpha")).isEmpty());
}

// 処理状況は、進行 with a procedure that shows what it is told.
const QString ProgressProgram = QStringLiteral("処理状況は、進行\r\n"
                                               "手順は　進行（率,済,全）\r\n"
                                               "　率＆「/」＆済＆「/」＆全を表示\r\n"
                                               "終わり\r\n");

TEST(Progress, ProcedureHearsEachNewPercentageOnce)
{
    TestEngine t;
    t.run(ProgressProgram);
    interpreter::HandlerContext& context = t.engine->context();
    // beginProgress starts a new series, so the first percentage counts as new.
    interpreter::beginProgress(context);
    // 101 calls from 0 to 100 give 100 boxes, one for each percentage from 1 to 100.
    for (int done = 0; done <= 100; ++done) interpreter::ReportProgress(context, done, 100);
    const QStringList shown = t.platform.shown();
    ASSERT_EQ(shown.size(), 100);  // 0 % is never told
    EXPECT_EQ(shown.first(), QStringLiteral("1/1/100"));
    EXPECT_EQ(shown[1], QStringLiteral("2/2/100"));
    EXPECT_EQ(shown.last(), QStringLiteral("100/100/100"));

    // Percentages are whole: 1 of 3 is 33 %.
    t.platform.boxes.clear();
    interpreter::beginProgress(context);
    // Whole percentages: 100·1/3 gives 33, 2/3 gives 66 and 3/3 gives 100. A repeated 3 of 3 adds
    // nothing, and so does a call with a total of zero.
    for (int done = 1; done <= 3; ++done) interpreter::ReportProgress(context, done, 3);
    interpreter::ReportProgress(context, 3, 3);
    interpreter::ReportProgress(context, 0, 0);
    EXPECT_EQ(t.platform.shown(),
              (QStringList{QStringLiteral("33/1/3"), QStringLiteral("66/2/3"), QStringLiteral("100/3/3")}));
}

TEST(Progress, SecondCommandIsToldAgainAfterBeginProgress)
{
    TestEngine t;
    t.run(ProgressProgram);
    interpreter::HandlerContext& context = t.engine->context();
    // The first transfer stops at 40 %; the second passes 40 % and ends
    // where the first would have.
    interpreter::beginProgress(context);
    interpreter::ReportProgress(context, 10, 100);
    interpreter::ReportProgress(context, 40, 100);
    // After the restart, 40 % is reported again even though it was the last value reported.
    interpreter::beginProgress(context);
    interpreter::ReportProgress(context, 40, 100);
    interpreter::ReportProgress(context, 100, 100);
    interpreter::beginProgress(context);
    // The percentage comes from the ratio, so 200 of 200 reports 100 with the raw counts.
    interpreter::ReportProgress(context, 200, 200);
    EXPECT_EQ(t.platform.shown(),
              (QStringList{QStringLiteral("10/10/100"),
                           QStringLiteral("40/40/100"),
                           QStringLiteral("40/40/100"),
                           QStringLiteral("100/100/100"),
                           QStringLiteral("100/200/200")}));
}

TEST(Progress, NothingIsToldWithoutOrAfterClearingTheProcedure)
{
    TestEngine t;
    // The procedure is defined but progress is never turned on, so the report of 5 of 10 reaches
    // nobody.
    t.run(QStringLiteral("手順は　進行（率,済,全）\r\n　率を表示\r\n終わり\r\n"));
    interpreter::beginProgress(t.engine->context());
    interpreter::ReportProgress(t.engine->context(), 5, 10);
    t.engine->RunComnd(QStringLiteral("処理状況は、進行"));
    // An empty value turns progress off again, so the report of 7 of 10 is not told either.
    t.engine->RunComnd(QStringLiteral("処理状況＝"));
    interpreter::ReportProgress(t.engine->context(), 7, 10);
    EXPECT_TRUE(t.platform.shown().isEmpty());
    EXPECT_FALSE(t.engine->settings.progressOn);
}

}  // namespace
}  // namespace qoz::testing
