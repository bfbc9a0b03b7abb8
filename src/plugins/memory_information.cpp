// メモリ: the memory as /proc/meminfo gives it, in bytes like a drive's
// sizes; 空き容量 is what programs could still have without swapping
// (MemAvailable), not merely the unused pages.

#include "plugins/built_in_extension.h"
#include "plugins/extension_objects.h"
#include "plugins/system_readings.h"

namespace qoz::plugins {

namespace {

using interpreter::HandlerContext;

class MemoryInformation : public BuiltInExtension<MemoryInformation> {
public:
    explicit MemoryInformation(PluginHost& host);
};

MemoryReading reading()
{
    return ParseMemInfo(ReadProcFile(QStringLiteral("/proc/meminfo")));
}

// Empty when /proc/meminfo could not be read.
QString bytes(const MemoryReading& memory, quint64 value)
{
    return memory.valid ? QString::number(value) : QString();
}

QString readTotal(MemoryInformation&, HandlerContext&, const QString&)
{
    const MemoryReading memory = reading();
    return bytes(memory, memory.total);
}

QString readAvailable(MemoryInformation&, HandlerContext&, const QString&)
{
    const MemoryReading memory = reading();
    return bytes(memory, memory.available);
}

QString readUsed(MemoryInformation&, HandlerContext&, const QString&)
{
    const MemoryReading memory = reading();
    return memory.valid ? QString::number(UsedPercent(memory)) : QString();
}

QString readSwapTotal(MemoryInformation&, HandlerContext&, const QString&)
{
    const MemoryReading memory = reading();
    return bytes(memory, memory.swapTotal);
}

QString readSwapFree(MemoryInformation&, HandlerContext&, const QString&)
{
    const MemoryReading memory = reading();
    return bytes(memory, memory.swapFree);
}

constexpr interpreter::PropertyRow<MemoryInformation> Rows[] = {
    {u"合計サイズ", &readTotal},
    {u"空き容量", &readAvailable},
    {u"使用率", &readUsed},
    {u"スワップ合計サイズ", &readSwapTotal},
    {u"スワップ空き容量", &readSwapFree},
};

MemoryInformation::MemoryInformation(PluginHost& host) : BuiltInExtension(host, Rows) {}

}  // namespace

std::unique_ptr<interpreter::PluginObject> MakeMemoryInformation(PluginHost& host)
{
    return std::make_unique<MemoryInformation>(host);
}

}  // namespace qoz::plugins
