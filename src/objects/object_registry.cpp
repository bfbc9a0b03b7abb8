#include "objects/object_registry.h"

#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "language/kana_width.h"
#include "language/number_text.h"
#include "objects/object_names.h"
#include "objects/picture_box.h"
#include "objects/program_window.h"
#include "objects/tab_order.h"
#include "objects/window_styles.h"
#include "platform/message_box_style.h"
#include "platform/platform.h"

#include <QApplication>
#include <QList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qoz::objects {

using interpreter::HandlerContext;
using runtime::Message;

namespace {

// The number a default name's rest stands for: evaluated, then narrowed to
// 16 bits; nothing, or what is no such number, gives none.
std::optional<int> restNumber(HandlerContext& context, QStringView rest)
{
    const QString trimmed = rest.trimmed().toString();
    if (trimmed.isEmpty()) return std::nullopt;
    const QString value = interpreter::ResolveValue(context, trimmed);
    if (!language::IsNumericText(value)) return std::nullopt;
    qint16 n = 0;
    if (!language::ToInt16(language::TextToNumber(value), n)) return std::nullopt;
    return int(n);
}

const QString& mainWindowKey()
{
    static const QString key = ObjectNameKey(QStringLiteral("ウィンドウ０"));
    return key;
}

}  // namespace

ObjectRegistry::ObjectRegistry(bool console) : console_(console) {}

ObjectRegistry::~ObjectRegistry()
{
    reset();
}

void ObjectRegistry::reset(QWidget* hostWindow)
{
    // Deleting a window deletes its controls; each is forgotten on the way.
    // The host's window is the host's: only what the program put on it goes.
    std::vector<QPointer<QWidget>> widgets;
    for (const auto& [id, object] : objects_) {
        if (!object->alive()) continue;
        if (id == hostWindow_ && !object->isWindow()) continue;
        if (object->isWindow() && id != hostWindow_)
            widgets.push_back(object->widget);
        else if (!object->isWindow() && object->windowId == hostWindow_ && hostWindow_ != 0)
            widgets.push_back(object->widget);
    }
    for (const QPointer<QWidget>& widget : widgets) delete widget.data();
    objects_.clear();
    windows_.clear();
    mainWindow_ = currentWindow_ = lastObject_ = thisObject_ = savedThisObject_ = controlContainer_ = turtle_ = 0;
    hostWindow_ = 0;
    windowCounter_ = 1;
    imageLists_.clear();
    if (!hostWindow) return;
    // The host's window is the current window from the start, and the
    // main window of the program.
    auto made = std::make_unique<ProgramObject>();
    made->kind = ObjectKind::Window;
    made->window = std::make_unique<WindowTables>();
    made->window->windowType = QStringLiteral("ウィンドウ");
    made->window->presented = true;
    made->shown = hostWindow->isVisible();
    made->widget = hostWindow;
    ProgramObject& window = adopt(std::move(made));
    hostWindow_ = mainWindow_ = currentWindow_ = window.id;
}

ProgramObject* ObjectRegistry::object(ObjectId id)
{
    if (id == 0) return nullptr;
    const auto it = objects_.find(id);
    if (it == objects_.end() || !it->second->alive()) return nullptr;
    return it->second.get();
}

int ObjectRegistry::otherWindowCount(const ProgramObject& window) const
{
    int count = 0;
    for (const auto& [id, object] : objects_) {
        if (!object->isWindow() || !object->alive() || id == window.id) continue;
        // The main window is the program's only once it has opened, and
        // only until it is closed; the others from 作れ or 使う until closed.
        bool open = false;
        if (id == mainWindow_)
            open = object->window->presented && object->widget->isVisible();
        else
            open = std::ranges::any_of(windows_, [id](const auto& entry) { return entry.second == id; });
        if (open) ++count;
    }
    return count;
}

QString ObjectRegistry::registeredName(const ProgramObject& window, const ProgramObject& control) const
{
    if (!window.window) return QString();
    const auto it = window.window->firstNames.find(control.id);
    return it == window.window->firstNames.end() ? QString() : it->second;
}

