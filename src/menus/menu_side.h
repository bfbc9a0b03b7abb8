#pragma once

#include "events/event_runner.h"
#include "menus/window_menus.h"
#include "objects/object_side.h"
#include "objects/pseudo_objects.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// The program's menus: the bars of its windows, built from the lines of
// メニュー…を作れ and サブメニュー…を作れ, the entries' properties through the
// pseudo-object メニュー, pop-up menus, and the clicks that run the
// program's procedures.
namespace qoz::menus {

class MenuSide : public QObject, public objects::PseudoObject, public objects::MenuDefinitions {
public:
    MenuSide(objects::ObjectSide& objects, events::EventRunner& events);
    ~MenuSide() override;

    // メニュー + title starts a top-level menu on the current window;
    // サブメニュー + a definition line adds to the menu being defined.
    bool makeMenu(interpreter::HandlerContext& context, const QString& name) override;
    // ポップアップメニュー: the entry captioned so opens its menu at `at` (the
    // pointer's place without it). A console run shows nothing and chooses
    // nothing.
    void popUp(interpreter::HandlerContext& context, const QString& caption, std::optional<QPoint> at);

    void readProperty(interpreter::HandlerContext& context, const QString& owner, const QString& property,
                      const QString& arguments, QString& value) override;
    void writeProperty(interpreter::HandlerContext& context, const QString& owner, const QString& property,
                       const QString& value) override;

    // The menus of a window; nullptr while it has none.
    WindowMenus* menusOf(const QWidget* window);
    // How many windows have been given a menu bar.
    int menuWindows() const { return menuWindows_; }
    // A command entry was chosen on a window.
    void clicked(const QPointer<QWidget>& window, int id);
    // The definition that was going on ends with the run.
    void runEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowMenus& menusFor(objects::ProgramObject& window);
    void defineTopMenu(interpreter::HandlerContext& context, const QString& titleText);
    void defineLine(interpreter::HandlerContext& context, const QString& line);
    // The entry a property names (its path up to the last "の"); reports
    // what is missing and gives nullptr.
    MenuEntry* propertyEntry(interpreter::HandlerContext& context, const QString& property, QString& name);
    void forgetClosedWindows();

    objects::ObjectSide& objects_;
    events::EventRunner& events_;
    std::vector<std::unique_ptr<WindowMenus>> windows_;
    // The definition going on: the window it is for, its open levels (the
    // top-level menu first) and their names. The menus are guarded: a window
    // that closes takes them along.
    QPointer<QWidget> definedWindow_;
    QList<QPointer<QMenu>> levels_;
    QStringList levelNames_;
    int menuWindows_ = 0;
};

// ポップアップメニュー, bound with the menu side.
void registerMenuCommands(interpreter::HandlerBindings& bindings, MenuSide& side);

}  // namespace qoz::menus
