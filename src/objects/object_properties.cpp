#include "objects/object_properties.h"

#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "language/number_text.h"
#include "objects/label_caption.h"
#include "objects/list_controls.h"
#include "objects/property_support.h"
#include "objects/text_box.h"
#include "platform/message_box_style.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include <vector>

namespace qoz::objects {

using interpreter::HandlerContext;
using interpreter::PropertyTable;

bool isOn(const QString& value)
{
    return language::TextToNumber(value) != 0;
}

int WordNumber(std::span<const QStringView> words, const QString& value)
{
    const QString word = value.trimmed();
    for (size_t i = 0; i < words.size(); ++i)
        if (word == words[i]) return int(i);
    const double n = language::TextToNumber(word);
    qint32 number = -1;
    return language::ToInt32(n, number) ? number : -1;
}

QString WordOf(std::span<const QStringView> words, int number)
{
    if (number >= 0 && number < int(words.size())) return words[size_t(number)].toString();
    return QString::number(number);
}

bool pixels(double value, int& result)
{
    qint32 n = 0;
    if (!language::ToInt32(value, n)) return false;
    result = n;
    return true;
}

bool pixels(const QString& value, int& result)
{
    return pixels(language::TextToNumber(value), result);
}

void listNumbers(HandlerContext& context, const PropertyTarget& target, const QString& value,
                 std::initializer_list<double*> places)
{
    // An item that is no number keeps its slot: doubles take every number,
    // and the range is the caller's to check, so nothing here abandons the
    // statement.
    const QStringList items = interpreter::ValueListItems(value);
    auto slot = places.begin();
    for (const QString& item : items) {
        if (slot == places.end()) break;
        const QString text = target.listAsWritten ? interpreter::ResolveValue(context, item.trimmed()) : item.trimmed();
        if (language::IsNumericText(text)) **slot = language::TextToNumber(text);
        ++slot;
    }
}

QRect outerGeometry(const ProgramObject& object)
{
    return object.isWindow() ? object.widget->frameGeometry() : object.widget->geometry();
}

namespace {

// The caption: a window's title, a button's, label's, check box's or
// frame's text.
QString caption(const ProgramObject& object)
{
    QWidget* widget = object.widget;
    if (object.isWindow()) return widget->windowTitle();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) return LabelCaption(label);
    if (auto* frame = qobject_cast<QGroupBox*>(widget)) return frame->title();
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
        SetLabelCaption(label, text);
    } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
        frame->setTitle(text);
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
    if (const TextBox box(target.object.widget); box.valid()) return box.text();
    if (QString text; ReadListText(target.object.widget, text)) return text;
    return caption(target.object);
}
// A text box holds what its 制限文字数 allows, or any text without one; a
// longer text is refused whole rather than cut, and the box keeps its text.
void writeText(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    TextBox box(target.object.widget);
    if (!box.valid()) {
        if (!WriteListText(target.object.widget, value)) setCaption(target.object, value);
        return;
    }
    if (box.lengthLimit() > 0 && value.size() > box.lengthLimit()) {
        interpreter::ReportError(context, runtime::Message::TextBoxContentTooLong, platform::IconError);
        return;
    }
    box.setText(value);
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

QString readObjectName(PropertyTarget& target, HandlerContext&, const QString&)
{
    return target.registry.objectName(target.object);
}

QString readInformation(PropertyTarget& target, HandlerContext&, const QString&)
{
    return target.object.information;
}
void writeInformation(PropertyTarget& target, HandlerContext&, const QString& value)
{
    target.object.information = value;
}

constexpr ObjectPropertyRow Caption[] = {
    {u"名前", &readCaption, &writeCaption},
};

constexpr ObjectPropertyRow Common[] = {
    {u"内容", &readText, &writeText},
    {u"表示", &readShown, &writeShown},
    {u"有効", &readEnabled, &writeEnabled},
    {u"オブジェクト名", &readObjectName, nullptr},
    {u"情報", &readInformation, &writeInformation},
};

// A kind's table: the rows of its subjects, kept for the process (the table
// points into them).
class KindTable {
public:
    KindTable(std::initializer_list<std::span<const ObjectPropertyRow>> subjects)
        : rows_(joined(subjects)), table_(rows_)
    {}
    const PropertyTable<PropertyTarget>& table() const { return table_; }

private:
    static std::vector<ObjectPropertyRow> joined(std::initializer_list<std::span<const ObjectPropertyRow>> subjects)
    {
        std::vector<ObjectPropertyRow> rows;
        for (std::span<const ObjectPropertyRow> subject : subjects)
            rows.insert(rows.end(), subject.begin(), subject.end());
        return rows;
    }
    std::vector<ObjectPropertyRow> rows_;
    PropertyTable<PropertyTarget> table_;
};

const PropertyTable<PropertyTarget>& tableOf(ObjectKind kind)
{
    // Built once per process from the vocabulary; read-only afterwards.
    static const KindTable window({CommonRows(),
                                   CaptionRows(),
                                   GeometryRows(),
                                   ArrangementRows(),
                                   AppearanceRows(),
                                   WindowRows(),
                                   PictureRows(),
                                   WindowDrawingRows(),
                                   WindowPictureRows()});
    static const KindTable captioned(
        {CommonRows(), CaptionRows(), GeometryRows(), ArrangementRows(), AppearanceRows(), PlacementRows()});
    static const KindTable button({CommonRows(), CaptionRows(), GeometryRows(), ArrangementRows(), AppearanceRows(),
                                   PlacementRows(), PictureRows(), ButtonRows()});
    static const KindTable pictureBox({CommonRows(), GeometryRows(), ArrangementRows(), AppearanceRows(),
                                       PlacementRows(), NoTextRows(), PictureRows(), PictureBoxRows()});
    static const KindTable image({CommonRows(), GeometryRows(), ArrangementRows(), AppearanceRows(), PlacementRows(),
                                  NoTextRows(), PictureRows(), ImageRows()});
    static const KindTable shape({CommonRows(), GeometryRows(), ArrangementRows(), AppearanceRows(), PlacementRows(),
                                  NoTextRows(), ShapeRows()});
    static const KindTable line({CommonRows(), GeometryRows(), ArrangementRows(), AppearanceRows(), PlacementRows(),
                                 NoTextRows(), LineRows()});
    static const KindTable checkBox({CommonRows(), CaptionRows(), GeometryRows(), ArrangementRows(), AppearanceRows(),
                                     PlacementRows(), CheckBoxRows()});
    // A text box has no caption, so 名前 is none of its properties.
    static const KindTable textBox(
        {CommonRows(), GeometryRows(), ArrangementRows(), AppearanceRows(), PlacementRows(), TextBoxRows()});
    static const KindTable label({CommonRows(), CaptionRows(), GeometryRows(), ArrangementRows(), AppearanceRows(),
                                  PlacementRows(), LabelRows()});
    static const KindTable optionButton({CommonRows(), CaptionRows(), GeometryRows(), ArrangementRows(),
                                         AppearanceRows(), PlacementRows(), OptionButtonRows()});
    static const KindTable frame({CommonRows(), CaptionRows(), GeometryRows(), ArrangementRows(), AppearanceRows(),
                                  PlacementRows(), FrameRows()});
    // A timer has none of the common properties.
    static const KindTable timer({TimerRows()});
    // A scroll bar has no caption.
    // The list kinds have no caption.
    static const KindTable list(
        {CommonRows(), GeometryRows(), ArrangementRows(), AppearanceRows(), PlacementRows()});
    static const KindTable scrollBar(
        {CommonRows(), GeometryRows(), ArrangementRows(), AppearanceRows(), PlacementRows(), ScrollBarRows()});
    switch (kind) {
    case ObjectKind::Window:
        return window.table();
    case ObjectKind::TextBox:
    case ObjectKind::TextArea:
        return textBox.table();
    case ObjectKind::CheckBox:
        return checkBox.table();
    case ObjectKind::Button:
        return button.table();
    case ObjectKind::PictureBox:
        return pictureBox.table();
    case ObjectKind::Image:
    case ObjectKind::Turtle:
        return image.table();
    case ObjectKind::Shape:
        return shape.table();
    case ObjectKind::Line:
        return line.table();
    case ObjectKind::Label:
        return label.table();
    case ObjectKind::OptionButton:
        return optionButton.table();
    case ObjectKind::Frame:
        return frame.table();
    case ObjectKind::Timer:
        return timer.table();
    case ObjectKind::VScrollBar:
    case ObjectKind::HScrollBar:
        return scrollBar.table();
    case ObjectKind::ListBox:
    case ObjectKind::DropDownList:
    case ObjectKind::ComboBox:
    case ObjectKind::FolderList:
    case ObjectKind::DriveList:
        return list.table();
    }
    return captioned.table();
}

// A frame passes over a name it does not know without a word.
bool ignoresUnknownNames(ObjectKind kind)
{
    return kind == ObjectKind::Frame;
}

}  // namespace

