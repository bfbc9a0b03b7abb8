#include "engine/run_time.h"
#include "objects/bar_widgets.h"
#include "objects/grid_widget.h"
#include "objects/kind_descriptor.h"
#include "objects/object_kinds.h"
#include "objects/property_support.h"
#include "objects/simple_controls.h"
#include "objects/view_widgets.h"
#include "objects_fixture.h"
#include "qt_printers.h"
#include "test_platform.h"
#include "ui/window_side.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTextEdit>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

namespace qoz::testing {
namespace {

using objects::Happening;
using objects::KindDescriptor;
using objects::ObjectKind;

// What a kind's wiring reported.
class Recorder : public QObject, public objects::HappeningSink {
public:
    void happened(Happening happening) override { happenings.insert(happening); }
    void happenedAt(Happening happening, int position) override
    {
        happenings.insert(happening);
        positions.push_back(position);
    }
    void happenedWith(Happening happening, const QString& text) override
    {
        happenings.insert(happening);
        texts.push_back(text);
    }
    void ticked(objects::ProgramTimer&) override { ++ticks; }
    QWidget* answeredWith(Happening happening) override
    {
        happenings.insert(happening);
        return nullptr;
    }

    std::set<Happening> happenings;
    std::vector<int> positions;  // of the items that happenedAt told
    QStringList texts;           // of the parts that happenedWith told
    int ticks = 0;
};

// Something done to a kind's widget that Qt answers with signals, and what
// the kind's wiring is to report of it.
struct Poke {
    ObjectKind kind;
    std::function<void(QWidget&)> act;
    std::set<Happening> expected;
};

void scrollList(QListWidget& list)
{
    for (int i = 0; i < 40; ++i) list.addItem(QString::number(i));
    list.verticalScrollBar()->setRange(0, 30);
    list.verticalScrollBar()->setValue(10);
}

std::vector<Poke> pokes()
{
    return {
        {ObjectKind::Button, [](QWidget& w) { static_cast<QPushButton&>(w).click(); }, {Happening::Press}},
        {ObjectKind::CheckBox,
         [](QWidget& w) { static_cast<QCheckBox&>(w).setChecked(true); },
         {Happening::ClickWhileShown}},
        // An option's click is the release of the mouse on it, not its mark.
        {ObjectKind::OptionButton, [](QWidget& w) { static_cast<QRadioButton&>(w).setChecked(true); }, {}},
        {ObjectKind::TextBox,
         [](QWidget& w) { static_cast<QLineEdit&>(w).setText(QStringLiteral("あ")); },
         {Happening::Change}},
        {ObjectKind::TextArea,
         [](QWidget& w) { static_cast<QPlainTextEdit&>(w).setPlainText(QStringLiteral("あ")); },
         {Happening::Change}},
        {ObjectKind::ExtendedText,
         [](QWidget& w) { static_cast<QTextEdit&>(w).setPlainText(QStringLiteral("あ")); },
         {Happening::Change}},
        {ObjectKind::VScrollBar,
         [](QWidget& w) {
             auto& bar = static_cast<QScrollBar&>(w);
             bar.setValue(5);
             bar.setSliderDown(true);
             bar.setSliderPosition(20);
             bar.setSliderDown(false);
         },
         {Happening::Click, Happening::Scroll}},
        {ObjectKind::HScrollBar,
         [](QWidget& w) {
             auto& bar = static_cast<QScrollBar&>(w);
             bar.setSliderDown(true);
             bar.setSliderPosition(20);
             bar.setSliderDown(false);
         },
         {Happening::Click, Happening::Scroll}},
        // A list's choice is no click of its own (its click is a release on it).
        {ObjectKind::ListBox,
         [](QWidget& w) {
             auto& list = static_cast<QListWidget&>(w);
             scrollList(list);
             list.setCurrentRow(3);
         },
         {Happening::Scroll}},
        {ObjectKind::DropDownList,
         [](QWidget& w) {
             auto& combo = static_cast<QComboBox&>(w);
             combo.addItems({QStringLiteral("a"), QStringLiteral("b")});
             combo.setCurrentIndex(1);
         },
         {Happening::ClickWhileShown, Happening::Change}},
        {ObjectKind::ComboBox,
         [](QWidget& w) {
             auto& combo = static_cast<QComboBox&>(w);
             combo.addItems({QStringLiteral("a"), QStringLiteral("b")});
             combo.setCurrentIndex(1);
             combo.setEditText(QStringLiteral("c"));
         },
         {Happening::ClickWhileShown, Happening::Change}},
        // A folder list's choice is its click, and it scrolls like a list.
        {ObjectKind::FolderList,
         [](QWidget& w) {
             auto& list = static_cast<QListWidget&>(w);
             scrollList(list);
             list.setCurrentRow(list.count() - 1);
         },
         {Happening::Click, Happening::Scroll}},
        {ObjectKind::DriveList,
         [](QWidget& w) {
             auto& combo = static_cast<QComboBox&>(w);
             combo.addItem(QStringLiteral("z"));
             combo.setCurrentIndex(combo.count() - 1);
         },
         {Happening::Click}},
        {ObjectKind::Timer, [](QWidget& w) { static_cast<objects::ProgramTimer&>(w).setInterval(1); }, {}},
        // A slider's new value is a change; dragging its thumb moves it.
        {ObjectKind::Slider,
         [](QWidget& w) {
             auto& slider = static_cast<QSlider&>(w);
             slider.setValue(3);
             slider.setSliderDown(true);
             slider.setSliderPosition(7);
             slider.setSliderDown(false);
         },
         {Happening::Change, Happening::Scroll}},
        // The first tab is there without a click; choosing another is one.
        {ObjectKind::TabStrip,
         [](QWidget& w) {
             auto& strip = static_cast<objects::TabStrip&>(w);
             strip.appendTab(QStringLiteral("a"), QStringLiteral("a"));
             strip.appendTab(QStringLiteral("b"), QStringLiteral("b"));
             strip.tabs().setCurrentIndex(1);
         },
         {Happening::TabClick}},
        {ObjectKind::ToolBar,
         [](QWidget& w) {
             auto& bar = static_cast<objects::ProgramToolBar&>(w);
             bar.appendButton(QStringLiteral("a"), QIcon(), QStringLiteral("a"));
             bar.button(1)->action->trigger();
         },
         {Happening::ButtonClick}},
        // A box the user ticks is a check, the program's own is not; a
        // column header's click tells its text.
        {ObjectKind::ListView,
         [](QWidget& w) {
             auto& view = static_cast<objects::ListView&>(w);
             view.setColumns({QStringLiteral("名前"), QStringLiteral("大きさ")});
             view.setCheckBoxes(true);
             view.writeQuietly([&] {
                 view.model().appendRows({{QStringLiteral("a"), QStringLiteral("1")}}, 0);
                 view.model().item(0, 0)->setCheckState(Qt::Checked);
             });
             view.model().item(0, 0)->setCheckState(Qt::Unchecked);
             emit view.detailView().header()->sectionClicked(1);
         },
         {Happening::Check, Happening::HeaderClick}},
        {ObjectKind::TreeView,
         [](QWidget& w) {
             auto& tree = static_cast<objects::ProgramTreeView&>(w);
             tree.setCheckBoxes(true);
             QTreeWidgetItem* top = tree.addNode(nullptr, QStringLiteral("a"), 0, 0);
             tree.addNode(top, QStringLiteral("b"), 0, 0);
             top->setExpanded(true);
             top->setExpanded(false);
             top->setCheckState(0, Qt::Checked);
             emit tree.itemClicked(top, 0);
         },
         {Happening::Expand, Happening::Collapse, Happening::Check, Happening::Click}},
        // A grid's cells chosen by the user are its change and a move of its
        // current cell, told before and after; the program's move is none.
        {ObjectKind::Grid,
         [](QWidget& w) {
             auto& grid = static_cast<objects::ProgramGrid&>(w);
             grid.cells().resize(30, 5);
             grid.makeCurrent({2, 2});
             grid.selectionModel()->setCurrentIndex(grid.model()->index(3, 3), QItemSelectionModel::ClearAndSelect);
             grid.verticalScrollBar()->setRange(0, 30);
             grid.verticalScrollBar()->setValue(10);
         },
         {Happening::Change, Happening::Scroll, Happening::CellLeaving, Happening::CellEntered}},
    };
}

std::string wordOf(const KindDescriptor& kind)
{
    return kind.word.toString().toStdString();
}

// The browser's widget comes from its module, which these tests never load
// (the browser's own tests make it).
bool madeHere(const KindDescriptor& kind)
{
    return kind.kind != ObjectKind::Browser;
}

TEST(KindDescriptors, EveryKindHasItsOwnDescriptorAndIsFoundByItsWord)
{
    for (int k = 0; k < objects::ObjectKindCount; ++k)
        EXPECT_EQ(objects::DescriptorOf(ObjectKind(k)).kind, ObjectKind(k)) << k;
    // No kind's word is taken by another kind's, or by a longer word of a
    // kind not made yet.
    for (const KindDescriptor& kind : objects::ControlKindList())
        EXPECT_EQ(objects::ControlKindOfName(kind.word.toString() + QStringLiteral("1")), &kind) << wordOf(kind);
}

// The wiring of each kind reports what its widget's signals mean, and the
// traits the phrase lists are made from promise exactly that: a kind that
// lists をクリック as its own signal clicks, one that lists が変化 changes.
TEST(KindDescriptors, EachKindsWiringReportsWhatItsTraitsPromise)
{
    const std::vector<Poke> table = pokes();
    QWidget parent;
    for (const KindDescriptor& kind : objects::ControlKindList()) {
        if (!madeHere(kind)) continue;
        std::unique_ptr<QWidget> widget(objects::MakeControlWidget(kind, &parent));
        ASSERT_NE(widget, nullptr) << wordOf(kind);
        Recorder recorder;
        if (kind.connectSignals) kind.connectSignals(*widget, recorder, recorder);
        const auto poke = std::find_if(table.begin(), table.end(), [&](const Poke& p) { return p.kind == kind.kind; });
        if (poke != table.end()) {
            poke->act(*widget);
            EXPECT_EQ(recorder.happenings, poke->expected) << wordOf(kind);
        }
        if (kind.kind == ObjectKind::Timer) {
            const QDeadlineTimer deadline(2000);
            while (recorder.ticks == 0 && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        const auto reported = [&](Happening happening) { return recorder.happenings.count(happening) != 0; };
        const objects::EventTraits& traits = kind.traits;
        const bool clicked = reported(Happening::Click) || reported(Happening::ClickWhileShown)
                             || reported(Happening::Press) || reported(Happening::TabClick)
                             || reported(Happening::ButtonClick);
        // An item's click tells its number, counted from 1.
        if (traits.tabClicks || traits.buttonClicks) {
            EXPECT_EQ(recorder.positions, std::vector<int>{traits.tabClicks ? 2 : 1}) << wordOf(kind);
        }
        EXPECT_EQ(clicked, traits.clickSignal) << wordOf(kind);
        EXPECT_EQ(reported(Happening::TabClick), traits.tabClicks) << wordOf(kind);
        EXPECT_EQ(reported(Happening::ButtonClick), traits.buttonClicks) << wordOf(kind);
        EXPECT_EQ(reported(Happening::HeaderClick), traits.headerClicks) << wordOf(kind);
        if (traits.headerClicks) {
            EXPECT_EQ(recorder.texts, QStringList{QStringLiteral("大きさ")}) << wordOf(kind);
        }
        EXPECT_EQ(reported(Happening::Check), traits.checks) << wordOf(kind);
        EXPECT_EQ(reported(Happening::Expand) && reported(Happening::Collapse), traits.expands) << wordOf(kind);
        EXPECT_EQ(reported(Happening::Change), traits.change) << wordOf(kind);
        EXPECT_EQ(reported(Happening::CellLeaving) && reported(Happening::CellEntered), traits.cellMoves)
            << wordOf(kind);
        EXPECT_EQ(reported(Happening::Scroll), traits.scrolls) << wordOf(kind);
        EXPECT_EQ(recorder.ticks > 0, traits.timer) << wordOf(kind);
    }
}

// A kind whose table has the caption's or the picture's rows reaches its
// caption or picture through its descriptor; one without them has neither.
TEST(KindDescriptors, CaptionAndPictureRowsComeWithTheirAccess)
{
    for (const KindDescriptor* kind : objects::KindDescriptors()) {
        const auto listed = [&](objects::PropertyRowGroup group) {
            return std::find(kind->properties.begin(), kind->properties.end(), group) != kind->properties.end();
        };
        EXPECT_EQ(listed(&objects::CaptionRows), kind->captionAccess.read && kind->captionAccess.write)
            << wordOf(*kind);
        EXPECT_EQ(listed(&objects::PictureRows), kind->pictureAccess.read && kind->pictureAccess.assign)
            << wordOf(*kind);
    }
}

// 作れ makes every kind from its descriptor: found by its word, its widget in
// the template's size, its caption read through the property table.
TEST_F(Objects, EveryControlKindIsMadeNamedAndReadThroughItsDescriptor)
{
    for (const KindDescriptor& kind : objects::ControlKindList()) {
        if (!madeHere(kind)) continue;
        const QString name = kind.word.toString() + QStringLiteral("1");
        run(name + QStringLiteral("を作れ"));
        objects::ProgramObject* object = find(name);
        ASSERT_NE(object, nullptr) << wordOf(kind);
        EXPECT_EQ(object->kind, kind.kind) << wordOf(kind);
        if (!kind.size.isEmpty()) {
            EXPECT_EQ(object->widget->size(), kind.size) << wordOf(kind);
        }
        if (!kind.caption.isEmpty()) {
            EXPECT_EQ(value(name + QStringLiteral("の名前")), kind.caption.toString()) << wordOf(kind);
        }
    }
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
}

// The event listeners hear what each kind's descriptor wires: a program's
// procedures for をクリック, が変化 and を移動 run as the widgets' signals come.
class KindEvents : public ::testing::Test {
protected:
    KindEvents() : side(true), runTime(MakeObjectsRunTime(platform, side)), engine(&runTime->engine()) {}

    RecordingPlatform platform;
    ui::WindowSide side;
    std::unique_ptr<qoz::engine::RunTime> runTime;
    interpreter::Engine* engine;
};

TEST_F(KindEvents, TheProceduresOfEachKindsSignalsRun)
{
    const std::vector<Poke> table = pokes();
    QString program;
    for (const Poke& poke : table) {
        const QString word = objects::DescriptorOf(poke.kind).word.toString();
        program += word + QStringLiteral("1を作れ\r\n");
        for (const QString& phrase : {QStringLiteral("をクリック"), QStringLiteral("が変化"), QStringLiteral("を移動")})
            program += QStringLiteral("手順は　%1%2\r\n　「%3%2」を表示\r\n終わり\r\n")
                           .arg(word + QStringLiteral("1"), phrase, word);
    }
    engine->Run(program, 0, QString(), false);
    ASSERT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
    for (const Poke& poke : table) {
        const QString word = objects::DescriptorOf(poke.kind).word.toString();
        objects::ProgramObject* object = side.objectSide().registry().findObject(
            engine->context(), word + QStringLiteral("1"), true, false);
        ASSERT_NE(object, nullptr) << word.toStdString();
        std::set<QString> expected;
        for (Happening happening : poke.expected) {
            // Checks, nodes opened and closed, header clicks and a grid's moves
            // of its current cell have phrases of their own.
            if (happening == Happening::Check || happening == Happening::Expand || happening == Happening::Collapse
                || happening == Happening::HeaderClick || happening == Happening::CellLeaving
                || happening == Happening::CellEntered)
                continue;
            expected.insert(word
                            + (happening == Happening::Change   ? QStringLiteral("が変化")
                               : happening == Happening::Scroll ? QStringLiteral("を移動")
                                                                : QStringLiteral("をクリック")));
        }
        const qsizetype before = platform.shown().size();
        poke.act(*object->widget);
        const QStringList shown = platform.shown().mid(before);
        EXPECT_EQ(std::set<QString>(shown.begin(), shown.end()), expected) << word.toStdString();
    }
}

}  // namespace
}  // namespace qoz::testing
