#pragma once

#include "fuzz_target.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace qoz::fuzz {

struct FuzzOptions {
    double seconds = 60;         // how long to mutate, after the seeds
    std::int64_t runs = 0;       // at most this many mutated inputs (0: no bound)
    std::uint64_t seed = 1;      // the same seed makes the same inputs
    int timeoutMs = 3000;        // one input running longer is a hang
    qsizetype maxLength = 4096;  // mutated inputs are cut to this many bytes
    QString corpus;              // the seed inputs: every file of this folder
    QString out;                 // where the current input and findings go
};

// Runs every seed, then mutated inputs until the time or the runs are used
// up. Returns 0; a finding ends the process before that.
int fuzzTarget(const FuzzTarget& target, const FuzzOptions& options);

// Runs saved inputs (files, or every file of a folder) once each.
int replayInputs(const FuzzTarget& target, const QStringList& paths, int timeoutMs);

}  // namespace qoz::fuzz
