/*
 * Checks the engine's name tables. Kana readings and aliases must resolve to the same handler as
 * the written name. Written names must come before readings in entry order. Unbuilt commands must
 * still be findable. The last test covers how a NameTable folds key case, splits particle text,
 * keeps order and removes entries. The fixture builds one TestEngine per test and binds a
 * reference into it, so the vocabulary is valid only while that engine lives.
 */
#include "test_platform.h"

#include "engine/run_time.h"
#include "interpreter/vocabulary.h"

#include <gtest/gtest.h>

namespace qoz::testing {
namespace {

using interpreter::NameTable;

// The name tables of a run time of the core.
class VocabularyTest : public ::testing::Test {
protected:
    // Declared before vocabulary so it is constructed first; the reference below binds into this
    // engine.
    TestEngine t;
    const interpreter::Vocabulary& vocabulary = t.engine->vocabulary();
};

TEST_F(VocabularyTest, ReadingsAndAliasesShareTheirHandler)
{
    const NameTable& commands = vocabulary.CommandTable;
    // ASSERT rather than EXPECT because the lines below dereference find's result without a null
    // check.
    ASSERT_NE(commands.find(QStringLiteral("表示")), nullptr);
    EXPECT_NE(commands.find(QStringLiteral("表示"))->handler, nullptr);
    // Comparing handler pointers shows that the reading and the written name reach one and the
    // same function.
    EXPECT_EQ(commands.find(QStringLiteral("ひょうじ"))->handler, commands.find(QStringLiteral("表示"))->handler);
    EXPECT_EQ(commands.find(QStringLiteral("たいき"))->handler, commands.find(QStringLiteral("待機"))->handler);
    // A reading has no particles and Flags 0.
    EXPECT_EQ(commands.find(QStringLiteral("使う"))->Joshi, QStringList{QStringLiteral("として")});
    EXPECT_TRUE(commands.find(QStringLiteral("つかう"))->Joshi.isEmpty());
    EXPECT_EQ(commands.find(QStringLiteral("つかう"))->Flags, 0);
    EXPECT_EQ(commands.find(QStringLiteral("円"))->Joshi,
              (QStringList{QStringLiteral("で"), QStringLiteral("から"), QStringLiteral("して")}));
    // As in the NameTable test below, a comma-separated particle list goes with Flags 2.
    EXPECT_EQ(commands.find(QStringLiteral("円"))->Flags, 2);
}

TEST_F(VocabularyTest, WrittenNamesComeBeforeReadings)
{
    // The substring search relies on this order: 作成 finds 作 before any reading.
    const auto& entries = vocabulary.CommandTable.entries();
    // lastWritten keeps the last match and firstReading only the first, so the check passes only
    // when グラデーション sits directly before the first せんげん.
    qsizetype lastWritten = -1;
    qsizetype firstReading = -1;
    for (qsizetype i = 0; i < qsizetype(entries.size()); ++i) {
        if (entries[size_t(i)]->Name == u"グラデーション") lastWritten = i;
        if (entries[size_t(i)]->Name == u"せんげん" && firstReading < 0) firstReading = i;
    }
    EXPECT_EQ(lastWritten + 1, firstReading);
    // 宣言 being the very first entry shows the written names start the table.
    EXPECT_EQ(entries.front()->Name, QStringLiteral("宣言"));
}

TEST_F(VocabularyTest, TablesHoldTheWholeVocabulary)
{
    // Unbuilt commands are registered without a handler so that lookups see them.
    const interpreter::xxCmdData* unbuilt = vocabulary.CommandTable.find(QStringLiteral("画像コピー"));
    ASSERT_NE(unbuilt, nullptr);
    EXPECT_EQ(unbuilt->handler, nullptr);
    EXPECT_NE(vocabulary.FunctionTable.find(QStringLiteral("それ")), nullptr);
    EXPECT_EQ(vocabulary.FunctionTable.find(QStringLiteral("質問"))->Joshi,
              (QStringList{QStringLiteral("を"), QStringLiteral("で"), QStringLiteral("として")}));
    EXPECT_EQ(vocabulary.FunctionTable.find(QStringLiteral("質問"))->Flags, 2);
    // The settings table holds readings as well as written names.
    EXPECT_NE(vocabulary.SettingTable.find(QStringLiteral("おんしょく")), nullptr);
    EXPECT_NE(vocabulary.SettingTable.find(QStringLiteral("エラー"))->handler, nullptr);
}

TEST(NameTable, KeysIgnoreLetterCaseAndKeepOrder)
{
    NameTable table;
    // The comma-separated name text becomes two keys, and full-width ｘｙｚ is found as ＸＹＺ, so case
    // folding covers full-width letters too.
    interpreter::Register(table, nullptr, nullptr, QStringLiteral("Abc,ｘｙｚ"), 0, QStringLiteral("で,から,して"));
    ASSERT_NE(table.find(QStringLiteral("aBC")), nullptr);
    ASSERT_NE(table.find(QStringLiteral("ＸＹＺ")), nullptr);
    EXPECT_EQ(table.find(QStringLiteral("abc"))->Flags, 2);  // commas in the particle text
    EXPECT_EQ(table.find(QStringLiteral("abc"))->Joshi.size(), 3);
    // Particles separated by a space are split as well.
    interpreter::Register(table, nullptr, nullptr, QStringLiteral("def"), 0, QStringLiteral("を と"));
    EXPECT_EQ(table.find(QStringLiteral("def"))->Joshi, (QStringList{QStringLiteral("を"), QStringLiteral("と")}));
    // Entries keep insertion order: def, registered last, is the last entry.
    EXPECT_EQ(table.entries().back()->Name, QStringLiteral("def"));
    EXPECT_TRUE(table.remove(QStringLiteral("ABC")));
    EXPECT_EQ(table.find(QStringLiteral("abc")), nullptr);
    // Three keys (abc, ｘｙｚ, def) less the removed one leaves 2, so each comma-separated name was
    // its own entry.
    EXPECT_EQ(table.size(), 2);
}

}  // namespace
}  // namespace qoz::testing
