/*
 * Runs a target's inputs in two ways: fuzzTarget runs each seed file once, then repeatedly takes a
 * pool entry, mutates it with Mutator and runs the child, while replayInputs runs saved files once
 * each. Every fuzz run follows the same order: Coverage::reset, Findings::begin (which records the
 * input and starts the time limit), the target, Findings::end, and Coverage::takeNovelty, whose
 * answer decides whether the child joins the pool. Seeds sit at the front of the pool so that
 * replacement can skip them. Findings ends the process on a crash or hang, so reaching either
 * summary means no finding.
 */
#include "fuzz_loop.h"

#include "coverage.h"
#include "findings.h"
#include "mutator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <vector>

namespace qoz::fuzz {

namespace {

// The files of a folder in name order (so a run does not depend on the
// order the file system lists them in), or the file itself.
QStringList inputFiles(const QString& path)
{
    // A path that is not a folder is returned as it is, even if it does not exist; readInput
    // reports it afterwards.
    if (!QFileInfo(path).isDir()) return {path};
    QStringList files;
    const QDir folder(path);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        files.append(folder.filePath(name));
    return files;
}

bool readInput(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "qoz_fuzz: cannot read %s\n", qPrintable(path));
        return false;
    }
    bytes = file.readAll();
    return true;
}

// The pool never grows past this many inputs; later finds replace earlier
// finds, never seeds.
constexpr std::size_t PoolLimit = 20000;

}  // namespace

int fuzzTarget(const FuzzTarget& target, const FuzzOptions& options)
{
    // Status 2, as for an unreadable input, when the output folder cannot be made.
    if (!QDir().mkpath(options.out)) {
        std::fprintf(stderr, "qoz_fuzz: cannot make %s\n", qPrintable(options.out));
        return 2;
    }
    const QString name = QString::fromUtf8(target.name.data(), qsizetype(target.name.size()));
    Findings findings(options.out, name, options.timeoutMs);
    Coverage coverage;
    Mutator mutator(options.seed, target.dictionary, options.maxLength);
    std::vector<QByteArray> pool;

    std::fprintf(stderr,
                 "qoz_fuzz: %s: seed %llu, each input is written to %s before it runs\n",
                 qPrintable(name),
                 static_cast<unsigned long long>(options.seed),
                 qPrintable(findings.currentPath()));
    // Counts are cleared before the run and read after it, so takeNovelty sees only this input's
    // branches.
    const auto runOne = [&](const QByteArray& input) {
        coverage.reset();
        findings.begin(input);
        target.run(input);
        findings.end();
        return coverage.takeNovelty();
    };

    QElapsedTimer clock;
    clock.start();
    const QStringList seeds = options.corpus.isEmpty() ? QStringList() : inputFiles(options.corpus);
    for (const QString& path : seeds) {
        QByteArray bytes;
        if (!readInput(path, bytes)) return 2;
        // The seed's novelty is ignored, but the call still marks its branches as seen, so later
        // children are new only beyond what the seeds reach.
        runOne(bytes);
        // Every seed stays: the corpus is small and chosen by hand.
        pool.push_back(bytes);
    }
    // With no seeds the empty input is the only parent, so below(pool.size()) is never given 0.
    if (pool.empty()) pool.emplace_back();

    std::int64_t runs = 0;
    std::size_t found = 0;
    const qint64 budgetMs = qint64(options.seconds * 1000);
    // Both bounds are checked before each run, so the last input may overrun the budget by up to
    // the time limit.
    while (clock.elapsed() < budgetMs && (options.runs == 0 || runs < options.runs)) {
        const QByteArray child = mutator.mutate(pool[mutator.below(pool.size())], pool);
        ++runs;
        if (!runOne(child)) continue;
        ++found;
        // Seeds fill indices 0 to kept-1; with 20000 entries and 5 seeds the child replaces index
        // 5 + below(19995), somewhere in 5..19999; when every entry is a seed, the child is
        // dropped.
        if (pool.size() < PoolLimit)
            pool.push_back(child);
        else if (const std::size_t kept = std::size_t(seeds.size()); kept < pool.size())
            pool[kept + mutator.below(pool.size() - kept)] = child;
    }

    // The time includes the seeds, while the rate counts only mutated runs.
    const double seconds = double(clock.elapsed()) / 1000;
    std::fprintf(stderr,
                 "qoz_fuzz: %s: %zu seeds and %lld mutated inputs in %.1f s (%.0f per second), "
                 "%zu with new branches, %zu branch pairs%s; no finding\n",
                 qPrintable(name),
                 std::size_t(seeds.size()),
                 static_cast<long long>(runs),
                 seconds,
                 seconds > 0 ? double(runs) / seconds : 0.0,
                 found,
                 coverage.pairsSeen(),
                 Coverage::active() ? "" : " (built without QOZLET_FUZZ_COVERAGE: mutation only)");
    return 0;
}

int replayInputs(const FuzzTarget& target, const QStringList& paths, int timeoutMs)
{
    const QString name = QString::fromUtf8(target.name.data(), qsizetype(target.name.size()));
    // An empty folder makes Findings report failures without saving any file.
    Findings findings(QString(), name, timeoutMs);
    int count = 0;
    for (const QString& path : paths) {
        for (const QString& file : inputFiles(path)) {
            QByteArray bytes;
            if (!readInput(file, bytes)) return 2;
            std::fprintf(stderr, "qoz_fuzz: %s: %s\n", qPrintable(name), qPrintable(file));
            findings.begin(bytes);
            target.run(bytes);
            findings.end();
            ++count;
        }
    }
    std::fprintf(stderr, "qoz_fuzz: %s: %d inputs replayed, no finding\n", qPrintable(name), count);
    return 0;
}

}  // namespace qoz::fuzz
