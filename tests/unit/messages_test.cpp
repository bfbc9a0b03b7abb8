/*
 * Checks that error texts come from the message table, looked up by number or by message name, and
 * how ReportError and ReportMessage turn them into a box. Each test builds a TestEngine whose
 * recording platform keeps every box and error. The box text gets a position suffix shaped by the
 * launch mode, the current program and the line. Other tests cover the error modes a program sets
 * and the silence while a run is stopping.
 */
#include "test_platform.h"

#include "interpreter/message_reporting.h"
#include "platform/message_box_style.h"

#include <gtest/gtest.h>

namespace qoz::testing {
namespace {

using interpreter::ReportError;
using interpreter::ReportMessage;

TEST(MessageTable, HoldsTheStoredTexts)
{
    const runtime::ErrorMessageTable table;
    EXPECT_EQ(table.text(1), QStringLiteral("知らない命令です。\\n命令が正しいか確認してください。\\n%1"));
    EXPECT_EQ(
        table.text(21),
        QStringLiteral(
            "\"、\"か\"，\"の数が足りません。\\n命令の実行に必要な情報がすべて指定されていないようです。\\nヘルプで正しく命令しているか確認してください。"));
    EXPECT_EQ(table.text(99), QStringLiteral("保護機能が有効です。現在の設定では、以下の命令を実行できません。\\n%1"));
    EXPECT_EQ(table.text(703), QStringLiteral("%1をダウンロードできませんでした。"));
    // Number 13 has no stored text, so the lookup gives an empty string rather than failing.
    EXPECT_TRUE(table.text(13).isEmpty());
}

TEST(MessageTable, NamedMessagesCarryTheirNumberAndText)
{
    using runtime::Message;
    const runtime::ErrorMessageTable table;
    const struct {
        Message message;
        int number;
        const char16_t* text;
    } cases[] = {
        {Message::UnknownCommand, 1, u"知らない命令です。\\n命令が正しいか確認してください。\\n%1"},
        {Message::LabelNotFound, 29, u"%1というラベルが見つかりません。"},
        // One number, several texts: each message keeps its own.
        {Message::NumericOverflow,
         90,
         u"有効桁数をオーバーしています。\\n整数のみ指定可能な場合は10桁、小数は15桁まで有効です"},
        {Message::NotAStructure,
         90,
         u"この辞書は、構造体として利用できません。\\n「辞書初期化」命令を使って辞書を初期化してください。"},
        {Message::SettingInformationMissing, 90, u"設定に必要な情報が不足しています。"},
        {Message::RunawayNesting,
         95,
         u"手順の呼び出しが深すぎます（%1段まで）。\\n手順が終わらずに自分を呼び続けていないか確認してください。"},
        {Message::PackedNameRefused,
         0,
         u"添付ファイルの名前「%1」は使えません。\\n\\n添付されたファイルを展開できません。\\n%2"},
    };
    for (const auto& c : cases) {
        // number() is static and several names share a number: three map to 90, and
        // PackedNameRefused maps to 0.
        EXPECT_EQ(runtime::ErrorMessageTable::number(c.message), c.number) << c.number;
        EXPECT_EQ(table.text(c.message), QString::fromUtf16(c.text)) << c.number;
    }
    // A host reporting by number gets the first text stored under it.
    EXPECT_EQ(table.text(90), table.text(Message::NumericOverflow));
    // Every name the code can use has its text.
    for (size_t i = 0; i < std::size(runtime::MessageNames); ++i)
        EXPECT_FALSE(table.text(Message(i)).isEmpty())
            << QString::fromUtf16(runtime::MessageNames[i].data()).toStdString();
}

TEST(MessageTable, PreparationProblemsAreWordedFromTheTable)
{
    TestEngine t;
    // The first line runs, the second has unbalanced brackets and the third opens a もし block it
    // never closes, so preparation reports two problems.
    t.run(QStringLiteral("「a」を表示\r\nA))を表示\r\nもし　1＝1　なら"));
    const QStringList errors = t.platform.errors();
    ASSERT_EQ(errors.size(), 2);
    // Each report ends with a suffix giving its line and its table number; these two carry 0 and
    // 24.
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("（が2ヶ所不足しています\r\n［2行目 エラー番号0］")))
        << errors[0].toStdString();
    EXPECT_TRUE(errors[1].startsWith(QStringLiteral("「もし終わり」がありません。\r\n［3行目 エラー番号24］")))
        << errors[1].toStdString();
}

