/*
 * Tests the condition evaluator used by もし lines and by the 判別 function. EvaluateCondition takes
 * the context, a preset and the condition text, then compares or classifies the resolved values.
 * Malformed input is reported through the platform's error list and the engine's error number.
 * EvaluateCompoundCondition joins ［］ groups with かつ; when its last argument is true, groups
 * written side by side hold if any one does. Whole programs run through TestEngine check that a
 * kept condition rereads its variables each time it runs.
 */
#include "test_platform.h"

#include "interpreter/conditions.h"
#include "interpreter/value_resolver.h"
#include "interpreter/variables.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace qoz::testing {
namespace {

using interpreter::EvaluateCompoundCondition;
using interpreter::EvaluateCondition;

// One EvaluateCondition case: the value stored in X, the preset passed in, the condition text, and
// whether the condition should hold.
struct ConditionCase {
    const char16_t* x;  // value of X
    // Passed straight through as the preset argument; with a bare "Xが 10", preset 4 accepts 10 and
    // rejects 9, while preset 2 accepts 11.
    int preset;
    const char16_t* condition;
    bool holds;
};

TEST(Conditions, ComparisonsNormalisationRangesAndTypes)
{
    const ConditionCase cases[] = {
        {u"5", 0, u"X＞3", true},
        {u"5", 0, u"X＞＝5", true},
        {u"5", 0, u"X＜＞5", false},
        {u"5", 0, u"X！＝4", true},
        {u"5", 0, u"X＝5.0", true},
        {u"5", 0, u"X＝５", true},
        {u"5", 0, u"X＜＝4", false},
        {u"", 0, u"X＝0", true},
        {u"", 0, u"X＝「」", true},
        {u"abc", 0, u"X＞3", true},  // not a number: an ordering holds
        {u"abc", 0, u"X＝「abc」", true},
        {u"ABC", 0, u"X＝「abc」", false},
        {u"1", 0, u"Xが 1 から 10", true},
        {u"10", 0, u"Xが 1 から 10", true},
        {u"11", 0, u"Xが 1 から 10", false},
        {u"3", 0, u"Xが 1 または 3", true},
        {u"2", 0, u"Xが 1 または 3", false},
        {u"3.0", 0, u"Xが 1 または ３", true},
        {u"10", 4, u"Xが 10", true},
        {u"9", 4, u"Xが 10", false},
        {u"11", 2, u"Xが 10", true},
        {u"5", 0, u"Xは、5", true},
        {u"", 0, u"Xが \"数字\"", false},
        {u"12", 0, u"Xが \"数字\"", true},
        {u"", 0, u"Xが \"文字\"", true},
        {u"ゲーム", 0, u"Xが \"カタカナ\"", false},  // ー is no katakana letter
        {u"カタカナ", 0, u"Xが \"カタカナ\"", true},
        {u"", 0, u"Xが \"ひらがな\"", true},
        {u"ひらがな", 0, u"Xが \"ひらがな\"", true},
        {u"ひらカナ", 0, u"Xが \"ひらがな\"", false},
        {u"ABC", 0, u"Xが \"大文字\"", true},
        {u"ＡＢＣ", 0, u"Xが \"大文字\"", false},  // no half-width character
        {u"abc1", 0, u"Xが \"小文字\"", true},
        {u"123", 0, u"Xが \"大文字\"", false},
        {u"abc", 0, u"Xが \"半角\"", true},
        {u"aｂc", 0, u"Xが \"半角\"", false},
        {u"ａｂｃ", 0, u"Xが \"全角\"", true},
        {u"Hello World", 0, u"Xが \"^hello\"", true},  // patterns ignore case
        {u"abc123", 0, u"Xが \"\\d{3}$\"", true},
        {u"あいう", 0, u"Xが \"\\u3044\"", true},
        {u"xyz", 0, u"Xが \"^a|^b\"", false},
    };
    for (const ConditionCase& c : cases) {
        // A fresh engine for each case keeps variables and the error list from leaking between
        // cases, and each case must also report no error.
        TestEngine t;
        interpreter::StoreVariable(t.engine->context(), QStringLiteral("X"), QString::fromUtf16(c.x));
        // The failure message carries both X and the condition, so the failing row can be found.
        EXPECT_EQ(EvaluateCondition(t.engine->context(), c.preset, QString::fromUtf16(c.condition)), c.holds)
            << "X=" << QString::fromUtf16(c.x).toStdString() << " " << QString::fromUtf16(c.condition).toStdString();
        EXPECT_TRUE(t.platform.errors().isEmpty()) << QString::fromUtf16(c.condition).toStdString();
    }
}

TEST(Conditions, MalformedConditionsAndPatternsAreReported)
{
    TestEngine t;
    // Unlike the passing "Xが 1" forms, this one has no blank after が and is not recognised; the
    // result is false, one message is shown and error number 3 is set.
    EXPECT_FALSE(EvaluateCondition(t.engine->context(), 0, QStringLiteral("Xが1")));
    ASSERT_EQ(t.platform.errors().size(), 1);
    EXPECT_TRUE(t.platform.errors().first().startsWith(QStringLiteral("判断式が判別できませんでした。")));
    EXPECT_EQ(t.engine->reports.errorState.number, 3);

    // The unbalanced parenthesis makes the pattern invalid; messages accumulate, so the count
    // grows to two, and the error number becomes 38.
    EXPECT_FALSE(EvaluateCondition(t.engine->context(), 0, QStringLiteral("Xが \"a(b\"")));
    ASSERT_EQ(t.platform.errors().size(), 2);
    EXPECT_TRUE(t.platform.errors().last().startsWith(QStringLiteral("正規表現が正しくありません。エラー番号:")));
    EXPECT_EQ(t.engine->reports.errorState.number, 38);
}

TEST(Conditions, PatternFromAVariable)
{
    TestEngine t;
    // A quoted text that names a variable supplies the pattern stored in it, so 型 gives the
    // regular expression used by both checks.
    interpreter::StoreVariable(t.engine->context(), QStringLiteral("型"), QStringLiteral("^[0-9]+$"));
    EXPECT_TRUE(EvaluateCondition(t.engine->context(), 0, QStringLiteral("「123」が \"型\"")));
    EXPECT_FALSE(EvaluateCondition(t.engine->context(), 0, QStringLiteral("「12a」が \"型\"")));
}

TEST(Conditions, FileTests)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Each file is made by opening it for writing; one name holds a literal asterisk, to check
    // that such a name still counts as existing exactly as written.
    QFile(folder.filePath(QStringLiteral("a.txt"))).open(QIODevice::WriteOnly);
    QFile(folder.filePath(QStringLiteral("star*.txt"))).open(QIODevice::WriteOnly);
    QDir(folder.path()).mkdir(QStringLiteral("sub"));
    const QString f = folder.path() + u'/';
    const struct {
        QString path;
        bool exists;
        bool isFile;
    } cases[] = {
        {f + QStringLiteral("a.txt"), true, true},
        {f + QStringLiteral("sub"), true, false},
        {f + QStringLiteral("*.txt"), true, true},
        {f + QStringLiteral("s?b"), true, false},
        {f + QStringLiteral("star*.txt"), true, true},  // exists as named
        {f + QStringLiteral("none.txt"), false, false},
    };
    for (const auto& c : cases) {
        TestEngine t;
        interpreter::StoreVariable(t.engine->context(), QStringLiteral("P"), c.path);
        auto& context = t.engine->context();
        // Each path is checked three ways; wildcard paths such as *.txt and s?b count as existing
        // when an entry matches, and the folder test is expected to give the opposite of the file
        // test.
        EXPECT_EQ(EvaluateCondition(context, 0, QStringLiteral("Pが \"存在する\"")), c.exists) << c.path.toStdString();
        EXPECT_EQ(EvaluateCondition(context, 0, QStringLiteral("Pが \"ファイル\"")), c.isFile) << c.path.toStdString();
        EXPECT_EQ(EvaluateCondition(context, 0, QStringLiteral("Pが \"フォルダ\"")), !c.isFile) << c.path.toStdString();
    }
}

