// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "numbertext.h"

#include <cstdint>

// The region a fuzz input's first byte chooses, among every region Qt knows; made once each.
const NumberText& fuzzRegion(std::uint8_t choice);
// en_US, which every fuzzed region is compared with.
const NumberText& referenceRegion();

// Stops the run with a message when an invariant does not hold.
void require(bool condition, const char* what, const std::string& detail);