ProgramObject* ObjectRegistry::objectOfWidget(const QWidget* widget)
{
    if (!widget) return nullptr;
    for (const auto& [id, object] : objects_)
        if (object->widget.data() == widget) return object.get();
    return nullptr;
}

ProgramObject& ObjectRegistry::adopt(std::unique_ptr<ProgramObject> made)
{
    made->id = nextId_++;
    const ObjectId id = made->id;
    QObject::connect(made->widget.data(), &QObject::destroyed, &listener_, [this, id] { forget(id); });
    ProgramObject& object = *made;
    objects_.emplace(id, std::move(made));
    if (made_) made_(object);
    return object;
}

ProgramObject& ObjectRegistry::mainWindow()
{
    if (ProgramObject* window = object(mainWindow_)) return *window;
    auto made = std::make_unique<ProgramObject>();
    made->kind = ObjectKind::Window;
    made->window = std::make_unique<WindowTables>();
    auto* widget = new ProgramWindow;
    if (console_) widget->setAttribute(Qt::WA_DontShowOnScreen);
    made->widget = widget;
    ProgramObject& window = adopt(std::move(made));
    mainWindow_ = window.id;
    return window;
}

ProgramObject& ObjectRegistry::currentWindow()
{
    if (ProgramObject* window = object(currentWindow_)) return *window;
    ProgramObject& main = mainWindow();
    currentWindow_ = main.id;
    return main;
}

void ObjectRegistry::setCurrentWindow(ProgramObject& window)
{
    if (window.isWindow()) currentWindow_ = window.id;
}

void ObjectRegistry::takeUp(ProgramObject& object)
{
    savedThisObject_ = thisObject_;
    thisObject_ = object.id;
}

bool ObjectRegistry::putDown()
{
    if (!thisObject()) return false;
    thisObject_ = savedThisObject_;
    return true;
}

// Every way a name can go away ends here: the widget was deleted (a closed
// window, a destroyed control, or the window it sat on went).
void ObjectRegistry::forget(ObjectId id)
{
    const auto it = objects_.find(id);
    if (it == objects_.end()) return;
    std::unique_ptr<ProgramObject> gone = std::move(it->second);
    objects_.erase(it);
    std::erase_if(windows_, [id](const auto& entry) { return entry.second == id; });
    if (const auto owner = objects_.find(gone->windowId); owner != objects_.end() && owner->second->window) {
        WindowTables& tables = *owner->second->window;
        std::erase_if(tables.controls, [id](const auto& entry) { return entry.second == id; });
        tables.firstNames.erase(id);
        std::erase_if(tables.elements, [id](const auto& entry) { return entry.second == id; });
    }
    if (lastObject_ == id) lastObject_ = 0;
    if (thisObject_ == id) thisObject_ = 0;
    if (savedThisObject_ == id) savedThisObject_ = 0;
    if (controlContainer_ == id) controlContainer_ = 0;
    if (turtle_ == id) turtle_ = 0;
    if (currentWindow_ == id) currentWindow_ = 0;  // falls back to the main window
    if (mainWindow_ == id) mainWindow_ = 0;
}

void ObjectRegistry::windowClosed(ObjectId id)
{
    // The main window stays for the run; another one goes with its names.
    if (id == mainWindow_) return;
    if (ProgramObject* window = object(id)) window->widget->deleteLater();
    std::erase_if(windows_, [id](const auto& entry) { return entry.second == id; });
    if (currentWindow_ == id) currentWindow_ = 0;
}

void ObjectRegistry::registerWindow(ProgramObject& window, const QString& name)
{
    // A name already used leads to the newer window from now on.
    windows_.insert_or_assign(ObjectNameKey(name), window.id);
}

