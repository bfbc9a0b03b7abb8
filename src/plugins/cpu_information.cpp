// ＣＰＵ: the processors as the kernel describes them in /proc/cpuinfo, and
// how busy they are, from the times of /proc/stat.

#include "plugins/built_in_extension.h"
#include "plugins/extension_objects.h"
#include "plugins/system_readings.h"

#include <QElapsedTimer>
#include <QThread>

#include <cmath>

namespace qoz::plugins {

namespace {

using interpreter::HandlerContext;

// Two readings closer than this say little: the first read, or one right
// after another, samples for this long instead.
constexpr int SampleMilliseconds = 100;

class CpuInformation : public BuiltInExtension<CpuInformation> {
public:
    explicit CpuInformation(PluginHost& host);

    // Busy since the last reading (or over a short sample).
    int busyPercent()
    {
        if (!last_.valid || sinceLast_.elapsed() < SampleMilliseconds) {
            last_ = ParseProcStat(ReadProcFile(QStringLiteral("/proc/stat")));
            QThread::msleep(SampleMilliseconds);
        }
        const CpuTimes now = ParseProcStat(ReadProcFile(QStringLiteral("/proc/stat")));
        const int percent = BusyPercent(last_, now);
        last_ = now;
        sinceLast_.start();
        return percent;
    }

private:
    CpuTimes last_;
    QElapsedTimer sinceLast_;
};

CpuDescription description()
{
    return ParseCpuInfo(ReadProcFile(QStringLiteral("/proc/cpuinfo")));
}

QString readModel(CpuInformation&, HandlerContext&, const QString&)
{
    return description().model;
}

QString readCount(CpuInformation&, HandlerContext&, const QString&)
{
    const int counted = description().processors;
    // Some kernels list no "processor" lines; the scheduler still knows.
    return QString::number(counted > 0 ? counted : QThread::idealThreadCount());
}

QString readClock(CpuInformation&, HandlerContext&, const QString&)
{
    const double megahertz = description().megahertz;
    return megahertz > 0 ? QString::number(std::lround(megahertz)) : QString();
}

QString readUse(CpuInformation& cpu, HandlerContext&, const QString&)
{
    return QString::number(cpu.busyPercent());
}

constexpr interpreter::PropertyRow<CpuInformation> Rows[] = {
    {u"名前", &readModel},
    {u"個数", &readCount},
    {u"クロック", &readClock},
    {u"使用率", &readUse},
};

CpuInformation::CpuInformation(PluginHost& host) : BuiltInExtension(host, Rows) {}

}  // namespace

std::unique_ptr<interpreter::PluginObject> MakeCpuInformation(PluginHost& host)
{
    return std::make_unique<CpuInformation>(host);
}

}  // namespace qoz::plugins
