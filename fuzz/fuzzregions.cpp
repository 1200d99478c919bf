// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzzregions.h"

#include "qtregion.h"

#include <cstdio>
#include <cstdlib>
#include <map>

// The byte wraps modulo the count of known names. Each region is built on first use and kept for
// the whole run, so the returned reference stays valid.
const NumberText& fuzzRegion(std::uint8_t choice) {
    static const std::vector<std::string> names = knownRegionNames();
    static std::map<std::size_t, NumberText> made;
    const std::size_t index = choice % names.size();
    auto found = made.find(index);
    if (found == made.end())
        found = made.emplace(index, NumberText(*regionNamed(names[index]))).first;
    return found->second;
}

const NumberText& referenceRegion() {
    static const NumberText english(*regionNamed("en_US"));
    return english;
}

// Prints what broke and its detail to stderr, then aborts so the fuzzer records the input as a
// crash.
void require(bool condition, const char* what, const std::string& detail) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s: [%s]\n", what, detail.c_str());
        std::abort();
    }
}
