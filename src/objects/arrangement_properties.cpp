#include "interpreter/message_reporting.h"
#include "language/number_text.h"
#include "objects/property_support.h"
#include "objects/tab_order.h"
#include "platform/message_box_style.h"

#include <QEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <array>
#include <vector>

// How controls are arranged in their container and among each other: the
// Tab key's order, which lies above which, docking to an edge, and what
// identifies an object to the program (its number, how many of its kind,
// its handles).
namespace qoz::objects {

using interpreter::HandlerContext;

namespace {

QString readTabIndex(PropertyTarget& target, HandlerContext&, const QString&)
{
    if (target.object.isWindow()) return QStringLiteral("0");
    return QString::number(TabIndexOf(target.object.widget));
}
void writeTabIndex(PropertyTarget& target, HandlerContext&, const QString& value)
{
    qint16 wanted = 0;
    if (target.object.isWindow() || !language::ToInt16(language::TextToNumber(value), wanted)) return;
    SetTabIndex(target.object.widget, wanted);
}

// Reached by Tab or only by a click; a control that never takes the focus
// (a label) stays as it is.
void writeTabStop(PropertyTarget& target, HandlerContext&, const QString& value)
{
    QWidget* widget = target.object.widget;
    if (target.object.isWindow() || widget->focusPolicy() == Qt::NoFocus) return;
    widget->setFocusPolicy(isOn(value) ? Qt::StrongFocus : Qt::ClickFocus);
}

void writeCharacterSet(PropertyTarget& target, HandlerContext&, const QString& value)
{
    qint16 number = 0;
    if (language::ToInt16(language::TextToNumber(value), number)) target.object.characterSet = number;
}

// 0 to the front of its container, 1 to the back.
void writeLayer(PropertyTarget& target, HandlerContext&, const QString& value)
{
    const double n = language::TextToNumber(value);
    if (n == 0)
        target.object.widget->raise();
    else if (n == 1)
        target.object.widget->lower();
}

// The X window of a window once it has one; controls draw inside their
// window and have none, and no object has a device context of its own.
QString readHandle(PropertyTarget& target, HandlerContext&, const QString&)
{
    const QWidget* widget = target.object.widget;
    if (!target.object.isWindow() || !widget->testAttribute(Qt::WA_WState_Created)) return QStringLiteral("0");
    return QString::number(quint64(widget->internalWinId()));
}
QString readContextHandle(PropertyTarget&, HandlerContext&, const QString&)
{
    return QStringLiteral("0");
}

// The elements of this kind on the current window, element 0 not counted.
QString readKindCount(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramObject& window = target.registry.currentWindow();
    if (target.object.isWindow()) return QString::number(target.registry.windowCounter() - 1);
    int count = 0;
    for (const auto& [element, id] : window.window->elements)
        if (element.first == target.object.kind && element.second != 0 && target.registry.object(id)) ++count;
    return QString::number(count);
}

QString readElementNumber(PropertyTarget& target, HandlerContext& context, const QString&)
{
    if (target.object.isWindow()) {
        interpreter::ReportError(context,
                                 runtime::Message::SettingItemNotForObject,
                                 platform::IconInformation,
                                 QStringLiteral("オブジェクト番号"));
        return QString();
    }
    return QString::number(target.object.index);
}

QString readDropMode(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(target.object.dropMode);
}
void writeDropMode(PropertyTarget& target, HandlerContext&, const QString& value)
{
    const double n = language::TextToNumber(value);
    if (n != 0 && n != 1) return;
    target.object.dropMode = int(n);
    target.object.widget->setAcceptDrops(n == 1);
}

// Docking: a docked control fills one edge of its container and follows
// the container's size. Controls docked earlier lie further out.
constexpr std::array<QStringView, 5> DockWords = {u"なし", u"上側", u"下側", u"左側", u"右側"};
constexpr char DockProperty[] = "qozletDock";
constexpr char DockOrderProperty[] = "qozletDockOrder";
constexpr char DockFollowedProperty[] = "qozletDockFollowed";

void layOutDocked(QWidget* container)
{
    std::vector<QWidget*> docked;
    for (QObject* child : container->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget->property(DockProperty).toInt() != 0) docked.push_back(widget);
    }
    std::stable_sort(docked.begin(), docked.end(), [](QWidget* a, QWidget* b) {
        return a->property(DockOrderProperty).toULongLong() < b->property(DockOrderProperty).toULongLong();
    });
    QRect free = container->contentsRect();
    for (QWidget* widget : docked) {
        switch (widget->property(DockProperty).toInt()) {
        case 1:
            widget->setGeometry(free.left(), free.top(), free.width(), widget->height());
            free.setTop(free.top() + widget->height());
            break;
        case 2:
            widget->setGeometry(free.left(), free.bottom() + 1 - widget->height(), free.width(), widget->height());
            free.setBottom(free.bottom() - widget->height());
            break;
        case 3:
            widget->setGeometry(free.left(), free.top(), widget->width(), free.height());
            free.setLeft(free.left() + widget->width());
            break;
        case 4:
            widget->setGeometry(free.right() + 1 - widget->width(), free.top(), widget->width(), free.height());
            free.setRight(free.right() - widget->width());
            break;
        default:
            break;
        }
    }
}

// Lays the docked controls out again whenever their container changes size.
class DockFollower : public QObject {
public:
    explicit DockFollower(QObject* parent) : QObject(parent) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) layOutDocked(static_cast<QWidget*>(watched));
        return false;
    }
};

QString readDock(PropertyTarget& target, HandlerContext&, const QString&)
{
    const int dock = target.object.widget->property(DockProperty).toInt();
    return dock >= 0 && dock < int(DockWords.size()) ? DockWords[size_t(dock)].toString() : QString::number(dock);
}
void writeDock(PropertyTarget& target, HandlerContext&, const QString& value)
{
    if (target.object.isWindow()) return;
    const int dock = WordNumber(DockWords, value);
    if (dock < 0 || dock >= int(DockWords.size())) return;
    DockControl(target.object.widget, dock);
}

constexpr ObjectPropertyRow Arrangement[] = {
    {u"タブインデックス", &readTabIndex, &writeTabIndex},
    {u"タブ移動", nullptr, &writeTabStop},
    {u"文字セット", nullptr, &writeCharacterSet},
    {u"階層", nullptr, &writeLayer},
    {u"ハンドル", &readHandle, nullptr},
    {u"ＤＣハンドル", &readContextHandle, nullptr},
    {u"オブジェクト数", &readKindCount, nullptr},
    {u"オブジェクト番号", &readElementNumber, nullptr},
    {u"ドラッグ＆ドロップ", &readDropMode, &writeDropMode},
    {u"配置", &readDock, &writeDock},
};

}  // namespace

void DockControl(QWidget* widget, int dock)
{
    QWidget* container = widget->parentWidget();
    if (!container) return;
    static quint64 docking = 0;
    widget->setProperty(DockProperty, dock);
    widget->setProperty(DockOrderProperty, ++docking);
    if (!container->property(DockFollowedProperty).toBool()) {
        container->setProperty(DockFollowedProperty, true);
        container->installEventFilter(new DockFollower(container));
    }
    layOutDocked(container);
}

int DockOf(const QWidget* widget)
{
    return widget->property(DockProperty).toInt();
}

void LayOutDocked(QWidget* container)
{
    if (container) layOutDocked(container);
}

std::span<const QStringView> DockWordList()
{
    return DockWords;
}

std::span<const ObjectPropertyRow> ArrangementRows()
{
    return Arrangement;
}

}  // namespace qoz::objects
