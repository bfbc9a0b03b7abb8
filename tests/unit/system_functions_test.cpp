/*
 * Checks the built-in values that report engine state. Each test sets fields of the engine's
 * launch data, settings or error record directly, then reads the matching value by name and
 * compares it. The last test reads the process environment, setting and removing its own
 * variables.
 */
#include "test_platform.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace qoz::testing {
namespace {

TEST(EngineInformationFunctions, LaunchFormFollowsTheLaunchMode)
{
    TestEngine t;
    const struct {
        qint32 mode;
        const char16_t* form;
    } cases[] = {
        {interpreter::LaunchModes::None, u"QozA"},
        {interpreter::LaunchModes::Hosted, u"エディタ"},
        {interpreter::LaunchModes::File, u"Qozファイル"},
        {interpreter::LaunchModes::Packed, u"実行ファイル"},
    };
    for (const auto& c : cases) {
        // The same engine is reused for every case; only LaunchMode changes between reads.
        t.engine->launch.LaunchMode = c.mode;
        EXPECT_EQ(valueOf(t, QStringLiteral("実行形式")), QString::fromUtf16(c.form)) << c.mode;
    }
}

TEST(EngineInformationFunctions, LaunchSettingAndTheFilesItNames)
{
    TestEngine t;
    const struct {
        const char16_t* setting;
        const char16_t* files;
    } cases[] = {
        {u"a.txt b.txt", u"a.txt,b.txt"},
        {u"\"/x/my file.txt\" b.txt", u"/x/my file.txt,b.txt"},
        {u"a.txt   12", u"a.txt,12"},
        {u"\"a,b.txt\"", u"a{**}b.txt"},
        {u"", u""},
    };
    // コマンドライン and 起動時設定 return the setting exactly as written. 選択されたファイル splits it on runs of
    // spaces into a comma list; quotes keep a name with spaces together, and a comma inside a name
    // is escaped as {**}.
    for (const auto& c : cases) {
        t.engine->launch.CommandLineValue = QString::fromUtf16(c.setting);
        EXPECT_EQ(valueOf(t, QStringLiteral("コマンドライン")), QString::fromUtf16(c.setting));
        EXPECT_EQ(valueOf(t, QStringLiteral("起動時設定")), QString::fromUtf16(c.setting));
        EXPECT_EQ(valueOf(t, QStringLiteral("選択されたファイル")), QString::fromUtf16(c.files))
            << QString::fromUtf16(c.setting).toStdString();
    }
}

TEST(EngineInformationFunctions, TitleAndSettingFile)
{
    TestEngine t;
    t.engine->settings.windowTitle = QStringLiteral("題名");
    t.engine->settings.settingFileName = QStringLiteral("/x/a.ini");
    t.expectValues({{u"タイトル", u"題名"}, {u"設定ファイル", u"/x/a.ini"}});
}

TEST(EngineInformationFunctions, LastErrorIsReadAfterItWasReported)
{
    TestEngine t;
    t.expectValues({{u"エラー番号", u"0"}, {u"エラー行", u"0"}, {u"エラーメッセージ", u""}});
    t.run(QStringLiteral("「始め」を表示\r\n"
                         "Aは、ファイル属性（「/nonexistent/missing.txt」,「フォルダ」）\r\n"
                         "エラー番号＆「,」＆エラー行＆「,」＆エラーファイルを表示\r\n"
                         "エラーメッセージを表示\r\n"),
          QStringLiteral("prog.qoz"));
    ASSERT_EQ(t.platform.errors().size(), 1);
    const QStringList shown = t.platform.shown();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[1], QStringLiteral("201,2,prog.qoz"));
    EXPECT_EQ(shown[2], t.platform.errors().first());
    EXPECT_TRUE(shown[2].startsWith(QStringLiteral("/nonexistent/missing.txtが見つかりません。")));
}

TEST(EnvironmentFunctions, ReadsTheProcessEnvironment)
{
    TestEngine t;
    qputenv("QOZ_TEST_VARIABLE", "値 one");
    qunsetenv("QOZ_TEST_MISSING");
    t.expectValues({
        {u"環境変数（「QOZ_TEST_VARIABLE」）", u"値 one"},
        {u"環境変数（「QOZ_TEST_MISSING」）", u""},
        {u"環境変数（「」）", u""},
    });
    // Removed again so that later tests see no leftover variable.
    qunsetenv("QOZ_TEST_VARIABLE");
}

}  // namespace
}  // namespace qoz::testing
