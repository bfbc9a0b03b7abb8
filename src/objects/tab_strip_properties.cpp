/*
 * Exposes a TabStrip to the interpreter. The object rows read and change the current tab, the
 * placement, the look, the separators, the client rectangle and the whole tab list. The item rows
 * read and change one tab's selection, caption and tip by its 1-based position, which becomes
 * QTabBar's 0-based index by subtracting 1. Word-valued properties store the word's index in a
 * fixed array. TabItems and TabItemProperties hand addTab, removeTab, tabCount and tabRows to the
 * item machinery.
 */
#include "interpreter/message_reporting.h"
#include "language/number_text.h"
#include "objects/bar_items.h"
#include "objects/bar_widgets.h"
#include "objects/property_support.h"
#include "platform/message_box_style.h"

#include <array>

// The tab strip: its tabs, where they sit and how they look, the client
// area inside them, and each tab (タブ1の2番目の名前). Tabs are counted from 1.
namespace qoz::objects {

using interpreter::HandlerContext;

namespace {

TabStrip* stripOf(QWidget* widget)
{
    // dynamic_cast yields null for a widget that is not a TabStrip; the object-level handlers
    // check for that.
    return dynamic_cast<TabStrip*>(widget);
}

TabStrip* stripOf(PropertyTarget& target)
{
    return stripOf(target.object.widget.data());
}

// The array index is the number passed to setPlacement or setLook, e.g. 左側 is 2 and ボタン is 1.
constexpr std::array<QStringView, 4> PlacementWords = {u"上側", u"下側", u"左側", u"右側"};
constexpr std::array<QStringView, 3> LookWords = {u"標準", u"ボタン", u"フラット"};

QString readSelected(PropertyTarget& target, HandlerContext&, const QString&)
{
    TabStrip* strip = stripOf(target);
    // Reads the caption, not the key, of the current tab; with no tabs currentIndex is -1 and
    // tabText gives an empty string.
    return strip ? strip->tabs().tabText(strip->tabs().currentIndex()) : QString();
}
// The tab is named by its key; one that no tab has is told.
void writeSelected(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    TabStrip* strip = stripOf(target);
    if (!strip) return;
    // Writing looks the tab up by key while reading gives its caption, so a tab renamed with 名前 is
    // still selected by its old key.
    const int index = strip->indexOfKey(value);
    if (index < 0) {
        interpreter::ReportError(context, runtime::Message::NoSuchItem, platform::IconError, value);
        return;
    }
    strip->tabs().setCurrentIndex(index);
}

QString readCount(PropertyTarget& target, HandlerContext&, const QString&)
{
    // A widget that is not a strip reads as 0 tabs.
    return QString::number(stripOf(target) ? stripOf(target)->tabs().count() : 0);
}

QString readNumber(PropertyTarget& target, HandlerContext&, const QString&)
{
    // currentIndex is 0-based and -1 with no tabs, so adding 1 gives the 1-based number, or 0 for
    // an empty strip.
    return QString::number(stripOf(target) ? stripOf(target)->tabs().currentIndex() + 1 : 0);
}

QString readPlacement(PropertyTarget& target, HandlerContext&, const QString&)
{
    // With no strip the value reads as word 0, 上側.
    return WordOf(PlacementWords, stripOf(target) ? stripOf(target)->placement() : 0);
}
void writePlacement(PropertyTarget& target, HandlerContext&, const QString& value)
{
    const int n = WordNumber(PlacementWords, value);
    // A word outside the array changes nothing.
    if (TabStrip* strip = stripOf(target); strip && n >= 0 && n < int(PlacementWords.size())) strip->setPlacement(n);
}

QString readLook(PropertyTarget& target, HandlerContext&, const QString&)
{
    return WordOf(LookWords, stripOf(target) ? stripOf(target)->look() : 0);
}
void writeLook(PropertyTarget& target, HandlerContext&, const QString& value)
{
    const int n = WordNumber(LookWords, value);
    if (TabStrip* strip = stripOf(target); strip && n >= 0 && n < int(LookWords.size())) strip->setLook(n);
}

QString readSeparators(PropertyTarget& target, HandlerContext&, const QString&)
{
    // A missing strip reads as off.
    return flagText(stripOf(target) && stripOf(target)->separators());
}
void writeSeparators(PropertyTarget& target, HandlerContext&, const QString& value)
{
    if (TabStrip* strip = stripOf(target)) strip->setSeparators(isOn(value));
}

// The client area as its container measures it, so a control can be put
// over it.
QRect clientInContainer(PropertyTarget& target)
{
    TabStrip* strip = stripOf(target);
    // clientArea is in the strip's own coordinates, and adding the strip's position moves it into
    // the parent's, e.g. an area at (4,24) in a strip at (10,10) reads 14 and 34. With no strip
    // the empty QRect reads 0 for all four values.
    return strip ? strip->clientArea().translated(strip->pos()) : QRect();
}
QString readClientLeft(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(clientInContainer(target).left());
}
QString readClientTop(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(clientInContainer(target).top());
}
QString readClientWidth(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(clientInContainer(target).width());
}
QString readClientHeight(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(clientInContainer(target).height());
}

QString readList(PropertyTarget& target, HandlerContext&, const QString&)
{
    TabStrip* strip = stripOf(target);
    QStringList captions;
    for (int i = 0; strip && i < strip->tabs().count(); ++i) captions << strip->tabs().tabText(i);
    return captions.join(u',');
}
// Every tab anew, its caption and key the element.
void writeList(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    // The id is kept and the object is looked up again after ListElements, so a missing object or
    // a widget that is no longer a strip leaves the tabs unchanged.
    const ObjectId id = target.object.id;
    const QStringList elements = ListElements(context, target, value);
    ProgramObject* object = target.registry.object(id);
    TabStrip* strip = object ? stripOf(object->widget.data()) : nullptr;
    if (!strip) return;
    strip->clearTabs();
    // Each element is passed as both caption and key.
    for (const QString& element : elements) strip->appendTab(element, element);
}

// 選択内容 and 選択 are two names for the same pair of handlers.
constexpr ObjectPropertyRow Strip[] = {
    {u"選択内容", &readSelected, &writeSelected},
    {u"選択", &readSelected, &writeSelected},
    {u"個数", &readCount, nullptr},
    {u"番号", &readNumber, nullptr},
    {u"配置", &readPlacement, &writePlacement},
    {u"見た目", &readLook, &writeLook},
    {u"中の横", &readClientLeft, nullptr},
    {u"中の縦", &readClientTop, nullptr},
    {u"中の幅", &readClientWidth, nullptr},
    {u"中の高さ", &readClientHeight, nullptr},
    {u"区切り線", &readSeparators, &writeSeparators},
    {u"一覧", &readList, &writeList},
};

// One tab.
QTabBar& tabsOf(ItemPropertyTarget& target)
{
    // The cast is dereferenced without a check, so the item handlers rely on the widget being a
    // TabStrip.
    return stripOf(target.object.widget.data())->tabs();
}

QString readTabSelected(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    // Compares the 0-based current index with position - 1 and gives the literal True or False.
    return tabsOf(target).currentIndex() == target.position - 1 ? QStringLiteral("True") : QStringLiteral("False");
}
void writeTabSelected(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    // Writing a false value does nothing.
    if (isOn(value)) tabsOf(target).setCurrentIndex(target.position - 1);
}

QString readTabCaption(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    return tabsOf(target).tabText(target.position - 1);
}
void writeTabCaption(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    tabsOf(target).setTabText(target.position - 1, value);
    // A new caption can change the tab's size, so the strip lays itself out again; the tip writer
    // does not.
    stripOf(target.object.widget.data())->layOut();
}

QString readTabTip(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    return tabsOf(target).tabToolTip(target.position - 1);
}
void writeTabTip(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    tabsOf(target).setTabToolTip(target.position - 1, value);
}

constexpr ItemPropertyRow Tab[] = {
    {u"選択", &readTabSelected, &writeTabSelected},
    {u"名前", &readTabCaption, &writeTabCaption},
    {u"ヒント", &readTabTip, &writeTabTip},
};

int tabCount(QWidget& widget)
{
    TabStrip* strip = stripOf(&widget);
    // A widget that is not a strip counts 0 tabs.
    return strip ? strip->tabs().count() : 0;
}

std::span<const ItemPropertyRow> tabRows()
{
    return Tab;
}

// 追加: a tab captioned with the value, which is its key too unless
// another tab has that key.
bool addTab(HandlerContext&, ItemTarget& target, const QString& value, const QString&, const QString&)
{
    // Returns true whether or not a tab was added.
    if (TabStrip* strip = stripOf(target.object.widget.data())) strip->appendTab(value, value);
    return true;
}

void removeTab(HandlerContext&, ItemTarget& target, int position)
{
    TabStrip* strip = stripOf(target.object.widget.data());
    // Positions outside 1..count are ignored; the rest become 0-based before removal.
    if (strip && position >= 1 && position <= strip->tabs().count()) strip->removeTabAt(position - 1);
}

}  // namespace

const ItemKindRow TabItems = {&addTab, nullptr, &removeTab};
const ItemPropertyKind TabItemProperties = {true, &tabCount, nullptr, &tabRows};

std::span<const ObjectPropertyRow> TabStripRows()
{
    return Strip;
}

}  // namespace qoz::objects
