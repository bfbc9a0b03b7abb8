#include "test_platform.h"

#include "interpreter/procedures.h"
#include "interpreter/value_resolver.h"
#include "interpreter/variables.h"

#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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
