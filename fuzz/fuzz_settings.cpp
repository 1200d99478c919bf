// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file's reader and writer on any bytes: they never crash or hang, a currency read
// is one of the table's, which reads back the same from the text written for it, and setting one
// setting changes no other.
#include "currencysetting.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const std::optional<Currency> currency = readCurrencySetting(content);
    if (currency && (!currencyInfo(*currency) ||
                     readCurrencySetting(currencySettingText(*currency)) != currency))
        std::abort();
    const std::string set = withSetting(content, "save-folder", "/a folder");
    if (set.size() <= MostSettingsBytes && content.size() <= MostSettingsBytes &&
        (readSetting(set, "save-folder") != "/a folder" || readCurrencySetting(set) != currency))
        std::abort();
    return 0;
}
