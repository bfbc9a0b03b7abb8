#include "interpreter/message_reporting.h"
#include "language/number_text.h"
#include "objects/property_support.h"
#include "objects/simple_controls.h"
#include "platform/message_box_style.h"

#include <cmath>

// A timer's properties, the only ones it answers: its interval and whether
// it runs.
namespace qoz::objects {

using interpreter::HandlerContext;
using runtime::Message;

namespace {

// The longest interval a timer keeps; anything beyond, or below zero, leaves
// the interval it had.
constexpr double LongestInterval = 65535;

ProgramTimer* timerOf(PropertyTarget& target)
{
    return dynamic_cast<ProgramTimer*>(target.object.widget.data());
}

QString readInterval(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramTimer* timer = timerOf(target);
    return QString::number(timer ? timer->interval() : 0);
}
// More than a minute and less than nothing are told; an interval up to
// 65535 is set even so.
void writeInterval(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    ProgramTimer* timer = timerOf(target);
    if (!timer) return;
    const double milliseconds = language::TextToNumber(value);
    if (milliseconds > 60000)
        interpreter::ReportError(context, Message::TimerIntervalTooLong, platform::IconWarning);
    else if (milliseconds < 0)
        interpreter::ReportError(context, Message::TimerIntervalInvalid, platform::IconWarning);
    qint32 whole = 0;
    if (!language::ToInt32(milliseconds, whole) || whole < 0 || whole > LongestInterval) return;
    timer->setInterval(whole);
}

QString readOn(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramTimer* timer = timerOf(target);
    return flagText(timer && timer->switchedOn());
}
void writeOn(PropertyTarget& target, HandlerContext&, const QString& value)
{
    if (ProgramTimer* timer = timerOf(target)) timer->switchOn(isOn(value));
}

constexpr ObjectPropertyRow Timer[] = {
    {u"時間", &readInterval, &writeInterval},
    {u"有効", &readOn, &writeOn},
};

}  // namespace

std::span<const ObjectPropertyRow> TimerRows()
{
    return Timer;
}

}  // namespace qoz::objects
