#pragma once

#include "engine/core_handlers.h"
#include "interpreter/engine.h"
#include "interpreter/value_resolver.h"
#include "objects/object_registry.h"
#include "objects/object_side.h"
#include "test_platform.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace qoz::testing {

// An engine that runs a program file with the core's vocabulary and the
// object commands; the caller installs the window side it tests.
inline std::unique_ptr<interpreter::Engine> MakeObjectsEngine(platform::Platform& platform)
{
    interpreter::HandlerBindings bindings;
    engine::registerCoreHandlers(bindings);
    objects::registerObjectCommands(bindings);
    auto engine = std::make_unique<interpreter::Engine>(platform, bindings);
    engine->launch.LaunchMode = interpreter::LaunchModes::File;
    engine->launch.MainFileName = QStringLiteral("test.qoz");
    return engine;
}

// An engine with the core's vocabulary, the object commands and the window
// side's objects.
class Objects : public ::testing::Test {
protected:
    Objects() : side(true), engine(MakeObjectsEngine(platform))
    {
        extensions.side = &side;
        engine->installExtensions(&extensions);
    }

    struct Extensions : interpreter::Extensions {
        objects::ObjectSide* side = nullptr;
        interpreter::ObjectPropertyAccess* objects() override { return side; }
        interpreter::ObjectCreation* creation() override { return side; }
    };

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
    // Lets deletions Qt put off (a closed window) happen.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    RecordingPlatform platform;
    objects::ObjectSide side;
    Extensions extensions;
    std::unique_ptr<interpreter::Engine> engine;
    bool started = false;
};

}  // namespace qoz::testing
