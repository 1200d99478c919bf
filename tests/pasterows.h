// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Pasted texts, in en_US style, and the readout each enters, or nullptr for a refusal. The core's
// table checks the readout and the value in every test region; the window's, that a paste is
// taken or refused with its cue.
struct PasteRow {
    const char* name;
    const char* text;
    const char* readout;
};

inline const std::string SmallestWritten = "0." + std::string(998, '0') + "15";

inline const PasteRow PasteRows[] = {

    {"plain", "1234", "1234."},
    {"grouped with cents", "1,936.27", "1936.27"},
    {"blanks around", "  42\n", "42."},
    {"negative", "-5", "-5."},
    {"euro line", "\u20AC 0.01", "0.01"},
    {"lire line", "L. -387", "-387."},
    {"no integer digit", ".30", "0.30"},
    {"trailing point", "5.", "5."},
    {"exponent form", "1E+20", "100000000000000000000."},
    {"small exponent form", "1.5E-05", "0.000015"},
    {"negative exponent form", "-1.23E+2", "-123."},
    {"smallest written", "1.5E-999", SmallestWritten.c_str()},
    {"below the smallest", "1E-1000", nullptr},
    {"too many digits", "1E+1100", nullptr},
    {"exponent with grouping", "1,000,000E+2", nullptr},
    {"one group with a leading zero", "0,001,000", nullptr},
    {"letters", "twelve", nullptr},
    {"two points", "1.2.3", nullptr},
    {"empty", "", nullptr},
    {"lone minus", "-", nullptr},
    {"minus after", "5-", nullptr},
    {"euro sign without a blank", "\u20AC12.50", "12.50"},
    {"euro sign after", "12.50 \u20AC", "12.50"},
    {"euro sign right after", "1,936.27\u20AC", "1936.27"},
    {"two marks", "\u20AC 5 \u20AC", nullptr},
};
