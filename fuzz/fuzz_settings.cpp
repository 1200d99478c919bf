// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file's reader on any bytes: it never crashes or hangs, and a currency it reads
// is one of the table's, which it reads back the same from the text written for it.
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
    return 0;
}
