#include "ui/input_delivery.h"

#include "objects/list_controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QUrl>
#include <QWidget>

#include <array>
#include <utility>

namespace qoz::ui {

namespace {

// The widget a pointer at `at` of `widget` reaches: the deepest visible
// child there, or the widget itself; `at` becomes that widget's coordinates.
QWidget* underPointer(QWidget* widget, QPoint& at)
{
    QWidget* child = widget->childAt(at);
    if (!child) return widget;
    at = child->mapFrom(widget, at);
    return child;
}

void activate(QWidget* widget)
{
    QWidget* window = widget->window();
    if (QApplication::activeWindow() == window) return;
    // Asked of the window system, and set at once in Qt: an offscreen
    // platform answers a request only in a later pass of the event loop.
    window->activateWindow();
    QApplication::setActiveWindow(window);
}

// What a press gives the focus to: the first enabled widget from the one
// under the pointer outwards that takes the focus by a click.
void focusByClick(QWidget* target)
{
    for (QWidget* widget = target; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        if (widget->isEnabled() && (widget->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
            widget->setFocus(Qt::MouseFocusReason);
            return;
        }
    }
}

void sendMouse(QWidget* target, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at)
{
    const QPointF global = target->mapToGlobal(QPointF(at));
    const QPointF inWindow = target->window()->mapFromGlobal(global);
    QMouseEvent event(type, QPointF(at), inWindow, global, button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The events of one click and, with `twice`, of a double click after it.
// A procedure may take the widget away between two of them; the rest then
// go nowhere.
void clicks(QWidget* widget, Qt::MouseButton button, QPoint at, bool twice)
{
    QPointer<QWidget> target = underPointer(widget, at);
    activate(target);
    focusByClick(target);
    const QEvent::Type sequence[] = {
        QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease};
    for (qsizetype i = 0; i < (twice ? 4 : 2); ++i) {
        if (!target) return;
        const QEvent::Type type = sequence[i];
        sendMouse(
            target, type, button, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), at);
    }
}

// The text a key types, as a keyboard gives it.
QString keyText(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return QString();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    case Qt::Key_Delete:
        return QStringLiteral("\x7f");
    default:
        break;
    }
    // Printable ASCII keys are named by their capital; the rest types nothing.
    if (key < Qt::Key_Space || key > Qt::Key_AsciiTilde) return QString();
    const QChar character{char16_t(key)};
    return modifiers & Qt::ShiftModifier ? QString(character) : QString(character.toLower());
}

void sendKey(QWidget* target, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent event(type, key, modifiers, text);
    QApplication::sendEvent(target, &event);
}

// The keyboard's events go to the widget with the focus when it is this one
// or inside it; a widget that cannot hold the focus gets them itself.
QWidget* focusedPart(QWidget* widget)
{
    activate(widget);
    widget->setFocus(Qt::OtherFocusReason);
    QWidget* focused = QApplication::focusWidget();
    return focused && (focused == widget || widget->isAncestorOf(focused)) ? focused : widget;
}

constexpr std::array<std::pair<Qt::KeyboardModifier, Qt::Key>, 4> ModifierKeys{{
    {Qt::ControlModifier, Qt::Key_Control},
    {Qt::AltModifier, Qt::Key_Alt},
    {Qt::ShiftModifier, Qt::Key_Shift},
    {Qt::MetaModifier, Qt::Key_Meta},
}};

int checkMark(const QCheckBox& box)
{
    switch (box.checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    case Qt::Unchecked:
        break;
    }
    return 0;
}

}  // namespace

QPoint DefaultSpot(QWidget* widget)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        const bool option = qobject_cast<QRadioButton*>(widget) != nullptr;
        if (option || qobject_cast<QCheckBox*>(widget)) {
            // The part a click counts on is the mark and its caption, not the
            // whole widget.
            QStyleOptionButton style;
            style.initFrom(button);
            style.text = button->text();
            style.icon = button->icon();
            style.iconSize = button->iconSize();
            return button->style()
                ->subElementRect(
                    option ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect, &style, button)
                .center();
        }
    }
    const QRect area = widget->rect();
    if (widget->isWindow()) {
        constexpr int Step = 4;
        for (int y = 2; y < area.height(); y += Step)
            for (int x = 2; x < area.width(); x += Step)
                if (!widget->childAt(x, y)) return QPoint(x, y);
    }
    return area.center();
}

void Click(QWidget* widget, Qt::MouseButton button, QPoint at)
{
    clicks(widget, button, at, false);
}

void DoubleClick(QWidget* widget, Qt::MouseButton button, QPoint at)
{
    clicks(widget, button, at, true);
}

void MovePointer(QWidget* widget, QPoint at)
{
    QWidget* target = underPointer(widget, at);
    sendMouse(target, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, at);
}

void PressKey(QWidget* widget, QKeyCombination key)
{
    QPointer<QWidget> target = focusedPart(widget);
    const Qt::KeyboardModifiers wanted = key.keyboardModifiers();
    Qt::KeyboardModifiers held;
    for (const auto& [modifier, modifierKey] : ModifierKeys) {
        if (!(wanted & modifier) || !target) continue;
        held |= modifier;
        sendKey(target, QEvent::KeyPress, modifierKey, held, QString());
    }
    const QString text = keyText(key.key(), wanted);
    if (target) sendKey(target, QEvent::KeyPress, key.key(), held, text);
    if (target) sendKey(target, QEvent::KeyRelease, key.key(), held, text);
    for (auto it = ModifierKeys.rbegin(); it != ModifierKeys.rend(); ++it) {
        if (!(wanted & it->first) || !target) continue;
        sendKey(target, QEvent::KeyRelease, it->second, held, QString());
        held &= ~it->first;
    }
}

