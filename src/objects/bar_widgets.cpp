/*
 * Implements the bar and strip widgets. The progress bar paints its own segments. The tab strip
 * places a QTabBar and a frame around a client area and takes the tabs' mouse events and arrow
 * keys as its own. The status bar keeps one QLabel per StatusPanel record: refresh applies the
 * records' looks, a one-second timer runs tick while any panel has a non-text style, and layOut
 * shares out the width. The tool bar keeps ToolButton records in step with its QActions, so a
 * record's position from 1 matches the action's place in the bar.
 */
#include "objects/bar_widgets.h"

#include "objects/property_support.h"

#include <QAction>
#include <QActionEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>

namespace qoz::objects {

ProgramProgressBar::ProgramProgressBar(QWidget* parent) : QProgressBar(parent)
{
    // A new bar runs from 0 to 100, starts empty and shows no percentage text.
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

void ProgramProgressBar::setSegmented(bool on)
{
    segmented_ = on;
    update();
}

// Segments are drawn here: the style's own bar is smooth.
void ProgramProgressBar::paintEvent(QPaintEvent* event)
{
    if (!segmented_) {
        QProgressBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.frameShape = QFrame::Panel;
    frame.state |= QStyle::State_Sunken;
    frame.lineWidth = 1;
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
    const QRect inside = rect().adjusted(2, 2, -2, -2);
    // The span is taken in 64 bits so that maximum minus minimum cannot overflow int; an empty or
    // inverted range draws the sunken frame only.
    const qint64 span = qint64(maximum()) - minimum();
    if (span <= 0 || inside.isEmpty()) return;
    const double done = double(qint64(value()) - minimum()) / double(span);
    const bool across = orientation() == Qt::Horizontal;
    const int length = across ? inside.width() : inside.height();
    const int breadth = across ? inside.height() : inside.width();
    // Segments about two thirds as long as the bar is thick, a pixel apart.
    const int segment = std::max(3, breadth * 2 / 3);
    // The filled length is truncated to whole pixels, so a bar 100 long at value 50 of 0..100
    // fills 50.
    const int filled = int(length * done);
    const QColor colour = palette().color(QPalette::Highlight);
    // A segment starts only while at least two pixels of the fill remain. For example, with filled
    // 50 and segment 12, pieces start at 0, 13, 26 and 39 (the last 11 long), and the next start,
    // 52, ends the loop.
    for (int at = 0; at + 1 < filled; at += segment + 1) {
        const int piece = std::min(segment, filled - at);
        const QRect block = across ? QRect(inside.left() + at, inside.top(), piece, breadth)
                                   : QRect(inside.left(), inside.bottom() + 1 - at - piece, breadth, piece);
        painter.fillRect(block, colour);
    }
}

TabStrip::TabStrip(QWidget* parent) : QWidget(parent), bar_(new QTabBar(this)), frame_(new QFrame(this))
{
    frame_->setFrameShape(QFrame::StyledPanel);
    bar_->setDrawBase(false);
    bar_->setExpanding(false);
    // The strip takes the focus and the keys itself, and hears the mouse of
    // its tabs: they are the strip's events.
    bar_->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
    // The filter sends the tab bar's mouse events on to the strip through ForwardMouse.
    bar_->installEventFilter(this);
    // The frame is kept below the tab bar, so the tabs draw over the frame's edge; layOut raises
    // the bar again after moving it.
    frame_->lower();
    layOut();
}

void TabStrip::appendTab(const QString& caption, const QString& key)
{
    // A new first tab is chosen without a click of the program's.
    const QSignalBlocker quiet(bar_);
    const int index = bar_->addTab(caption);
    // An empty key, like a duplicate one, is stored as empty, and indexOfKey never finds an empty
    // key.
    bar_->setTabData(index, indexOfKey(key) < 0 ? key : QString());
    layOut();
}

// Taking a tab away chooses another without a click of the program's.
void TabStrip::removeTabAt(int index)
{
    const QSignalBlocker quiet(bar_);
    // The blocker keeps the tab bar's current-change signal from firing for the tab it chooses in
    // place of the removed one.
    bar_->removeTab(index);
    layOut();
}

void TabStrip::clearTabs()
{
    const QSignalBlocker quiet(bar_);
    while (bar_->count() > 0) bar_->removeTab(bar_->count() - 1);
}

QString TabStrip::keyOf(int index) const
{
    // A tab stored with an empty key reads empty here.
    return bar_->tabData(index).toString();
}

int TabStrip::indexOfKey(const QString& key) const
{
    if (key.isEmpty()) return -1;
    for (int i = 0; i < bar_->count(); ++i)
        if (keyOf(i) == key) return i;
    return -1;
}

void TabStrip::setPlacement(int placement)
{
    // The order of the shapes follows the placement numbers: 0 north, 1 south, 2 west, 3 east.
    static constexpr QTabBar::Shape Shapes[] = {
        QTabBar::RoundedNorth, QTabBar::RoundedSouth, QTabBar::RoundedWest, QTabBar::RoundedEast};
    placement_ = placement;
    bar_->setShape(Shapes[placement]);
    layOut();
}

void TabStrip::setLook(int look)
{
    look_ = look;
    // Document mode is used only for look 2. The frame is shown only for look 0, so looks 1 and 2
    // draw no client frame.
    bar_->setDocumentMode(look == 2);
    frame_->setVisible(look == 0);
    layOut();
}

QRect TabStrip::clientArea() const
{
    // The area is the whole strip less the tab bar's size hint on the placement side. For example,
    // a 300×200 strip with tabs hinted at 120×24 and placed above gives (0,24) 300×176, and look 0
    // then gives (2,26) 296×172.
    const QRect all = rect();
    const QSize tabs = bar_->sizeHint();
    QRect area = all;
    switch (placement_) {
    case 1:
        area.setBottom(all.bottom() - tabs.height());
        break;
    case 2:
        area.setLeft(all.left() + tabs.width());
        break;
    case 3:
        area.setRight(all.right() - tabs.width());
        break;
    default:
        area.setTop(all.top() + tabs.height());
        break;
    }
    // Inside the frame's line.
    return look_ == 0 ? area.adjusted(2, 2, -2, -2) : area;
}

bool TabStrip::eventFilter(QObject* watched, QEvent* event)
{
    // Only events to the tab bar are forwarded. The base filter's result is returned, so the tab
    // bar still gets each event too.
    if (watched == bar_) ForwardMouse(*this, *bar_, *event);
    return QWidget::eventFilter(watched, event);
}

// The arrow keys choose the tab beside the chosen one.
void TabStrip::keyPressEvent(QKeyEvent* event)
{
    // Left and Up step back and Right and Down step forward, whatever the placement; other keys
    // give 0.
    const int step = event->key() == Qt::Key_Left || event->key() == Qt::Key_Up      ? -1
                     : event->key() == Qt::Key_Right || event->key() == Qt::Key_Down ? 1
                                                                                     : 0;
    const int next = bar_->currentIndex() + step;
    // There is no wrap: Left on the first tab, or a key with no step, goes to the base handler.
    if (step != 0 && next >= 0 && next < bar_->count()) {
        bar_->setCurrentIndex(next);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TabStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

// Tabs above or below are clipped to the strip's width, and tabs on the left or right to its
// height. The frame takes the client area grown by the 2 pixels that clientArea takes in, so its
// line runs just outside the area. The frame is placed even while hidden.
void TabStrip::layOut()
{
    const QSize tabs = bar_->sizeHint();
    const QRect all = rect();
    switch (placement_) {
    case 1:
        bar_->setGeometry(0, all.height() - tabs.height(), std::min(tabs.width(), all.width()), tabs.height());
        break;
    case 2:
        bar_->setGeometry(0, 0, tabs.width(), std::min(tabs.height(), all.height()));
        break;
    case 3:
        bar_->setGeometry(all.width() - tabs.width(), 0, tabs.width(), std::min(tabs.height(), all.height()));
        break;
    default:
        bar_->setGeometry(0, 0, std::min(tabs.width(), all.width()), tabs.height());
        break;
    }
    frame_->setGeometry(clientArea().adjusted(-2, -2, 2, 2));
    bar_->raise();
}

namespace {

LockKeyReader& lockKeyReader()
{
    // The reader is a static local: one for the process, empty until SetLockKeyReader gives it a
    // function.
    static LockKeyReader reader;
    return reader;
}

std::optional<bool> lockState(LockKey key)
{
    const LockKeyReader& reader = lockKeyReader();
    // Before any reader is set, every lock reads as unknown.
    return reader ? reader(key) : std::nullopt;
}

// What a panel of each style shows besides its text.
struct PanelStyle {
    QStringView shown;  // a lock panel's word; empty for the others
    std::optional<LockKey> lock;
};

PanelStyle panelStyle(int style)
{
    // Only styles 1–4 and 7 are lock styles. Clock (5), date (6), text (0) and any other number
    // return a style with no lock.
    switch (style) {
    case 1:
        return {u"CAPS", LockKey::Caps};
    case 2:
        return {u"NUM", LockKey::Num};
    case 3:
        return {u"INS", LockKey::Insert};
    case 4:
        return {u"SCRL", LockKey::Scroll};
    case 7:
        return {u"KANA", LockKey::Kana};
    default:
        return {};
    }
}

}  // namespace

void SetLockKeyReader(LockKeyReader reader)
{
    lockKeyReader() = std::move(reader);
}

StatusBar::StatusBar(QWidget* parent) : QWidget(parent)
{
    // The timer is only set up here; refresh starts it when a panel needs it.
    clock_.setInterval(1000);
    QObject::connect(&clock_, &QTimer::timeout, this, [this] { tick(); });
}

StatusPanel* StatusBar::panel(int position)
{
    // Positions run from 1, so position p is panels_[p-1]; 0, negatives and positions past the end
    // give nullptr.
    return position >= 1 && position <= count() ? &panels_[size_t(position) - 1] : nullptr;
}

void StatusBar::appendPanel(const QString& text, int style)
{
    StatusPanel panel;
    // The label is a child of the bar. The record holds only its pointer, so removePanel and
    // clearPanels delete it themselves.
    panel.label = new QLabel(this);
    panel.label->setAutoFillBackground(false);
    panel.text = text;
    panel.style = style;
    panels_.push_back(panel);
    panel.label->show();
    refresh();
}

void StatusBar::removePanel(int position)
{
    if (!panel(position)) return;
    // The label is deleted before the record that holds its pointer is erased.
    delete panels_[size_t(position) - 1].label;
    panels_.erase(panels_.begin() + (position - 1));
    refresh();
}

void StatusBar::clearPanels()
{
    for (StatusPanel& panel : panels_) delete panel.label;
    panels_.clear();
    refresh();
}

void StatusBar::refresh()
{
    bool timed = false;
    for (StatusPanel& panel : panels_) {
        static constexpr QFrame::Shadow Bevels[] = {QFrame::Plain, QFrame::Sunken, QFrame::Raised};
        panel.label->setFrameShape(panel.bevel == 0 ? QFrame::NoFrame : QFrame::Panel);
        // The bevel and alignment numbers are clamped into 0–2, so an out-of-range value takes the
        // nearest end. Bevel 0 gets no frame at all.
        panel.label->setFrameShadow(Bevels[std::clamp(panel.bevel, 0, 2)]);
        static constexpr Qt::Alignment Alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        panel.label->setAlignment(Alignments[std::clamp(panel.alignment, 0, 2)] | Qt::AlignVCenter);
        // Any style other than 0 keeps the clock running, lock styles included, so lock panels are
        // read again every second.
        timed = timed || panel.style != 0;
    }
    if (timed && !clock_.isActive()) clock_.start();
    if (!timed) clock_.stop();
    // tick comes before layOut because panels that fit their text (autoSize 2) are measured by the
    // label's current text.
    tick();
    layOut();
}

// Clock and date panels show the time now, lock panels their key's lock;
// a lock that cannot be known shows as off.
void StatusBar::tick()
{
    const QDateTime now = QDateTime::currentDateTime();
    for (StatusPanel& panel : panels_) {
        QString shown = panel.text;
        bool enabled = true;
        if (panel.style == 5) {
            shown = now.toString(QStringLiteral("H:mm"));
        } else if (panel.style == 6) {
            shown = now.toString(QStringLiteral("yyyy/MM/dd"));
        } else if (const PanelStyle style = panelStyle(panel.style); style.lock) {
            shown = style.shown.toString();
            enabled = lockState(*style.lock).value_or(false);
        }
        // The text is set only when it changes, so the once-a-second tick does not reset unchanged
        // labels.
        if (panel.label->text() != shown) panel.label->setText(shown);
        panel.label->setEnabled(enabled);
    }
}

void StatusBar::layOut()
{
    // Panels of their own width first; the panels that share the room left
    // take equal parts of it, none narrower than its minimum.
    int used = 0;
    int sharing = 0;
    std::vector<int> widths(panels_.size());
    for (size_t i = 0; i < panels_.size(); ++i) {
        const StatusPanel& panel = panels_[i];
        if (panel.autoSize == 1) {
            ++sharing;
            continue;
        }
        int width = panel.width;
        if (panel.autoSize == 2) width = panel.label->fontMetrics().horizontalAdvance(panel.label->text()) + 12;
        widths[i] = std::max(width, panel.minWidth);
        used += widths[i];
    }
    // For example, in a 400-wide bar with a fixed 96 panel, a sharing panel and a fit-text panel
    // measuring 52 (raised to its minimum 96), used is 192 and the sharing panel gets 208. The max
    // with 0 gives an overfull bar shares of 0, which then rise to each panel's minimum.
    const int left = sharing > 0 ? std::max(0, width() - used) / sharing : 0;
    int x = 0;
    for (size_t i = 0; i < panels_.size(); ++i) {
        if (panels_[i].autoSize == 1) widths[i] = std::max(left, panels_[i].minWidth);
        // Each label sits 1 pixel inside its slot on every side. With the 400-wide example, the
        // slots start at x 0, 96 and 304.
        panels_[i].label->setGeometry(x, 1, widths[i] - 2, height() - 2);
        x += widths[i];
    }
}

void StatusBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void StatusBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // LayOutDocked is given the parent before the panels are placed for the bar's size as it then
    // is.
    LayOutDocked(parentWidget());
    layOut();
}

ProgramToolBar::ProgramToolBar(QWidget* parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

ToolButton* ProgramToolBar::button(int position)
{
    return position >= 1 && position <= count() ? &buttons_[size_t(position) - 1] : nullptr;
}

int ProgramToolBar::positionOfKey(const QString& key) const
{
    // An empty key never matches, so buttons without a key cannot be found by key.
    if (key.isEmpty()) return 0;
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].key == key) return int(i) + 1;
    return 0;
}

int ProgramToolBar::positionOf(const QAction* action) const
{
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].action == action) return int(i) + 1;
    return 0;
}

QAction* ProgramToolBar::makeAction(const ToolButton& button, const QString& caption, const QIcon& icon)
{
    if (button.style == 3) {
        auto* separator = new QAction(this);
        separator->setSeparator(true);
        return separator;
    }
    if (button.style == 4) {
        // A placeholder is an empty gap as wide as a button.
        auto* gap = new QWidget(this);
        // The gap is one pixel high; only its width, the icon width plus 8, takes room in the bar.
        gap->setFixedSize(iconSize().width() + 8, 1);
        auto* action = new QWidgetAction(this);
        action->setDefaultWidget(gap);
        // The caption is kept on the placeholder so that setButtonStyle can carry it over to a new
        // action.
        action->setText(caption);
        return action;
    }
    auto* action = new QAction(icon, caption, this);
    // A plain button is made checkable while it is pressed, so that a pressed plain button shows
    // as checked.
    action->setCheckable(button.style == 1 || button.style == 2 || button.pressed);
    action->setChecked(button.pressed);
    return action;
}

void ProgramToolBar::appendButton(const QString& caption, const QIcon& icon, const QString& key)
{
    ToolButton button;
    button.key = positionOfKey(key) == 0 ? key : QString();
    button.action = makeAction(button, caption, icon);
    buttons_.push_back(button);
    // Adding the action raises actionEvent, which filters the action's widget and applies the
    // current look.
    addAction(button.action);
}

void ProgramToolBar::appendPlaceholder()
{
    ToolButton button;
    button.style = 4;
    button.action = makeAction(button, QString(), QIcon());
    buttons_.push_back(button);
    addAction(button.action);
}

void ProgramToolBar::removeButton(int position)
{
    ToolButton* found = button(position);
    if (!found) return;
    QAction* action = found->action;
    // The record is erased first, then the action is taken out of the bar and deleted.
    buttons_.erase(buttons_.begin() + (position - 1));
    removeAction(action);
    delete action;
}

void ProgramToolBar::clearButtons()
{
    while (count() > 0) removeButton(count());
}

void ProgramToolBar::setButtonStyle(int position, int style)
{
    ToolButton* found = button(position);
    if (!found || found->style == style) return;
    // The style decides the kind of action (separator, widget action or plain action), so a new
    // action is made. It takes over the old one's text, icon, the program's own tip, enabled state
    // and visibility.
    QAction* old = found->action;
    const QString caption = old->text();
    const QIcon icon = old->icon();
    const QString tip = found->tip;
    const bool enabled = old->isEnabled();
    const bool visible = old->isVisible();
    found->style = style;
    // Only styles 0, 1 and 2 keep pressed. Separators, placeholders and drop-downs are never
    // pressed.
    if (style != 1 && style != 2 && style != 0) found->pressed = false;
    QAction* made = makeAction(*found, caption, icon);
    made->setToolTip(tip);
    made->setEnabled(enabled);
    made->setVisible(visible);
    // The new action is inserted before the old one, so the button keeps its place in the bar and
    // its position in buttons_.
    insertAction(old, made);
    found->action = made;
    removeAction(old);
    delete old;
}

void ProgramToolBar::setPressed(int position, bool pressed)
{
    ToolButton* found = button(position);
    // Separators, placeholders and drop-downs (style 3 and above) are ignored.
    if (!found || found->style >= 3) return;
    found->pressed = pressed;
    QAction* action = found->action;
    action->setCheckable(found->style == 1 || found->style == 2 || pressed);
    action->setChecked(pressed);
}

void ProgramToolBar::setLook(int look)
{
    look_ = look;
    // Buttons added later get the look from actionEvent.
    for (const ToolButton& button : buttons_) applyLook(button.action);
}

void ProgramToolBar::applyLook(QAction* action)
{
    // Only actions shown as a QToolButton change; for other actions this does nothing.
    if (auto* tool = qobject_cast<QToolButton*>(widgetForAction(action))) tool->setAutoRaise(look_ == 1);
}

void ProgramToolBar::setBorder(int border)
{
    border_ = border;
    update();
}

void ForwardMouse(QWidget& parent, QWidget& child, QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const auto& mouse = static_cast<QMouseEvent&>(event);
        // The copy keeps the global position, buttons and modifiers, and only the local position
        // is mapped into the parent's coordinates. sendEvent delivers it to the parent before the
        // child gets the original.
        const QPointF at = child.mapTo(&parent, mouse.position());
        QMouseEvent copy(event.type(), at, mouse.globalPosition(), mouse.button(), mouse.buttons(), mouse.modifiers());
        QCoreApplication::sendEvent(&parent, &copy);
        break;
    }
    default:
        break;
    }
}

bool ProgramToolBar::eventFilter(QObject* watched, QEvent* event)
{
    // Every widget watched here was filtered in actionEvent, so any of them has its mouse events
    // forwarded to the bar.
    if (auto* widget = qobject_cast<QWidget*>(watched)) ForwardMouse(*this, *widget, *event);
    return QToolBar::eventFilter(watched, event);
}

void ProgramToolBar::actionEvent(QActionEvent* event)
{
    QToolBar::actionEvent(event);
    if (event->type() != QEvent::ActionAdded) return;
    // Widgets made for new actions are filtered as they are added, which keeps each button's mouse
    // forwarded.
    if (QWidget* widget = widgetForAction(event->action())) widget->installEventFilter(this);
    applyLook(event->action());
}

void ProgramToolBar::paintEvent(QPaintEvent* event)
{
    QToolBar::paintEvent(event);
    // Any non-zero border draws a 1-pixel rectangle in the palette's Dark colour. The -1 keeps its
    // right and bottom lines inside the widget.
    if (border_ == 0) return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ProgramToolBar::showEvent(QShowEvent* event)
{
    QToolBar::showEvent(event);
    LayOutDocked(parentWidget());
}

}  // namespace qoz::objects
