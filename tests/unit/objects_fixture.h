#pragma once

#include "engine/run_time.h"
#include "interpreter/engine.h"
#include "interpreter/value_resolver.h"
#include "objects/control_search.h"
#include "objects/object_registry.h"
#include "objects/object_side.h"
#include "test_platform.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace qoz::testing {

// A run time that runs a program file with the core's vocabulary and what
// `side` puts above it.
inline std::unique_ptr<qoz::engine::RunTime> MakeObjectsRunTime(platform::Platform& platform,
                                                                 interpreter::RunTimeSide& side)
{
    auto runTime = std::make_unique<qoz::engine::RunTime>(platform, &side);
    runTime->engine().launch.LaunchMode = interpreter::LaunchModes::File;
    runTime->engine().launch.MainFileName = QStringLiteral("test.qoz");
    return runTime;
}

// An engine with the core's vocabulary, the object commands and the window
// side's objects.
class Objects : public ::testing::Test {
protected:
    // A console run's objects unless `console` is false.
    explicit Objects(bool console = true)
        : side(console),
          parts([this](interpreter::HandlerBindings& bindings) { objects::registerObjectCommands(bindings, side); },
                &extensions),
          runTime(MakeObjectsRunTime(platform, parts)),
          engine(&runTime->engine())
    {
        extensions.side = &side;
    }

public:
    // The window side's parts the core reaches (a test making a run time of
    // its own uses them too).
    struct Extensions : interpreter::Extensions {
        objects::ObjectSide* side = nullptr;
        interpreter::DesktopAccess* desk = nullptr;  // a test's desktop, or none
        interpreter::DesktopAccess* desktop() override { return desk; }
        interpreter::ObjectPropertyAccess* objects() override { return side; }
        interpreter::ObjectCreation* creation() override { return side; }
        bool runObjectCommand(language::StatementRecord& record, interpreter::HandlerContext& context) override
        {
            return objects::RunControlSearch(record, context, *side);
        }
    };

protected:
    // The first program starts a run; the others go on in it, as a host's
    // statements do, so that what they made is still there.
    void run(const QString& program)
    {
        engine->Run(program, 0, QString(), started);
        started = true;
    }
    QString value(const QString& text) { return interpreter::ResolveValue(engine->context(), text); }
    objects::ProgramObject* find(const QString& name)
    {
        return registry().findObject(engine->context(), name, true, false);
    }
    objects::ObjectRegistry& registry() { return side.registry(); }
    // The widget of a control, as the class it should be; nullptr when it
    // is none or not that.
    template <class Widget>
    Widget* widget(const QString& name)
    {
        objects::ProgramObject* object = find(name);
        return object ? dynamic_cast<Widget*>(object->widget.data()) : nullptr;
    }
    // The error messages shown so far.
    QStringList errors() const { return platform.errors(); }
    void expectNoErrors() const { EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString(); }
    // Lets deletions Qt put off (a closed window) happen.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    RecordingPlatform platform;
    objects::ObjectSide side;
    Extensions extensions;
    TestSide parts;
    std::unique_ptr<qoz::engine::RunTime> runTime;
    interpreter::Engine* engine;
    bool started = false;
};

}  // namespace qoz::testing
