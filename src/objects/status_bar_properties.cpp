/*
 * Maps the interpreter's status-bar properties onto a StatusBar widget. The object rows (Bar) read
 * and replace the whole panel list. The item rows (Panel) read and write one panel's fields
 * through its 1-based position. Each panel writer checks the value first, stores it in the
 * StatusPanel, then calls refresh so the bar redraws; a rejected value returns before either step.
 * PanelItems and PanelItemProperties hand addPanel, removePanel, panelCount and panelRows to the
 * item machinery, and StatusBarRows exposes the object rows.
 */
#include "language/number_text.h"
#include "objects/bar_items.h"
#include "objects/bar_widgets.h"
#include "objects/property_support.h"

#include <QLabel>

#include <array>

// The status bar: its panels (ステータスバー1の2番目の内容), counted from 1,
// and the panels 追加 makes from their words: lock keys, the clock and the
// date, or a text.
namespace qoz::objects {

using interpreter::HandlerContext;

namespace {

StatusBar* barOf(QWidget* widget)
{
    // dynamic_cast yields null for a widget that is not a StatusBar; the object-level handlers and
    // addPanel check for that before use.
    return dynamic_cast<StatusBar*>(widget);
}

QString readCount(PropertyTarget& target, HandlerContext&, const QString&)
{
    StatusBar* bar = barOf(target.object.widget.data());
    // A widget that is not a status bar reads as 0 panels rather than failing.
    return QString::number(bar ? bar->count() : 0);
}

QString readList(PropertyTarget& target, HandlerContext&, const QString&)
{
    StatusBar* bar = barOf(target.object.widget.data());
    QStringList texts;
    // Panels are counted from 1, so the loop runs 1..count. A panel made from a 追加 word has empty
    // text and leaves an empty element, e.g. a text panel "A" followed by a clock reads as "A,".
    for (int i = 1; bar && i <= bar->count(); ++i) texts << bar->panel(i)->text;
    return texts.join(u',');
}
// Every panel anew: one text panel per element.
void writeList(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    // The id is kept and the object is looked up again after ListElements, so the writer works on
    // whatever the registry holds once ListElements has run; if the object or its bar is gone,
    // nothing changes.
    const ObjectId id = target.object.id;
    const QStringList elements = ListElements(context, target, value);
    ProgramObject* object = target.registry.object(id);
    StatusBar* bar = object ? barOf(object->widget.data()) : nullptr;
    if (!bar) return;
    bar->clearPanels();
    // Every element becomes a style-0 text panel even if it spells a 追加 word, so 時間 here shows
    // that text rather than a clock.
    for (const QString& element : elements) bar->appendPanel(element, 0);
}

constexpr ObjectPropertyRow Bar[] = {
    {u"個数", &readCount, nullptr},
    {u"一覧", &readList, &writeList},
};

// One panel: its numbers are 16 bits; a value beyond, or a number outside
// a word list, changes nothing.
StatusPanel& panelOf(ItemPropertyTarget& target)
{
    // Dereferences both the cast and panel() without checks, so every item handler relies on the
    // target being a status bar and on the position naming an existing panel.
    return *barOf(target.object.widget.data())->panel(target.position);
}

void changed(ItemPropertyTarget& target)
{
    // Panel fields are plain data and the bar shows a change only after refresh, so each writer
    // calls this after storing.
    barOf(target.object.widget.data())->refresh();
}

// Accepts only values that fit qint16 (-32768..32767); e.g. 40000 fails and the caller leaves the
// panel as it was. Negative values pass here and are rejected by the callers.
bool sixteenBits(const QString& value, int& result)
{
    qint16 n = 0;
    if (!language::ToInt16(language::TextToNumber(value), n)) return false;
    result = n;
    return true;
}

QString readText(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    return panelOf(target).text;
}
void writeText(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    panelOf(target).text = value;
    changed(target);
}

// 0 text, 1 Caps Lock, 2 Num Lock, 3 Insert, 4 Scroll Lock, 5 clock, 6 date, 7 Kana.
QString readStyle(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(panelOf(target).style);
}
void writeStyle(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    int n = 0;
    // Both the 16-bit check and the 0..7 range must pass; 8 or -1 leave the style unchanged.
    if (!sixteenBits(value, n) || n < 0 || n > 7) return;
    panelOf(target).style = n;
    changed(target);
}

QString readWidth(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(panelOf(target).width);
}
void writeWidth(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    int n = 0;
    // There is no upper bound besides the 16 bits, so 32767 is accepted and 32768 is not.
    if (!sixteenBits(value, n) || n < 0) return;
    panelOf(target).width = n;
    changed(target);
}

QString readMinWidth(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(panelOf(target).minWidth);
}
void writeMinWidth(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    int n = 0;
    if (!sixteenBits(value, n) || n < 0) return;
    panelOf(target).minWidth = n;
    changed(target);
}

// 0 flat, 1 sunk, 2 raised.
QString readBevel(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(panelOf(target).bevel);
}
void writeBevel(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    int n = 0;
    // Only 0, 1 and 2 are stored; 3 leaves the bevel as it was.
    if (!sixteenBits(value, n) || n < 0 || n > 2) return;
    panelOf(target).bevel = n;
    changed(target);
}

// The index in each array is the stored number, so WordOf maps 1 to 均等 and WordNumber maps 右側 back
// to 2; reordering an array changes what the stored numbers mean.
constexpr std::array<QStringView, 3> AutoSizeWords = {u"標準", u"均等", u"自動"};
constexpr std::array<QStringView, 3> AlignmentWords = {u"左側", u"中央", u"右側"};

QString readAutoSize(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    return WordOf(AutoSizeWords, panelOf(target).autoSize);
}
void writeAutoSize(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    const int n = WordNumber(AutoSizeWords, value);
    // Any number outside 0..2 from WordNumber leaves the panel as it was and skips the refresh.
    if (n < 0 || n >= int(AutoSizeWords.size())) return;
    panelOf(target).autoSize = n;
    changed(target);
}

QString readAlignment(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    return WordOf(AlignmentWords, panelOf(target).alignment);
}
void writeAlignment(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    const int n = WordNumber(AlignmentWords, value);
    if (n < 0 || n >= int(AlignmentWords.size())) return;
    panelOf(target).alignment = n;
    changed(target);
}

// Each row pairs a property name with its reader and writer; all seven panel properties can be
// written.
constexpr ItemPropertyRow Panel[] = {
    {u"内容", &readText, &writeText},
    {u"種類", &readStyle, &writeStyle},
    {u"幅", &readWidth, &writeWidth},
    {u"最小幅", &readMinWidth, &writeMinWidth},
    {u"立体表示", &readBevel, &writeBevel},
    {u"自動調整", &readAutoSize, &writeAutoSize},
    {u"場所", &readAlignment, &writeAlignment},
};

int panelCount(QWidget& widget)
{
    StatusBar* bar = barOf(&widget);
    // Counts 0 for a widget that is not a status bar.
    return bar ? bar->count() : 0;
}

std::span<const ItemPropertyRow> panelRows()
{
    return Panel;
}

// The words 追加 knows make the panels of their style; any other value is a
// text panel showing it.
struct PanelWord {
    QStringView word;
    int style;
};
// Style 4 has no word here, so a style-4 panel comes only from writing 種類.
constexpr PanelWord PanelWords[] = {
    {u"大文字ロック", 1},
    {u"テンキーロック", 2},
    {u"インサートキー", 3},
    {u"時間", 5},
    {u"日付", 6},
    {u"カナロック", 7},
};

bool addPanel(HandlerContext&, ItemTarget& target, const QString& value, const QString&, const QString&)
{
    StatusBar* bar = barOf(target.object.widget.data());
    // Returns true whether or not a panel was added.
    if (!bar) return true;
    for (const PanelWord& word : PanelWords)
        if (value == word.word) {
            // The comparison is exact with no trimming, so " 時間" with a leading space becomes a
            // text panel.
            bar->appendPanel(QString(), word.style);
            return true;
        }
    bar->appendPanel(value, 0);
    return true;
}

void removePanel(HandlerContext&, ItemTarget& target, int position)
{
    // The position is passed on as given; nothing here checks it against the panel count.
    if (StatusBar* bar = barOf(target.object.widget.data())) bar->removePanel(position);
}

}  // namespace

const ItemKindRow PanelItems = {&addPanel, nullptr, &removePanel};
const ItemPropertyKind PanelItemProperties = {true, &panelCount, nullptr, &panelRows};

std::span<const ObjectPropertyRow> StatusBarRows()
{
    return Bar;
}

}  // namespace qoz::objects
