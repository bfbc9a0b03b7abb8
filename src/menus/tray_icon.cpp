/*
 * Keeps the program's one tray icon as a record the program can read back, and mirrors it onto a
 * desktop QSystemTrayIcon except in a console run. addTrayIcon fills the record from the current
 * window and creates or refreshes the desktop icon. remove, reached from removeTrayIcon and
 * runEnded, takes it away. The タスクトレイ rows read and write the tip and picture, and showBalloon
 * chooses a look from a message-box word. Activations arrive queued and become click events on the
 * owner window.
 */
#include "menus/tray_icon.h"

#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "language/number_text.h"
#include "objects/picture_loading.h"
#include "objects/property_support.h"
#include "platform/message_box_style.h"

#include <QApplication>

namespace qoz::menus {

using interpreter::HandlerContext;
using runtime::Message;

namespace {

// The message-box words of table 201 that choose a balloon's look.
constexpr int MessageBoxWordTable = 201;
// The values of table 201 words that select the warning and critical balloon looks; any other
// value gives the information look.
constexpr int WarningWord = 48;
constexpr int ForbiddenWord = 16;
// The timeout passed to showMessage: 15 seconds.
constexpr int BalloonMilliseconds = 15000;

struct TrayTarget {
    TrayIcon& tray;
};
using TrayKind = objects::PseudoObjectKind<TrayTarget>;

QString readTip(TrayTarget& target, HandlerContext&, const QString&)
{
    return target.tray.tip();
}
void writeTip(TrayTarget& target, HandlerContext&, const QString& value)
{
    target.tray.setTip(value);
}

QString readIcon(TrayTarget& target, HandlerContext&, const QString&)
{
    return target.tray.iconFile();
}
void writeIcon(TrayTarget& target, HandlerContext& context, const QString& value)
{
    target.tray.setIconText(context, value);
}

constexpr QStringView Names[] = {u"タスクトレイ"};
constexpr TrayKind::Row Rows[] = {
    {u"説明", &readTip, &writeTip},
    {u"アイコン", &readIcon, &writeIcon},
};

const TrayKind& trayKind()
{
    static const TrayKind kind(Names, Rows);
    return kind;
}

}  // namespace

TrayIcon::TrayIcon(objects::ObjectSide& objects, events::EventRunner& events) : objects_(objects), events_(events)
{
    objects_.setTrayIcon(this);
    trayKind().registerWith(objects_.pseudoObjects(), this);
}

TrayIcon::~TrayIcon()
{
    objects_.setTrayIcon(nullptr);
    delete shown_.data();
}

void TrayIcon::addTrayIcon(HandlerContext&)
{
    objects::ProgramObject& window = objects_.registry().currentWindow();
    owner_ = window.widget;
    added_ = true;
    // Each add starts from the current window: its title as tip, its icon or else the
    // application's, and no icon file.
    tip_ = window.widget->windowTitle();
    iconFile_.clear();
    icon_ = window.widget->windowIcon();
    if (icon_.isNull()) icon_ = QApplication::windowIcon();
    // A console run sets the record but never makes a desktop icon; with an icon already up, only
    // its picture and tip are refreshed.
    if (objects_.registry().console() || shown_) {
        if (shown_) {
            shown_->setIcon(icon_);
            shown_->setToolTip(tip_);
        }
        return;
    }
    shown_ = new QSystemTrayIcon(icon_, this);
    shown_->setToolTip(tip_);
    // Heard once the icon has finished delivering: its procedure may remove it.
    connect(shown_, &QSystemTrayIcon::activated, this, &TrayIcon::activated, Qt::QueuedConnection);
    shown_->show();
}

void TrayIcon::remove()
{
    // The tip and picture stay in the record; the next add overwrites them.
    added_ = false;
    owner_ = nullptr;
    if (!shown_) return;
    // 消せ may come from the icon's own click procedure: the icon goes once
    // its signal has been delivered.
    shown_->hide();
    shown_->deleteLater();
    shown_ = nullptr;
}

void TrayIcon::removeTrayIcon(HandlerContext&)
{
    remove();
}

void TrayIcon::runEnded()
{
    remove();
}

void TrayIcon::setTip(const QString& tip)
{
    tip_ = tip;
    if (shown_) shown_->setToolTip(tip_);
}

void TrayIcon::setIconText(HandlerContext& context, const QString& value)
{
    const QStringList items = interpreter::ValueListItems(value);
    // "app.ico,2" gives file app.ico and icon number 2; without a number, icon 0 is asked for.
    const QString file = items.value(0).trimmed();
    qint16 index = 0;
    if (items.size() > 1) language::ToInt16(language::TextToNumber(items.value(1)), index);
    const QIcon icon = file.isEmpty() ? QIcon() : objects::IconFromFile(context.absolutePath(file), index);
    // A file that holds no such icon leaves the icon as it was.
    if (icon.isNull()) return;
    icon_ = icon;
    iconFile_ = file;
    if (shown_) shown_->setIcon(icon_);
}

void TrayIcon::showBalloon(HandlerContext& context, const QString& text, const QString& kindWord)
{
    const QString kind = kindWord.isEmpty() ? QString()
                                            : interpreter::ResolveWithConstants(context, MessageBoxWordTable, kindWord);
    const double number = language::TextToNumber(kind);
    // Only 48 and 16 select warning and critical; any other number gives information.
    lastBalloon_.kind = number == WarningWord     ? QSystemTrayIcon::Warning
                        : number == ForbiddenWord ? QSystemTrayIcon::Critical
                                                  : QSystemTrayIcon::Information;
    // The title is the current tip, and the balloon is recorded even without a desktop icon, so
    // lastBalloon reads back what was asked.
    lastBalloon_.title = tip_;
    lastBalloon_.text = text;
    if (shown_) shown_->showMessage(lastBalloon_.title, lastBalloon_.text, lastBalloon_.kind, BalloonMilliseconds);
}

void TrayIcon::activated(QSystemTrayIcon::ActivationReason reason)
{
    objects::ProgramObject* window = objects_.registry().objectOfWidget(owner_);
    // The owner is found again through its guarded pointer; without an object for it, or while
    // events are not accepted, nothing happens.
    if (!window || !events_.accepting()) return;
    // Kept so the window can be found again after the right-click procedure.
    const objects::ObjectId id = window->id;
    window->widget->raise();
    window->widget->activateWindow();
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        events_.raiseWindow(*window, QStringLiteral("をクリック"));
        break;
    case QSystemTrayIcon::DoubleClick:
        events_.raiseWindow(*window, QStringLiteral("をダブルクリック"));
        break;
    case QSystemTrayIcon::Context:
        if (interpreter::EventValues* values = events_.values()) {
            // The right click is reported as button 2 at 0,0, and is followed by a button-up
            // event.
            values->pressedButton = QStringLiteral("2");
            values->mouseX = 0;
            values->mouseY = 0;
        }
        events_.raiseWindow(*window, QStringLiteral("を右クリック"));
        // The first procedure may have closed the window.
        if ((window = objects_.registry().object(id)))
            events_.raiseWindow(*window, QStringLiteral("でマウスのボタンを上げる"));
        break;
    // Other reasons, such as a middle click, raise nothing.
    default:
        break;
    }
}

void TrayIcon::readProperty(HandlerContext& context, const QString&, const QString& property, const QString& arguments,
                            QString& value)
{
    TrayTarget target{*this};
    if (!trayKind().read(target, context, property, arguments, value))
        interpreter::ReportError(context, Message::NoSuchSettingItem, platform::IconInformation, property);
}

void TrayIcon::writeProperty(HandlerContext& context, const QString&, const QString& property, const QString& value)
{
    TrayTarget target{*this};
    if (!trayKind().write(target, context, property, value))
        interpreter::ReportError(context,
                                 Message::NoSuchSettingItem,
                                 platform::IconInformation,
                                 QStringLiteral("「タスクトレイ」に「") + property + QStringLiteral("」"));
}

}  // namespace qoz::menus
