// SPDX-License-Identifier: GPL-3.0-or-later
// Random amounts in cents: sums check out to zero, and every conversion equals the integer
// arithmetic worked out here.

#include "calculatorcore.h"
#include "coretestview.h"
#include "exactliteral.h"
#include "integerrounding.h"
#include "regionstyle.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// std::to_string has no overload for __int128, so the decimal digits are peeled off one at a time
// from the magnitude and the sign is put back at the end.
std::string digits(Int value) {
    std::string text;
    // Testing text.empty() lets zero still produce one digit, so 0 gives "0". For -305, v runs
    // 305, 30, 3 and the text grows "5", "05", "305", returning "-305".
    for (Int v = value < 0 ? -value : value; v > 0 || text.empty(); v /= 10)
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    return value < 0 ? "-" + text : text;
}

// en_US grouping with an optional two-decimal fraction from a count of hundredths.
std::string grouped(Int value, bool cents) {
    // With cents set, the count of hundredths loses its last two digits here. For example, -123456
    // keeps 1234 as the whole part.
    const std::string whole = digits((value < 0 ? -value : value) / (cents ? 100 : 1));
    std::string text = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in before each digit that has a multiple of three digits still to come. For
        // "1234567" that happens at i = 1 (six left) and i = 4 (three left), giving "1,234,567".
        if (i > 0 && (whole.size() - i) % 3 == 0)
            text += ',';
        text += whole[i];
    }
    if (cents) {
        // The fraction is always two digits: 5 hundredths gives ".05", so grouped(-123456, true)
        // is "-1,234.56".
        const int hundredths = static_cast<int>((value < 0 ? -value : value) % 100);
        text += (hundredths < 10 ? ".0" : ".") + std::to_string(hundredths);
    }
    return text;
}

struct Calculator {
    // The core is built from the hand-made region for the locale, en_US unless another is named.
    explicit Calculator(const char* locale = "en_US") : core(handMadeRegion(locale)) {}
    void press(std::string_view caption) {
        // The caption must be one that findKey knows. Any warning fails the test but does not stop
        // it.
        if (!core.press(*findKey(caption)).warnings.empty())
            ADD_FAILURE() << "unexpected warning";
    }
    // Keys an amount given in hundredths, with its sign keyed first.
    void key(Int hundredths) {
        // A negative amount is keyed as the minus key followed by its magnitude, the way a person
        // would type it.
        if (hundredths < 0)
            press("-");
        const std::string text = digits(hundredths < 0 ? -hundredths : hundredths);
        // Padding to at least three digits puts a whole digit before the point. For example, 5
        // keys "0 . 0 5" and 12345 keys "1 2 3 . 4 5".
        const std::string padded = std::string(text.size() < 3 ? 3 - text.size() : 0, '0') + text;
        for (std::size_t i = 0; i < padded.size(); ++i) {
            // The point is pressed just before the last two digits, so the amount is keyed in
            // whole units with two decimals.
            if (i == padded.size() - 2)
                press(".");
            press(std::string(1, padded[i]));
        }
    }
    CalculatorCore core;
};

// The rate of 1936.27 lire per euro, scaled to a whole number so that plain integer division can
// use it.
constexpr Int RateHundredths = 193627; // lire per euro, times 100

TEST(ExactProperty, SumsMinusTheirTotalAreZero) {
    // A fixed seed makes every run press the same amounts.
    std::mt19937_64 random(20261213);
    // Amounts up to ±10^12 hundredths. Ten of them sum to at most 10^13, which fits Int in either
    // of its widths.
    std::uniform_int_distribution<std::int64_t> amount(-1'000'000'000'000, 1'000'000'000'000);
    for (int round = 0; round < 300; ++round) {
        Calculator calculator;
        Int total = 0;
        // Each round uses between 2 and 10 terms, going through every count in turn.
        const int terms = 2 + round % 9;
        for (int i = 0; i < terms; ++i) {
            const Int cents = amount(random);
            total += cents;
            // The first term is keyed with its own sign. Each later term becomes "+" or "-"
            // followed by its magnitude.
            if (i > 0)
                calculator.press(cents < 0 ? "-" : "+");
            calculator.key(i > 0 && cents < 0 ? -cents : cents);
        }
        // Taking the running total away, or adding its magnitude when it is negative, must bring
        // the chain back to exactly zero.
        calculator.press(total < 0 ? "+" : "-");
        calculator.key(total < 0 ? -total : total);
        calculator.press("=");
        // A finished result shows no trailing separator, so zero reads "0" and not "0.".
        ASSERT_EQ(calculator.core.readout(), "0") << "round " << round;
    }
}

