/*
 * Builds each window's menu bar from メニュー and サブメニュー lines and turns choices into program
 * procedures. makeMenu passes a メニュー title to defineTopMenu, which opens a fresh definition on the
 * current window. It passes a サブメニュー line to defineLine, which adds under the deepest open level
 * or closes levels. A chosen command queues clicked, which runs the procedure named by window,
 * path and をクリック. Property access finds an entry by its path on the current window's menus and
 * hands it to the メニュー rows.
 */
#include "menus/menu_side.h"

#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "menus/definition_lines.h"
#include "menus/menu_properties.h"
#include "objects/program_window.h"
#include "platform/message_box_style.h"

#include <QCursor>
#include <QEvent>

namespace qoz::menus {

using interpreter::HandlerContext;
using runtime::Message;

namespace {

constexpr QStringView MenuWord = u"メニュー";
constexpr QStringView SubMenuWord = u"サブメニュー";
const QString ClickPhrase = QStringLiteral("をクリック");
// The main window's menus are named after the name programs call it by.
constexpr QStringView MainWindowName = u"ウィンドウ０";

}  // namespace

MenuSide::MenuSide(objects::ObjectSide& objects, events::EventRunner& events) : objects_(objects), events_(events)
{
    objects_.setMenuDefinitions(this);
    MenuKind().registerWith(objects_.pseudoObjects(), this);
}

MenuSide::~MenuSide()
{
    // Undoes the registration made in the constructor, so the object side stops reaching this menu
    // side.
    objects_.setMenuDefinitions(nullptr);
}

bool MenuSide::makeMenu(HandlerContext& context, const QString& written)
{
    const QString name = written.trimmed();
    if (name.startsWith(SubMenuWord)) {
        defineLine(context, name.mid(SubMenuWord.size()));
        return true;
    }
    if (name.startsWith(MenuWord)) {
        defineTopMenu(context, name.mid(MenuWord.size()));
        return true;
    }
    return false;
}

void MenuSide::forgetClosedWindows()
{
    std::erase_if(windows_, [](const std::unique_ptr<WindowMenus>& menus) { return !menus->window(); });
}

WindowMenus* MenuSide::menusOf(const QWidget* window)
{
    if (!window) return nullptr;
    for (const auto& menus : windows_)
        if (menus->window() == window && menus->bar()) return menus.get();
    return nullptr;
}

WindowMenus& MenuSide::menusFor(objects::ProgramObject& window)
{
    // A window without menus gets new ones, after those of closed windows are dropped from the
    // list.
    if (WindowMenus* menus = menusOf(window.widget)) return *menus;
    forgetClosedWindows();
    windows_.push_back(std::make_unique<WindowMenus>(window.widget));
    window.widget->installEventFilter(this);
    // Never decremented, so windows since closed still count; clicked accepts procedures named
    // without their window only when this is exactly 1.
    ++menuWindows_;
    return *windows_.back();
}

void MenuSide::defineTopMenu(HandlerContext& context, const QString& titleText)
{
    objects::ObjectRegistry& registry = objects_.registry();
    // Only the id is held across the title's evaluation; the window is looked up afresh after it.
    const objects::ObjectId id = registry.currentWindow().id;
    // Working the title out may run procedures that close the window.
    const QString title = interpreter::ResolveValue(context, titleText);
    objects::ProgramObject* window = registry.object(id);
    if (!window || !window->widget) return;
    // Taken before menusFor, which would make the window's menus exist.
    const bool first = !menusOf(window->widget);
    WindowMenus& menus = menusFor(*window);
    if (first) levels_.clear();
    MenuEntry& entry = menus.addTopMenu(title);
    // A new top-level menu starts the definition afresh.
    definedWindow_ = window->widget;
    levels_ = {entry.menu};
    levelNames_ = {title};
}

void MenuSide::defineLine(HandlerContext& context, const QString& written)
{
    const DefinitionLine line = ReadDefinitionLine(written);
    if (line.kind == DefinitionLine::CloseLevels) {
        // Closing more levels than are open leaves none open, never fewer.
        const int closed = std::min<int>(line.closed, int(levels_.size()));
        levels_.resize(levels_.size() - closed);
        levelNames_.resize(std::max<qsizetype>(0, levelNames_.size() - closed));
        return;
    }
    // An entry before any menu, or for a menu that went with its window, has
    // nowhere to go.
    if (levels_.isEmpty()) return;
    const QString caption = interpreter::ResolveValue(context, line.text);
    WindowMenus* menus = menusOf(definedWindow_);
    // Evaluating the caption may run procedures; a menu destroyed meanwhile leaves a null guarded
    // pointer at the back, and then nothing is added.
    QMenu* parent = levels_.isEmpty() ? nullptr : levels_.back().data();
    if (!menus || !parent) return;
    if (line.kind == DefinitionLine::SubMenu) {
        levelNames_.append(caption);
        // With open levels named ファイル and 最近, the sub-menu's path is ファイルの最近.
        MenuEntry& entry = menus->addSubMenu(*parent, caption, levelNames_.join(u'の'));
        levels_.append(entry.menu);
        return;
    }
    const Caption parts = SplitCaption(caption);
    // The path uses the name without the shortcut text: caption 開く, a tab and Ctrl+O under ファイル
    // gives name 開く and path ファイルの開く.
    MenuEntry& entry = menus->addCommand(*parent, caption, parts.name, levelNames_.join(u'の') + u'の' + parts.name);
    // A separator is added but is connected to no procedure.
    if (IsSeparator(caption)) return;
    // The procedure runs once the menu has finished delivering the click: it
    // may close the window, and the menu with it.
    connect(
        entry.action,
        &QAction::triggered,
        this,
        [this, window = QPointer<QWidget>(menus->window()), id = entry.id] { clicked(window, id); },
        Qt::QueuedConnection);
}

void MenuSide::clicked(const QPointer<QWidget>& windowWidget, int id)
{
    // The window and entry are found again from the guarded pointer and the id, so a choice whose
    // window closed meanwhile, or one made while events are not accepted, runs nothing.
    WindowMenus* menus = menusOf(windowWidget);
    MenuEntry* entry = menus ? menus->byId(id) : nullptr;
    objects::ProgramObject* window = objects_.registry().objectOfWidget(windowWidget);
    if (!entry || !window || !events_.accepting()) return;
    QString windowName = objects_.registry().objectName(*window);
    // An unnamed window is the main window, named ウィンドウ０.
    if (windowName.isEmpty()) windowName = MainWindowName.toString();
    const QString path = entry->treePath;
    const QString named = windowName + u'の' + path + ClickPhrase;
    if (events_.runFirst({named}, *window)) return;
    // With one window of menus a procedure without the window's name is
    // still found, and the program is told how to name it.
    const QString bare = path + ClickPhrase;
    // The bare name is tried only if such a procedure exists; after it has run, the warning gives
    // the full name, e.g. ウィンドウ０のファイルの開くをクリック.
    if (menuWindows_ != 1 || events_.procedureNamed(bare).isEmpty()) return;
    events_.runFirst({bare}, *window);
    if (interpreter::HandlerContext* run = events_.run())
        interpreter::ReportError(*run, Message::MenuProcedureWithoutWindow, platform::IconWarning, named);
}

void MenuSide::popUp(HandlerContext& context, const QString& caption, std::optional<QPoint> at)
{
    objects::ProgramObject& window = objects_.registry().currentWindow();
    WindowMenus* menus = menusOf(window.widget);
    MenuEntry* entry = menus ? menus->byText(caption) : nullptr;
    if (!entry) {
        interpreter::ReportError(context, Message::NoSuchItem, platform::IconInformation, caption);
        return;
    }
    // A command entry opens nothing; a console run shows nothing.
    if (!entry->menu || objects_.registry().console()) return;
    const QPointer<QMenu> menu = entry->menu;
    // A choice runs its procedure from inside exec, as a click on the bar does.
    menu->exec(at.value_or(QCursor::pos()));
}

MenuEntry* MenuSide::propertyEntry(HandlerContext& context, const QString& property, QString& name)
{
    // "ファイルの開くのチェック" splits at its last の into path ファイルの開く and property チェック.
    const qsizetype cut = property.lastIndexOf(u'の');
    if (cut < 0) {
        interpreter::ReportError(context, Message::MenuEntryNotNamed, platform::IconInformation, property);
        return nullptr;
    }
    const QString path = property.left(cut).trimmed();
    name = property.mid(cut + 1).trimmed();
    WindowMenus* menus = menusOf(objects_.registry().currentWindow().widget);
    MenuEntry* entry = menus ? menus->byPath(path) : nullptr;
    if (!entry) interpreter::ReportError(context, Message::NoSuchItem, platform::IconInformation, path);
    return entry;
}

void MenuSide::readProperty(HandlerContext& context, const QString&, const QString& property, const QString& arguments,
                            QString& value)
{
    QString name;
    MenuEntry* entry = propertyEntry(context, property, name);
    if (!entry) return;
    MenuTarget target{*entry};
    if (!MenuKind().read(target, context, name, arguments, value))
        interpreter::ReportError(context, Message::NoSuchSettingItem, platform::IconWarning, name);
}

void MenuSide::writeProperty(HandlerContext& context, const QString&, const QString& property, const QString& value)
{
    QString name;
    MenuEntry* entry = propertyEntry(context, property, name);
    if (!entry) return;
    MenuTarget target{*entry};
    if (!MenuKind().write(target, context, name, value))
        interpreter::ReportError(context, Message::NoSuchSettingItem, platform::IconWarning, name);
}

void MenuSide::runEnded()
{
    // After this, サブメニュー lines have no open level and are dropped until a メニュー line starts a new
    // definition.
    definedWindow_ = nullptr;
    levels_.clear();
    levelNames_.clear();
}

bool MenuSide::eventFilter(QObject* watched, QEvent* event)
{
    // Only resizes of windows with menus refit the bar, and the event is passed on, never
    // consumed.
    if (event->type() == QEvent::Resize)
        if (WindowMenus* menus = menusOf(qobject_cast<QWidget*>(watched))) menus->fitBar();
    return QObject::eventFilter(watched, event);
}

}  // namespace qoz::menus