void ObjectRegistry::registerName(ProgramObject& window, ProgramObject* object, const QString& name)
{
    WindowTables& tables = *window.window;
    const QString registered = RegisteredControlName(name);
    const QString key = ObjectNameKey(registered);
    if (!object) {
        tables.controls.erase(key);
        return;
    }
    tables.controls.insert_or_assign(key, object->id);
    tables.firstNames.try_emplace(object->id, registered);
}

QString ObjectRegistry::objectName(const ProgramObject& object)
{
    if (object.isWindow()) return object.window->tag.isEmpty() ? object.window->windowType : object.window->tag;
    ProgramObject* owner = this->object(object.windowId);
    if (!owner) owner = &currentWindow();
    if (const auto it = owner->window->firstNames.find(object.id); it != owner->window->firstNames.end())
        return it->second;
    return language::toFullWidth(object.descriptor().word.toString() + QString::number(object.index));
}

ProgramObject* ObjectRegistry::findByName(const QString& name)
{
    const QString key = ObjectNameKey(name);
    if (const auto it = windows_.find(key); it != windows_.end())
        if (ProgramObject* window = object(it->second)) return window;
    // A program that has not touched its main window yet has no controls
    // on it: the lookup does not make it.
    if (ProgramObject* current = object(currentWindow_ ? currentWindow_ : mainWindow_)) {
        const WindowTables& tables = *current->window;
        if (const auto it = tables.controls.find(key); it != tables.controls.end())
            if (ProgramObject* control = object(it->second)) return control;
    }
    // ウィンドウ2のボタン1: a control of another window.
    const int at = NextQualifier(name, 1);
    if (at == 0) return nullptr;
    const QString ownerKey = ObjectNameKey(name.left(at - 1));
    ProgramObject* window = nullptr;
    if (const auto owner = windows_.find(ownerKey); owner != windows_.end())
        window = object(owner->second);
    else if (ownerKey == mainWindowKey())
        window = &mainWindow();
    if (!window) return nullptr;
    const auto it = window->window->controls.find(ObjectNameKey(name.mid(at)));
    return it == window->window->controls.end() ? nullptr : object(it->second);
}

ProgramObject* ObjectRegistry::findWindowByKindName(HandlerContext& context, const QString& name)
{
    const WindowKind* kind = WindowKindOfName(name);
    if (!kind) return nullptr;
    if (object(hostWindow_)) return &currentWindow();
    const QStringView rest = QStringView(name).mid(kind->word.size());
    const NameRest shape = ClassifyNameRest(rest);
    if (shape == NameRest::Other) return nullptr;
    QString key = kind->word.toString();
    if (shape != NameRest::Empty) {
        const std::optional<int> n = restNumber(context, rest);
        key += n ? QString::number(*n) : rest.trimmed().toString();
    }
    const auto it = windows_.find(ObjectNameKey(key));
    if (it == windows_.end()) return nullptr;
    ProgramObject* window = object(it->second);
    if (window) {
        currentWindow_ = window->id;
        lastObject_ = window->id;
    }
    return window;
}

ProgramObject* ObjectRegistry::findWindow(HandlerContext& context, const QString& written)
{
    const QString name = written.trimmed();
    ProgramObject* window = nullptr;
    if (const auto it = windows_.find(ObjectNameKey(name)); it != windows_.end()) window = object(it->second);
    if (!window && ObjectNameKey(name) == mainWindowKey()) window = &mainWindow();
    if (!window) window = findWindowByKindName(context, name);
    if (window) {
        currentWindow_ = window->id;
        lastObject_ = window->id;
    }
    return window;
}

ProgramObject* ObjectRegistry::findDefaultName(HandlerContext& context, const QString& name)
{
    const QStringView word = DefaultNameWordOf(name);
    if (word.isEmpty()) return nullptr;
    const QStringView rest = QStringView(name).mid(word.size());
    // ボタンＡ is a name of the program's own, not an element of the buttons.
    if (ClassifyNameRest(rest) == NameRest::Other) return nullptr;
    const int n = restNumber(context, rest).value_or(0);
    const QString key = word.toString() + QString::number(n);
    if (ProgramObject* found = findByName(key)) return found;
    if (n != 0) return nullptr;
    // Element 0 is always there to be found; it is made on first use, hidden.
    ProgramObject& window = currentWindow();
    QString defaultName;
    ProgramObject* made = newControl(context, window, name, defaultName);
    TakeMakeProblem();
    if (made) registerName(window, made, defaultName);
    return made;
}

