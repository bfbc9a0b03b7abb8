#include "test_platform.h"

#include "interpreter/value_resolver.h"
#include "interpreter/variables.h"
#include "language/value_parser.h"

#include <gtest/gtest.h>

namespace qoz::testing {
namespace {

using interpreter::ResolveValue;

TEST(ValueArithmetic, OperatorsPrecedenceAndFailures)
{
    TestEngine t;
    interpreter::AssignVariable(t.engine->context(), QStringLiteral("A"), QStringLiteral("2"));
    interpreter::AssignVariable(t.engine->context(), QStringLiteral("S"), QStringLiteral("12ab"));
    t.expectValues({
        {u"1+2", u"3"},
        {u"(1+2)*3", u"9"},
        {u"１＋２×３", u"7"},
        {u"10/4", u"2.5"},
        {u"10÷4", u"2.5"},
        {u"7￥2", u"3"},
        {u"7％3", u"1"},
        {u"-7\\2", u"-3"},
        {u"-7%3", u"-1"},
        {u"2^3^2", u"64"},
        {u"-2^2", u"-4"},
        {u"2*(-3)", u"-6"},
        {u"A*(1+2)", u"6"},
        {u"A＊A－1", u"3"},
        {u"0.1+0.2", u"0.3"},
        {u"5/0", u"5"},
        {u"0/0", u"0"},
        {u"5%0", u"5"},
        {u"3000000000\\2", u"3000000000"},  // beyond 32 bits: the left operand stays
        {u"(-8)^(1/3)", u"-8"},             // no real result
        {u"10^15", u"1E+15"},
        {u"0.00001*1", u"1E-05"},
        {u"0.00000000000000001*1", u"0"},  // below 5E-16 after rounding
        {u"1E-17*1", u"-16"},              // "1E" "-" "17": operators split exponents
        {u"1.0+0", u"1"},
        {u"S+1", u"13"},  // a text operand gives its leading number
        {u"abc+1", u"1"},
        {u"2005/01/01", u"2005"},  // dates must be quoted
        {u"5+", u"5+"},            // a trailing operator is not arithmetic
    });
}

TEST(ValueArithmetic, AMinusAfterAnOperatorIsTheSignOfWhatFollows)
{
    TestEngine t;
    interpreter::AssignVariable(t.engine->context(), QStringLiteral("A"), QStringLiteral("2"));
    t.expectValues({
        {u"3×-2", u"-6"},
        {u"3*－2", u"-6"},
        {u"10/-2", u"-5"},
        {u"2^-1", u"0.5"},
        {u"3--2", u"5"},
        {u"3－－2", u"5"},
        {u"3 * - 2", u"-6"},
        {u"-3--2", u"-1"},
        {u"A×-A", u"-4"},
        {u"3*-(1+2)", u"-9"},
        {u"3*--2", u"6"},
        {u"7￥-2", u"-3"},
        // The sign takes the power that follows, as a leading sign does.
        {u"2*-3^2", u"-18"},
        {u"-3^2", u"-9"},
        // A "+" there changes nothing.
        {u"3*+2", u"6"},
        {u"2*(+5)", u"10"},
        {u"+5*2", u"10"},
        // Still binary after an operand or a closing bracket.
        {u"(1+2)-3", u"0"},
        {u"A-1", u"1"},
    });
}

// Each of these used to hand the same operand back and forth between the
// arithmetic and the value reader until the stack ran out.
TEST(ValueArithmetic, UnmatchedBracketsAreOperandsNotRecursion)
{
    TestEngine t;
    t.expectValues({
        {u"B（1+2", u"0"},  // an unclosed function bracket is an unmatched "(": B counts
        {u"(1+2", u"3"},    // an unmatched "(" passes on as an operand
        {u"1+2)", u"3"},
        {u"「a(b」＋1", u"1"},  // a bracket inside 「」 is part of the quoted text
        {u"「(」×2", u"0"},
        {u"「)」+「(」+4", u"4"},
        {u"1+B(2+C(3", u"1"},
    });
    EXPECT_TRUE(t.platform.errors().isEmpty());

    // The call's argument is the quoted bracket; B names nothing, once.
    EXPECT_EQ(valueOf(t, QStringLiteral("B（「(」）＋1")), QStringLiteral("1"));
    ASSERT_EQ(t.platform.errors().size(), 1);
    EXPECT_TRUE(t.platform.errors().first().startsWith(QStringLiteral("「B（「(」）」という関数または配列は")));

    // The programs as written: each ends and shows its value.
    TestEngine p;
    p.run(QStringLiteral("A＝B（1+2\r\nAを表示\r\nA＝「a(b」＋1\r\nAを表示\r\n「(」×2を表示"));
    EXPECT_EQ(p.platform.shown(), (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")}));
}

// Values nested and chained many thousands of times over are worked out in
// time and memory in proportion to their length.
TEST(ValueSize, DeepBracketsAndLongChains)
{
    TestEngine t;
    interpreter::AssignVariable(t.engine->context(), QStringLiteral("B"), QStringLiteral("xy"));
    const int n = 20000;
    EXPECT_EQ(valueOf(t, QString(n, u'（') + QStringLiteral("1＋2") + QString(n, u'）')), QStringLiteral("3"));
    EXPECT_EQ(valueOf(t, QString(n, u'(') + QStringLiteral("「x」") + QString(n, u')')), QStringLiteral("x"));
    EXPECT_EQ(valueOf(t, QString(n, u'（') + QStringLiteral("2×(3") + QString(n, u'）') + QStringLiteral(")")),
              QStringLiteral("6"));

    QStringList parts(n, QStringLiteral("「a」"));
    EXPECT_EQ(valueOf(t, parts.join(u'＆')), QString(n, u'a'));
    QStringList names(n, QStringLiteral("B"));
    EXPECT_EQ(valueOf(t, names.join(u'＆')), QStringLiteral("xy").repeated(n));
    QStringList ones(n, QStringLiteral("1"));
    EXPECT_EQ(valueOf(t, ones.join(u'＋')), QString::number(n));
    EXPECT_EQ(valueOf(t, QStringLiteral("（") + parts.join(u'＆') + QStringLiteral("）")), QString(n, u'a'));

    // Joins inside brackets inside joins, as deep as values may nest.
    const int deep = language::ValueNestingLimit - 1;
    EXPECT_EQ(valueOf(t, QStringLiteral("（「a」＆").repeated(deep) + QStringLiteral("「b」") + QString(deep, u'）')),
              QString(deep, u'a') + QStringLiteral("b"));
    EXPECT_TRUE(t.platform.errors().isEmpty());

    // Assigning a long chain to the variable it starts with appends in place.
    t.run(QStringLiteral("B＝「xy」\r\nS＝「s」\r\nS＝S＆「a」＆B＆「b」\r\nSを表示"));
    EXPECT_EQ(t.platform.shown(), QStringList{QStringLiteral("saxyb")});
}

TEST(ValueSize, NestingBeyondTheLimitStaysAsWrittenAndIsReportedOnce)
{
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"joins in brackets",
         QStringLiteral("（「a」＆").repeated(language::ValueNestingLimit + 1) + QStringLiteral("「b」")
             + QString(language::ValueNestingLimit + 1, u'）')},
        // Arithmetic holding a join holding arithmetic reads the rest of the
        // text again at every level: refused long before the depth limit.
        {"arithmetic in joins",
         QStringLiteral("（1＋（「a」＆").repeated(300) + QStringLiteral("「") + QString(20000, u'x')
             + QStringLiteral("」") + QStringLiteral("））").repeated(300)},
    };
    for (const auto& c : cases) {
        TestEngine t;
        EXPECT_EQ(valueOf(t, c.text), c.text) << c.what;
        ASSERT_EQ(t.platform.errors().size(), 1) << c.what;
        EXPECT_TRUE(t.platform.errors().first().startsWith(QStringLiteral("式の入れ子が深すぎます。"))) << c.what;
        EXPECT_EQ(t.engine->reports.errorState.number, 95) << c.what;
    }
}

TEST(ValueSize, CallsNestedInArgumentsAreBounded)
{
    auto nested = [](int depth) {
        return QStringLiteral("絶対値（").repeated(depth) + QStringLiteral("-5") + QString(depth, u'）');
    };
    TestEngine t;
    EXPECT_EQ(valueOf(t, nested(interpreter::CallNestingLimit)), QStringLiteral("5"));
    EXPECT_TRUE(t.platform.errors().isEmpty());

    // One call too deep is not made: its text stands for it, reported once.
    EXPECT_EQ(valueOf(t, nested(interpreter::CallNestingLimit + 1)), QStringLiteral("0"));
    ASSERT_EQ(t.platform.errors().size(), 1);
    EXPECT_TRUE(t.platform.errors().first().startsWith(QStringLiteral("式の入れ子が深すぎます。")));

    // A procedure's body counts its own calls: recursion through values goes
    // as deep as procedure calls may.
    TestEngine r;
    r.run(QStringLiteral("A＝数える（500）\r\nAを表示\r\n"
                         "手順は　数える（N）\r\n"
                         "　もし　N＝0　なら　0で抜ける\r\n"
                         "　（数える（N－1）＋1）で抜ける\r\n"
                         "終わり"));
    EXPECT_EQ(r.platform.shown(), QStringList{QStringLiteral("500")});
    EXPECT_TRUE(r.platform.errors().isEmpty());
}

TEST(ValueText, QuotesJoinsAndNumbersAsWritten)
{
    TestEngine t;
    t.expectValues({
        {u"「1+2」", u"1+2"},
        {u"「a」＆「b」", u"ab"},
        {u"1+2＆3", u"33"},
        {u"「a＆b」＆「c」", u"a＆bc"},
        {u"（「a」＆「b」）", u"ab"},
        {u"1.0", u"1.0"},
        {u"１２", u"１２"},
        {u"+5", u"+5"},
        {u" 7 ", u" 7 "},
        {u"  こんにちは ", u"こんにちは"},
        {u"", u""},
        {u"   ", u""},
        {u"(5)", u"5"},
    });
}

TEST(ValueTemplates, FillFromNamesAndDropWhatNamesNothing)
{
    TestEngine t;
    expectValues(t, {{u"「値は［X］です」", u"値はです"}});
    interpreter::AssignVariable(t.engine->context(), QStringLiteral("X"), QStringLiteral("5"));
    t.expectValues({
        {u"「値は［X］です」", u"値は5です"},
        {u"［X］円", u"5円"},
        {u"「［X+1］と［X］」", u"6と5"},
        {u"「［［X］］」", u"］"},  // the first ］ closes: "［X" names nothing
    });
}

TEST(ValueNames, LookupOrderAndUnknownNames)
{
    TestEngine t;
    t.expectValues({
        {u"こんにちは", u"こんにちは"},
        {u"はい", u"6"},
        {u"オフ", u"0"},
        {u"キャンセル", u"2"},
    });
    // A variable hides the answer constant of the same name.
    interpreter::AssignVariable(t.engine->context(), QStringLiteral("はい"), QStringLiteral("yes"));
    expectValues(t, {{u"はい", u"yes"}});
    EXPECT_TRUE(t.platform.errors().isEmpty());

    // A name with arguments that names nothing reports message 6.
    expectValues(t, {{u"知らない（1）", u"知らない（1）"}});
    ASSERT_EQ(t.platform.errors().size(), 1);
    EXPECT_TRUE(t.platform.errors().first().startsWith(
        QStringLiteral("「知らない（1）」という関数または配列は、見つかりません。")));
    EXPECT_EQ(t.platform.boxes.first().style, 64 + 1);
}

TEST(ValueNames, ResultFunctionAndUserFunction)
{
    TestEngine t;
    t.run(QStringLiteral("手順は　二倍（X）\r\n（X×2）で抜ける\r\n終わり\r\n手順は　無引数\r\n終わり"));
    t.engine->values.ResultRegister = QStringLiteral("結果");
    expectValues(t, {{u"応答", u"結果"}, {u"それ", u"結果"}, {u"ソレ", u"ソレ"}});
    // A user procedure used as a function gives the result it leaves.
    expectValues(t, {{u"二倍（3）", u"6"}, {u"二倍（二倍（2））", u"8"}, {u"無引数", u""}});
    EXPECT_TRUE(t.platform.errors().isEmpty());
    // Arguments for a procedure without parameters are refused; the value
    // is the result register as it stands.
    t.engine->values.ResultRegister = QStringLiteral("前");
    expectValues(t, {{u"無引数（1）", u"前"}});
    ASSERT_EQ(t.platform.errors().size(), 1);
    EXPECT_TRUE(t.platform.errors().first().startsWith(QStringLiteral("オリジナル関数「無引数」は")));
}

// A function bound for the test: records its argument text.
QString lastArguments;
void recordArguments(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    lastArguments = arguments;
    QString text;
    qint32 count = 0;
    interpreter::SplitValueList(context, arguments, true, {&text, &count});
    result = text.left(count);
}

void overflowing(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    result = QStringLiteral("partial");
    qint16 small = 0;
    interpreter::SplitValueList(context, arguments, true, {&small});
    result = QStringLiteral("whole");
}

struct FunctionEngine {
    FunctionEngine()
    {
        runTime = std::make_unique<qoz::engine::RunTime>(platform, &rows);
        engine = &runTime->engine();
    }
    QString value(const QString& text) { return ResolveValue(engine->context(), text); }
    RecordingPlatform platform;
    TestSide rows{[](interpreter::HandlerBindings& bindings) {
        static constexpr interpreter::FunctionRow Functions[] = {
            {u"左", &recordArguments},
            {u"絶対値", &overflowing},
        };
        bindings.add(Functions);
    }};
    std::unique_ptr<qoz::engine::RunTime> runTime;
    interpreter::Engine* engine = nullptr;
};

TEST(ValueFunctions, ArgumentsByParticleOrByPosition)
{
    FunctionEngine f;
    const struct {
        const char16_t* text;
        const char16_t* arguments;
        const char16_t* value;
    } cases[] = {
        {u"左（「abcdef」,3）", u"「abcdef」,3", u"abc"},
        {u"左(「abcdef」,2)", u"「abcdef」,2", u"ab"},
        {u"左（「abcdef」を3文字だけ）", u"「abcdef」,3", u"abc"},
        {u"左（3文字だけ「abcdef」を）", u"「abcdef」,3", u"abc"},
        {u"左（「a,b,c」,2）", u"「a,b,c」,2", u"a,"},
        {u"左（「abc」,1）＆左（「xyz」,2）", u"「xyz」,2", u"axy"},
        {u"左(「abc」,1+1)+0", u"「abc」,1+1", u"0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(f.value(QString::fromUtf16(c.text)), QString::fromUtf16(c.value))
            << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(lastArguments, QString::fromUtf16(c.arguments)) << QString::fromUtf16(c.text).toStdString();
    }
    EXPECT_TRUE(f.platform.boxes.isEmpty());
}

// A built-in call's particles are cut once per call text and its argument
// list is split and parsed once per text: the values are still those of
// each call.
TEST(ValueFunctions, CutArgumentsFollowTheValuesOfEachCall)
{
    TestEngine t;
    t.run(QStringLiteral("S＝「abcdef」\r\nIに1から3まで繰り返す\r\n　左（S,I）を表示\r\n　右（S,I）を表示\r\n"
                         "　左（SをI文字だけ）を表示\r\n　置き換え（S,「b」,I）を表示\r\n　探せ（I,S,「c」）を表示\r\n"
                         "繰り返し終わり"));
    EXPECT_EQ(t.platform.shown().join(u'|'), QStringLiteral("a|f|a|a1cdef|3|ab|ef|ab|a2cdef|3|abc|def|abc|a3cdef|3"));
    EXPECT_TRUE(t.platform.errors().isEmpty()) << t.platform.errors().join(u'|').toStdString();
}

TEST(ValueFunctions, OverflowIsReportedAndContained)
{
    FunctionEngine f;
    EXPECT_EQ(f.value(QStringLiteral("絶対値（40000）")), QStringLiteral("partial"));
    ASSERT_EQ(f.platform.errors().size(), 1);
    EXPECT_TRUE(f.platform.errors().first().startsWith(QStringLiteral("有効桁数をオーバーしています。\r\n")));
    EXPECT_EQ(f.engine->reports.errorState.number, 90);
    EXPECT_EQ(f.value(QStringLiteral("絶対値（300）")), QStringLiteral("whole"));
    EXPECT_EQ(f.platform.errors().size(), 1);
}

TEST(ValueConstants, StyleWordsStandForNumbersOnlyInTheirScope)
{
    TestEngine t;
    auto& context = t.engine->context();
    EXPECT_EQ(interpreter::ResolveWithConstants(context, 201, QStringLiteral("情報＋はいといいえ")),
              QStringLiteral("68"));
    EXPECT_EQ(interpreter::ResolveWithConstants(context, 201, QStringLiteral("警告")), QStringLiteral("48"));
    EXPECT_EQ(ResolveValue(context, QStringLiteral("警告")), QStringLiteral("警告"));
    EXPECT_EQ(t.engine->values.constantScope, nullptr);
}

TEST(ValueLists, SplitValueListConvertsAndKeepsWhatItCannot)
{
    TestEngine t;
    auto& context = t.engine->context();
    QString a;
    qint32 b = -1;
    double c = -1;
    qint16 d = -1;
    interpreter::SplitValueList(context, QStringLiteral("「x,y」、2.5，abc"), true, {&a, &b, &c, &d});
    EXPECT_EQ(a, QStringLiteral("x,y"));
    EXPECT_EQ(b, 2);   // halves to even
    EXPECT_EQ(c, -1);  // not numeric: unchanged
    EXPECT_EQ(d, -1);  // no item: unchanged
    EXPECT_EQ(interpreter::ValueListItems(QStringLiteral("1,（2,3）, 4")),
              (QStringList{QStringLiteral("1"), QStringLiteral("（2,3）"), QStringLiteral(" 4")}));
    EXPECT_EQ(interpreter::ValueListItems(QStringLiteral("「a,b」、(c,d)，")),
              (QStringList{QStringLiteral("「a,b」"), QStringLiteral("(c"), QStringLiteral("d)"), QString()}));
    // A long list is split in one reading.
    const QStringList many(20000, QStringLiteral("x"));
    EXPECT_EQ(interpreter::ValueListItems(many.join(u'、')), many);
}

}  // namespace
}  // namespace qoz::testing
