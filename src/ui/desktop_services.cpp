#include "ui/desktop_services.h"

#include "ui/keystroke_text.h"
#include "ui/x11_desktop.h"
#include "ui/xdo_keyboard.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

namespace qoz::ui {

namespace {

// Cut at `length` UTF-16 units, never between the halves of a surrogate pair.
QString cutTitle(QString title, int length)
{
    if (title.size() <= length) return title;
    title.truncate(length);
    if (title.back().isHighSurrogate()) title.chop(1);
    return title;
}

}  // namespace

qsizetype ChooseWindowTitle(const QStringList& titles, const QString& title)
{
    if (title.isEmpty()) return -1;
    for (qsizetype i = 0; i < titles.size(); ++i)
        if (titles[i].compare(title, Qt::CaseInsensitive) == 0) return i;
    for (qsizetype i = 0; i < titles.size(); ++i)
        if (titles[i].startsWith(title, Qt::CaseInsensitive)) return i;
    return -1;
}

DesktopServices::DesktopServices(bool console) : console_(console) {}

DesktopServices::~DesktopServices() = default;

X11Desktop* DesktopServices::x11()
{
    if (!x11Looked_) {
        x11Looked_ = true;
        x11_ = X11Desktop::forApplication();
    }
    return x11_.get();
}

std::optional<bool> DesktopServices::isLocked(objects::LockKey key)
{
    // The keysyms of the X protocol's keysymdef.h.
    quint32 keysym = 0;
    switch (key) {
    case objects::LockKey::Caps:
        keysym = 0xffe5;
        break;
    case objects::LockKey::Num:
        keysym = 0xff7f;
        break;
    case objects::LockKey::Scroll:
        keysym = 0xff14;
        break;
    case objects::LockKey::Insert:
    case objects::LockKey::Kana:
        return std::nullopt;
    }
    X11Desktop* desktop = x11();
    return desktop ? desktop->isLocked(keysym) : std::nullopt;
}

XdoKeyboard* DesktopServices::keyboard()
{
    if (!keyboardLooked_) {
        keyboardLooked_ = true;
        if (!console_ && x11()) keyboard_ = XdoKeyboard::open();
    }
    return keyboard_.get();
}

QString DesktopServices::clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

void DesktopServices::setClipboardText(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

bool DesktopServices::openDocument(const QString& path, const QString& verb)
{
    Q_UNUSED(verb);
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return true;
    // Without a desktop session of Qt's own (console mode), the desktop's
    // opener still knows the programs for documents.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    return !opener.isEmpty() && QProcess::startDetached(opener, {path});
}

QSize DesktopServices::screenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}

QPoint DesktopServices::pointerPosition()
{
    return QCursor::pos();
}

bool DesktopServices::isKeyDown(int keyNumber)
{
    // Qt tells only about keys pressed in its own windows, and only as
    // events; elsewhere than on X11 there is no asking.
    X11Desktop* desktop = x11();
    return desktop && desktop->isKeyDown(keyNumber);
}

QString DesktopServices::activeWindowTitle()
{
    // Without a window manager that names the active window, the
    // application's own active window is the one known.
    std::optional<QString> title;
    if (X11Desktop* desktop = x11()) title = desktop->activeWindowTitle();
    if (!title) {
        const QWidget* window = QApplication::activeWindow();
        title = window ? window->windowTitle() : QString();
    }
    return cutTitle(*title, ActiveTitleLength);
}

QStringList DesktopServices::windowTitles()
{
    if (X11Desktop* desktop = x11())
        if (std::optional<QStringList> titles = desktop->windowTitles()) return *titles;
    // Without a window manager that lists its clients, the application's
    // own windows are the ones known.
    QStringList titles;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && !widget->windowTitle().isEmpty()) titles.append(widget->windowTitle());
    return titles;
}

QStringList DesktopServices::fontFamilies()
{
    // Names starting with "@" are the vertical-writing variants some systems
    // list beside a font, and private families are the system's own; a
    // program can choose neither.
    QStringList families;
    for (const QString& family : QFontDatabase::families())
        if (!family.startsWith(u'@') && !QFontDatabase::isPrivateFamily(family)) families.append(family);
    return families;
}

