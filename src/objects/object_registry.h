#pragma once

#include "interpreter/handler_context.h"
#include "language/text_hash.h"
#include "objects/image_lists.h"
#include "objects/program_object.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <unordered_map>

namespace qoz::objects {

// A property reference (ウィンドウ2のボタン1の内容) taken apart: the object it
// names, the owner as written and the property's name.
struct PropertyReference {
    ProgramObject* object = nullptr;
    QString owner;           // the text before the "の" that names the object
    QString property;        // trimmed
    bool qualified = false;  // the text had a "の" at all
};

// The windows and controls of one run, their names and the references the
// language keeps to them (その, この, the current window). Objects are held
// by their number; every way in checks that the widget still lives, so a
// window the user closed or a control Qt deleted is simply not found.
class ObjectRegistry {
public:
    explicit ObjectRegistry(bool console);
    ~ObjectRegistry();
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    // Closes every window (the main one too) and forgets every name and
    // reference: the state a run starts from. With a host's window, that
    // window stands for the main window and every window the program makes
    // (it is the host's: only the controls the program put on it go).
    void reset(QWidget* hostWindow = nullptr);

    // A living object by its number, or nullptr.
    ProgramObject* object(ObjectId id);
    // Called with every window and control as it is made (the events of the
    // program listen from then on).
    void onObjectMade(std::function<void(ProgramObject&)> made) { made_ = std::move(made); }
    // The program's windows other than `window` that are open: made and not
    // closed, shown or hidden; the main window only from its opening until
    // it is closed or hidden.
    int otherWindowCount(const ProgramObject& window) const;
    // The name a control was first registered under on its window; empty
    // when it has none.
    QString registeredName(const ProgramObject& window, const ProgramObject& control) const;
    // The living object whose widget this is, or nullptr.
    ProgramObject* objectOfWidget(const QWidget* widget);
    // ウィンドウ０, made the first time anything asks for it (it opens only
    // when something is put on it or it is shown).
    ProgramObject& mainWindow();
    ProgramObject& currentWindow();
    void setCurrentWindow(ProgramObject& window);

    // その, この and what ついて set aside (one level).
    ProgramObject* lastObject() { return object(lastObject_); }
    ProgramObject* thisObject() { return object(thisObject_); }
    void setLastObject(const ProgramObject* object) { lastObject_ = object ? object->id : 0; }
    void setThisObject(const ProgramObject* object) { thisObject_ = object ? object->id : 0; }
    // ついて: この becomes `object`, the one before is kept (one level only).
    void takeUp(ProgramObject& object);
    // ついておわり: false when nothing was taken up.
    bool putDown();

    // The object a name stands for. `pronouns`: the name came before a "の",
    // so a leading そ or こ means その or この. Unless quiet, a miss reports
    // 104 (105 for an empty name).
    ProgramObject* findObject(interpreter::HandlerContext& context, const QString& name, bool quiet, bool pronouns);
    // The name messages and events use for an object.
    QString objectName(const ProgramObject& object);
    // Enters a control under a name on a window (nullptr: removes the name).
    void registerName(ProgramObject& window, ProgramObject* object, const QString& name);
    void registerWindow(ProgramObject& window, const QString& name);
    // A window by a name beginning with a window kind word, or nullptr.
    ProgramObject* findWindowByKindName(interpreter::HandlerContext& context, const QString& name);
    // A window by any of its names, ウィンドウ０ or a kind name; nothing else
    // is looked at and nothing is made on the way.
    ProgramObject* findWindow(interpreter::HandlerContext& context, const QString& name);

    PropertyReference resolvePropertyReference(interpreter::HandlerContext& context, const QString& text);

    // 作れ (shown) and 使う (hidden): a window or a control on the current
    // window. Reports 103 for a name of no kind; nullptr then.
    ProgramObject* makeObject(interpreter::HandlerContext& context, const QString& name, const QString& alias,
                              bool shown);
    // A picture box on the current window that belongs to no control array,
    // registered only under `name`: where a control plug-in draws.
    ProgramObject* makePluginHost(const QString& name, bool shown);
    // Shows a window, and waits while a modal one stays open.
    void presentWindow(interpreter::HandlerContext& context, ProgramObject& window, bool modal);
    // The 表示 property: shows or hides; the main window opens on the first show.
    void setShown(ProgramObject& object, bool shown);
    // Something was drawn on the object: the main window opens the first
    // time the program draws on it (or on a picture box it shows on it).
    void drawnOn(const ProgramObject& target);
    // Takes a control away with every name it had.
    void destroyControl(ProgramObject& control);

    // Where 作れ puts a new control: inside this picture box, at its pen,
    // while it is on the current window; otherwise (none, a window, a box
    // elsewhere) on the current window. The drawing target keeps it.
    void setControlContainer(const ProgramObject* container) { controlContainer_ = container ? container->id : 0; }
    ProgramObject* controlContainer() { return object(controlContainer_); }

    // The turtle that moves: the カメ named or made last.
    ProgramObject* currentTurtle() { return object(turtle_); }
    void setCurrentTurtle(const ProgramObject* turtle) { turtle_ = turtle ? turtle->id : 0; }

    int windowCounter() const { return windowCounter_; }
    // 閉じない: the user's next attempt to close a window is refused (once).
    bool keepOpen() const { return keepOpen_; }
    void setKeepOpen(bool on) { keepOpen_ = on; }
    // 描画ロック: one for every window, kept from run to run.
    bool redrawLock() const { return redrawLock_; }
    void setRedrawLock(bool on) { redrawLock_ = on; }
    bool console() const { return console_; }
    // The image lists of the controls that show icons; emptied by reset.
    ImageLists& imageLists() { return imageLists_; }

private:
    // A modal window of a console run: waited for while something could
    // still hide or close it.
    void waitForModalInConsole(interpreter::HandlerContext& context, ObjectId id);
    ProgramObject& adopt(std::unique_ptr<ProgramObject> object);
    void forget(ObjectId id);
    void windowClosed(ObjectId id);
    ProgramObject* findByName(const QString& name);
    // アクティブ (the control with the keyboard focus) and アクティブウィンドウ.
    ProgramObject* findActive(const QString& name);
    ProgramObject* findDefaultName(interpreter::HandlerContext& context, const QString& name);
    ProgramObject* makeWindow(interpreter::HandlerContext& context, const QString& name, const QString& alias,
                              bool shown);
    ProgramObject* newControl(interpreter::HandlerContext& context, ProgramObject& window, const QString& name,
                              QString& defaultName);
    void openMainWindowOnce(ProgramObject& window);
    void putInContainer(ProgramObject& window, ProgramObject& control);

    bool console_;
    ObjectId nextId_ = 1;
    std::unordered_map<ObjectId, std::unique_ptr<ProgramObject>> objects_;
    // Windows by every name they were registered under (ObjectNameKey).
    std::unordered_map<QString, ObjectId, language::TextHash, language::TextEqual> windows_;
    ObjectId mainWindow_ = 0;
    ObjectId currentWindow_ = 0;
    ObjectId lastObject_ = 0;
    ObjectId thisObject_ = 0;
    ObjectId savedThisObject_ = 0;
    ObjectId controlContainer_ = 0;
    ObjectId turtle_ = 0;
    int windowCounter_ = 1;
    bool redrawLock_ = false;
    bool keepOpen_ = false;
    ImageLists imageLists_;
    ObjectId hostWindow_ = 0;
    std::function<void(ProgramObject&)> made_;
    // Receives the widgets' destroyed signals; goes before the tables do.
    QObject listener_;
};

}  // namespace qoz::objects
