// SPDX-License-Identifier: GPL-3.0-or-later
// Regions as Qt gives them: the test regions match the hand-made ones the core's tables use,
// names are read strictly, and each region's own minus and digits read back.

#include "exactliteral.h"
#include "numbertext.h"
#include "qtregion.h"
#include "regionstyle.h"

#include <gtest/gtest.h>

namespace {

// The core's tables run on hand-made regions; these are what Qt says of the same places.
TEST(QtRegion, TestRegionsAreWhatQtSays) {
    for (const RegionStyle& style : TestRegions) {
        const std::optional<Region> qt = regionNamed(style.locale);
        ASSERT_TRUE(qt) << style.locale;
        const Region made = handMadeRegion(style);
        EXPECT_EQ(qt->decimalSeparator, made.decimalSeparator) << style.locale;
        EXPECT_EQ(qt->groupSeparator, made.groupSeparator) << style.locale;
        EXPECT_EQ(qt->grouping, made.grouping) << style.locale;
        EXPECT_EQ(qt->minimumGrouping, made.minimumGrouping) << style.locale;
    }
}

TEST(QtRegion, ReadsTheRegionsOwnMinusAndDigits) {
    EXPECT_EQ(NumberText(*regionNamed("sv_SE")).ParseNumber("\u22121,5"), exactLiteral("-1.5"));
    // Arabic-Indic digits with the Arabic decimal separator.
    EXPECT_EQ(NumberText(*regionNamed("ar_EG")).ParseNumber("\u0661\u0662\u066B\u0665"),
              exactLiteral("12.5"));
}

TEST(QtRegion, LocaleNamesAreReadStrictly) {
    for (const char* name : {"it_IT", "it_IT.UTF-8", "de_DE@euro", "de_CH.UTF-8@euro", "de-CH",
                             "sr_Latn_RS", "sr-Cyrl-RS", "es_419", "C", "POSIX", "C.UTF-8"})
        EXPECT_TRUE(regionNamed(name).has_value()) << name;
    for (const char* name :
         {"xx_YY", "", "it_ZZ", "it_", "it", "IT_it", "it_IT;rm -rf /", "it_IT../../etc", "it_IT\n",
          "it_IT.", "it_IT@", "it-IT_x", "sr_latn_RS", "it_IT.UTF-8.x/y", "en_US "})
        EXPECT_FALSE(regionNamed(name).has_value()) << name;
}

} // namespace
