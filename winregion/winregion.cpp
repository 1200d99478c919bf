// SPDX-License-Identifier: GPL-3.0-or-later
// Regions: how a region writes numbers, read once from Windows' regional settings.

#include "winregion.h"

#include "regionname.h"

#include <windows.h>

#include <algorithm>

// Two passes: the first call measures, the second fills. A failed measure gives 0 and an empty
// string.
std::string toUtf8(std::wstring_view text) {
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(std::max(length, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

// The same two passes in the other direction.
std::wstring fromUtf8(std::string_view text) {
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

namespace {

// GetLocaleInfoEx counts the terminating null in its result, hence length − 1. A failure returns 0
// and gives an empty string.
std::wstring localeInfo(const wchar_t* locale, LCTYPE type) {
    // Windows applies the user's overrides to a named locale that is the user's own: only the
    // user's settings (no name) take them.
    if (locale != LOCALE_NAME_USER_DEFAULT)
        type |= LOCALE_NOUSEROVERRIDE;
    wchar_t buffer[LOCALE_NAME_MAX_LENGTH + 16] = {};
    const int length = GetLocaleInfoEx(locale, type, buffer, static_cast<int>(std::size(buffer)));
    return length > 0 ? std::wstring(buffer, static_cast<std::size_t>(length - 1)) : std::wstring();
}

} // namespace

Region regionOf(const wchar_t* locale) {
    Region region;
    // Windows writes names with hyphens, e.g. "de-DE"; this turns them into "de_DE". An empty
    // answer becomes "C".
    std::wstring name = localeInfo(locale, LOCALE_SNAME);
    std::ranges::replace(name, L'-', L'_');
    region.name = name.empty() ? "C" : toUtf8(name);
    region.decimalSeparator = toUtf8(localeInfo(locale, LOCALE_SDECIMAL));
    if (region.decimalSeparator.empty())
        region.decimalSeparator = ".";
    region.minusSign = toUtf8(localeInfo(locale, LOCALE_SNEGATIVESIGN));
    if (region.minusSign.empty())
        region.minusSign = "-";

    region.groupSeparator = toUtf8(localeInfo(locale, LOCALE_STHOUSAND));
    region.grouping = windowsGrouping(toUtf8(localeInfo(locale, LOCALE_SGROUPING)));
    // With no grouping sizes no separator is used, so nothing can print one.
    if (region.grouping.sizes.empty()) {
        region.groupSeparator.clear();
    } else {
        // Windows groups every number longer than one group (es-ES writes 1.234).
        region.minimumGrouping = region.grouping.sizes[0] + 1;
    }

    // A substitution setting of "2" means native digits are used. Only a full set of ten that
    // differs from the ASCII digits replaces them.
    if (localeInfo(locale, LOCALE_IDIGITSUBSTITUTION) == L"2") {
        const std::wstring digits = localeInfo(locale, LOCALE_SNATIVEDIGITS);
        if (digits.size() == 10 && digits != L"0123456789")
            for (std::size_t d = 0; d < 10; ++d)
                region.nativeDigits[d] = toUtf8(std::wstring_view(digits).substr(d, 1));
    }

    return region;
}

Region systemRegion() {
    return regionOf(LOCALE_NAME_USER_DEFAULT);
}

std::optional<Region> regionNamed(std::string_view name) {
    const std::optional<RegionName> parsed = parseRegionName(name);
    if (!parsed)
        return std::nullopt;
    if (parsed->plain)
        return Region{};
    // Example: language "de" and territory "DE" give "de-DE"; a script, when present, goes between
    // them.
    const std::string tag = parsed->language +
                            (parsed->script.empty() ? "" : "-" + parsed->script) + "-" +
                            parsed->territory;
    const std::wstring wide = fromUtf8(tag);
    // Windows answers for names it only half knows: take only an exact match.
    if (!IsValidLocaleName(wide.c_str()) || localeInfo(wide.c_str(), LOCALE_SNAME) != wide)
        return std::nullopt;
    return regionOf(wide.c_str());
}

namespace {

// Returning TRUE continues the enumeration. Only names that parseRegionName accepts are kept.
BOOL CALLBACK collectName(LPWSTR name, DWORD, LPARAM names) {
    std::string text = toUtf8(name);
    std::ranges::replace(text, '-', '_');
    if (parseRegionName(text))
        reinterpret_cast<std::vector<std::string>*>(names)->push_back(text);
    return TRUE;
}

} // namespace

std::vector<std::string> knownRegionNames() {
    std::vector<std::string> names;
    // Enumeration order is not promised, so the names are sorted.
    EnumSystemLocalesEx(collectName, LOCALE_WINDOWS, reinterpret_cast<LPARAM>(&names), nullptr);
    std::ranges::sort(names);
    return names;
}
