#pragma once

#include "events/event_runner.h"
#include "objects/object_side.h"
#include "objects/pseudo_objects.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

// The program's one task-tray icon: added by タスクトレイに追加 for the
// current window, removed by タスクトレイを消せ or the end of the run, its
// tip and picture read and set through the pseudo-object タスクトレイ, and
// balloons shown by タスクトレイに…を表示. The icon's record is ours, so what
// the program set reads back where the desktop has no tray (a console run,
// the offscreen platform). Clicks on the icon are clicks on its window.
namespace qoz::menus {

class TrayIcon : public QObject, public objects::PseudoObject, public objects::TrayIconCommands {
public:
    TrayIcon(objects::ObjectSide& objects, events::EventRunner& events);
    ~TrayIcon() override;

    void addTrayIcon(interpreter::HandlerContext& context) override;
    void removeTrayIcon(interpreter::HandlerContext& context) override;
    // `kindWord` as written after で (警告, 禁止 … or a number).
    void showBalloon(interpreter::HandlerContext& context, const QString& text, const QString& kindWord);

    void readProperty(interpreter::HandlerContext& context, const QString& owner, const QString& property,
                      const QString& arguments, QString& value) override;
    void writeProperty(interpreter::HandlerContext& context, const QString& owner, const QString& property,
                       const QString& value) override;

    struct Balloon {
        QString title;
        QString text;
        QSystemTrayIcon::MessageIcon kind = QSystemTrayIcon::NoIcon;
    };

    bool added() const { return added_; }
    QString tip() const { return tip_; }
    void setTip(const QString& tip);
    // The file the picture came from, as the program wrote it (without its
    // icon number); empty while the picture is the window's.
    QString iconFile() const { return iconFile_; }
    // A file name, then optionally a comma and the number of its icon.
    void setIconText(interpreter::HandlerContext& context, const QString& value);
    const QIcon& icon() const { return icon_; }
    const Balloon& lastBalloon() const { return lastBalloon_; }
    // The desktop's icon while one is up (never in a console run).
    QSystemTrayIcon* shownIcon() const { return shown_; }

    // The user's click, double click or right click on the icon.
    void activated(QSystemTrayIcon::ActivationReason reason);
    // The icon goes with the run.
    void runEnded();

private:
    void remove();

    objects::ObjectSide& objects_;
    events::EventRunner& events_;
    bool added_ = false;
    QPointer<QWidget> owner_;
    QString tip_;
    QString iconFile_;
    QIcon icon_;
    Balloon lastBalloon_;
    QPointer<QSystemTrayIcon> shown_;
};

}  // namespace qoz::menus
