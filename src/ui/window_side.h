#pragma once

#include "events/event_runner.h"
#include "events/event_sink.h"
#include "graphics/graphics_side.h"
#include "interpreter/extensions.h"
#include "media/media_side.h"
#include "objects/object_side.h"
#include "ui/desktop_services.h"
#include "ui/session_ending.h"

namespace qoz::ui {

// Everything of the window side that the language core may reach, installed
// on the engine by the executable. Parts that do not exist yet stay none.
class WindowSide : public interpreter::Extensions {
public:
    explicit WindowSide(bool console)
        : desktop_(console),
          session_(console),
          objects_(console),
          media_(console, objects_),
          graphics_(objects_.registry()),
          events_(objects_.registry())
    {
        media_.registerPseudoObjects(objects_.pseudoObjects());
        objects_.registry().onObjectMade([this](objects::ProgramObject& object) {
            events::EventSink::Attach(events_, object);
            graphics_.objectMade(object);
        });
    }

    // The engine whose program the window events go to.
    void attach(interpreter::Engine* engine) { events_.attach(engine); }

    interpreter::DesktopAccess* desktop() override { return &desktop_; }
    interpreter::SessionControl* session() override { return &session_; }
    interpreter::ObjectPropertyAccess* objects() override { return &objects_; }
    interpreter::ObjectCreation* creation() override { return &objects_; }
    interpreter::MediaPlayback* media() override { return &media_; }
    interpreter::GraphicsSettings* graphics() override { return &graphics_; }
    objects::ObjectSide& objectSide() { return objects_; }

private:
    DesktopServices desktop_;
    SessionEnding session_;
    objects::ObjectSide objects_;
    media::MediaSide media_;  // after the objects: its videos sit in their windows
    graphics::GraphicsSide graphics_;
    events::EventRunner events_;
};

}  // namespace qoz::ui
