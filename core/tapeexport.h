// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tape.h"
#include "tapewords.h"

#include <deque>
#include <string>

// The tape for other programs: a CSV file for spreadsheets and plain text as the panel shows it.
// The printed page is each front end's own.

// CSV with a header and one row per line, each cell one thing: the line's number, its time
// (ISO 8601, local with its offset), its step and operator as words, the amount and its
// currency, the converted amount and its currency, the rate (of the replaced currency; between
// two, the amount's, then the converted one's and the exact euro amount between them), and a
// warning's words. UTF-8 with the byte-order mark that Windows spreadsheets need to read UTF-8
// (else "€" and "Più" come out garbled), lines ended by CR LF as RFC 4180 has them. In regions
// whose decimal separator is a comma the fields are separated by ";" and amounts use the decimal
// comma, as Italian spreadsheets expect. Amounts are plain numbers with no group separators, and
// every digit of a value that has a finite decimal form (every amount keyed or converted); a
// result such as 1/3 has its 15 shown digits. No text cell starts with "=", "+", "-" or "@" or
// reads as a number, so that spreadsheets show every cell as written.
std::string tapeCsv(const std::deque<TapeLine>& lines, const NumberText& region,
                    const TapeWords& words);

// The lines as the panel shows them, one a line.
std::string tapePlainText(const std::deque<TapeLine>& lines, const NumberText& region,
                          const WarningWords& words, std::string_view lineEnd = "\n");

// A value as the CSV writes it: no group separators, every digit where there is a finite form.
std::string plainAmount(const ExactNumber& value, const NumberText& region);