ProgramObject* ObjectRegistry::findActive(const QString& name)
{
    static const QString control = ObjectNameKey(QStringLiteral("アクティブ"));
    static const QString window = ObjectNameKey(QStringLiteral("アクティブウィンドウ"));
    const QString key = ObjectNameKey(name);
    if (key == control) return objectOfWidget(QApplication::focusWidget());
    if (key == window) return objectOfWidget(QApplication::activeWindow());
    return nullptr;
}

ProgramObject* ObjectRegistry::findObject(HandlerContext& context, const QString& written, bool quiet, bool pronouns)
{
    const QString name = written.trimmed();
    if (name.isEmpty()) {
        if (!quiet) interpreter::ReportError(context, Message::ObjectMissing, platform::IconInformation);
        return nullptr;
    }
    ProgramObject* found = nullptr;
    if (pronouns && name.startsWith(u'そ')) {
        found = lastObject();
    } else if (pronouns && name.startsWith(u'こ')) {
        found = thisObject();
    } else {
        found = findByName(name);
        if (!found && ObjectNameKey(name) == mainWindowKey()) found = &mainWindow();
        if (!found) found = findActive(name);
        if (!found && WindowKindOfName(name)) found = findWindowByKindName(context, name);
        if (!found && !WindowKindOfName(name)) found = findDefaultName(context, name);
    }
    if (found && found->isWindow()) currentWindow_ = found->id;
    // Naming a turtle makes it the one that moves.
    if (found && found->kind == ObjectKind::Turtle) turtle_ = found->id;
    if (found) {
        lastObject_ = found->id;
        return found;
    }
    if (!quiet) interpreter::ReportError(context, Message::ObjectNotFound, platform::IconWarning, name);
    return nullptr;
}

PropertyReference ObjectRegistry::resolvePropertyReference(HandlerContext& context, const QString& text)
{
    PropertyReference reference;
    const PropertyReferenceText cut = SplitPropertyReference(text);
    if (!cut.found) return reference;
    reference.qualified = true;
    reference.owner = cut.owner;
    reference.property = cut.property;
    reference.object = findObject(context, cut.owner, true, true);
    if (!reference.object || !reference.object->isWindow()) return reference;
    // ウィンドウ2のボタン1の内容: a control of that window.
    const int first = NextQualifier(text, 1);
    const int second = NextQualifier(text, first);
    if (second == 0) return reference;
    const QString control = text.mid(first, second - first - 1).trimmed();
    const WindowTables& tables = *reference.object->window;
    const auto it = tables.controls.find(ObjectNameKey(control));
    if (it == tables.controls.end()) return reference;
    if (ProgramObject* found = object(it->second)) {
        reference.object = found;
        reference.owner = text.left(second - 1).trimmed();
        reference.property = text.mid(second).trimmed();
        lastObject_ = found->id;
    }
    return reference;
}

ProgramObject* ObjectRegistry::makeObject(HandlerContext& context, const QString& written, const QString& alias,
                                          bool shown)
{
    const QString name = written.trimmed();
    if (WindowKindOfName(name)) return makeWindow(context, name, alias, shown);
    ProgramObject& window = currentWindow();
    QString defaultName;
    const ObjectId firstNew = nextId_;
    ProgramObject* made = newControl(context, window, name, defaultName);
    if (!made) {
        // A kind known here whose widget could not be made says why; the
        // program goes on, and its later references find no object.
        if (const QString problem = TakeMakeProblem(); !problem.isEmpty())
            interpreter::ReportError(context, Message::ControlNotMade, platform::IconWarning, problem);
        else
            interpreter::ReportError(context, Message::ObjectCannotBeMade, platform::IconWarning, name);
        return nullptr;
    }
    if (made->id >= firstNew) putInContainer(window, *made);
    if (made->kind == ObjectKind::Turtle) turtle_ = made->id;
    lastObject_ = made->id;
    registerName(window, made, alias.isEmpty() ? defaultName : alias);
    if (shown) setShown(*made, true);
    return made;
}

