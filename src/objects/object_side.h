#pragma once

#include <QWidget>

#include "interpreter/extensions.h"
#include "interpreter/vocabulary.h"
#include "objects/extension_table.h"
#include "objects/object_names.h"
#include "objects/object_registry.h"
#include "objects/pseudo_objects.h"

// The window side's answer to the core's object sentences: property reads
// and writes, 作れ and 表示 of windows, ついて.
namespace qoz::objects {

// The task-tray icon as 追加 and 消せ reach it (タスクトレイに追加,
// タスクトレイを消せ). The tray lives with the menus, which install it here;
// without it both sentences do nothing.
class TrayIconCommands {
public:
    virtual ~TrayIconCommands() = default;
    // Shows the icon for the current window, loading that window first.
    virtual void addTrayIcon(interpreter::HandlerContext& context) = 0;
    virtual void removeTrayIcon(interpreter::HandlerContext& context) = 0;
};

// 作れ of a menu (メニュー「ファイル」を作れ, サブメニュー「開く」を作れ): the
// menus install it here; without it such a name is no object's.
class MenuDefinitions {
public:
    virtual ~MenuDefinitions() = default;
    // False when the name is no menu's.
    virtual bool makeMenu(interpreter::HandlerContext& context, const QString& name) = 0;
};

// Plug-in and extension objects (部品の色, 部品の足す（1,2）, ＣＰＵの使用率,
// 拡張オブジェクト1を作れ): the plug-ins install them here; without them such
// names are no object's.
class PluginObjects {
public:
    virtual ~PluginObjects() = default;
    // The plug-in or extension object named `owner` (made from the run's
    // extension table on its first use), or nullptr. The pronouns "その…"
    // and "この…" are only read as such when the owner came from a "の".
    virtual interpreter::PluginObject* find(interpreter::HandlerContext& context, const QString& owner,
                                            bool fromQualification) = 0;
    // The picture box a control plug-in draws in: what it leaves to the run
    // time is a property of that box. Nullptr for a library plug-in.
    virtual ProgramObject* hostOf(interpreter::PluginObject& plugin) = 0;
    // 作れ (shown) and 使う of 拡張オブジェクト… or of a plug-in kind
    // followed by a number; false when the name is neither.
    virtual bool make(interpreter::HandlerContext& context, const QString& name, const QString& alias, bool shown) = 0;
    // A new run starts: the objects of the one before go.
    virtual void reset() = 0;
};

class ObjectSide : public interpreter::ObjectPropertyAccess, public interpreter::ObjectCreation {
public:
    explicit ObjectSide(bool console) : registry_(console) {}

    ObjectRegistry& registry() { return registry_; }
    // Owners of properties that are no window or control (the media …).
    PseudoObjects& pseudoObjects() { return pseudoObjects_; }
    // The plug-in names of the run (利用 adds to them).
    ExtensionTable& extensionTable() { return extensionTable_; }
    TrayIconCommands* trayIcon() { return trayIcon_; }
    void setTrayIcon(TrayIconCommands* tray) { trayIcon_ = tray; }
    void setMenuDefinitions(MenuDefinitions* menus) { menus_ = menus; }
    PluginObjects* plugins() { return plugins_; }
    void setPlugins(PluginObjects* plugins) { plugins_ = plugins; }

    bool readProperty(interpreter::HandlerContext& context, const QString& name, const QString& arguments,
                      QString& value) override;
    bool writeProperty(interpreter::HandlerContext& context, const QString& name, const QString& rawValue) override;
    bool isObject(interpreter::HandlerContext& context, const QString& name) override;

    void makeObject(interpreter::HandlerContext& context, const QString& name, const QString& alias) override;
    bool showWindow(interpreter::HandlerContext& context, const QString& text, const QString& style) override;
    // 作れ and 使う of a plug-in object; false when the name is no plug-in's.
    bool makePlugin(interpreter::HandlerContext& context, const QString& name, const QString& alias, bool shown);
    void resetObjects(QObject* hostWindow) override
    {
        if (plugins_) plugins_->reset();
        registry_.reset(qobject_cast<QWidget*>(hostWindow));
        extensionTable_.reset();
    }

private:
    bool readPseudoProperty(interpreter::HandlerContext& context, const PropertyReferenceText& reference,
                            const QString& arguments, QString& value);
    bool writePseudoProperty(interpreter::HandlerContext& context, const PropertyReferenceText& reference,
                             const QString& rawValue);
    bool readPluginProperty(interpreter::HandlerContext& context, const PropertyReferenceText& reference,
                            const QString& arguments, QString& value);
    bool writePluginProperty(interpreter::HandlerContext& context, const PropertyReferenceText& reference,
                             const QString& rawValue);

    ObjectRegistry registry_;
    PseudoObjects pseudoObjects_;
    ExtensionTable extensionTable_;
    TrayIconCommands* trayIcon_ = nullptr;
    MenuDefinitions* menus_ = nullptr;
    PluginObjects* plugins_ = nullptr;
};

// The object side a row of the objects was bound with.
ObjectSide* ObjectSideOf(interpreter::HandlerContext& context);

// The commands of the object references (使う, ついて, ついておわり, 閉じる,
// 閉じない), with those of object_commands and item_commands; each row is
// bound with the object side it works on.
void registerObjectCommands(interpreter::HandlerBindings& bindings, ObjectSide& side);
// 変え, 挿入, 戻, 焦点, 手前, 最前面, 最背面, 移動開始, 再描画, 利用.
void registerObjectActionCommands(interpreter::HandlerBindings& bindings, ObjectSide& side);
// 追加 and 消せ.
void registerItemCommands(interpreter::HandlerBindings& bindings, ObjectSide& side);

}  // namespace qoz::objects
