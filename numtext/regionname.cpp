// SPDX-License-Identifier: GPL-3.0-or-later
#include "regionname.h"

#include <algorithm>
#include <vector>

namespace {

// True when the length lies within least and most and every character is accepted; every call here
// asks for at least one character, so an empty part always fails.
bool allOf(std::string_view text, std::size_t least, std::size_t most, bool (*accepted)(char)) {
    return text.size() >= least && text.size() <= most && std::ranges::all_of(text, accepted);
}
bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isWordCharacter(char c) {
    return isLower(c) || isUpper(c) || isDigit(c) || c == '_' || c == '-';
}

} // namespace

std::optional<RegionName> parseRegionName(std::string_view name) {
    // LANG's form: the name, then an optional ".codeset" and an optional "@modifier".
    std::string_view base = name;
    // The modifier comes after the codeset, so it is cut first: "it_IT.UTF-8@euro" leaves
    // "it_IT.UTF-8", then "it_IT". An empty or odd codeset or modifier refuses the whole name.
    if (const std::size_t at = base.find('@'); at != std::string_view::npos) {
        if (!allOf(base.substr(at + 1), 1, 32, isWordCharacter))
            return std::nullopt;
        base = base.substr(0, at);
    }
    if (const std::size_t dot = base.find('.'); dot != std::string_view::npos) {
        if (!allOf(base.substr(dot + 1), 1, 32, isWordCharacter))
            return std::nullopt;
        base = base.substr(0, dot);
    }
    if (base == "C" || base == "POSIX")
        return RegionName{.plain = true, .language = {}, .script = {}, .territory = {}};

    // Any hyphen makes the name BCP 47's form, split on hyphens only; an underscore left inside a
    // part then fails the checks below.
    const char separator = base.find('-') != std::string_view::npos ? '-' : '_';
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t next = base.find(separator, from);
        // With next at npos the substring runs to the end, giving the last part.
        parts.push_back(base.substr(from, next - from));
        if (next == std::string_view::npos)
            break;
        from = next + 1;
    }
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    RegionName parsed{.plain = false,
                      .language = std::string(parts.front()),
                      .script = parts.size() == 3 ? std::string(parts[1]) : std::string(),
                      .territory = std::string(parts.back())};
    // Language two or three lowercase letters, territory two uppercase letters or three digits
    // ("es_419"), script one uppercase and three lowercase letters ("sr_Latn_RS").
    if (!allOf(parsed.language, 2, 3, isLower) ||
        !(allOf(parsed.territory, 2, 2, isUpper) || allOf(parsed.territory, 3, 3, isDigit)) ||
        (parts.size() == 3 &&
         !(allOf(std::string_view(parsed.script).substr(0, 1), 1, 1, isUpper) &&
           allOf(std::string_view(parsed.script).substr(1), 3, 3, isLower))))
        return std::nullopt;
    return parsed;
}