ProgramObject* ObjectRegistry::newControl(HandlerContext& context, ProgramObject& window, const QString& name,
                                          QString& defaultName)
{
    const ControlKind* kind = ControlKindOfName(name);
    if (!kind) return nullptr;
    // 作れ reads any rest: what is no number makes element 0.
    const int n = restNumber(context, QStringView(name).mid(kind->word.size())).value_or(0);
    defaultName = kind->word.toString() + QString::number(n);
    WindowTables& tables = *window.window;
    if (const auto it = tables.elements.find({kind->kind, n}); it != tables.elements.end())
        if (ProgramObject* existing = object(it->second)) return existing;
    auto made = std::make_unique<ProgramObject>();
    made->kind = kind->kind;
    made->index = n;
    made->windowId = window.id;
    // A new element starts from the template, not from element 0 as it is now.
    made->widget = MakeControlWidget(*kind, window.widget);
    if (!made->widget) return nullptr;
    // The pen is in fractions of a pixel; a control goes to the whole pixel it is in.
    if (n != 0)
        made->widget->move(QPoint(int(std::floor(tables.pen.x())), int(std::floor(tables.pen.y())))
                           + window.widget->contentsRect().topLeft());
    PlaceLastInTabOrder(made->widget);
    ProgramObject& control = adopt(std::move(made));
    tables.elements.insert_or_assign({kind->kind, n}, control.id);
    lastObject_ = control.id;
    return &control;
}

ProgramObject* ObjectRegistry::makePluginHost(const QString& name, bool shown)
{
    ProgramObject& window = currentWindow();
    const ControlKind* kind = ControlKindOfName(u"ピクチャー");
    if (!kind) return nullptr;
    auto made = std::make_unique<ProgramObject>();
    made->kind = kind->kind;
    made->index = -1;  // in no control array
    made->windowId = window.id;
    made->widget = MakeControlWidget(*kind, window.widget);
    if (!made->widget) return nullptr;
    PlaceLastInTabOrder(made->widget);
    ProgramObject& host = adopt(std::move(made));
    putInContainer(window, host);
    lastObject_ = host.id;
    registerName(window, &host, name);
    if (shown) setShown(host, true);
    return &host;
}

ProgramObject* ObjectRegistry::makeWindow(HandlerContext& context, const QString& name, const QString& alias,
                                          bool shown)
{
    const WindowKind* kind = WindowKindOfName(name);
    // A host's window stands for every window the program makes; it takes
    // the name it is made by.
    if (ProgramObject* host = object(hostWindow_)) {
        host->window->tag = alias.isEmpty() ? name : alias;
        registerWindow(*host, host->window->tag);
        currentWindow_ = lastObject_ = host->id;
        return host;
    }
    // 作れ keeps any rest that is a number; anything else is dropped, so
    // ウィンドウＡを作れ makes (or finds) the window ウィンドウ.
    const std::optional<int> n = restNumber(context, QStringView(name).mid(kind->word.size()));
    const QString defaultName = kind->word.toString() + (n ? QString::number(*n) : QString());
    const QString registered = alias.isEmpty() ? defaultName : alias;
    // A window made before is only made current, whichever name finds it.
    for (const QString& known : {defaultName, registered})
        if (const auto it = windows_.find(ObjectNameKey(known)); it != windows_.end())
            if (ProgramObject* existing = object(it->second)) {
                currentWindow_ = existing->id;
                lastObject_ = existing->id;
                return existing;
            }
    auto made = std::make_unique<ProgramObject>();
    made->kind = ObjectKind::Window;
    made->window = std::make_unique<WindowTables>();
    made->window->tag = registered;
    // A window's free text starts as its name.
    made->information = registered;
    made->window->windowType = kind->word.toString();
    auto* widget = new ProgramWindow;
    if (console_) widget->setAttribute(Qt::WA_DontShowOnScreen);
    made->widget = widget;
    if (kind->number != 0) ApplyWindowKind(*made, kind->number);
    ProgramObject& window = adopt(std::move(made));
    widget->onClosed([this, id = window.id] { windowClosed(id); });
    ++windowCounter_;
    registerWindow(window, registered);
    if (shown) setShown(window, true);
    QCoreApplication::processEvents();
    currentWindow_ = window.id;
    lastObject_ = window.id;
    return &window;
}

