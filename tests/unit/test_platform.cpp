/*
 * Implements the test doubles. RecordingPlatform logs every message and input box and answers from
 * queued replies. TestEngine builds a run time on that platform in file launch mode, so tests can
 * run programs and resolve value texts against the engine's context. The free helpers compare
 * resolved values and check that error boxes are protection refusals, matched to statements in
 * order.
 */
#include "test_platform.h"

#include "interpreter/value_resolver.h"
#include "platform/message_box_style.h"

#include <gtest/gtest.h>

namespace qoz::testing {

int RecordingPlatform::messageBox(const QString& text, const QString& caption, int style, platform::BoxSource source)
{
    boxes.append({text, caption, style, source});
    // Replies are consumed front to back; once the queue is empty, the style's default button
    // answers.
    if (!answers.isEmpty()) return answers.takeFirst();
    return platform::defaultButtonOfStyle(style);
}

bool RecordingPlatform::inputBox(const QString& prompt, const QString& title, QString& text)
{
    // Input boxes carry no style or source, so 0 and Program are recorded.
    inputs.append({prompt, title, 0, platform::BoxSource::Program});
    if (typed.isEmpty()) {
        // A cancel clears the text so the caller sees no stale input.
        text.clear();
        return false;
    }
    text = typed.takeFirst();
    return true;
}

QStringList RecordingPlatform::shown() const
{
    QStringList list;
    for (const Box& box : boxes)
        if (box.source == platform::BoxSource::Program) list.append(box.text);
    return list;
}

QStringList RecordingPlatform::errors() const
{
    QStringList list;
    for (const Box& box : boxes)
        if (box.source == platform::BoxSource::ErrorRoutine) list.append(box.text);
    return list;
}

TestEngine::TestEngine()
{
    // The platform member is declared before runTime, so it is built before the run time that is
    // given it and destroyed after it.
    runTime = std::make_unique<qoz::engine::RunTime>(platform);
    engine = &runTime->engine();
    engine->launch.LaunchMode = interpreter::LaunchModes::File;
}

void TestEngine::run(const QString& program, const QString& fileName)
{
    // The name only: the run must not change the working folder.
    engine->launch.MainFileName = fileName;
    engine->Run(program, 0, QString(), false);
}

void TestEngine::expectValues(std::initializer_list<ValueCase> cases)
{
    qoz::testing::expectValues(*this, cases);
}

void expectValues(TestEngine& t, std::initializer_list<ValueCase> cases)
{
    for (const ValueCase& c : cases) {
        EXPECT_EQ(valueOf(t, QString::fromUtf16(c.text)), QString::fromUtf16(c.value))
            << QString::fromUtf16(c.text).toStdString();
    }
}

QString valueOf(TestEngine& t, const QString& text)
{
    return interpreter::ResolveValue(t.engine->context(), text);
}

bool isProtectionRefusal(const QString& error, const QString& statement)
{
    // The error must start with the fixed header line, then the statement and a CRLF; text after
    // that is ignored.
    return error.startsWith(QStringLiteral("保護機能が有効です。現在の設定では、以下の命令を実行できません。\r\n")
                            + statement + QStringLiteral("\r\n"));
}

void expectEachRefusedByProtection(const QStringList& errors, const QStringList& program)
{
    // The assert stops the test on a count mismatch, which keeps errors[i] in range.
    ASSERT_EQ(errors.size(), program.size());
    for (qsizetype i = 0; i < program.size(); ++i)
        EXPECT_TRUE(isProtectionRefusal(errors[i], program[i])) << errors[i].toStdString();
}

}  // namespace qoz::testing