TEST(Conditions, CompoundGroupsAreEvaluatedOnceEach)
{
    TestEngine t;
    auto& context = t.engine->context();
    interpreter::StoreVariable(context, QStringLiteral("X"), QStringLiteral("1"));
    interpreter::StoreVariable(context, QStringLiteral("Y"), QStringLiteral("2"));
    // With false as the last argument, かつ needs every group to hold, so Y being 3 makes the whole
    // condition false.
    EXPECT_TRUE(EvaluateCompoundCondition(context, QStringLiteral("［Xが 1］かつ［Yが 2］"), 0, false));
    EXPECT_FALSE(EvaluateCompoundCondition(context, QStringLiteral("［Xが 1］かつ［Yが 3］"), 0, false));
    EXPECT_TRUE(EvaluateCompoundCondition(context, QStringLiteral("［Xが 5］［Yが 2］"), 0, true));
    EXPECT_FALSE(EvaluateCompoundCondition(context, QStringLiteral("［Xが 5］［Yが 6］"), 0, true));
    // A ［］ inside a quoted text must not raise an error; X is 1, so the comparison with that text
    // is false.
    EXPECT_TRUE(EvaluateCompoundCondition(context, QStringLiteral("X＝「［a］」"), 0, false) == false);
    EXPECT_TRUE(t.platform.errors().isEmpty());
}