void TypeText(QWidget* widget, const QString& text)
{
    QPointer<QWidget> target = focusedPart(widget);
    for (qsizetype i = 0; i < text.size() && target; ++i) {
        QString character(text[i]);
        // A character beyond the basic plane is one, though two code units.
        if (text[i].isHighSurrogate() && i + 1 < text.size()) character += text[++i];
        const char16_t unit = character.size() == 1 ? character[0].unicode() : 0;
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        if (unit >= u' ' && unit <= u'~') {
            key = QChar(unit).toUpper().unicode();
            if (unit >= u'A' && unit <= u'Z') modifiers = Qt::ShiftModifier;
        }
        sendKey(target, QEvent::KeyPress, key, modifiers, character);
        if (target) sendKey(target, QEvent::KeyRelease, key, modifiers, character);
    }
}

bool TypeTextAtOnce(QWidget* widget, const QString& text)
{
    QWidget* target = focusedPart(widget);
    const bool textBox = qobject_cast<QLineEdit*>(target) || qobject_cast<QPlainTextEdit*>(target);
    if (!textBox || !target->testAttribute(Qt::WA_InputMethodEnabled)) return false;
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control) return false;
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(target, &commit);
    return true;
}

bool DropFiles(QWidget* widget, QPoint at, const QStringList& paths)
{
    QPointer<QWidget> target = underPointer(widget, at);
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted() || !target) return false;
    // A move over a widget that took the drag stays taken unless it says no.
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    move.setAccepted(true);
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted() || !target) return false;
    QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return true;
}

QString SelectByUser(QWidget* widget, int value)
{
    if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        // Each click moves the mark on by one: clear, ticked, and grey only
        // on a box the program has given a grey mark.
        if (value < 0 || value > 2 || (value == 2 && !box->isTristate()))
            return QStringLiteral("clicking gives this check box no mark %1").arg(value);
        const QPointer<QCheckBox> alive(box);
        for (int clicksLeft = 2; clicksLeft > 0 && checkMark(*box) != value; --clicksLeft) {
            Click(box, Qt::LeftButton, DefaultSpot(box));
            if (!alive) break;
        }
        return QString();
    }
    if (auto* option = qobject_cast<QRadioButton*>(widget)) {
        if (value != 1) return QStringLiteral("an option button is cleared by choosing another one");
        if (!option->isChecked()) Click(option, Qt::LeftButton, DefaultSpot(option));
        return QString();
    }
    if (auto* bar = qobject_cast<QScrollBar*>(widget)) {
        // The thumb dragged there and let go; the bar keeps the value within
        // its ends, as it does for the pointer.
        bar->setSliderDown(true);
        bar->setSliderPosition(value);
        bar->setSliderDown(false);
        return QString();
    }
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        // A folder list counts its folders, below its "..".
        int row = value;
        if (auto* folders = dynamic_cast<objects::FolderList*>(list)) row += list->count() - folders->folderCount();
        if (value < 0 || row >= list->count()) return QStringLiteral("the list has no item %1").arg(value);
        // Scrolled to, then clicked, as a person does.
        list->scrollToItem(list->item(row));
        const QRect place = list->visualItemRect(list->item(row));
        Click(widget, Qt::LeftButton, list->viewport()->mapTo(widget, place.center()));
        return QString();
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // Chosen from the opened list: the drop-down has the focus, then
        // the item.
        if (value < 0 || value >= combo->count()) return QStringLiteral("the list has no item %1").arg(value);
        activate(combo);
        combo->setFocus(Qt::MouseFocusReason);
        combo->setCurrentIndex(value);
        return QString();
    }
    return QStringLiteral("only a check box, an option button, a scroll bar or a list is selected");
}

QString ChooseMenuEntry(QWidget* window, const QStringList& captions)
{
    QMenuBar* bar = window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar || !bar->isVisible()) return QStringLiteral("the window has no menu bar");
    QList<QAction*> actions = bar->actions();
    QAction* chosen = nullptr;
    for (const QString& caption : captions) {
        if (chosen) {
            if (!chosen->menu()) return chosen->text() + QStringLiteral(" opens no menu");
            actions = chosen->menu()->actions();
        }
        chosen = nullptr;
        for (QAction* action : actions)
            if (!action->isSeparator() && action->text().section(u'\t', 0, 0) == caption) {
                chosen = action;
                break;
            }
        if (!chosen) return QStringLiteral("no entry ") + caption;
        if (!chosen->isVisible()) return caption + QStringLiteral(" is not shown");
        if (!chosen->isEnabled()) return caption + QStringLiteral(" is disabled");
    }
    if (chosen->menu()) return chosen->text() + QStringLiteral(" opens a menu");
    chosen->trigger();
    // The program hears the choice once the menu has delivered it: before
    // the next line, as a person's next action comes after it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    return QString();
}

}  // namespace qoz::ui
