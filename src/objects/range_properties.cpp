/*
 * Binds the slider's and the progress bar's property rows to their Qt widgets. Each reader casts
 * the target's widget and gives 0, or the first word, when the widget is of another kind. Each
 * writer acts only on text that parses as a whole 32-bit number. The two ends and the value come
 * from the Range template, instantiated once for each widget type, while the steps, ticks,
 * direction and look are plain functions. SliderRows and ProgressBarRows hand the two static row
 * arrays to the kind tables.
 */
#include "language/number_text.h"
#include "objects/bar_widgets.h"
#include "objects/property_support.h"

#include <QSlider>

#include <array>

// The properties of the slider and the progress bar: both ends, the steps,
// the ticks and the value. Every value is a 32-bit integer; a value beyond
// that, an end that would pass the other and a value below the minimum
// change nothing, and a value above the maximum is the maximum.
namespace qoz::objects {

using interpreter::HandlerContext;

namespace {

// Parses through the language's number text, so a value that does not fit 32 bits fails here and
// the caller leaves the widget as it was.
bool whole(const QString& value, int& result)
{
    qint32 n = 0;
    if (!language::ToInt32(language::TextToNumber(value), n)) return false;
    result = n;
    return true;
}

// Returns QAbstractSlider so Range can use it, but only a QSlider passes the cast; any other
// widget gives null, so a slider row used on another kind reads 0 and writes nothing.
QAbstractSlider* sliderOf(PropertyTarget& target)
{
    return qobject_cast<QSlider*>(target.object.widget.data());
}

QProgressBar* progressOf(PropertyTarget& target)
{
    return qobject_cast<QProgressBar*>(target.object.widget.data());
}

// The four rows both kinds share, over the ends and value of either widget.
template <class Widget, Widget* (*of)(PropertyTarget&)>
struct Range {
    static QString readMaximum(PropertyTarget& target, HandlerContext&, const QString&)
    {
        Widget* widget = of(target);
        return QString::number(widget ? widget->maximum() : 0);
    }
    static void writeMaximum(PropertyTarget& target, HandlerContext&, const QString& value)
    {
        Widget* widget = of(target);
        int n = 0;
        // The new maximum must lie strictly above the minimum: with a minimum of 0, writing 0 is
        // refused and 1 is accepted, so a write here cannot make the ends meet or cross.
        if (widget && whole(value, n) && n > widget->minimum()) widget->setMaximum(n);
    }
    static QString readMinimum(PropertyTarget& target, HandlerContext&, const QString&)
    {
        Widget* widget = of(target);
        return QString::number(widget ? widget->minimum() : 0);
    }
    static void writeMinimum(PropertyTarget& target, HandlerContext&, const QString& value)
    {
        Widget* widget = of(target);
        int n = 0;
        // The mirror of writeMaximum: with a maximum of 100, writing 100 is refused and 99 is
        // accepted.
        if (widget && whole(value, n) && n < widget->maximum()) widget->setMinimum(n);
    }
    static QString readValue(PropertyTarget& target, HandlerContext&, const QString&)
    {
        Widget* widget = of(target);
        return QString::number(widget ? widget->value() : 0);
    }
    static void writeValue(PropertyTarget& target, HandlerContext&, const QString& value)
    {
        Widget* widget = of(target);
        int n = 0;
        // A value below the minimum is refused, and one above the maximum is cut to it: with ends
        // 0 and 100, writing 150 sets 100 and writing -5 changes nothing.
        if (!widget || !whole(value, n) || n < widget->minimum()) return;
        widget->setValue(std::min(n, widget->maximum()));
    }
};

using SliderRange = Range<QAbstractSlider, &sliderOf>;
using ProgressRange = Range<QProgressBar, &progressOf>;

// A step is at least 1.
QString readLargeStep(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(sliderOf(target) ? sliderOf(target)->pageStep() : 0);
}
void writeLargeStep(PropertyTarget& target, HandlerContext&, const QString& value)
{
    int n = 0;
    // Zero and negative steps are refused; the same rule holds for the small step below.
    if (QAbstractSlider* slider = sliderOf(target); slider && whole(value, n) && n >= 1) slider->setPageStep(n);
}

QString readSmallStep(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(sliderOf(target) ? sliderOf(target)->singleStep() : 0);
}
void writeSmallStep(PropertyTarget& target, HandlerContext&, const QString& value)
{
    int n = 0;
    if (QAbstractSlider* slider = sliderOf(target); slider && whole(value, n) && n >= 1) slider->setSingleStep(n);
}

QString readTickInterval(PropertyTarget& target, HandlerContext&, const QString&)
{
    auto* slider = qobject_cast<QSlider*>(target.object.widget.data());
    return QString::number(slider ? slider->tickInterval() : 0);
}
void writeTickInterval(PropertyTarget& target, HandlerContext&, const QString& value)
{
    auto* slider = qobject_cast<QSlider*>(target.object.widget.data());
    int n = 0;
    // Unlike the steps, an interval of 0 is accepted; only negative intervals are refused.
    if (slider && whole(value, n) && n >= 0) slider->setTickInterval(n);
}

// 目盛位置: 0 below (or right of) the groove, 1 above (left), 2 both sides, 3 none.
void writeTickPosition(PropertyTarget& target, HandlerContext&, const QString& value)
{
    // Indexed by the written number, so this order is the order given in the comment above; the
    // range check in the last line comes before the indexing.
    static constexpr QSlider::TickPosition Positions[] = {
        QSlider::TicksBelow, QSlider::TicksAbove, QSlider::TicksBothSides, QSlider::NoTicks};
    auto* slider = qobject_cast<QSlider*>(target.object.widget.data());
    int n = 0;
    if (slider && whole(value, n) && n >= 0 && n < 4) slider->setTickPosition(Positions[n]);
}

// The index of each word is the number a program may write in place of the word.
constexpr std::array<QStringView, 2> DirectionWords = {u"水平", u"垂直"};
constexpr std::array<QStringView, 2> LookWords = {u"枠", u"棒"};

QString readDirection(PropertyTarget& target, HandlerContext&, const QString&)
{
    QProgressBar* bar = progressOf(target);
    // Vertical reads as word 1 and anything else as word 0, so a target that is no progress bar
    // also reads 水平.
    return WordOf(DirectionWords, bar && bar->orientation() == Qt::Vertical ? 1 : 0);
}
void writeDirection(PropertyTarget& target, HandlerContext&, const QString& value)
{
    QProgressBar* bar = progressOf(target);
    const int n = WordNumber(DirectionWords, value);
    // Any result of WordNumber other than 0 or 1 changes nothing.
    if (bar && (n == 0 || n == 1)) bar->setOrientation(n == 1 ? Qt::Vertical : Qt::Horizontal);
}

QString readLook(PropertyTarget& target, HandlerContext&, const QString&)
{
    // A dynamic_cast is needed because segmented() belongs to ProgramProgressBar, not to
    // QProgressBar.
    auto* bar = dynamic_cast<ProgramProgressBar*>(target.object.widget.data());
    // Segmented reads as 枠 (0) and continuous as 棒 (1).
    return WordOf(LookWords, bar && !bar->segmented() ? 1 : 0);
}
void writeLook(PropertyTarget& target, HandlerContext&, const QString& value)
{
    auto* bar = dynamic_cast<ProgramProgressBar*>(target.object.widget.data());
    const int n = WordNumber(LookWords, value);
    // Word 0 turns segments on and word 1 turns them off.
    if (bar && (n == 0 || n == 1)) bar->setSegmented(n == 0);
}

// The 目盛位置 row has a null reader, so it only writes.
constexpr ObjectPropertyRow Slider[] = {
    {u"最大値", &SliderRange::readMaximum, &SliderRange::writeMaximum},
    {u"最小値", &SliderRange::readMinimum, &SliderRange::writeMinimum},
    {u"数字", &SliderRange::readValue, &SliderRange::writeValue},
    {u"最大幅", &readLargeStep, &writeLargeStep},
    {u"最小幅", &readSmallStep, &writeSmallStep},
    {u"目盛間隔", &readTickInterval, &writeTickInterval},
    {u"目盛位置", nullptr, &writeTickPosition},
};

// Shares the three range rows with the slider but has no steps or ticks; its direction and look
// are its own.
constexpr ObjectPropertyRow Progress[] = {
    {u"最大値", &ProgressRange::readMaximum, &ProgressRange::writeMaximum},
    {u"最小値", &ProgressRange::readMinimum, &ProgressRange::writeMinimum},
    {u"数字", &ProgressRange::readValue, &ProgressRange::writeValue},
    {u"方向", &readDirection, &writeDirection},
    {u"見た目", &readLook, &writeLook},
};

}  // namespace

// The arrays have static storage, so the returned spans stay valid for the whole process.
std::span<const ObjectPropertyRow> SliderRows()
{
    return Slider;
}

std::span<const ObjectPropertyRow> ProgressBarRows()
{
    return Progress;
}

}  // namespace qoz::objects
