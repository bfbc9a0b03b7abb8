#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// What ＣＰＵ and メモリ read from the kernel's /proc files, taken apart
// here so that the sums can be checked against texts of known values.
namespace qoz::plugins {

// The first line of /proc/stat: time spent since boot, in clock ticks.
struct CpuTimes {
    quint64 busy = 0;
    quint64 total = 0;
    bool valid = false;
};
CpuTimes ParseProcStat(const QByteArray& text);

// The share of the time between two readings the processors were busy, in
// whole percent (0 to 100); 0 when no time passed between them.
int BusyPercent(const CpuTimes& before, const CpuTimes& after);

// From /proc/cpuinfo: the model's name, the number of logical processors
// and the first processor's clock in MHz (0 when the kernel does not say).
struct CpuDescription {
    QString model;
    int processors = 0;
    double megahertz = 0;
};
CpuDescription ParseCpuInfo(const QByteArray& text);

// From /proc/meminfo, in bytes.
struct MemoryReading {
    quint64 total = 0;
    quint64 available = 0;
    quint64 swapTotal = 0;
    quint64 swapFree = 0;
    bool valid = false;
};
MemoryReading ParseMemInfo(const QByteArray& text);

// The share of the memory in use (not available), in whole percent.
int UsedPercent(const MemoryReading& memory);

// A /proc file's text; empty when it cannot be read.
QByteArray ReadProcFile(const QString& path);

}  // namespace qoz::plugins
