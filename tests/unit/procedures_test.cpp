#include "test_platform.h"

#include "interpreter/value_resolver.h"
#include "interpreter/variables.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace qoz::testing
