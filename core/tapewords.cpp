// SPDX-License-Identifier: GPL-3.0-or-later
#include "tapewords.h"

// Matches "it" in either case, alone or followed by one of _ - . @; names such as "ita" or
// "italian" fall to English.
Language languageOf(std::string_view name) {
    const bool italian =
        name.size() >= 2 && (name[0] == 'i' || name[0] == 'I') &&
        (name[1] == 't' || name[1] == 'T') &&
        (name.size() == 2 || std::string_view("_-.@").find(name[2]) != std::string_view::npos);
    return italian ? Language::Italian : Language::English;
}
