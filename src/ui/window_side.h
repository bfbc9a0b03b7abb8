#pragma once

#include "dialogs/dialog_side.h"
#include "events/event_runner.h"
#include "events/event_sink.h"
#include "graphics/graphics_commands.h"
#include "graphics/graphics_side.h"
#include "interpreter/run_time_side.h"
#include "media/media_side.h"
#include "menus/menu_commands.h"
#include "menus/menu_side.h"
#include "menus/tray_icon.h"
#include "objects/control_search.h"
#include "objects/object_side.h"
#include "plugins/plugin_side.h"
#include "printing/printing_side.h"
#include "ui/desktop_services.h"
#include "ui/session_ending.h"

namespace qoz::ui {

// Everything of the window side that the language core may reach: the
// engine's extensions, the rows of its commands and functions (each bound
// with the part it works on) and the events that go to the run. A run time
// (engine/run_time) installs it whole.
class WindowSide : public interpreter::Extensions, public interpreter::RunTimeSide {
public:
    // `answerLine` reads the answer to a common dialog in a console run (one
    // line of standard input); without it every such dialog is cancelled.
    explicit WindowSide(bool console, std::function<bool(QString&)> answerLine = {})
        : desktop_(console),
          session_(console),
          objects_(console),
          media_(console, objects_),
          graphics_(objects_.registry()),
          events_(objects_.registry()),
          menus_(objects_, events_),
          tray_(objects_, events_),
          dialogs_(objects_, console, std::move(answerLine)),
          plugins_(objects_),
          printing_(objects_, dialogs_.dialogs())
    {
        media_.registerPseudoObjects(objects_.pseudoObjects());
        dialogs_.registerPseudoObjects(objects_.pseudoObjects());
        printing_.registerPseudoObjects(objects_.pseudoObjects());
        graphics_.setPrinter(&printing_);
        graphics_.setPrinterPage(&printing_);
        objects_.registry().onObjectMade([this](objects::ProgramObject& object) {
            events::EventSink::Attach(events_, object);
            graphics_.objectMade(object);
        });
        objects::SetLockKeyReader([this](objects::LockKey key) { return desktop_.isLocked(key); });
    }
    ~WindowSide() override
    {
        graphics_.setPrinter(nullptr);
        graphics_.setPrinterPage(nullptr);
        objects::SetLockKeyReader(nullptr);
    }
    WindowSide(const WindowSide&) = delete;
    WindowSide& operator=(const WindowSide&) = delete;

    void bindRows(interpreter::HandlerBindings& bindings) override
    {
        objects::registerObjectCommands(bindings, objects_);
        graphics::registerGraphicsCommands(bindings, graphics_);
        dialogs_.bindRows(bindings);
        printing_.bindRows(bindings);
        menus::registerMenuCommands(bindings, menus_);
    }
    interpreter::Extensions& extensions() override { return *this; }
    // The run whose program the window events go to.
    void attach(interpreter::HandlerContext* run) override { events_.attach(run); }

    interpreter::DesktopAccess* desktop() override { return &desktop_; }
    interpreter::SessionControl* session() override { return &session_; }
    interpreter::ObjectPropertyAccess* objects() override { return &objects_; }
    interpreter::ObjectCreation* creation() override { return &objects_; }
    interpreter::MediaPlayback* media() override { return &media_; }
    interpreter::GraphicsSettings* graphics() override { return &graphics_; }
    // 検索 and 置き換え over a list or a text box.
    bool runObjectCommand(language::StatementRecord& record, interpreter::HandlerContext& context) override
    {
        return objects::RunControlSearch(record, context, objects_);
    }
    // 部品の鳴らす: a command offered to the plug-in or extension object first.
    interpreter::PluginObject* findPluginObject(interpreter::HandlerContext& context, const QString& owner,
                                                bool fromQualification) override
    {
        return plugins_.find(context, owner, fromQualification);
    }
    bool showOnTarget(language::StatementRecord& record, interpreter::HandlerContext& context) override
    {
        return menus::ShowTrayBalloon(record, context, tray_);
    }
    void runEnded() override
    {
        tray_.runEnded();
        menus_.runEnded();
        plugins_.runEnded();
    }
    objects::ObjectSide& objectSide() { return objects_; }
    menus::MenuSide& menus() { return menus_; }
    menus::TrayIcon& tray() { return tray_; }

private:
    DesktopServices desktop_;
    SessionEnding session_;
    objects::ObjectSide objects_;
    media::MediaSide media_;  // after the objects: its videos sit in their windows
    graphics::GraphicsSide graphics_;
    events::EventRunner events_;
    menus::MenuSide menus_;  // after the objects and events: they run its clicks
    menus::TrayIcon tray_;
    dialogs::DialogSide dialogs_;
    plugins::PluginSide plugins_;      // after the objects: it registers with them
    printing::PrintingSide printing_;  // after the dialogs: it asks them for the printer
};

}  // namespace qoz::ui
