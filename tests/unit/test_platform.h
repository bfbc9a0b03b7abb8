#pragma once

#include "engine/run_time.h"
#include "interpreter/engine.h"
#include "platform/platform.h"

#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>

namespace qoz::testing {

// Records every message box and answers from a queue (the first button when
// the queue is empty).
class RecordingPlatform : public platform::Platform {
public:
    struct Box {
        QString text;
        QString caption;
        int style = 0;
        platform::BoxSource source = platform::BoxSource::Program;
    };

    int messageBox(const QString& text, const QString& caption, int style, platform::BoxSource source) override;
    // Records the prompt and title and answers from `typed` (cancelled when
    // it is empty).
    bool inputBox(const QString& prompt, const QString& title, QString& text) override;
    void processEvents() override { ++processed; }
    void waitForEvents(int) override { ++waited; }
    bool hasEventSources() override { return eventSources; }
    bool isConsole() const override { return true; }

    QList<Box> boxes;
    QList<int> answers;
    QList<Box> inputs;
    QStringList typed;
    int processed = 0;
    int waited = 0;
    bool eventSources = false;

    // The program's own boxes (表示), in order.
    QStringList shown() const;
    // The error routine's boxes, in order.
    QStringList errors() const;
};

struct ValueCase;

// What a test puts above the core, through the run time's one assembly:
// rows of its own (a handler that records, or the rows of the window-side
// parts it tests, bound with those parts) and the extensions it installs.
class TestSide : public interpreter::RunTimeSide {
public:
    TestSide() = default;
    explicit TestSide(std::function<void(interpreter::HandlerBindings&)> rows,
                      interpreter::Extensions* installed = nullptr)
        : rows_(std::move(rows)), installed_(installed)
    {}
    void bindRows(interpreter::HandlerBindings& bindings) override
    {
        if (rows_) rows_(bindings);
    }
    interpreter::Extensions& extensions() override { return installed_ ? *installed_ : none_; }
    void attach(interpreter::HandlerContext*) override {}

private:
    std::function<void(interpreter::HandlerBindings&)> rows_;
    interpreter::Extensions* installed_ = nullptr;
    interpreter::Extensions none_;
};

// An engine with the core vocabulary on a recording platform.
struct TestEngine {
    TestEngine();
    void run(const QString& program, const QString& fileName = QStringLiteral("test.qoz"));
    // Resolves each text and compares it with its value.
    void expectValues(std::initializer_list<ValueCase> cases);

    RecordingPlatform platform;
    std::unique_ptr<qoz::engine::RunTime> runTime;
    interpreter::Engine* engine = nullptr;
};

// A value text and the value it must resolve to.
struct ValueCase {
    const char16_t* text;
    const char16_t* value;
};

// Resolves each text on the engine and compares it with its value.
void expectValues(TestEngine& t, std::initializer_list<ValueCase> cases);

// The value of a text on the engine.
QString valueOf(TestEngine& t, const QString& text);

// Whether an error box is the protection's refusal of `statement`.
bool isProtectionRefusal(const QString& error, const QString& statement);

// Each statement of `program`, in order, was refused by the protection.
void expectEachRefusedByProtection(const QStringList& errors, const QStringList& program);

}  // namespace qoz::testing
