// How long ResolveValue takes on a handful of typical value texts, once their
// parsed forms are cached (as they are inside any loop).

#include "engine/run_time.h"
#include "interpreter/engine.h"
#include "interpreter/value_resolver.h"
#include "interpreter/variables.h"
#include "platform/platform.h"

#include <benchmark/benchmark.h>

namespace {

// Answers every dialog at once so a resolve never waits: messageBox returns 1, inputBox clears the
// text and returns false, and the event calls do nothing.
class SilentPlatform : public qoz::platform::Platform {
public:
    int messageBox(const QString&, const QString&, int, qoz::platform::BoxSource) override { return 1; }
    bool inputBox(const QString&, const QString&, QString& text) override
    {
        text.clear();
        return false;
    }
    void processEvents() override {}
    void waitForEvents(int) override {}
    bool hasEventSources() override { return false; }
    bool isConsole() const override { return true; }
};

// Members are built in declaration order, so platform exists before runTime is built on it, and
// engine refers to the engine runTime owns; A, B and 名前 give the cases' expressions their values.
struct Fixture {
    Fixture() : runTime(platform), engine(runTime.engine())
    {
        auto& context = engine.context();
        qoz::interpreter::StoreVariable(context, QStringLiteral("A"), QStringLiteral("12345"));
        qoz::interpreter::StoreVariable(context, QStringLiteral("B"), QStringLiteral("678"));
        qoz::interpreter::StoreVariable(context, QStringLiteral("名前"), QStringLiteral("太郎"));
    }
    SilentPlatform platform;
    qoz::engine::RunTime runTime;
    qoz::interpreter::Engine& engine;
};

void resolve(benchmark::State& state, const char16_t* text)
{
    // One fixture serves every case; it is built on the first call, before the timed loop, so its
    // setup is never measured.
    static Fixture fixture;
    const QString value = QString::fromUtf16(text);
    auto& context = fixture.engine.context();
    // DoNotOptimize keeps the result, so the call cannot be dropped as unused.
    for (auto _ : state) benchmark::DoNotOptimize(qoz::interpreter::ResolveValue(context, value));
}

// Each line registers a case named resolve/<label> that calls resolve with the text as its second
// argument.
BENCHMARK_CAPTURE(resolve, number_literal, u"12345");
BENCHMARK_CAPTURE(resolve, quoted_text, u"「こんにちは」");
BENCHMARK_CAPTURE(resolve, join_chain, u"「a」＆名前＆「さん」＆A");
BENCHMARK_CAPTURE(resolve, arithmetic_two_variables, u"A＋B×2");
BENCHMARK_CAPTURE(resolve, template_text, u"「［名前］さんは［A］点」");
BENCHMARK_CAPTURE(resolve, variable, u"名前");
BENCHMARK_CAPTURE(resolve, function_call, u"左（「abcdef」,3）");

}  // namespace

BENCHMARK_MAIN();
