#pragma once

#include <cstddef>

// Which branches of the core an input reached. The core's libraries, built
// with QOZLET_FUZZ_COVERAGE, call __sanitizer_cov_trace_pc at every branch;
// each pair of consecutive branches counts in a small map, as in AFL.
namespace qoz::fuzz {

class Coverage {
public:
    // Clears the counts before an input runs.
    void reset();
    // True when the input that just ran reached a pair of branches, or a
    // count class of one, that no input before it reached.
    bool takeNovelty();
    // Pairs of branches reached so far.
    std::size_t pairsSeen() const { return pairsSeen_; }
    // Whether the core reports branches at all in this build.
    static bool active();

private:
    std::size_t pairsSeen_ = 0;
};

}  // namespace qoz::fuzz
