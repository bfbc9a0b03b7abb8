#include "ui/desktop_services.h"

#include "ui/x11_desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QFontDatabase>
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

DesktopServices::DesktopServices() = default;

DesktopServices::~DesktopServices() = default;

X11Desktop* DesktopServices::x11()
{
    if (!x11Looked_) {
        x11Looked_ = true;
        x11_ = X11Desktop::forApplication();
    }
    return x11_.get();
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

}  // namespace qoz::ui
