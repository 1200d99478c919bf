// SPDX-License-Identifier: GPL-3.0-or-later
// Random amounts in cents: sums check out to zero, and every conversion equals the integer
// arithmetic worked out here.

#include "calculatorcore.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Int = __int128;

// Whole-number quotient of a / b, halves away from zero; b > 0.
Int dividedHalfAway(Int a, Int b) {
    const Int magnitude = ((a < 0 ? -a : a) * 2 + b) / (2 * b);
    return a < 0 ? -magnitude : magnitude;
}

std::string digits(Int value) {
    std::string text;
    for (Int v = value < 0 ? -value : value; v > 0 || text.empty(); v /= 10)
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    return value < 0 ? "-" + text : text;
}

// en_US grouping with an optional two-decimal fraction from a count of hundredths.
std::string grouped(Int value, bool cents) {
    std::string whole = digits((value < 0 ? -value : value) / (cents ? 100 : 1));
    for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3)
        whole.insert(static_cast<std::size_t>(at), ",");
    std::string text = value < 0 ? "-" + whole : whole;
    if (cents) {
        const int hundredths = static_cast<int>((value < 0 ? -value : value) % 100);
        text += (hundredths < 10 ? ".0" : ".") + std::to_string(hundredths);
    }
    return text;
}

struct Calculator {
    Calculator() : core(*NumberText::forLocale("en_US")) {
        core.setMessageSink([](std::string_view, std::string_view text) {
            ADD_FAILURE() << "unexpected message: " << text;
        });
    }
    void press(std::string_view caption) { core.press(*findKey(caption)); }
    // Keys an amount given in hundredths, with its sign keyed first.
    void key(Int hundredths) {
        if (hundredths < 0)
            press("-");
        const std::string text = digits(hundredths < 0 ? -hundredths : hundredths);
        const std::string padded = std::string(text.size() < 3 ? 3 - text.size() : 0, '0') + text;
        for (std::size_t i = 0; i < padded.size(); ++i) {
            if (i == padded.size() - 2)
                press(".");
            press(std::string(1, padded[i]));
        }
    }
    CalculatorCore core;
};

constexpr Int RateHundredths = 193627; // lire per euro, times 100

TEST(ExactProperty, SumsMinusTheirTotalAreZero) {
    std::mt19937_64 random(20261213);
    std::uniform_int_distribution<std::int64_t> amount(-1'000'000'000'000, 1'000'000'000'000);
    for (int round = 0; round < 300; ++round) {
        Calculator calculator;
        Int total = 0;
        const int terms = 2 + round % 9;
        for (int i = 0; i < terms; ++i) {
            const Int cents = amount(random);
            total += cents;
            if (i > 0)
                calculator.press(cents < 0 ? "-" : "+");
            calculator.key(i > 0 && cents < 0 ? -cents : cents);
        }
        calculator.press(total < 0 ? "+" : "-");
        calculator.key(total < 0 ? -total : total);
        calculator.press("=");
        ASSERT_EQ(calculator.core.readout(), "0") << "round " << round;
    }
}

TEST(ExactProperty, ConversionsMatchIntegerArithmetic) {
    std::mt19937_64 random(1936);
    std::uniform_int_distribution<std::int64_t> lire(-100'000'000'000'000, 100'000'000'000'000);
    std::uniform_int_distribution<std::int64_t> cents(-1'000'000'000'000, 1'000'000'000'000);
    for (int round = 0; round < 500; ++round) {
        const Int amountLire = lire(random) / (round % 2 ? 1 : 1000);
        Calculator toEuro;
        toEuro.key(amountLire * 100);
        toEuro.press("Euro");
        // lire / 1936.27 in cents is lire × 10,000 / 193,627.
        const Int euroCents = dividedHalfAway(amountLire * 10'000, RateHundredths);
        ASSERT_EQ(toEuro.core.conversionLine(), "\u20AC " + grouped(euroCents, true))
            << digits(amountLire) << " lire";

        const Int amountCents = cents(random) / (round % 2 ? 1 : 10'000);
        Calculator toLire;
        toLire.key(amountCents);
        toLire.press("Lire");
        // cents / 100 × 1936.27 is cents × 193,627 / 10,000.
        const Int wholeLire = dividedHalfAway(amountCents * RateHundredths, 10'000);
        ASSERT_EQ(toLire.core.conversionLine(), "L. " + grouped(wholeLire, false))
            << digits(amountCents) << " cents";
    }
}

} // namespace
