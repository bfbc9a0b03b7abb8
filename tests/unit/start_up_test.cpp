/*
 * Tests the start-up helpers: AnalyseCommandLine decides the launch form, file name and remaining
 * command line from the arguments and executable path, and CheckNumber turns a date into a number.
 */
#include "engine/start_up.h"

#include <gtest/gtest.h>

namespace qoz::engine {
namespace {

TEST(StartUp, FormOfTheCommandLine)
{
    struct Case {
        QStringList arguments;
        QString executable;
        LaunchForm form;
        QString fileName;
        QString commandLine;
    };
    const QString plain = QStringLiteral("/usr/bin/qozlet");
    const QString other = QStringLiteral("/home/u/ゲーム");
    // "/run" is matched in any letter case, either as its own argument or joined to the file name
    // by a space, and later arguments are joined with single spaces; an executable named qozlet in
    // any case, with or without .exe, opens the dialog when given nothing, while any other name
    // runs packed with every argument as its command line.
    const QList<Case> cases = {
        {{QStringLiteral("/RUN"), QStringLiteral("a.qoz")}, other, LaunchForm::RunOption, QStringLiteral("a.qoz"), {}},
        {{QStringLiteral("/run"), QStringLiteral("a b.qoz"), QStringLiteral("x"), QStringLiteral("y")},
         plain,
         LaunchForm::RunOption,
         QStringLiteral("a b.qoz"),
         QStringLiteral("x y")},
        {{QStringLiteral("/Run c.qoz")}, other, LaunchForm::RunOption, QStringLiteral("c.qoz"), {}},
        // "/running" is no "/run".
        {{QStringLiteral("/running")}, plain, LaunchForm::PlainFile, QStringLiteral("/running"), {}},
        {{QStringLiteral("p.qoz"), QStringLiteral("1"), QStringLiteral("2")},
         plain,
         LaunchForm::PlainFile,
         QStringLiteral("p.qoz"),
         QStringLiteral("1 2")},
        {{}, plain, LaunchForm::PlainDialog, {}, {}},
        {{}, QStringLiteral("/opt/QOZLET.exe"), LaunchForm::PlainDialog, {}, {}},
        {{}, QStringLiteral("/opt/Qozlet"), LaunchForm::PlainDialog, {}, {}},
        {{QStringLiteral("p.qoz")}, other, LaunchForm::Packed, {}, QStringLiteral("p.qoz")},
        {{}, QStringLiteral("/opt/qozlet-pack"), LaunchForm::Packed, {}, {}},
    };
    for (const Case& c : cases) {
        // Arguments are joined with "|" so arguments that contain spaces stay apart in the trace.
        SCOPED_TRACE(qPrintable(c.arguments.join(u'|') + u' ' + c.executable));
        const LaunchPlan plan = AnalyseCommandLine(c.arguments, c.executable);
        EXPECT_EQ(plan.form, c.form);
        EXPECT_EQ(plan.fileName, c.fileName);
        EXPECT_EQ(plan.commandLine, c.commandLine);
    }
}

TEST(StartUp, CheckNumberIsTheDate)
{
    // The digits follow year, month and day; the next day gives a different number.
    EXPECT_EQ(CheckNumber(QDate(2024, 2, 29)), 20240229);
    EXPECT_NE(CheckNumber(QDate(2024, 2, 29)), CheckNumber(QDate(2024, 3, 1)));
}

}  // namespace
}  // namespace qoz::engine
