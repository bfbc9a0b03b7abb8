#pragma once

#include <QByteArrayView>

#include <span>
#include <string_view>

namespace qoz::fuzz {

// One thing to fuzz: a function that takes any bytes and must neither crash,
// hang nor break a property it checks, and the tokens worth inserting into
// its inputs.
struct FuzzTarget {
    std::string_view name;
    void (*run)(QByteArrayView input);
    std::span<const std::string_view> dictionary;
    // Targets that exist to check the driver itself are run only by name.
    bool listed = true;
};

// Every target, in the order `--list` shows them.
std::span<const FuzzTarget> fuzzTargets();
const FuzzTarget* findFuzzTarget(std::string_view name);

// Ends the process as a finding when a property a target checks is broken.
void expect(bool holds, const char* property);

}  // namespace qoz::fuzz