TEST(ShowMessage, FormatsTextAndPositionSuffix)
{
    // line is -1 to mean the engine's current line, or an explicit line shown as given.
    const struct {
        qint32 launchMode;
        int line;
        QString programName;
        QString expected;
    } cases[] = {
        {interpreter::LaunchModes::File,
         -1,
         QString(),
         QStringLiteral("数値が正しくありません。\r\nabc\r\n［main.qoz 4行目 エラー番号8］")},
        {interpreter::LaunchModes::File,
         9,
         QString(),
         QStringLiteral("数値が正しくありません。\r\nabc\r\n［9行目 エラー番号8］")},
        // A program added by reference names its own file.
        {interpreter::LaunchModes::File,
         -1,
         QStringLiteral("sub.qoz"),
         QStringLiteral("数値が正しくありません。\r\nabc\r\n［sub.qoz 4行目 エラー番号8］")},
        // A packed program shows no position.
        {interpreter::LaunchModes::Packed, -1, QString(), QStringLiteral("数値が正しくありません。\r\nabc")},
    };
    for (const auto& c : cases) {
        TestEngine t;
        // Only the file's name, not its folder, reaches the suffix as main.qoz.
        t.engine->launch.MainFileName = QStringLiteral("/home/user/progs/main.qoz");
        t.engine->launch.LaunchMode = c.launchMode;
        t.engine->programs.entries.resize(2);
        t.engine->programs.entries[1].name = c.programName;
        // Program 0 is the main file; a named entry 1 makes the suffix show that entry's name
        // instead.
        t.engine->flow.CurrentProgram = c.programName.isEmpty() ? 0 : 1;
        // CurrentLine counts from zero, so 3 is shown as 4行目 when line is -1.
        t.engine->flow.CurrentLine = 3;
        t.engine->flow.EngineState = interpreter::EngineStates::Running;
        ReportError(*t.engine, 8, platform::IconWarning, QStringLiteral("abc"), QString(), c.line);
        ASSERT_EQ(t.platform.boxes.size(), 1);
        EXPECT_EQ(t.platform.boxes[0].text, c.expected);
        // The style here is the icon plus 1 in its low bits, while ErrorModes expects 0 there when
        // only OK is offered.
        EXPECT_EQ(t.platform.boxes[0].style, platform::IconWarning + 1);
        EXPECT_EQ(t.platform.boxes[0].caption, QStringLiteral("Qozita"));
        // The composed text, suffix included, is also kept in errorState along with its number.
        EXPECT_EQ(t.engine->reports.errorState.text, c.expected);
        EXPECT_EQ(t.engine->reports.errorState.number, 8);
    }
}

TEST(ShowMessage, UnknownNumberShowsOnlyThePosition)
{
    TestEngine t;
    t.engine->launch.MainFileName = QStringLiteral("a.qoz");
    // 4242 has no text, so only the suffix is shown; the untouched current line shows as 1行目.
    ReportError(*t.engine, 4242, 0);
    ASSERT_EQ(t.platform.boxes.size(), 1);
    EXPECT_EQ(t.platform.boxes[0].text, QStringLiteral("\r\n［a.qoz 1行目 エラー番号4242］"));
}

TEST(ShowMessage, NothingIsShownWhileTheRunIsEnding)
{
    TestEngine t;
    t.engine->flow.EngineState = interpreter::EngineStates::Running;
    t.engine->flow.StopFlag = true;
    // With StopFlag set during Running, ReportMessage returns 0 and adds no box.
    EXPECT_EQ(ReportMessage(*t.engine, QStringLiteral("x"), 90, 0), 0);
    EXPECT_TRUE(t.platform.boxes.isEmpty());
}

TEST(ShowMessage, ErrorModes)
{
    // エラーは、続ける: OK only; 無視: nothing; a procedure: it runs instead.
    TestEngine t;
    t.run(QStringLiteral("エラーは、続ける\r\nぴよ"));
    ASSERT_EQ(t.platform.boxes.size(), 1);
    // In 続ける mode the unknown command still gets a box, with 0 in its low four bits.
    EXPECT_EQ(t.platform.boxes[0].style & 0x0F, 0);

    TestEngine ignored;
    // In 無視 mode the unknown command is passed over silently, the count of reported messages stays
    // 0, and the run reaches the next line.
    ignored.run(QStringLiteral("エラーは、無視\r\nぴよ\r\n「後」を表示"));
    EXPECT_EQ(ignored.platform.shown(), QStringList{QStringLiteral("後")});
    EXPECT_TRUE(ignored.platform.errors().isEmpty());
    EXPECT_EQ(ignored.engine->reports.reportedMessageCount, 0);

    TestEngine handled;
    // The unknown command hands control to the 処理 procedure; its own unknown command ぽよ is then
    // reported in a box.
    handled.run(QStringLiteral("エラーは、処理\r\nぴよ\r\n手順は　処理\r\n「処理した」を表示\r\nぽよ\r\n終わり"));
    EXPECT_EQ(handled.platform.shown(), QStringList{QStringLiteral("処理した")});
    // The message raised inside the handler is shown, without Cancel.
    ASSERT_EQ(handled.platform.errors().size(), 1);
    EXPECT_TRUE(handled.platform.errors().first().contains(QStringLiteral("ぽよ")));
    EXPECT_EQ(handled.platform.boxes.last().style & 0x0F, 0);
    EXPECT_EQ(handled.engine->reports.errorState.ErrorMode, runtime::ErrorModes::HandToProcedure);
}

TEST(ShowMessage, HostMessagesPassFileNameAndWord)
{
    TestEngine t;
    t.engine->launch.MainFileName = QStringLiteral("m.qoz");
    // The word P fills %1, and with -1 as the line the suffix shows the current line.
    interpreter::ReportMessage(
        *t.engine, QStringLiteral("ホストから%1"), 699, 0, QStringLiteral("P"), QStringLiteral("P"), -1);
    ASSERT_EQ(t.platform.boxes.size(), 1);
    EXPECT_EQ(t.platform.boxes[0].text, QStringLiteral("ホストからP\r\n［m.qoz 1行目 エラー番号699］"));
    // errorState keeps the word passed in, besides the text and number.
    EXPECT_EQ(t.engine->reports.errorState.word, QStringLiteral("P"));
}

}  // namespace
}  // namespace qoz::testing