TEST(ExactProperty, ConversionsMatchIntegerArithmetic) {
    std::mt19937_64 random(1936);
    std::uniform_int_distribution<std::int64_t> lire(-100'000'000'000'000, 100'000'000'000'000);
    std::uniform_int_distribution<std::int64_t> cents(-1'000'000'000'000, 1'000'000'000'000);
    for (int round = 0; round < 500; ++round) {
        // Even rounds divide by 1000, so small amounts are covered as well as the full range up to
        // ±10^14 lire.
        const Int amountLire = lire(random) / (round % 2 ? 1 : 1000);
        Calculator toEuro;
        // Keying lire times 100 enters the whole amount with ".00" after it.
        toEuro.key(amountLire * 100);
        toEuro.press("Euro");
        // lire / 1936.27 in cents is lire × 10,000 / 193,627.
        const Int euroCents = dividedHalfAway(amountLire * 10'000, RateHundredths);
        ASSERT_EQ(toEuro.core.conversionText(), "\u20AC " + grouped(euroCents, true))
            << digits(amountLire) << " lire";

        // Even rounds divide by 10,000, so amounts of a few cents are tried too.
        const Int amountCents = cents(random) / (round % 2 ? 1 : 10'000);
        Calculator toLire;
        toLire.key(amountCents);
        toLire.press("Lire");
        // cents / 100 × 1936.27 is cents × 193,627 / 10,000.
        const Int wholeLire = dividedHalfAway(amountCents * RateHundredths, 10'000);
        ASSERT_EQ(toLire.core.conversionText(), "L. " + grouped(wholeLire, false))
            << digits(amountCents) << " cents";
    }
}

// A display text in a test region's style, as an exact value: groups dropped, the decimal
// separator made a point.
ExactNumber valueOf(std::string text, const RegionStyle& region) {
    // Each occurrence of the group separator is erased. The search starts over after each erase
    // until none are left.
    for (std::size_t at; (at = text.find(region.group)) != std::string::npos;)
        text.erase(at, region.group.size());
    // Only the first decimal separator is replaced, and a readout has at most one.
    if (const std::size_t at = text.find(region.decimal); at != std::string::npos)
        text.replace(at, region.decimal.size(), ".");
    // A readout still in entry form, such as "12.", parses as 12, since exactLiteral adds no digit
    // for a trailing point.
    return exactLiteral(text);
}

// Chains that go on after "=" and after "%" give what exact arithmetic in the test gives, and
// the readout shows that value to 15 significant digits.
TEST(ExactProperty, ChainsAfterEqualsAndPercentStayExact) {
    std::mt19937_64 random(2026);
    // Operands run from 0.01 to 999.99. Since zero is never drawn, no step divides by zero.
    std::uniform_int_distribution<std::int64_t> amount(1, 99'999);
    // The draw indexes "+-X/X/", so multiplication and division each come up twice as often as
    // addition or subtraction.
    std::uniform_int_distribution<int> pick(0, 5);
    for (int round = 0; round < 300; ++round) {
        Calculator calculator;
        const Int first = amount(random);
        calculator.key(first);
        ExactNumber expected = ExactNumber(static_cast<long>(first)) / 100;
        for (int step = 0; step < 8; ++step) {
            const Int operand = amount(random);
            const ExactNumber value = ExactNumber(static_cast<long>(operand)) / 100;
            const int kind = pick(random);
            calculator.press(std::string(1, "+-X/X/"[kind]));
            calculator.key(operand);
            // At steps 2 and 5, "%" follows the keyed operand. Whatever the operator was, the step
            // becomes a multiplication by operand/100 (compare "2 0 0 + 1 0 % =" giving 20).
            if (step % 3 == 2) { // "%" makes the pending step a multiplication by a hundredth
                calculator.press("%");
                expected *= value / 100;
            } else {
                // Kinds 2 and 4 multiply and kinds 3 and 5 divide, matching the captions drawn on
                // the line above.
                expected = kind == 0       ? ExactNumber(expected + value)
                           : kind == 1     ? ExactNumber(expected - value)
                           : kind % 2 == 0 ? ExactNumber(expected * value)
                                           : ExactNumber(expected / value);
            }
            // "=" after every step means each later step goes on from a finished result rather
            // than a running one.
            calculator.press("=");
        }
        // The kept value must equal the exact expectation, not just its rounded text.
        ASSERT_EQ(CoreTestView::keypad(calculator.core).readoutValue(), expected)
            << "round " << round;
        // What is shown is that value within half a unit of its 15th significant digit.
        std::string text = calculator.core.readout();
        // The readout writes its exponent as "E", as in "1.5E-05", but exactLiteral only looks for
        // a lowercase 'e'. Group commas need no removal, since its digit loop skips them.
        if (const std::size_t e = text.find('E'); e != std::string::npos)
            text[e] = 'e';
        const ExactNumber error = abs(exactLiteral(text) - expected);
        // This bounds the error by |expected| / (2 × 10^14). For 1/3 shown as 0.333333333333333,
        // the error is 1/3 × 10^-15, and 2 × 10^14 times that is about 0.067, which is at most
        // 1/3. A zero result passes with zero error.
        ASSERT_LE(error * 2 * WholeNumber("100000000000000"), abs(expected))
            << calculator.core.readout();
    }
}

// After every conversion the line is the legal conversion of the amount the readout shows,
// in every test region, whatever calculation led there.
TEST(ExactProperty, ConversionLineConvertsTheAmountShown) {
    std::mt19937_64 random(19362);
    // Amounts up to ±999,999.99, each divided by a whole number from 1 to 999 keyed as "d.00".
    std::uniform_int_distribution<std::int64_t> amount(-99'999'999, 99'999'999);
    std::uniform_int_distribution<std::int64_t> divisor(1, 999);
    for (const RegionStyle& region : TestRegions) {
        for (int round = 0; round < 100; ++round) {
            // Built from the locale, so the readout and line are in that region's own style, and
            // valueOf undoes it.
            Calculator calculator(region.locale);
            calculator.key(amount(random));
            calculator.press("/");
            calculator.key(divisor(random) * 100);
            // Even rounds convert to euro and odd rounds to lire, in each region.
            const bool toEuro = round % 2 == 0;
            calculator.press(toEuro ? "Euro" : "Lire");
            const std::string line = calculator.core.conversionText();
            const ExactNumber shown = valueOf(calculator.core.readout(), region);
            if (toEuro) {
                // A euro conversion leaves whole lire in the readout ("9 . 6 8 1 3 5 Euro" shows
                // "10"), so the parsed value must have denominator 1.
                ASSERT_EQ(denominatorOf(shown), 1) << calculator.core.readout();
                const Int lire = static_cast<Int>(toInt64(numeratorOf(shown)));
                const std::string euro =
                    regional(grouped(dividedHalfAway(lire * 10'000, RateHundredths), true), region);
                ASSERT_EQ(line, "\u20AC " + euro) << region.locale << " " << digits(lire);
            } else {
                // A lire conversion leaves the euro rounded to the cent, so a hundred times it
                // must be whole.
                const ExactNumber hundredths = shown * 100;
                ASSERT_EQ(denominatorOf(hundredths), 1) << calculator.core.readout();
                const Int cents = static_cast<Int>(toInt64(numeratorOf(hundredths)));
                const std::string lire = regional(
                    grouped(dividedHalfAway(cents * RateHundredths, 10'000), false), region);
                ASSERT_EQ(line, "L. " + lire) << region.locale << " " << digits(cents);
            }
        }
    }
}

} // namespace
