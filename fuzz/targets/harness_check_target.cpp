#include "fuzz_target.h"
#include "targets.h"

#include <QByteArray>

#include <stdexcept>

namespace qoz::fuzz::targets {

namespace {

// Kept out of reach of the optimiser, so that each fault happens.
volatile int sink = 0;
int* volatile nowhere = nullptr;

int recurse(int depth)
{
    volatile char frame[256];
    frame[0] = char(depth);
    if (sink < 0) return frame[0];  // never: sink only grows
    return recurse(depth + 1) + frame[0];
}

}  // namespace

void harnessCheck(QByteArrayView input)
{
    if (input == "crash") *nowhere = 1;
    if (input == "overflow") sink = sink + recurse(0);
    if (input == "undefined") {
        volatile int large = 0x7FFFFFFF;
        sink = large + 1;
    }
    if (input == "hang") {
        while (sink == 0) {
        }
    }
    // Stopped inside the allocator most of the time, where printing a
    // symbolized stack may deadlock.
    if (input == "hang-allocating") {
        while (sink == 0) {
            QByteArray grown;
            for (int i = 0; i < 64; ++i) grown += 'x';
        }
    }
    if (input == "property") expect(false, "the harness check's property");
    if (input == "throw") throw std::runtime_error("nobody catches this");
}

}  // namespace qoz::fuzz::targets
