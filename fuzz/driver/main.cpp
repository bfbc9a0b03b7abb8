// qoz_fuzz: feeds mutated inputs to the core's parsers and evaluators and
// keeps every input that crashes, hangs or breaks a property.
//
//   qoz_fuzz --list
//   qoz_fuzz TARGET [--seconds S] [--runs N] [--seed N] [--timeout-ms MS]
//                   [--max-len BYTES] [--corpus DIR] [--out DIR]
//   qoz_fuzz TARGET --replay FILE_OR_DIR...

#include "fuzz_loop.h"
#include "fuzz_target.h"
#include "platform/stack_room.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>

#ifndef QOZ_FUZZ_CORPUS
#define QOZ_FUZZ_CORPUS "corpus"
#endif

// Sanitizer settings of the fuzz runs (the environment may add to them): a
// report ends the process, and memory an input asks for is bounded so that
// a runaway allocation is a finding instead of a machine out of memory.
extern "C" const char* __asan_default_options()
{
    return "max_allocation_size_mb=2048:hard_rss_limit_mb=4096:allocator_may_return_null=0";
}
extern "C" const char* __ubsan_default_options()
{
    // Aborting reaches the driver's handler: the undefined-behaviour
    // runtime does not call the address sanitizer's death callback.
    return "halt_on_error=1:abort_on_error=1:print_stacktrace=1";
}

namespace {

using namespace qoz::fuzz;

int usage()
{
    std::fputs("usage: qoz_fuzz --list\n"
               "       qoz_fuzz TARGET [--seconds S] [--runs N] [--seed N] [--timeout-ms MS]\n"
               "                       [--max-len BYTES] [--corpus DIR] [--out DIR]\n"
               "       qoz_fuzz TARGET --replay FILE_OR_DIR...\n",
               stderr);
    return 2;
}

// Qt's warnings about what the inputs ask of it ("cannot seek") would bury
// the findings; QOZ_FUZZ_VERBOSE=1 shows them. A fatal message still ends
// the process, as a finding.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg || qEnvironmentVariableIntValue("QOZ_FUZZ_VERBOSE") == 1)
        std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtFatalMsg) std::abort();
}

bool number(const char* text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && value >= 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return usage();
    // Hash tables iterate in the same order in every process, so that a seed
    // gives the same inputs and the same branches each time.
    qputenv("QT_HASH_SEED", "0");
    qInstallMessageHandler(&quietMessages);
    qoz::platform::reserveStackRoom();
    const std::string first = argv[1];
    if (first == "--list") {
        for (const FuzzTarget& target : fuzzTargets())
            if (target.listed) std::printf("%.*s\n", int(target.name.size()), target.name.data());
        return 0;
    }
    const FuzzTarget* target = findFuzzTarget(first);
    if (!target) {
        std::fprintf(stderr, "qoz_fuzz: no target %s (see --list)\n", argv[1]);
        return 2;
    }

    FuzzOptions options;
    options.corpus = QString::fromUtf8(QOZ_FUZZ_CORPUS) + u'/' + QString::fromUtf8(argv[1]);
    options.out = QStringLiteral("fuzz-findings");
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--replay") {
            QStringList paths;
            for (++i; i < argc; ++i) paths.append(QString::fromLocal8Bit(argv[i]));
            if (paths.isEmpty()) return usage();
            return replayInputs(*target, paths, options.timeoutMs);
        }
        if (i + 1 >= argc) return usage();
        const char* value = argv[++i];
        double n = 0;
        if (option == "--corpus") {
            options.corpus = QString::fromLocal8Bit(value);
        } else if (option == "--out") {
            options.out = QString::fromLocal8Bit(value);
        } else if (!number(value, n)) {
            return usage();
        } else if (option == "--seconds") {
            options.seconds = n;
        } else if (option == "--runs") {
            options.runs = std::int64_t(n);
        } else if (option == "--seed") {
            options.seed = std::uint64_t(n);
        } else if (option == "--timeout-ms" && n >= 1) {
            options.timeoutMs = int(n);
        } else if (option == "--max-len" && n >= 1) {
            options.maxLength = qsizetype(n);
        } else {
            return usage();
        }
    }
    return fuzzTarget(*target, options);
}