namespace {

// The program's own windows that are up, in Qt's order.
QList<QWidget*> ownWindows()
{
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->isWindow()) windows.append(widget);
    return windows;
}

}  // namespace

void DesktopServices::activateOwn(QWidget* window)
{
    // A window kept off the screen (a console run) has no window system to
    // raise and activate it: it becomes the application's active window
    // directly.
    if (window->testAttribute(Qt::WA_DontShowOnScreen)) {
        QApplication::setActiveWindow(window);
        return;
    }
    window->raise();
    window->activateWindow();
}

bool DesktopServices::activateClient(quint32 window)
{
    for (QWidget* own : ownWindows())
        if (own->testAttribute(Qt::WA_WState_Created) && quint32(own->internalWinId()) == window) {
            activateOwn(own);
            return true;
        }
    XdoKeyboard* keys = keyboard();
    return keys && keys->activate(window);
}

bool DesktopServices::activateWindowTitled(const QString& title)
{
    // On the desktop every application's windows are looked at, the
    // program's own among them.
    if (!console_)
        if (X11Desktop* desktop = x11())
            if (const std::optional<std::vector<X11Desktop::ClientWindow>> clients = desktop->clientWindows()) {
                QStringList titles;
                for (const X11Desktop::ClientWindow& client : *clients) titles.append(client.title);
                const qsizetype chosen = ChooseWindowTitle(titles, title);
                return chosen >= 0 && activateClient((*clients)[chosen].id);
            }
    // Without a window manager's list (or in console mode) the program's
    // own windows are the ones there are.
    const QList<QWidget*> windows = ownWindows();
    QStringList titles;
    for (const QWidget* window : windows) titles.append(window->windowTitle());
    const qsizetype chosen = ChooseWindowTitle(titles, title);
    if (chosen < 0) return false;
    activateOwn(windows[chosen]);
    return true;
}

bool DesktopServices::activateProcess(qint64 processId)
{
    if (processId == QCoreApplication::applicationPid()) {
        // The application is ours: its active window stays the one.
        if (QApplication::activeWindow()) return true;
        const QList<QWidget*> windows = ownWindows();
        if (windows.isEmpty()) return false;
        activateOwn(windows.front());
        return true;
    }
    if (console_) return false;
    X11Desktop* desktop = x11();
    const std::optional<std::vector<X11Desktop::ClientWindow>> clients = desktop ? desktop->clientWindows()
                                                                                 : std::nullopt;
    if (!clients) return false;
    for (const X11Desktop::ClientWindow& client : *clients)
        if (client.processId == processId) return activateClient(client.id);
    return false;
}

bool DesktopServices::sendKeys(const QString& keys)
{
    const std::optional<QList<KeyStroke>> strokes = ParseKeystrokes(keys);
    if (!strokes) return false;
    // Keys for the program's own window are posted to it as Qt's own key
    // events: they reach it in its order, and in console mode too. Qt hears
    // of another application's activation only when its events next run, so
    // the window manager is asked which window is active where it can say.
    QWidget* window = QApplication::activeWindow();
    std::optional<quint32> active;
    if (!console_)
        if (X11Desktop* desktop = x11()) active = desktop->activeWindow();
    if (active && *active != 0) {
        window = nullptr;
        for (QWidget* own : ownWindows())
            if (own->testAttribute(Qt::WA_WState_Created) && quint32(own->internalWinId()) == *active) window = own;
    }
    if (window) {
        QWidget* receiver = window->focusWidget() ? window->focusWidget() : window;
        for (const KeyStroke& stroke : *strokes) {
            const bool command = stroke.modifiers & (Qt::ControlModifier | Qt::AltModifier);
            const QString text = command                                        ? QString()
                                 : stroke.modifiers.testFlag(Qt::ShiftModifier) ? stroke.text.toUpper()
                                                                                : stroke.text;
            QApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyPress, stroke.key, stroke.modifiers, text));
            QApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyRelease, stroke.key, stroke.modifiers, text));
        }
        return true;
    }
    XdoKeyboard* keyboard = this->keyboard();
    return keyboard && keyboard->type(*strokes);
}

}  // namespace qoz::ui
