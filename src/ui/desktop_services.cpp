#include "ui/desktop_services.h"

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
    Q_UNUSED(keyNumber);
    return false;
}

QString DesktopServices::activeWindowTitle()
{
    const QWidget* window = QApplication::activeWindow();
    return window ? window->windowTitle() : QString();
}

QStringList DesktopServices::windowTitles()
{
    QStringList titles;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && !widget->windowTitle().isEmpty()) titles.append(widget->windowTitle());
    return titles;
}

QStringList DesktopServices::fontFamilies()
{
    return QFontDatabase::families();
}

}  // namespace qoz::ui
