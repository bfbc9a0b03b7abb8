/*
 * Turns the texts of the kernel's /proc/stat, /proc/cpuinfo and /proc/meminfo into numbers and
 * derives percentages from them. ReadProcFile gives the raw text, and each Parse function reads it
 * line by line, splitting a line at its first colon with keyOf and valueOf. BusyPercent needs two
 * /proc/stat readings taken some time apart, because those counters only grow from boot.
 * UsedPercent needs a single meminfo reading. Each parser starts from a default result, so empty
 * or unreadable text gives zeros, with valid left false where the result has that flag.
 */
#include "plugins/system_readings.h"

#include <QFile>
#include <QList>

#include <cmath>

namespace qoz::plugins {

namespace {

// "key : value" lines of /proc/cpuinfo and /proc/meminfo.
QByteArray keyOf(const QByteArray& line)
{
    const qsizetype colon = line.indexOf(':');
    return colon < 0 ? QByteArray() : line.left(colon).trimmed();
}

QByteArray valueOf(const QByteArray& line)
{
    const qsizetype colon = line.indexOf(':');
    return colon < 0 ? QByteArray() : line.mid(colon + 1).trimmed();
}

// "16318480 kB" in bytes.
quint64 kilobytes(const QByteArray& value)
{
    const QList<QByteArray> words = value.simplified().split(' ');
    // Only the first word counts, so "16318480 kB" gives 16318480 × 1024 = 16710123520 bytes, and
    // a first word that is not a number gives 0.
    return words.isEmpty() ? 0 : words.front().toULongLong() * 1024;
}

}  // namespace

CpuTimes ParseProcStat(const QByteArray& text)
{
    CpuTimes times;
    const QByteArray line = text.left(text.indexOf('\n'));
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() < 5 || fields.front() != "cpu") return times;
    // user nice system idle iowait irq softirq steal guest guest_nice: the
    // guest times are already counted in user and nice.
    quint64 idle = 0;
    // Fields 1 to 8 are user through steal, and guest and guest_nice are left out. For example,
    // "cpu 100 0 50 800 50 0 0 0" gives total 1000, idle 850 and busy 150.
    for (qsizetype i = 1; i < fields.size() && i <= 8; ++i) {
        const quint64 ticks = fields[i].toULongLong();
        times.total += ticks;
        if (i == 4 || i == 5) idle += ticks;  // idle and waiting for input or output
    }
    times.busy = times.total - idle;
    times.valid = true;
    return times;
}

int BusyPercent(const CpuTimes& before, const CpuTimes& after)
{
    // Counters that did not grow, or a busy count that fell, would make an unsigned difference
    // wrap. Such readings give 0 instead. As a worked case, busy going from 150 to 250 while total
    // goes from 1000 to 1400 gives 100 / 400, which is 25.
    if (!before.valid || !after.valid || after.total <= before.total || after.busy < before.busy) return 0;
    const double share = double(after.busy - before.busy) / double(after.total - before.total);
    return qBound(0, int(std::lround(share * 100)), 100);
}

CpuDescription ParseCpuInfo(const QByteArray& text)
{
    CpuDescription cpu;
    for (const QByteArray& line : text.split('\n')) {
        const QByteArray key = keyOf(line);
        // Each processor line counts one logical processor. Model name and MHz are kept from the
        // first line that gives them, which is the first processor's.
        if (key == "processor") {
            ++cpu.processors;
        } else if (key == "model name" && cpu.model.isEmpty()) {
            cpu.model = QString::fromUtf8(valueOf(line));
        } else if (key == "cpu MHz" && cpu.megahertz == 0) {
            cpu.megahertz = valueOf(line).toDouble();
        }
    }
    return cpu;
}

MemoryReading ParseMemInfo(const QByteArray& text)
{
    MemoryReading memory;
    bool availableSeen = false;
    quint64 free = 0;
    for (const QByteArray& line : text.split('\n')) {
        const QByteArray key = keyOf(line);
        if (key == "MemTotal") {
            memory.total = kilobytes(valueOf(line));
            // Validity rests on MemTotal alone. Without that line, UsedPercent gives 0.
            memory.valid = true;
        } else if (key == "MemAvailable") {
            memory.available = kilobytes(valueOf(line));
            availableSeen = true;
        } else if (key == "MemFree") {
            free = kilobytes(valueOf(line));
        } else if (key == "SwapTotal") {
            memory.swapTotal = kilobytes(valueOf(line));
        } else if (key == "SwapFree") {
            memory.swapFree = kilobytes(valueOf(line));
        }
    }
    // Kernels before 3.14 say only what is free.
    if (!availableSeen) memory.available = free;
    return memory;
}

int UsedPercent(const MemoryReading& memory)
{
    // An available figure above total would wrap the unsigned difference, so it gives 0. For
    // example, a total of 16 GiB with 4 GiB available gives 12 / 16, which is 75.
    if (!memory.valid || memory.total == 0 || memory.available > memory.total) return 0;
    return int(std::lround(double(memory.total - memory.available) * 100 / double(memory.total)));
}

QByteArray ReadProcFile(const QString& path)
{
    // /proc files say they are empty: readAll reads to their end instead.
    QFile file(path);
    // A file that cannot be opened gives empty text, which each parser turns into an empty or
    // invalid result.
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    return file.readAll();
}

}  // namespace qoz::plugins
