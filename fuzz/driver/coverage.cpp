#include "coverage.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace qoz::fuzz {

namespace {

constexpr std::size_t MapBits = 16;
constexpr std::size_t MapSize = std::size_t(1) << MapBits;

std::array<std::uint8_t, MapSize> counts{};
// One bit per count class that no input has reached yet.
std::array<std::uint8_t, MapSize> unseen = [] {
    std::array<std::uint8_t, MapSize> all{};
    all.fill(0xFF);
    return all;
}();
std::uint32_t previous = 0;
bool called = false;

// Counts fall into classes (1, 2, 3, 4-7, 8-15, 16-31, 32-127, 128+), so a
// loop that runs once more is not new but one that runs ten times more is.
std::uint8_t countClass(std::uint8_t count)
{
    if (count <= 3) return std::uint8_t(count == 3 ? 4 : count);
    if (count <= 7) return 8;
    if (count <= 15) return 16;
    if (count <= 31) return 32;
    if (count <= 127) return 64;
    return 128;
}

}  // namespace

void Coverage::reset()
{
    counts.fill(0);
    previous = 0;
}

bool Coverage::takeNovelty()
{
    bool novel = false;
    const auto* words = reinterpret_cast<const std::uint64_t*>(counts.data());
    for (std::size_t w = 0; w < MapSize / 8; ++w) {
        if (words[w] == 0) continue;
        for (std::size_t i = w * 8; i < w * 8 + 8; ++i) {
            if (counts[i] == 0) continue;
            const std::uint8_t cls = countClass(counts[i]);
            if ((unseen[i] & cls) == 0) continue;
            if (unseen[i] == 0xFF) ++pairsSeen_;
            unseen[i] &= std::uint8_t(~cls);
            novel = true;
        }
    }
    return novel;
}

bool Coverage::active()
{
    return called;
}

}  // namespace qoz::fuzz

// Called by the instrumented core at every branch; kept free of sanitizer
// checks so that it costs a few instructions.
extern "C" __attribute__((no_sanitize("address", "undefined"))) void __sanitizer_cov_trace_pc()
{
    using namespace qoz::fuzz;
    // Relative to this function, which is linked into the same executable as
    // the core: the same branch counts in the same cell in every process,
    // whatever address the executable was loaded at.
    const auto pc = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0))
                    - reinterpret_cast<std::uintptr_t>(&__sanitizer_cov_trace_pc);
    const auto here = std::uint32_t((pc * 0x9E3779B97F4A7C15ull) >> (64 - MapBits));
    ++counts[(here ^ previous) & (MapSize - 1)];
    previous = here >> 1;
    called = true;
}
