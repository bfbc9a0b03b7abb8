// マウスカーソル: where the pointer is on the screen (assigned, it moves
// there where the window system lets a program move it: X11 does, Wayland
// and the off-screen platform do not), and whether it shows over the
// program's windows.

#include "plugins/built_in_extension.h"
#include "plugins/extension_objects.h"

#include "language/number_text.h"
#include "objects/property_support.h"

#include <QCursor>
#include <QGuiApplication>

#include <cmath>

namespace qoz::plugins {

namespace {

using interpreter::HandlerContext;

bool haveScreen()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

class MouseCursor : public BuiltInExtension<MouseCursor> {
public:
    explicit MouseCursor(PluginHost& host);
    // The pointer hidden by the program shows again when its run is over.
    ~MouseCursor() override { setHidden(false); }
    MouseCursor(const MouseCursor&) = delete;
    MouseCursor& operator=(const MouseCursor&) = delete;

    bool hidden() const { return hidden_; }
    // Hidden over every window of the program, as a blank override cursor
    // put on top of whatever shape each window asked for.
    void setHidden(bool hide)
    {
        if (hide == hidden_ || !haveScreen()) return;
        if (hide)
            QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
        else
            QGuiApplication::restoreOverrideCursor();
        hidden_ = hide;
    }

private:
    bool hidden_ = false;
};

int whole(const QString& text)
{
    return int(std::lround(language::TextToNumber(text.trimmed())));
}

QString readPosition(MouseCursor&, HandlerContext&, const QString&)
{
    if (!haveScreen()) return QString();
    const QPoint at = QCursor::pos();
    return QString::number(at.x()) + u',' + QString::number(at.y());
}

void writePosition(MouseCursor&, HandlerContext&, const QString& value)
{
    const QStringList items = interpreter::ValueListItems(value);
    if (items.size() < 2 || !haveScreen()) return;
    QCursor::setPos(whole(items[0]), whole(items[1]));
}

QString readX(MouseCursor&, HandlerContext&, const QString&)
{
    return haveScreen() ? QString::number(QCursor::pos().x()) : QString();
}

void writeX(MouseCursor&, HandlerContext&, const QString& value)
{
    if (haveScreen()) QCursor::setPos(whole(value), QCursor::pos().y());
}

QString readY(MouseCursor&, HandlerContext&, const QString&)
{
    return haveScreen() ? QString::number(QCursor::pos().y()) : QString();
}

void writeY(MouseCursor&, HandlerContext&, const QString& value)
{
    if (haveScreen()) QCursor::setPos(QCursor::pos().x(), whole(value));
}

QString readShown(MouseCursor& cursor, HandlerContext&, const QString&)
{
    return objects::flagText(!cursor.hidden());
}

void writeShown(MouseCursor& cursor, HandlerContext&, const QString& value)
{
    cursor.setHidden(!objects::isOn(value));
}

constexpr interpreter::PropertyRow<MouseCursor> Rows[] = {
    {u"位置", &readPosition, &writePosition},
    {u"横", &readX, &writeX},
    {u"縦", &readY, &writeY},
    {u"表示", &readShown, &writeShown},
};

MouseCursor::MouseCursor(PluginHost& host) : BuiltInExtension(host, Rows) {}

}  // namespace

std::unique_ptr<interpreter::PluginObject> MakeMouseCursor(PluginHost& host)
{
    return std::make_unique<MouseCursor>(host);
}

}  // namespace qoz::plugins