// A もし line keeps its parsed condition; its values are read afresh each
// time, and a value is read where it stands only when nothing is worked out
// after it.
TEST(Conditions, AKeptConditionReadsItsValuesEachTime)
{
    const struct {
        const char16_t* program;
        const char16_t* shown;
    } cases[] = {
        // Groups in ［］ on one line, run with a counter.
        {u"Iに1から4まで繰り返す\r\n　もし　［I＞1］［I＜4］　なら　「［I］中」を表示\r\n繰り返し終わり", u"2中|3中"},
        // The right side changes the variable on the left: the left was
        // read before it.
        {u"A＝1\r\nもし　A＝変える（）　なら　「同じ」を表示　でないなら　「違う」を表示\r\n"
         u"もし　変える（）＝2　なら　「結果」を表示\r\n手順は　変える\r\n　A＝2\r\n　2で抜ける\r\n終わり",
         u"違う|結果"},
        // Ordering of plain numbers and of texts, line after line.
        {u"Iに0から2まで繰り返す\r\n　もし　I＜1　なら　「小」を表示　でないなら　「［I］」を表示\r\n繰り返し終わり\r\n"
         u"S＝「x」\r\nもし　S＜1　なら　「文字」を表示",
         u"小|1|2|文字"},
        // Whole numbers worked out by arithmetic against numbers as written,
        // at the edge of the digits a plain number has and beyond it.
        {u"A＝（99999999999999＋1）\r\nもし　A＞99999999999999　なら　「大」を表示\r\n"
         u"もし　A＜＝100000000000000　なら　「以下」を表示\r\n"
         u"B＝（0－99999999999999）\r\nもし　B＜－5　なら　「負」を表示\r\n"
         u"もし　B＜-99999999999998　なら　「より小」を表示\r\n"
         u"C＝（2×3）\r\nもし　C＜6.5　なら　「半」を表示\r\nもし　C＞＝6　なら　「以上」を表示\r\n"
         u"もし　C＞「x」　なら　「文字」を表示\r\n"
         u"D＝（999999999999999＋1）\r\nもし　D＞999999999999999　なら　「超」を表示\r\n"
         u"E＝（7－7）\r\nもし　E＜1　なら　「零」を表示\r\nもし　E＜0　なら　「負零」を表示",
         u"大|以下|負|より小|半|以上|文字|超|零"},
    };
    for (const auto& c : cases) {
        const QString program = QString::fromUtf16(c.program);
        SCOPED_TRACE(program.toStdString());
        TestEngine t;
        // t.run executes the whole program, and the shown texts are joined with "|", so both their
        // order and their count are compared.
        t.run(program);
        EXPECT_EQ(t.platform.shown().join(u'|'), QString::fromUtf16(c.shown));
        EXPECT_TRUE(t.platform.errors().isEmpty()) << t.platform.errors().join(u'|').toStdString();
    }
}

}  // namespace
}  // namespace qoz::testing

namespace qoz::testing {
namespace {

TEST(ConditionsChoice, ChoiceFunctionWorksOutBothValuesFirst)
{
    TestEngine t;
    // Defines the procedure 印, which adds one to C on each call and returns its argument, so the
    // calls can be counted.
    t.run(QStringLiteral("手順は　印（X）\r\n　C＝C＋1\r\n　Xで抜ける\r\n終わり"));
    auto& context = t.engine->context();
    interpreter::StoreVariable(context, QStringLiteral("X"), QStringLiteral("5"));
    EXPECT_EQ(interpreter::ResolveValue(context, QStringLiteral("判別（X＞1,「大」,「小」）")), QStringLiteral("大"));
    EXPECT_EQ(interpreter::ResolveValue(context, QStringLiteral("判別（X＜1,「大」,「小」）")), QStringLiteral("小"));
    EXPECT_EQ(interpreter::ResolveValue(context, QStringLiteral("判別（X＝5,印（1）,印（2））")), QStringLiteral("1"));
    QString count;
    // ReadVariable fills count through its last argument.
    interpreter::ReadVariable(context, QStringLiteral("C"), QString(), count);
    EXPECT_EQ(count, QStringLiteral("2"));  // both values were worked out
}

}  // namespace
}  // namespace qoz::testing
