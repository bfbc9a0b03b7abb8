#pragma once

#include "graphics/graphics_commands.h"
#include "graphics/graphics_side.h"
#include "interpreter/engine.h"
#include "interpreter/value_resolver.h"
#include "objects/object_registry.h"
#include "objects/object_side.h"
#include "test_platform.h"

#include <QImage>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// An engine with the object and graphics commands over the objects and the
// graphics side, for tests that look at the pixels a program draws.
namespace qoz::testing {

// Counts the passes of the message loop and can stop the run at one of
// them, as a user's stop request arrives while a drawing or a transition
// runs.
class StoppingPlatform : public RecordingPlatform {
public:
    void processEvents() override
    {
        RecordingPlatform::processEvents();
        if (stopAt > 0 && processed >= stopAt && stop) stop();
    }
    int stopAt = 0;
    std::function<void()> stop;
};

class GraphicsObjects : public ::testing::Test {
protected:
    // A console run's objects unless `console` is false.
    explicit GraphicsObjects(bool console = true) : side(console), graphics(side.registry())
    {
        runTime = std::make_unique<qoz::engine::RunTime>(platform, &parts);
        engine = &runTime->engine();
        engine->launch.LaunchMode = interpreter::LaunchModes::File;
        engine->launch.MainFileName = QStringLiteral("test.qoz");
        side.registry().onObjectMade([this](objects::ProgramObject& object) { graphics.objectMade(object); });
        extensions.side = &side;
        extensions.graphicsSide = &graphics;
        platform.stop = [this] { engine->DoStop(); };
    }

    struct Extensions : interpreter::Extensions {
        objects::ObjectSide* side = nullptr;
        graphics::GraphicsSide* graphicsSide = nullptr;
        interpreter::ObjectPropertyAccess* objects() override { return side; }
        interpreter::ObjectCreation* creation() override { return side; }
        interpreter::GraphicsSettings* graphics() override { return graphicsSide; }
    };

    // The first program starts a run; the others go on in it.
    void run(const QString& program)
    {
        engine->Run(program, 0, QString(), started);
        started = true;
    }
    QString value(const QString& text) { return interpreter::ResolveValue(engine->context(), text); }
    QStringList errors() const { return platform.errors(); }
    void expectNoErrors() { EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString(); }

    StoppingPlatform platform;
    objects::ObjectSide side;
    graphics::GraphicsSide graphics;
    Extensions extensions;
    TestSide parts{[this](interpreter::HandlerBindings& bindings) {
                       objects::registerObjectCommands(bindings, side);
                       graphics::registerGraphicsCommands(bindings, graphics);
                   },
                   &extensions};
    std::unique_ptr<qoz::engine::RunTime> runTime;
    interpreter::Engine* engine = nullptr;
    bool started = false;
};

}  // namespace qoz::testing
