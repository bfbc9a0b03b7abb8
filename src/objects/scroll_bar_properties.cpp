/*
 * Reads and writes the scroll bar properties listed in the table at the end. Each function casts
 * the target's widget to a ProgramScrollBar: on any other widget a read gives 0 and a write does
 * nothing. Writers pass the text through sixteenBits, which reports a number that does not fit and
 * stops the write. The two ends go through setProgramRange, so a range written backwards reads
 * back as written.
 */
#include "interpreter/message_reporting.h"
#include "language/number_text.h"
#include "objects/property_support.h"
#include "objects/simple_controls.h"
#include "platform/message_box_style.h"

// The properties of the two scroll bars: both ends, the two steps and the
// value. Every value is 16 bits; one beyond is told (11) and changes nothing.
namespace qoz::objects {

using interpreter::HandlerContext;
using runtime::Message;

namespace {

ProgramScrollBar* barOf(PropertyTarget& target)
{
    return dynamic_cast<ProgramScrollBar*>(target.object.widget.data());
}

// Converts the text to a number and narrows it to 16 bits. When it does not fit, the error is
// reported in the handler's context with the error icon, and result keeps the caller's value.
bool sixteenBits(HandlerContext& context, const QString& value, int& result)
{
    qint16 n = 0;
    if (!language::ToInt16(language::TextToNumber(value), n)) {
        interpreter::ReportError(context, Message::NumberTooLarge, platform::IconError);
        return false;
    }
    result = n;
    return true;
}

QString readMaximum(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramScrollBar* bar = barOf(target);
    return QString::number(bar ? bar->programMaximum() : 0);
}
// Only the maximum changes and the minimum is passed back as it stood. On a bar from 0, writing a
// maximum of -10 turns the bar round instead of moving its minimum.
void writeMaximum(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    ProgramScrollBar* bar = barOf(target);
    int maximum = 0;
    if (bar && sixteenBits(context, value, maximum)) bar->setProgramRange(bar->programMinimum(), maximum);
}

QString readMinimum(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramScrollBar* bar = barOf(target);
    return QString::number(bar ? bar->programMinimum() : 0);
}
void writeMinimum(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    ProgramScrollBar* bar = barOf(target);
    int minimum = 0;
    if (bar && sixteenBits(context, value, minimum)) bar->setProgramRange(minimum, bar->programMaximum());
}

// A step is at least 1: the bar refuses less and keeps the step it had.
QString readLargeStep(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(barOf(target) ? barOf(target)->pageStep() : 0);
}
void writeLargeStep(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    ProgramScrollBar* bar = barOf(target);
    int step = 0;
    // An out-of-range number is reported, but a step of 0 or below is dropped without a report.
    if (bar && sixteenBits(context, value, step) && step >= 1) bar->setPageStep(step);
}

QString readSmallStep(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(barOf(target) ? barOf(target)->singleStep() : 0);
}
void writeSmallStep(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    ProgramScrollBar* bar = barOf(target);
    int step = 0;
    if (bar && sixteenBits(context, value, step) && step >= 1) bar->setSingleStep(step);
}

QString readValue(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(barOf(target) ? barOf(target)->value() : 0);
}
// Above the maximum is the maximum; a value outside the bar's range
// otherwise is refused and the value stays.
void writeValue(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    ProgramScrollBar* bar = barOf(target);
    int n = 0;
    if (!bar || !sixteenBits(context, value, n)) return;
    // Example: on a bar from 0 to 100, writing 150 becomes 100 and is set. Writing -5 lies below
    // Qt's minimum, so the value stays.
    n = std::min(n, bar->programMaximum());
    if (n >= bar->minimum() && n <= bar->maximum()) bar->setValue(n);
}

// Each row pairs a property name with its reader and writer; ScrollBarRows hands the table out as
// it stands.
constexpr ObjectPropertyRow ScrollBar[] = {
    {u"最大値", &readMaximum, &writeMaximum},
    {u"最小値", &readMinimum, &writeMinimum},
    {u"最大幅", &readLargeStep, &writeLargeStep},
    {u"最小幅", &readSmallStep, &writeSmallStep},
    {u"数字", &readValue, &writeValue},
};

}  // namespace

std::span<const ObjectPropertyRow> ScrollBarRows()
{
    return ScrollBar;
}

}  // namespace qoz::objects
