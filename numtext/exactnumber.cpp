// SPDX-License-Identifier: GPL-3.0-or-later
#include "exactnumber.h"

#include <array>

namespace {

// The powers that ordinary amounts need, made once.
constexpr std::uint64_t CachedPowers = 40;

const std::array<WholeNumber, CachedPowers>& cachedPowers() {
    static const std::array<WholeNumber, CachedPowers> powers = [] {
        std::array<WholeNumber, CachedPowers> made;
        made[0] = 1;
        for (std::size_t n = 1; n < CachedPowers; ++n)
            made[n] = made[n - 1] * 10;
        return made;
    }();
    return powers;
}

// The smallest magnitude whose 15-digit form passes 1.79769313486232E+308.
const WholeNumber& firstBeyondLargest() {
    static const WholeNumber limit = wholeOf(1797693134862325) * powerOfTen(293);
    return limit;
}

std::int64_t bits(const WholeNumber& z) {
    return static_cast<std::int64_t>(bitLength(z));
}

// The decimal exponent of num / den to within two, from the sizes alone: log10(2) ≈ 0.30103.
std::int64_t estimatedExponent(const WholeNumber& num, const WholeNumber& den) {
    return (bits(num) - bits(den)) * 30103 / 100000;
}

} // namespace

WholeNumber powerOfTen(std::uint64_t n) {
    return n < CachedPowers ? cachedPowers()[static_cast<std::size_t>(n)] : computedPowerOfTen(n);
}

void multiplyByPowerOfTen(WholeNumber& target, std::uint64_t n) {
    if (n < CachedPowers)
        target *= cachedPowers()[static_cast<std::size_t>(n)];
    else
        target *= computedPowerOfTen(n);
}

ExactNumber scaledByPowerOfTen(ExactNumber value, std::int64_t exponent) {
    if (exponent == 0 || value == 0)
        return value;
    WholeNumber num = numeratorOf(value);
    WholeNumber den = denominatorOf(value);
    multiplyByPowerOfTen(exponent > 0 ? num : den,
                         static_cast<std::uint64_t>(exponent > 0 ? exponent : -exponent));
    return ratioOf(num, den);
}

WholeNumber roundedHalfAway(const ExactNumber& value, std::int64_t decimals) {
    // Scratch numbers kept between calls: rounding for display allocates little.
    thread_local WholeNumber scaled, divisor, whole, remainder;
    scaled = numeratorOf(value);
    if (scaled < 0)
        scaled = -scaled;
    divisor = denominatorOf(value);
    multiplyByPowerOfTen(decimals >= 0 ? scaled : divisor,
                         static_cast<std::uint64_t>(decimals >= 0 ? decimals : -decimals));
    divideTruncated(scaled, divisor, whole, remainder);
    remainder *= 2;
    if (remainder >= divisor) // half or more: away from zero
        ++whole;
    return value < 0 ? WholeNumber(-whole) : whole;
}

std::int64_t decimalExponent(const ExactNumber& value) {
    WholeNumber num = numeratorOf(value);
    if (num < 0)
        num = -num;
    const auto& den = denominatorOf(value);
    // Sizes give the exponent to within two; exact comparisons settle it.
    std::int64_t exponent = estimatedExponent(num, den);
    const auto atLeastPower = [&](std::int64_t k) {
        return k >= 0 ? num >= den * powerOfTen(static_cast<std::uint64_t>(k))
                      : num * powerOfTen(static_cast<std::uint64_t>(-k)) >= den;
    };
    while (!atLeastPower(exponent))
        --exponent;
    while (atLeastPower(exponent + 1))
        ++exponent;
    return exponent;
}

ShownDigits shownDigits(const ExactNumber& value) {
    // Scratch numbers kept between calls, so that showing a result allocates little.
    thread_local WholeNumber scaled, divisor, quotient, remainder;
    const WholeNumber& first = cachedPowers()[ShownSignificantDigits - 1];
    const WholeNumber& beyond = cachedPowers()[ShownSignificantDigits];
    // Sizes give the exponent to within two; the quotient's size settles it.
    ShownDigits shown;
    shown.exponent = estimatedExponent(numeratorOf(value), denominatorOf(value));
    for (;;) {
        const std::int64_t shift = ShownSignificantDigits - 1 - shown.exponent;
        scaled = numeratorOf(value);
        if (scaled < 0)
            scaled = -scaled;
        divisor = denominatorOf(value);
        multiplyByPowerOfTen(shift >= 0 ? scaled : divisor,
                             static_cast<std::uint64_t>(shift >= 0 ? shift : -shift));
        divideTruncated(scaled, divisor, quotient, remainder);
        if (quotient < first)
            --shown.exponent;
        else if (quotient >= beyond)
            ++shown.exponent;
        else
            break;
    }
    remainder *= 2;
    if (remainder >= divisor) // half or more of the last digit: away from zero
        ++quotient;
    if (quotient == beyond) { // 9.99…95 rounds up to the next power
        quotient = first;
        ++shown.exponent;
    }
    shown.digits = decimalText(quotient); // 15 digits: more than a long holds on some platforms
    return shown;
}

bool beyondLargestShown(const ExactNumber& value) {
    const auto& num = numeratorOf(value);
    const auto& den = denominatorOf(value);
    if (bits(num) - bits(den) < 1020) // below 2^1019, far from the limit
        return false;
    return (num < 0 ? WholeNumber(-num) : num) >= firstBeyondLargest() * den;
}

bool belowSmallest(const ExactNumber& value) {
    // 2^-3300 is about 1E-993: anything larger is far from the floor.
    if (value == 0 || bits(numeratorOf(value)) - bits(denominatorOf(value)) > -3300)
        return false;
    return decimalExponent(value) < SmallestExponent;
}

ExactNumber boundedResult(ExactNumber value) {
    if (belowSmallest(value))
        return 0;
    if (bitLength(numeratorOf(value)) <= LongResultBits &&
        bitLength(denominatorOf(value)) <= LongResultBits)
        return value;
    const std::int64_t scale = LongResultDigits - 1 - decimalExponent(value);
    return scaledByPowerOfTen(ExactNumber(roundedHalfAway(value, scale)), -scale);
}
