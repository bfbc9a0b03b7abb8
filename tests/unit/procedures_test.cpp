#include "test_platform.h"

#include "interpreter/procedures.h"
#include "interpreter/value_resolver.h"
#include "interpreter/variables.h"

#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace qoz::testing {
namespace {

QString variableValue(TestEngine& t, const QString& name)
{
    QString value;
    interpreter::ReadVariable(t.engine->context(), name, QString(), value);
    return value;
}

TEST(ProcedureDeclarations, AliasOfACommand)
{
    TestEngine t;
    t.run(QStringLiteral("表示を見せるとして宣言\r\n「a」を見せる\r\n表示を表示として宣言\r\n「b」を見せる"));
    EXPECT_EQ(t.platform.shown(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // A built-in name cannot be declared again.
    ASSERT_EQ(t.platform.errors().size(), 1);
    EXPECT_TRUE(
        t.platform.errors().first().startsWith(QStringLiteral("Qozオリジナルの命令名で宣言することはできません。")));
    EXPECT_EQ(t.engine->reports.errorState.number, 605);
}

TEST(ProcedureDeclarations, WrapperOfALibraryFunction)
{
    TestEngine t;
    const QString library = QStringLiteral(QOZ_TEST_NATIVE_LIBRARY);
    t.run(library + QStringLiteral("のqoz_addを足し算（A,B）として宣言\r\nX＝40\r\nY＝2\r\n足し算　X,Y\r\nそれを表示"));
    EXPECT_TRUE(t.platform.errors().isEmpty()) << t.platform.errors().join(u'\n').toStdString();
    EXPECT_EQ(t.platform.shown(), QStringList{QStringLiteral("42")});
    EXPECT_EQ(variableValue(t, QStringLiteral("X")), QStringLiteral("40"));
}

// A call remembers its procedure's parameter list: a procedure replaced by
// a declaration while the program runs binds by its new parameters.
TEST(ProcedureDeclarations, AReplacedProcedureBindsItsNewParameters)
{
    TestEngine t;
    const QString library = QStringLiteral(QOZ_TEST_NATIVE_LIBRARY);
    t.run(QStringLiteral("Iに1から2まで繰り返す\r\n　足し算（I）を表示\r\n繰り返し終わり\r\n") + library
          + QStringLiteral("のqoz_addを足し算（A,B）として宣言\r\n"
                           "Iに1から2まで繰り返す\r\n　足し算（I,40）を表示\r\n繰り返し終わり\r\n"
                           "手順は　足し算（A）\r\n　（A×10）で抜ける\r\n終わり"));
    EXPECT_TRUE(t.platform.errors().isEmpty()) << t.platform.errors().join(u'\n').toStdString();
    EXPECT_EQ(t.platform.shown(),
              (QStringList{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("41"), QStringLiteral("42")}));
}

TEST(ProcedureText, RunsTextAsProgramAndComesBack)
{
    TestEngine t;
    t.run(QStringLiteral("P＝「A＝1」＆改行＆「もし　A＝1　なら」＆改行＆「「中」を表示」＆改行＆「もし終わり」\r\n"
                         "Pを日本語処理\r\n「後［A］」を表示"));
    EXPECT_EQ(t.platform.shown(), (QStringList{QStringLiteral("中"), QStringLiteral("後1")}));
    EXPECT_TRUE(t.platform.errors().isEmpty());
}

TEST(ProcedureScopes, LocalsAreSetAsideAndRestored)
{
    TestEngine t;
    t.run(QStringLiteral("A＝「外」\r\nB＝「外B」\r\n内　「1」,「2」\r\n手順は　内（A,B）\r\n　ここだけの変数は、C\r\n"
                         "　C＝A＋B\r\n　D＝C\r\n終わり"));
    // Parameters and declared locals are gone; an undeclared name is global.
    EXPECT_EQ(variableValue(t, QStringLiteral("A")), QStringLiteral("外"));
    EXPECT_EQ(variableValue(t, QStringLiteral("B")), QStringLiteral("外B"));
    EXPECT_EQ(variableValue(t, QStringLiteral("C")), QString());
    EXPECT_EQ(variableValue(t, QStringLiteral("D")), QStringLiteral("3"));
    EXPECT_TRUE(t.platform.errors().isEmpty());
}

// What a call's text decides is worked out once, and a call's table may be
// the one its procedure's last call left behind: every call must still bind
// its own arguments and see nothing of the calls before it.
TEST(ProcedureCalls, EachCallBindsItsOwnArguments)
{
    struct Case {
        const char16_t* program;
        std::vector<const char16_t*> shown;
    };
    const Case cases[] = {
        // The same call text in a loop follows the counter.
        {u"Iに1から3まで繰り返す\r\n　二倍（I）を表示\r\n繰り返し終わり\r\n"
         u"手順は　二倍（X）\r\n　（X×2）で抜ける\r\n終わり",
         {u"2", u"4", u"6"}},
        // A command call by particle, run again and again from one line.
        {u"Iに1から2まで繰り返す\r\n　Iに挨拶\r\n繰り返し終わり\r\n"
         u"手順は　挨拶（［相手］に）\r\n　「こんにちは［相手］さん」を表示\r\n終わり",
         {u"こんにちは1さん", u"こんにちは2さん"}},
        // One argument text cut by two procedures whose particles come in
        // other orders: each binds by its own particles.
        {u"Iに1から2まで繰り返す\r\n　差（10からIを）を表示\r\n　逆差（10からIを）を表示\r\n繰り返し終わり\r\n"
         u"手順は　差（［大］から、［小］を）\r\n　（大－小）で抜ける\r\n終わり\r\n"
         u"手順は　逆差（［小］を、［大］から）\r\n　（大－小）で抜ける\r\n終わり",
         {u"9", u"9", u"8", u"8"}},
        // A procedure that changes its parameter starts from the argument
        // again, and the caller's variable keeps its value.
        {u"X＝5\r\n試す（X）を表示\r\n試す（X）を表示\r\nXを表示\r\n"
         u"手順は　試す（N）\r\n　N＝N＋1\r\n　Nで抜ける\r\n終わり",
         {u"6", u"6", u"5"}},
        // A local declared in one call is gone in the next: there the name
        // is global again.
        {u"局所（1）を表示\r\n局所（2）を表示\r\nLを表示\r\n"
         u"手順は　局所（N）\r\n　もし　N＝1　なら　ここだけの変数は、L\r\n　L＝L＆N\r\n　Lで抜ける\r\n終わり",
         {u"1", u"L2", u"L2"}},
        // A call with fewer arguments leaves the rest unbound, whatever the
        // call before bound: the unbound name stands for itself.
        {u"二つ（1,2）を表示\r\n二つ（3）を表示\r\n手順は　二つ（A,B）\r\n　（A＆B）で抜ける\r\n終わり",
         {u"12", u"3B"}},
        // Passing back, call after call.
        {u"X＝0\r\nIに1から3まで繰り返す\r\n　増やす　X\r\n　Xを表示\r\n繰り返し終わり\r\n"
         u"手順は　!増やす（N）\r\n　N＝N＋1\r\n終わり",
         {u"1", u"2", u"3"}},
        // Recursion: every level has its own N while the same lines, their
        // condition and their result run at every level.
        {u"フィボ（15）を表示\r\n手順は　フィボ（N）\r\n　もし　N＜2　なら　Nで抜ける\r\n"
         u"　（フィボ（N－1）＋フィボ（N－2））で抜ける\r\n終わり",
         {u"610"}},
        // Results read by the caller's arithmetic: a result keeps the number
        // its text reads as, whether it is whole, a fraction, zero, beyond
        // the digits written in full, or a text, and a result read again
        // through それ reads the same.
        {u"（半分（3）＋半分（3））を表示\r\n（大きい（1）＋1）を表示\r\n（負（5）＋1）を表示\r\n"
         u"（文字（1）＋1）を表示\r\n（零（1）＋1）を表示\r\n（半分（3）＆半分（3））を表示\r\n"
         u"（負（5）＋それ）を表示\r\n"
         u"手順は　半分（X）\r\n　（X÷2）で抜ける\r\n終わり\r\n"
         u"手順は　大きい（X）\r\n　（999999999999999＋X）で抜ける\r\n終わり\r\n"
         u"手順は　負（X）\r\n　（0－X）で抜ける\r\n終わり\r\n"
         u"手順は　文字（X）\r\n　A＝「007」\r\n　Aで抜ける\r\n終わり\r\n"
         u"手順は　零（X）\r\n　（X－X）で抜ける\r\n終わり",
         {u"3", u"1E+15", u"-4", u"8", u"1", u"1.51.5", u"-10"}},
        // A result that waits in a variable as a number, then a call that
        // leaves no result: it reads as nothing, whatever came before.
        {u"（数（1）＋無し（1））を表示\r\n（数（2）＆無し（1）＆それ）を表示\r\n"
         u"手順は　数（X）\r\n　X＝X＋1\r\n　Xで抜ける\r\n終わり\r\n"
         u"手順は　無し（X）\r\n　Y＝X\r\n終わり",
         {u"2", u"3"}},
        // A call inside the arguments of a call of the same procedure.
        {u"二倍（二倍（二倍（1）））を表示\r\n二倍（二倍（3））を表示\r\n"
         u"手順は　二倍（X）\r\n　（X×2）で抜ける\r\n終わり",
         {u"8", u"12"}},
    };
    for (const Case& c : cases) {
        const QString program = QString::fromUtf16(c.program);
        SCOPED_TRACE(program.toStdString());
        TestEngine t;
        t.run(program);
        QStringList shown;
        for (const char16_t* text : c.shown) shown.append(QString::fromUtf16(text));
        EXPECT_EQ(t.platform.shown(), shown);
        EXPECT_TRUE(t.platform.errors().isEmpty()) << t.platform.errors().join(u'|').toStdString();
    }
}

// Two thousand nested runs need more stack than a test thread has; the
// executable raises its own limit for the same reason.
void onLargeStack(const std::function<void()>& work)
{
    std::unique_ptr<QThread> thread(QThread::create(work));
    thread->setStackSize(1024u << 20);
    thread->start();
    thread->wait();
}

TEST(ProcedureNesting, EveryReentryCountsAgainstTheOneLimit)
{
    struct Case {
        const char16_t* program;
        const char16_t* count;  // how often the recursion ran before it was stopped
    };
    const Case cases[] = {
        // A procedure calling itself.
        {u"C＝0\r\n無限\r\n「後」を表示\r\n手順は　無限\r\n　C＝C＋1\r\n　無限\r\n終わり", u"2000"},
        // An original function calling itself.
        {u"C＝0\r\nX＝F（1）\r\n「後」を表示\r\n手順は　F（N）\r\n　C＝C＋1\r\n　X＝F（N）\r\n終わり", u"2000"},
        // A text that runs itself as program.
        {u"C＝0\r\nA＝「C＝C＋1」＆改行＆「Aを日本語処理」\r\nAを日本語処理\r\n「後」を表示", u"2000"},
        // A procedure that runs a text calling the procedure: both kinds
        // count, so the procedure runs half as often.
        {u"C＝0\r\nP\r\n「後」を表示\r\n手順は　P\r\n　C＝C＋1\r\n　「P」を日本語処理\r\n終わり", u"1000"},
        // A call among several sentences of one line counts once.
        {u"C＝0\r\nP\r\n「後」を表示\r\n手順は　P\r\n　C＝C＋1。P\r\n終わり", u"2000"},
    };
    for (const Case& c : cases) {
        const QString program = QString::fromUtf16(c.program);
        SCOPED_TRACE(program.toStdString());
        TestEngine t;
        onLargeStack([&] { t.run(program); });
        ASSERT_EQ(t.platform.errors().size(), 1) << t.platform.errors().join(u'|').toStdString();
        EXPECT_TRUE(t.platform.errors()[0].startsWith(QStringLiteral("手順の呼び出しが深すぎます（2000段まで）。")));
        EXPECT_EQ(t.engine->reports.errorState.number, 95);
        EXPECT_EQ(variableValue(t, QStringLiteral("C")), QString::fromUtf16(c.count));
        // The whole top-level statement was abandoned and the run went on.
        EXPECT_EQ(t.platform.shown(), QStringList{QStringLiteral("後")});
        EXPECT_EQ(t.engine->flow.nestingDepth, 0);
        EXPECT_EQ(t.engine->programs.entries.size(), size_t(1));  // the texts' entries are gone
        EXPECT_EQ(t.engine->flow.CurrentProgram, 0);
    }
}

TEST(ProcedureNesting, AHostsEntryContainsARunawayOfItsOwn)
{
    TestEngine t;
    t.run(
        QStringLiteral("「前」を表示\r\n手順は　無限\r\n　無限\r\n終わり\r\n手順は　F（N）\r\n　X＝F（N）\r\n終わり"));
    ASSERT_TRUE(t.platform.errors().isEmpty());
    // After the run, a host's statement, a host's value and an event each
    // enter the interpreter afresh: each is stopped once and comes back.
    const std::function<void()> entries[] = {
        [&] { t.engine->RunComnd(QStringLiteral("無限")); },
        [&] { valueOf(t, QStringLiteral("F（1）")); },
        [&] { EXPECT_TRUE(interpreter::CallProcedureByName(t.engine->context(), QStringLiteral("無限"))); },
        [&] { t.engine->RunComnd(QStringLiteral("A＝「Aを日本語処理」。Aを日本語処理")); },
    };
    int expected = 0;
    for (const std::function<void()>& entry : entries) {
        onLargeStack(entry);
        EXPECT_EQ(t.platform.errors().size(), ++expected);
        EXPECT_EQ(t.engine->reports.errorState.number, 95);
        EXPECT_EQ(t.engine->flow.nestingDepth, 0);
    }
    // The engine still runs statements as before.
    t.engine->RunComnd(QStringLiteral("「まだ」を表示"));
    EXPECT_EQ(t.platform.shown(), (QStringList{QStringLiteral("前"), QStringLiteral("まだ")}));
}

}  // namespace
}  // namespace qoz::testing