void ObjectRegistry::putInContainer(ProgramObject& window, ProgramObject& control)
{
    ProgramObject* container = controlContainer();
    if (!container || container->windowId != window.id || container == &control) return;
    auto* box = dynamic_cast<PictureBox*>(container->widget.data());
    if (!box) return;
    control.widget->setParent(box);
    control.widget->move(box->pen.toPoint());
    if (auto moved = control.descriptor().movedToContainer) moved(*control.widget);
}

void ObjectRegistry::openMainWindowOnce(ProgramObject& window)
{
    if (window.id != mainWindow_ || window.window->presented) return;
    window.window->presented = true;
    window.shown = true;
    window.widget->show();
}

void ObjectRegistry::setShown(ProgramObject& object, bool shown)
{
    // A timer has nothing to show, and opens no window.
    if (object.kind == ObjectKind::Timer) return;
    object.shown = shown;
    if (object.isWindow()) {
        object.window->presented = object.window->presented || shown;
        if (shown && !object.widget->isVisible()) ApplyInitialState(object);
        object.widget->setVisible(shown);
        return;
    }
    object.widget->setVisible(shown);
    if (shown)
        if (ProgramObject* window = this->object(object.windowId)) openMainWindowOnce(*window);
}

// Nobody can close a window of a console run, but a timer of the program
// or an input script can still hide or close it: while either is left the
// window is waited for as 待機 waits, and with neither it is not.
void ObjectRegistry::waitForModalInConsole(HandlerContext& context, ObjectId id)
{
    platform::Platform& platform = context.platform();
    while (!context.stopRequested()) {
        platform.processEvents();
        const ProgramObject* open = object(id);
        if (!open || !open->widget->isVisible() || context.stopRequested()) return;
        if (!platform.hasEventSources()) return;
        platform.waitForEvents(20);
    }
}

void ObjectRegistry::presentWindow(HandlerContext& context, ProgramObject& window, bool modal)
{
    const ObjectId id = window.id;
    currentWindow_ = id;
    lastObject_ = id;
    if (modal) {
        // Qt takes a modality only as a window is shown: one on the screen
        // already is shown anew.
        if (window.widget->isVisible()) window.widget->hide();
        window.widget->setWindowModality(Qt::ApplicationModal);
    }
    setShown(window, true);
    if (!console_) window.widget->raise();
    if (!modal) return;
    if (console_) {
        waitForModalInConsole(context, id);
        return;
    }
    while (ProgramObject* open = object(id)) {
        if (!open->widget->isVisible() || context.stopRequested()) break;
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    if (ProgramObject* open = object(id)) open->widget->setWindowModality(Qt::NonModal);
}

void ObjectRegistry::drawnOn(const ProgramObject& target)
{
    if (target.isWindow()) {
        if (ProgramObject* window = object(target.id)) openMainWindowOnce(*window);
    } else if (target.shown) {
        if (ProgramObject* window = object(target.windowId)) openMainWindowOnce(*window);
    }
}

void ObjectRegistry::destroyControl(ProgramObject& control)
{
    if (control.isWindow()) return;
    // Its names go at once; the widget goes once the event that may be
    // running in it has returned.
    QWidget* widget = control.widget;
    widget->hide();
    forget(control.id);
    widget->deleteLater();
}

}  // namespace qoz::objects
