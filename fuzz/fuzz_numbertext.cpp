// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as number text: the first byte chooses the region, the rest is read by every
// reading operation. Nothing may crash, what is read must write back the same, and the readings
// must agree with each other.

#include "fuzzregions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const NumberText& region = fuzzRegion(data[0]);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::optional<ExactNumber> number = region.tryParseNumber(text);
    require(region.ParseNumber(text) == number.value_or(0),
            "ParseNumber differs from tryParseNumber", text);
    if (number && !beyondLargestShown(*number)) { // the calculator shows nothing larger
        const std::string shown = region.NumberToText(*number);
        require(region.NumberToText(region.ParseNumber(shown)) == shown,
                "shown value does not read back", shown);
        for (const NumberPattern& pattern : {GroupedCents, GroupedWhole, GroupedDecimals}) {
            const std::string written = region.FormatNumber(*number, pattern);
            require(region.FormatNumber(region.ParseNumber(written), pattern) == written,
                    "formatted text does not read back", written);
        }
    }

    if (const std::optional<TypedNumber> typed = region.readTyped(text))
        require(number && typed->value() == *number, "typed number reads otherwise", text);
    return 0;
}
