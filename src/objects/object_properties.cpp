/*
 * Answers reads and writes of window and control properties by name. Each kind's table joins the
 * row groups its descriptor lists, and the tables are built once on first use. A read or write
 * first checks the object is still alive, then looks in its kind's table, then in the item
 * properties, and only then gives up. Caption and content handlers go through the descriptor's
 * accessors, so a kind without a text box or list falls back to its caption.
 */
#include "objects/object_properties.h"

#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "language/number_text.h"
#include "objects/item_properties.h"
#include "objects/property_support.h"
#include "platform/message_box_style.h"

#include <memory>
#include <vector>

namespace qoz::objects {

using interpreter::HandlerContext;
using interpreter::PropertyTable;

bool isOn(const QString& value)
{
    // Any text whose number is not zero counts as on, so "1" and "-2" switch on and "0" switches
    // off.
    return language::TextToNumber(value) != 0;
}

// A value that equals one of the words gives that word's index, so with the words 左, 中, 右 the
// value "中" gives 1. Any other value is read as a number narrowed to 32 bits, so "7" gives 7 and
// the caller checks the range; -1 stands both for a number that does not fit and for a written -1.
int WordNumber(std::span<const QStringView> words, const QString& value)
{
    const QString word = value.trimmed();
    for (size_t i = 0; i < words.size(); ++i)
        if (word == words[i]) return int(i);
    const double n = language::TextToNumber(word);
    qint32 number = -1;
    return language::ToInt32(n, number) ? number : -1;
}

// This is the reverse of WordNumber: with three words, 1 gives the second word, while 5 or -1 come
// back as digits.
QString WordOf(std::span<const QStringView> words, int number)
{
    if (number >= 0 && number < int(words.size())) return words[size_t(number)].toString();
    return QString::number(number);
}

bool pixels(double value, int& result)
{
    qint32 n = 0;
    // A value that does not fit in 32 bits leaves `result` as the caller had it.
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
    // Places are filled in order. Items beyond the last place are dropped, and places with no item
    // left keep their old values.
    auto slot = places.begin();
    for (const QString& item : items) {
        if (slot == places.end()) break;
        // Each item is evaluated by itself only when the list came as written; otherwise the whole
        // value was evaluated before this call.
        const QString text = target.listAsWritten ? interpreter::ResolveValue(context, item.trimmed()) : item.trimmed();
        if (language::IsNumericText(text)) **slot = language::TextToNumber(text);
        ++slot;
    }
}

QPoint ClientOrigin(const QWidget* control)
{
    // A window's client area starts inside its contents margins (below a
    // menu bar); a container's at its own corner.
    const QWidget* parent = control->parentWidget();
    return parent && parent->isWindow() ? parent->contentsRect().topLeft() : QPoint(0, 0);
}

// A window's rectangle includes its frame on the screen, while a control's is measured from its
// parent's client origin. placeAt undoes this, so placing an object at its own outer top-left
// leaves it where it was.
QRect outerGeometry(const ProgramObject& object)
{
    if (object.isWindow()) return object.widget->frameGeometry();
    return object.widget->geometry().translated(-ClientOrigin(object.widget));
}

void placeAt(ProgramObject& object, QPoint at)
{
    object.widget->move(object.isWindow() ? at : at + ClientOrigin(object.widget));
}

namespace {

// The caption (a window's title, a button's, label's, check box's or
// frame's text); nothing for a kind without one.
QString caption(const ProgramObject& object)
{
    const CaptionAccess& access = object.descriptor().captionAccess;
    // A kind with no caption reader gives an empty text.
    return access.read ? access.read(*object.widget) : QString();
}

void setCaption(ProgramObject& object, const QString& text)
{
    // A kind with no caption writer ignores the write without any report.
    if (const CaptionAccess& access = object.descriptor().captionAccess; access.write)
        access.write(*object.widget, text);
}

QString readCaption(PropertyTarget& target, HandlerContext&, const QString&)
{
    return caption(target.object);
}
void writeCaption(PropertyTarget& target, HandlerContext&, const QString& value)
{
    setCaption(target.object, value);
}

// 内容: a text box's text, a list's chosen item, everything else's caption.
QString readText(PropertyTarget& target, HandlerContext&, const QString&)
{
    const ContentAccess& access = target.object.descriptor().contentAccess;
    // Without a content reader, 内容 reads the caption.
    return access.read ? access.read(*target.object.widget) : caption(target.object);
}
// A text refused whole (longer than a text box's 制限文字数) leaves the box
// as it was.
void writeText(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    const ContentAccess& access = target.object.descriptor().contentAccess;
    // Without a content writer, 内容 becomes the caption, and no length limit applies.
    if (!access.write) {
        setCaption(target.object, value);
    } else if (!access.write(*target.object.widget, value)) {
        interpreter::ReportError(context, runtime::Message::TextBoxContentTooLong, platform::IconError);
    }
}

QString readShown(PropertyTarget& target, HandlerContext&, const QString&)
{
    return flagText(target.object.shown);
}
void writeShown(PropertyTarget& target, HandlerContext&, const QString& value)
{
    // The write goes through the registry rather than the widget, so a window gets its initial
    // state and showing a control opens its main window the first time.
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

// The caption rows are kept out of Common and reached through CaptionRows, so only kinds whose
// descriptors list them answer 名前.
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

// A kind's table: the rows of its descriptor's subjects, kept for the
// process (the table points into them).
class KindTable {
public:
    // rows_ is declared before table_, so it is filled before table_ is built on top of it. The
    // KindTable is held by unique_ptr, so the vector's growth never moves the rows.
    explicit KindTable(std::span<const PropertyRowGroup> subjects) : rows_(joined(subjects)), table_(rows_) {}
    const PropertyTable<PropertyTarget>& table() const { return table_; }

private:
    static std::vector<ObjectPropertyRow> joined(std::span<const PropertyRowGroup> subjects)
    {
        std::vector<ObjectPropertyRow> rows;
        // Groups are appended in the order the descriptor lists them.
        for (PropertyRowGroup subject : subjects) {
            const std::span<const ObjectPropertyRow> more = subject();
            rows.insert(rows.end(), more.begin(), more.end());
        }
        return rows;
    }
    std::vector<ObjectPropertyRow> rows_;
    PropertyTable<PropertyTarget> table_;
};

const PropertyTable<PropertyTarget>& tableOf(ObjectKind kind)
{
    // Built once per process from the vocabulary; read-only afterwards.
    static const std::vector<std::unique_ptr<KindTable>> tables = [] {
        std::vector<std::unique_ptr<KindTable>> made;
        for (const KindDescriptor* descriptor : KindDescriptors())
            made.push_back(std::make_unique<KindTable>(descriptor->properties));
        return made;
    }();
    // The table is indexed by the kind's enumeration value, so the order of KindDescriptors must
    // match ObjectKind.
    return tables[size_t(kind)]->table();
}

}  // namespace

std::span<const ObjectPropertyRow> CommonRows()
{
    // Every kind also keeps its mask and fill colours and its pointer.
    static const std::vector<ObjectPropertyRow> rows = [] {
        // Common rows come first, then the picture rows, then the pointer rows.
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
    // The property's first vocabulary name is compared, so any alias of 表示場所 also counts as taken
    // as written; a property not in the vocabulary never does.
    return description && description->names.value(0) == u"表示場所";
}

bool HasObjectProperty(ObjectKind kind, const QString& property)
{
    return tableOf(kind).find(property) != nullptr;
}

PropertyOutcome ReadObjectProperty(HandlerContext& context, PropertyTarget target, const QString& property,
                                   const QString& arguments, QString& value)
{
    // A deleted widget is reported before any lookup, because every handler dereferences the
    // widget.
    if (!target.object.alive()) return PropertyOutcome::ObjectGone;
    const auto* entry = tableOf(target.object.kind).find(property);
    // A kind that ignores unknown properties reports Done and leaves `value` as the caller had it.
    if (!entry && target.object.descriptor().ignoresUnknownProperties) return PropertyOutcome::Done;
    if (!entry && ReadItemProperty(context, target, property, value)) return PropertyOutcome::Done;
    // A row with no reader also ends here as NotSupported.
    if (!entry || !entry->readable()) return PropertyOutcome::NotSupported;
    value = entry->row->read(target, context, arguments);
    return PropertyOutcome::Done;
}

PropertyOutcome WriteObjectProperty(HandlerContext& context, PropertyTarget target, const QString& property,
                                    const QString& value)
{
    if (!target.object.alive()) return PropertyOutcome::ObjectGone;
    const auto* entry = tableOf(target.object.kind).find(property);
    if (!entry && target.object.descriptor().ignoresUnknownProperties) return PropertyOutcome::Done;
    if (!entry && WriteItemProperty(context, target, property, value)) return PropertyOutcome::Done;
    // オブジェクト名 has no writer, so assigning it gives NotSupported rather than doing nothing.
    if (!entry || !entry->assignable()) return PropertyOutcome::NotSupported;
    entry->row->write(target, context, value);
    return PropertyOutcome::Done;
}

}  // namespace qoz::objects