std::span<const ObjectPropertyRow> CommonRows()
{
    // Every kind also keeps its mask and fill colours and its pointer.
    static const std::vector<ObjectPropertyRow> rows = [] {
        std::vector<ObjectPropertyRow> joined(std::begin(Common), std::end(Common));
        for (std::span<const ObjectPropertyRow> more : {PictureCommonRows(), PointerRows()})
            joined.insert(joined.end(), more.begin(), more.end());
        return joined;
    }();
    return rows;
}

std::span<const ObjectPropertyRow> CaptionRows()
{
    return Caption;
}

bool TakesValueAsWritten(const QString& property)
{
    const interpreter::PropertyDescription* description = interpreter::PropertyVocabulary::get().find(property);
    return description && description->names.value(0) == u"表示場所";
}

bool HasObjectProperty(ObjectKind kind, const QString& property)
{
    return tableOf(kind).find(property) != nullptr;
}

PropertyOutcome ReadObjectProperty(HandlerContext& context, PropertyTarget target, const QString& property,
                                   const QString& arguments, QString& value)
{
    if (!target.object.alive()) return PropertyOutcome::ObjectGone;
    const auto* entry = tableOf(target.object.kind).find(property);
    if (!entry && ignoresUnknownNames(target.object.kind)) return PropertyOutcome::Done;
    if (!entry || !entry->readable()) return PropertyOutcome::NotSupported;
    value = entry->row->read(target, context, arguments);
    return PropertyOutcome::Done;
}

PropertyOutcome WriteObjectProperty(HandlerContext& context, PropertyTarget target, const QString& property,
                                    const QString& value)
{
    if (!target.object.alive()) return PropertyOutcome::ObjectGone;
    const auto* entry = tableOf(target.object.kind).find(property);
    if (!entry && ignoresUnknownNames(target.object.kind)) return PropertyOutcome::Done;
    if (!entry || !entry->assignable()) return PropertyOutcome::NotSupported;
    entry->row->write(target, context, value);
    return PropertyOutcome::Done;
}

}  // namespace qoz::objects
