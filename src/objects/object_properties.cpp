#include "objects/object_properties.h"

#include "interpreter/property_table.h"
#include "language/number_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

namespace qoz::objects {

using interpreter::HandlerContext;
using interpreter::PropertyRow;
using interpreter::PropertyTable;

namespace {

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

bool isOn(const QString& value)
{
    return language::TextToNumber(value) != 0;
}

// Positions and sizes are 32-bit pixels; a value beyond that changes nothing.
bool pixels(const QString& value, int& result)
{
    qint32 n = 0;
    if (!language::ToInt32(language::TextToNumber(value), n)) return false;
    result = n;
    return true;
}

// A window is measured from its frame (the outside), a control inside its window.
QRect outerGeometry(const ProgramObject& object)
{
    return object.isWindow() ? object.widget->frameGeometry() : object.widget->geometry();
}

// The caption: a window's title, a button's, label's or check box's text.
QString caption(const ProgramObject& object)
{
    QWidget* widget = object.widget;
    if (object.isWindow()) return widget->windowTitle();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    return QString();
}

void setCaption(ProgramObject& object, const QString& text)
{
    QWidget* widget = object.widget;
    if (object.isWindow()) {
        widget->setWindowTitle(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
        // A label sizes itself to its text.
        label->adjustSize();
    }
}

QString readCaption(PropertyTarget& target, HandlerContext&, const QString&)
{
    return caption(target.object);
}
void writeCaption(PropertyTarget& target, HandlerContext&, const QString& value)
{
    setCaption(target.object, value);
}

// 内容: a text box's text, everything else's caption.
QString readText(PropertyTarget& target, HandlerContext&, const QString&)
{
    if (auto* edit = qobject_cast<QLineEdit*>(target.object.widget.data())) return edit->text();
    return caption(target.object);
}
void writeText(PropertyTarget& target, HandlerContext&, const QString& value)
{
    if (auto* edit = qobject_cast<QLineEdit*>(target.object.widget.data())) {
        edit->setText(value);
        // A text longer than the box shows its beginning, not its end.
        edit->setCursorPosition(0);
    } else {
        setCaption(target.object, value);
    }
}

QString readShown(PropertyTarget& target, HandlerContext&, const QString&)
{
    return flagText(target.object.shown);
}
void writeShown(PropertyTarget& target, HandlerContext&, const QString& value)
{
    target.registry.setShown(target.object, isOn(value));
}

QString readEnabled(PropertyTarget& target, HandlerContext&, const QString&)
{
    return flagText(target.object.widget->isEnabled());
}
void writeEnabled(PropertyTarget& target, HandlerContext&, const QString& value)
{
    target.object.widget->setEnabled(isOn(value));
}

// 中央 centres a control in the current window, a window on the screen.
QSize centringArea(PropertyTarget& target)
{
    if (!target.object.isWindow()) return target.registry.currentWindow().widget->size();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize();
}

QString readLeft(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(outerGeometry(target.object).x());
}
void writeLeft(PropertyTarget& target, HandlerContext&, const QString& value)
{
    const QRect outer = outerGeometry(target.object);
    int x = 0;
    if (value.trimmed() == u"中央")
        x = (centringArea(target).width() - outer.width()) / 2;
    else if (!pixels(value, x))
        return;
    target.object.widget->move(x, outer.y());
}

QString readTop(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(outerGeometry(target.object).y());
}
void writeTop(PropertyTarget& target, HandlerContext&, const QString& value)
{
    const QRect outer = outerGeometry(target.object);
    int y = 0;
    if (value.trimmed() == u"中央")
        y = (centringArea(target).height() - outer.height()) / 2;
    else if (!pixels(value, y))
        return;
    target.object.widget->move(outer.x(), y);
}

// A window's size is its outer size: the frame is taken off before resizing.
void resizeOuter(ProgramObject& object, int width, int height)
{
    QWidget* widget = object.widget;
    const QSize frame = object.isWindow() ? widget->frameGeometry().size() - widget->size() : QSize(0, 0);
    widget->resize(std::max(0, width - frame.width()), std::max(0, height - frame.height()));
}

QString readWidth(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(outerGeometry(target.object).width());
}
void writeWidth(PropertyTarget& target, HandlerContext&, const QString& value)
{
    int width = 0;
    if (pixels(value, width)) resizeOuter(target.object, width, outerGeometry(target.object).height());
}

QString readHeight(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(outerGeometry(target.object).height());
}
void writeHeight(PropertyTarget& target, HandlerContext&, const QString& value)
{
    int height = 0;
    if (pixels(value, height)) resizeOuter(target.object, outerGeometry(target.object).width(), height);
}

// Every kind but the text box: it has no caption, so 名前 is none of its
// properties.
constexpr PropertyRow<PropertyTarget> CaptionedProperties[] = {
    {u"名前", &readCaption, &writeCaption},
    {u"横", &readLeft, &writeLeft},
    {u"縦", &readTop, &writeTop},
    {u"幅", &readWidth, &writeWidth},
    {u"高さ", &readHeight, &writeHeight},
    {u"内容", &readText, &writeText},
    {u"表示", &readShown, &writeShown},
    {u"有効", &readEnabled, &writeEnabled},
};

constexpr PropertyRow<PropertyTarget> TextBoxProperties[] = {
    {u"横", &readLeft, &writeLeft},
    {u"縦", &readTop, &writeTop},
    {u"幅", &readWidth, &writeWidth},
    {u"高さ", &readHeight, &writeHeight},
    {u"内容", &readText, &writeText},
    {u"表示", &readShown, &writeShown},
    {u"有効", &readEnabled, &writeEnabled},
};

const PropertyTable<PropertyTarget>& tableOf(ObjectKind kind)
{
    // Built once per process from the vocabulary; read-only afterwards.
    static const PropertyTable<PropertyTarget> captioned(CaptionedProperties);
    static const PropertyTable<PropertyTarget> textBox(TextBoxProperties);
    return kind == ObjectKind::TextBox ? textBox : captioned;
}

}  // namespace

bool HasObjectProperty(ObjectKind kind, const QString& property)
{
    return tableOf(kind).find(property) != nullptr;
}

PropertyOutcome ReadObjectProperty(HandlerContext& context, PropertyTarget target, const QString& property,
                                   const QString& arguments, QString& value)
{
    if (!target.object.alive()) return PropertyOutcome::ObjectGone;
    const auto* entry = tableOf(target.object.kind).find(property);
    if (!entry || !entry->readable()) return PropertyOutcome::NotSupported;
    value = entry->row->read(target, context, arguments);
    return PropertyOutcome::Done;
}

PropertyOutcome WriteObjectProperty(HandlerContext& context, PropertyTarget target, const QString& property,
                                    const QString& value)
{
    if (!target.object.alive()) return PropertyOutcome::ObjectGone;
    const auto* entry = tableOf(target.object.kind).find(property);
    if (!entry || !entry->assignable()) return PropertyOutcome::NotSupported;
    entry->row->write(target, context, value);
    return PropertyOutcome::Done;
}

}  // namespace qoz::objects
