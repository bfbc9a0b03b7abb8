/*
 * Property rows for windows, each pairing a Japanese property word with a reader that returns text
 * and a writer that parses it. Readers report the widget's live Qt state (contents rect, window
 * state, window flags) or fields kept in the window's tables (topMost, transparency, kindNumber,
 * initialState, buttonsWithoutMenu). Writers that change flags go through ChangeWindowFlags, which
 * brings a visible window back at its old geometry. State numbers 0 normal, 1 minimised and 2
 * maximised are shared by the state property and the exported WindowStateOf, SetWindowState and
 * WindowStateOfWord.
 */
#include "language/number_text.h"
#include "objects/property_support.h"
#include "objects/window_styles.h"

#include <QGuiApplication>
#include <QWidget>

#include <array>

// What only windows have: the client area, the state, the place among other
// windows, transparency and the buttons of the title bar.
namespace qoz::objects {

using interpreter::HandlerContext;

namespace {

// The index of each word is its state number: 標準 0, 最小化 1, 最大化 2. InitialStateWords uses a
// different order, where 最大化 is 2 and 最小化 is 3.
constexpr std::array<QStringView, 3> StateWords = {u"標準", u"最小化", u"最大化"};

// A title-bar button. The window manager honours its absence only when the
// decorations are chosen one by one; a frameless window keeps no frame.
void setTitleButton(ProgramObject& window, Qt::WindowType hint, bool on)
{
    Qt::WindowFlags flags = window.widget->windowFlags();
    flags.setFlag(hint, on);
    if (!flags.testFlag(Qt::FramelessWindowHint)) flags |= Qt::CustomizeWindowHint;
    ChangeWindowFlags(window, flags);
}

// The client area lies inside the window's contents margins: a menu bar
// keeps its room above it.
QSize clientSize(const QWidget* window)
{
    return window->contentsRect().size();
}
void resizeClient(QWidget* window, int width, int height)
{
    // Negative sizes clamp to 0, and the margins are added back so the client area gets the
    // requested size. For example, a 20-pixel top margin for a menu bar and a height of 300 resize
    // the window to 320.
    const QMargins margins = window->contentsMargins();
    window->resize(std::max(0, width) + margins.left() + margins.right(),
                   std::max(0, height) + margins.top() + margins.bottom());
}

QString readClientWidth(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(clientSize(target.object.widget).width());
}
void writeClientWidth(PropertyTarget& target, HandlerContext&, const QString& value)
{
    int width = 0;
    // The window is resized only when pixels accepts the text; the height keeps its current client
    // value.
    if (pixels(value, width)) resizeClient(target.object.widget, width, clientSize(target.object.widget).height());
}

QString readClientHeight(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(clientSize(target.object.widget).height());
}
void writeClientHeight(PropertyTarget& target, HandlerContext&, const QString& value)
{
    int height = 0;
    if (pixels(value, height)) resizeClient(target.object.widget, clientSize(target.object.widget).width(), height);
}

QString readClientSize(PropertyTarget& target, HandlerContext&, const QString&)
{
    const QSize size = clientSize(target.object.widget);
    return QString::number(size.width()) + u',' + QString::number(size.height());
}
void writeClientSize(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    const QSize size = clientSize(target.object.widget);
    double w = size.width(), h = size.height();
    // w and h start at the current client size, so any number listNumbers leaves unset keeps that
    // dimension.
    listNumbers(context, target, value, {&w, &h});
    int width = 0, height = 0;
    if (pixels(w, width) && pixels(h, height)) resizeClient(target.object.widget, width, height);
}

QString readState(PropertyTarget& target, HandlerContext&, const QString&)
{
    // WindowStateOf returns only 0, 1 or 2, so the index always falls inside StateWords.
    return StateWords[size_t(WindowStateOf(target.object))].toString();
}
void writeState(PropertyTarget& target, HandlerContext&, const QString& value)
{
    int state = 0;
    // A state word is tried first; otherwise the number is truncated, so "1.7" gives 1
    // (minimised), while negatives and values of 3 or more are ignored.
    if (WindowStateOfWord(value, state)) {
        SetWindowState(target.object, state);
        return;
    }
    double number = language::TextToNumber(value);
    if (number >= 0 && number < double(StateWords.size())) SetWindowState(target.object, int(number));
}

QString readTopMost(PropertyTarget& target, HandlerContext&, const QString&)
{
    return flagText(target.object.window->topMost);
}
void writeTopMost(PropertyTarget& target, HandlerContext&, const QString& value)
{
    const bool on = isOn(value);
    // The field is kept alongside the flag because ApplyWindowKind replaces every flag and
    // restores the stay-on-top hint from it.
    target.object.window->topMost = on;
    Qt::WindowFlags flags = target.object.widget->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    ChangeWindowFlags(target.object, flags);
}

QString readTransparency(PropertyTarget& target, HandlerContext&, const QString&)
{
    return language::FormatNumber(target.object.window->transparency);
}
void writeTransparency(PropertyTarget& target, HandlerContext&, const QString& value)
{
    const double percent = language::TextToNumber(value);
    // The raw number is stored even when effects are not shown, so reading gives back what was
    // written. The opacity is 1 minus the clamped percent over 100: 30 gives 0.7, and 150 gives 0.
    target.object.window->transparency = percent;
    if (WindowEffectsShown(target.registry))
        target.object.widget->setWindowOpacity(1.0 - std::clamp(percent, 0.0, 100.0) / 100.0);
}

// A window has a task-bar button unless it is a tool window, which the
// window manager keeps off the task bar.
QString readTaskBar(PropertyTarget& target, HandlerContext&, const QString&)
{
    return flagText(target.object.widget->windowType() != Qt::Tool);
}
void writeTaskBar(PropertyTarget& target, HandlerContext&, const QString& value)
{
    // Only the window-type bits are cleared and replaced by Window or Tool; every other hint is
    // kept.
    const Qt::WindowFlags flags = target.object.widget->windowFlags() & ~Qt::WindowType_Mask;
    ChangeWindowFlags(target.object, flags | (isOn(value) ? Qt::Window : Qt::Tool));
}

QString readMinimiseButton(PropertyTarget& target, HandlerContext&, const QString&)
{
    return flagText(target.object.widget->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}
void writeMinimiseButton(PropertyTarget& target, HandlerContext&, const QString& value)
{
    setTitleButton(target.object, Qt::WindowMinimizeButtonHint, isOn(value));
}

QString readMaximiseButton(PropertyTarget& target, HandlerContext&, const QString&)
{
    return flagText(target.object.widget->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}
void writeMaximiseButton(PropertyTarget& target, HandlerContext&, const QString& value)
{
    setTitleButton(target.object, Qt::WindowMaximizeButtonHint, isOn(value));
}

QString readKind(PropertyTarget& target, HandlerContext&, const QString&)
{
    return WordOf(WindowStyleWords(), target.object.window->kindNumber);
}
void writeKind(PropertyTarget& target, HandlerContext&, const QString& value)
{
    ApplyWindowKind(target.object, WordNumber(WindowStyleWords(), value));
}

QString readInitialState(PropertyTarget& target, HandlerContext&, const QString&)
{
    return WordOf(InitialStateWords, target.object.window->initialState);
}
void writeInitialState(PropertyTarget& target, HandlerContext&, const QString& value)
{
    // Only recorded here; ApplyInitialState acts on it later.
    target.object.window->initialState = WordNumber(InitialStateWords, value);
}

// One lock for every window: while it is on, drawing does not refresh its
// target by itself. Turning it on shows what was drawn so far, and so does
// turning it off (what was drawn under the lock).
QString readRedrawLock(PropertyTarget& target, HandlerContext&, const QString&)
{
    return flagText(target.registry.redrawLock());
}
void writeRedrawLock(PropertyTarget& target, HandlerContext&, const QString& value)
{
    target.registry.setRedrawLock(isOn(value));
    // The lock is shared by every window, but only this window is asked to repaint.
    target.object.widget->update();
}

// The user can always move a window of ours.
QString readPositionFixed(PropertyTarget&, HandlerContext&, const QString&)
{
    // Always "0", and the row has no writer.
    return QStringLiteral("0");
}

// Without the system menu a window has no title-bar buttons; the minimise
// and maximise buttons it had come back with it.
QString readSystemMenu(PropertyTarget& target, HandlerContext&, const QString&)
{
    return flagText(target.object.widget->windowFlags().testFlag(Qt::WindowSystemMenuHint));
}
void writeSystemMenu(PropertyTarget& target, HandlerContext&, const QString& value)
{
    WindowTables& tables = *target.object.window;
    Qt::WindowFlags flags = target.object.widget->windowFlags();
    constexpr Qt::WindowFlags Buttons = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    // Returning when nothing changes matters: a second "off" would otherwise overwrite
    // buttonsWithoutMenu with the already cleared buttons and lose them.
    if (isOn(value) == flags.testFlag(Qt::WindowSystemMenuHint)) return;
    if (isOn(value)) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | tables.buttonsWithoutMenu;
    } else {
        // For example, a window with only a minimise button, turned off, records the minimise flag
        // and loses its menu, close, minimise and maximise hints. Turned back on, it regains the
        // menu, close and minimise buttons, while maximise stays off.
        tables.buttonsWithoutMenu = flags & Buttons;
        flags &= ~(Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Buttons);
    }
    if (!flags.testFlag(Qt::FramelessWindowHint)) flags |= Qt::CustomizeWindowHint;
    ChangeWindowFlags(target.object, flags);
}

// Each row gives the word, its reader and its writer; 位置固定 has no writer.
constexpr ObjectPropertyRow Window[] = {
    {u"種類", &readKind, &writeKind},
    {u"初期状態", &readInitialState, &writeInitialState},
    {u"描画ロック", &readRedrawLock, &writeRedrawLock},
    {u"位置固定", &readPositionFixed, nullptr},
    {u"システムメニュー", &readSystemMenu, &writeSystemMenu},
    {u"中の幅", &readClientWidth, &writeClientWidth},
    {u"中の高さ", &readClientHeight, &writeClientHeight},
    {u"中の大きさ", &readClientSize, &writeClientSize},
    {u"状態", &readState, &writeState},
    {u"最前面", &readTopMost, &writeTopMost},
    {u"透明度", &readTransparency, &writeTransparency},
    {u"タスクバー表示", &readTaskBar, &writeTaskBar},
    {u"最小化ボタン", &readMinimiseButton, &writeMinimiseButton},
    {u"最大化ボタン", &readMaximiseButton, &writeMaximiseButton},
};

}  // namespace

// A console run's windows never reach a screen, and the off-screen and
// minimal platforms only complain when asked.
bool WindowEffectsShown(const ObjectRegistry& registry)
{
    if (registry.console()) return false;
    const QString platform = QGuiApplication::platformName();
    return platform != u"offscreen" && platform != u"minimal";
}

int WindowStateOf(const ProgramObject& window)
{
    const Qt::WindowStates states = window.widget->windowState();
    if (states.testFlag(Qt::WindowMinimized)) return 1;
    // Full screen counts as maximised. Minimised is tested first, so it wins when Qt reports a
    // combined state.
    if (states.testFlag(Qt::WindowMaximized) || states.testFlag(Qt::WindowFullScreen)) return 2;
    return 0;
}

void SetWindowState(ProgramObject& window, int state)
{
    static constexpr Qt::WindowState States[] = {Qt::WindowNoState, Qt::WindowMinimized, Qt::WindowMaximized};
    if (state < 0 || state >= int(std::size(States))) return;
    // setWindowState replaces the whole state, so state 0 also clears full screen.
    window.widget->setWindowState(States[state]);
}

bool WindowStateOfWord(const QString& value, int& state)
{
    // Surrounding blanks are ignored, so " 最大化 " gives 2; matching is otherwise exact.
    const QString word = value.trimmed();
    for (size_t i = 0; i < StateWords.size(); ++i)
        if (word == StateWords[i]) {
            state = int(i);
            return true;
        }
    return false;
}

std::span<const ObjectPropertyRow> WindowRows()
{
    return Window;
}

}  // namespace qoz::objects
