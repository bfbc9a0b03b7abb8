/*
 * Lists each fuzz target by name with its entry function and dictionary. Gives the driver a lookup
 * by name, and gives every target its property check: a broken property prints its text to stderr
 * and aborts, so the driver sees it as a crash.
 */
#include "dictionaries.h"
#include "fuzz_target.h"
#include "targets.h"

#include <cstdio>
#include <cstdlib>

namespace qoz::fuzz {

namespace {

const FuzzTarget Targets[] = {
    {"preparation", &targets::preparation, dictionaries::program()},
    {"values", &targets::values, dictionaries::values()},
    {"conditions", &targets::conditions, dictionaries::values()},
    {"program", &targets::program, dictionaries::program()},
    {"container", &targets::container, dictionaries::container()},
    {"setting-file", &targets::settingFile, dictionaries::settingFile()},
    {"csv", &targets::csv, dictionaries::csv()},
    {"indexed-values", &targets::indexedValues, {}},
    {"archives", &targets::archives, dictionaries::archives()},
    {"music", &targets::music, dictionaries::music()},
    {"dap-framing", &targets::dapFraming, dictionaries::dapFraming()},
    {"harness-check", &targets::harnessCheck, {}, false},
};

}  // namespace

std::span<const FuzzTarget> fuzzTargets()
{
    return Targets;
}

const FuzzTarget* findFuzzTarget(std::string_view name)
{
    // A linear search: the first target with the name is returned, and nullptr for an unknown
    // name.
    for (const FuzzTarget& target : Targets)
        if (target.name == name) return &target;
    return nullptr;
}

void expect(bool holds, const char* property)
{
    if (holds) return;
    std::fprintf(stderr, "qoz_fuzz: property broken: %s\n", property);
    // Aborting rather than throwing means no catch in a target can hide a broken property.
    std::abort();
}

}  // namespace qoz::fuzz
