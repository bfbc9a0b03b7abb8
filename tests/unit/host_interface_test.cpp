/*
 * Checks the Qoz facade when a host calls back into it from inside its own notify handler while a
 * program runs. CallingBackHost records each notification as item|text and runs onNotify, when
 * set, during the run. The tests use it to make requests mid-run and check the results afterwards.
 * They cover: refusing to replace the program under the running loop, reading the running call's
 * variables and statement for an editor, and the launch settings the host writes into the engine.
 */
#include "engine/qoz.h"
#include "interpreter/engine.h"
#include "interpreter/extensions.h"
#include "test_platform.h"

#include <gtest/gtest.h>

#include <functional>

namespace qoz::testing {
namespace {

using engine::Qoz;

// A host that calls the engine back from inside its event handler, as an
// editor's handler may.
class CallingBackHost : public interpreter::HostInterface {
public:
    QString HostQuery(const QString&) override { return {}; }
    bool HostSet(const QString&, const QString&, double, const QString&) override { return false; }
    bool HostNotify(const QString& item, const QString& text) override
    {
        // Recorded before the callback, so the notification that triggers the nested requests is
        // in the list too.
        notified.append(item + u'|' + text);
        if (onNotify) onNotify();
        return false;
    }

    QStringList notified;
    std::function<void()> onNotify;
};

TEST(HostInterface, TheProgramIsNotReplacedUnderTheRunningLoop)
{
    TestEngine t;
    Qoz qoz(*t.engine);
    CallingBackHost host;
    qoz.setHostListener(&host);
    qoz.SetDebugObj(&host);
    QVariant loaded;
    bool ran = true;
    bool ranFile = true;
    host.onNotify = [&] {
        ran = qoz.Run(QStringLiteral("A＝「replaced」"), 0, QString(), false);
        // A file that does not exist; the test still expects only the refusal, with no platform
        // box raised for it.
        ranFile = qoz.RunFile(QStringLiteral("/nonexistent.qoz"), 0, false);
        loaded = qoz.GetSetInfo(QStringLiteral("プログラム"), QStringLiteral("A＝「replaced」"));
        // Cleared so only the first 報告 makes the nested requests; the second is just recorded.
        host.onNotify = nullptr;
    };
    ASSERT_TRUE(qoz.Run(QStringLiteral("「1」を報告\r\n「2」を報告\r\nB＝A"), 0, QString(), false));
    EXPECT_FALSE(ran);
    EXPECT_FALSE(ranFile);
    EXPECT_EQ(loaded, QVariant(false));
    // The run went on with its own lines; nothing was reported for the file.
    EXPECT_EQ(host.notified, (QStringList{QStringLiteral("報告|1"), QStringLiteral("報告|2")}));
    EXPECT_TRUE(t.platform.boxes.isEmpty());
    // The rejected program's assignment never ran, so A reads back as its bare name.
    EXPECT_EQ(qoz.GetFunc(QStringLiteral("A")), QStringLiteral("A"));

    // Outside a run the host loads its program, and a procedure of it runs.
    EXPECT_EQ(qoz.GetSetInfo(QStringLiteral("プログラム"), QStringLiteral("手順は　P\r\n「p」を報告\r\n終わり")),
              QVariant(QString()));
    // Runs procedure P of the program just loaded; its 報告 becomes the last entry recorded.
    qoz.GetSetInfo(QStringLiteral("手順"), QStringLiteral("P"));
    EXPECT_EQ(host.notified.last(), QStringLiteral("報告|p"));
}

TEST(HostInterface, TheEditorSeesTheVariablesOfTheRunningCall)
{
    TestEngine t;
    Qoz qoz(*t.engine);
    CallingBackHost host;
    qoz.setHostListener(&host);
    qoz.SetDebugObj(&host);
    QString inside;
    QString globals;
    host.onNotify = [&] {
        // Asked from inside P after A＝1, so the local A comes first, tagged 手順内のみ, before the
        // global B.
        inside = qoz.GetForEditor(3);
        globals = qoz.GetForEditor(1);
    };
    qoz.Run(
        QStringLiteral("B＝「x{**}y」\r\nP\r\n手順は　P\r\n　ここだけの変数は、A\r\n　A＝1\r\n　「」を報告\r\n終わり"),
        0,
        QString(),
        false);
    EXPECT_EQ(inside, QStringLiteral("A\t手順内のみ\r\nB"));
    EXPECT_EQ(globals, QStringLiteral("◆B\r\nx,y\r\n"));
    // Asked after the run has returned, this kind gives back an empty string.
    EXPECT_EQ(qoz.GetForEditor(2), QString());
}

TEST(HostInterface, StatementRequestsReadTheLineTheRunIsAt)
{
    TestEngine t;
    Qoz qoz(*t.engine);
    CallingBackHost host;
    qoz.setHostListener(&host);
    qoz.SetDebugObj(&host);
    QVariant verb;
    QVariant arguments;
    host.onNotify = [&] {
        verb = qoz.GetSetInfo(QStringLiteral("動詞"), QString());
        arguments = qoz.GetSetInfo(QStringLiteral("引数"), QString());
    };
    qoz.Run(QStringLiteral("「窓の中」を報告"), 0, QString(), false);
    EXPECT_EQ(verb, QVariant(QStringLiteral("報告")));
    // The expected text is the line from 中 onward, a tab, then the verb.
    EXPECT_EQ(arguments, QVariant(QStringLiteral("中」\t報告")));
}

TEST(HostInterface, RunningFlagAndHostedModeAreTheHostsSettings)
{
    TestEngine t;
    Qoz qoz(*t.engine);
    // Both "True" here and "0" below are accepted as the flag's text.
    qoz.GetSetInfo(QStringLiteral("起動中"), QStringLiteral("True"));
    EXPECT_TRUE(t.engine->launch.runningFlag);
    qoz.Run(QStringLiteral("A＝1"), 0, QString(), false);  // a run keeps them
    EXPECT_TRUE(t.engine->launch.runningFlag);
    qoz.GetSetInfo(QStringLiteral("起動中"), QStringLiteral("0"));
    EXPECT_FALSE(t.engine->launch.runningFlag);

    QObject window;
    qoz.SetObj(&window);
    EXPECT_TRUE(t.engine->launch.HostedMode);
    qoz.SetObj(nullptr);
    EXPECT_FALSE(t.engine->launch.HostedMode);
    qoz.SetStopLine({false, true});
    EXPECT_EQ(t.engine->launch.stopLines, (QList<bool>{false, true}));
}

}  // namespace
}  // namespace qoz::testing
