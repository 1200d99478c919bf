// SPDX-License-Identifier: GPL-3.0-or-later
#include "exactnumber.h"

#include <array>

namespace {

// The powers that ordinary amounts need, made once.
constexpr std::uint64_t CachedPowers = 40;

const std::array<mpz_class, CachedPowers>& cachedPowers() {
    static const std::array<mpz_class, CachedPowers> powers = [] {
        std::array<mpz_class, CachedPowers> made;
        made[0] = 1;
        for (std::size_t n = 1; n < CachedPowers; ++n)
            made[n] = made[n - 1] * 10;
        return made;
    }();
    return powers;
}

// The smallest magnitude whose 15-digit form passes 1.79769313486232E+308.
const mpz_class& firstBeyondLargest() {
    static const mpz_class limit = mpz_class(1797693134862325) * powerOfTen(293);
    return limit;
}

} // namespace

mpz_class powerOfTen(std::uint64_t n) {
    if (n < CachedPowers)
        return cachedPowers()[n];
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, n);
    return power;
}

void multiplyByPowerOfTen(mpz_class& target, std::uint64_t n) {
    if (n < CachedPowers)
        target *= cachedPowers()[n];
    else
        target *= powerOfTen(n);
}

ExactNumber scaledByPowerOfTen(ExactNumber value, std::int64_t exponent) {
    if (exponent == 0 || value == 0)
        return value;
    if (exponent > 0)
        multiplyByPowerOfTen(value.get_num(), static_cast<std::uint64_t>(exponent));
    else
        multiplyByPowerOfTen(value.get_den(), static_cast<std::uint64_t>(-exponent));
    value.canonicalize();
    return value;
}

mpz_class roundedHalfAway(const ExactNumber& value, std::int64_t decimals) {
    // Scratch numbers kept between calls: rounding for display allocates nothing new.
    thread_local mpz_class scaled, divisor, remainder;
    mpz_abs(scaled.get_mpz_t(), value.get_num_mpz_t());
    divisor = value.get_den();
    multiplyByPowerOfTen(decimals >= 0 ? scaled : divisor,
                         static_cast<std::uint64_t>(decimals >= 0 ? decimals : -decimals));
    mpz_class whole;
    mpz_tdiv_qr(whole.get_mpz_t(), remainder.get_mpz_t(), scaled.get_mpz_t(), divisor.get_mpz_t());
    remainder *= 2;
    if (remainder >= divisor) // half or more: away from zero
        ++whole;
    if (value < 0)
        whole = -whole;
    return whole;
}

std::int64_t decimalExponent(const ExactNumber& value) {
    const mpz_class num = abs(value.get_num());
    const mpz_class& den = value.get_den();
    // Digit counts give the exponent to within one or two; exact comparisons settle it.
    std::int64_t exponent = static_cast<std::int64_t>(mpz_sizeinbase(num.get_mpz_t(), 10)) -
                            static_cast<std::int64_t>(mpz_sizeinbase(den.get_mpz_t(), 10));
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
    // Scratch numbers kept between calls, so that showing a result allocates nothing new.
    thread_local mpz_class scaled, divisor, quotient, remainder;
    const auto digitCount = [](const mpz_class& z) {
        return static_cast<std::int64_t>(mpz_sizeinbase(z.get_mpz_t(), 10));
    };
    const mpz_class& first = cachedPowers()[ShownSignificantDigits - 1];
    const mpz_class& beyond = cachedPowers()[ShownSignificantDigits];
    // Digit counts give the exponent to within one or two; the quotient's size settles it.
    ShownDigits shown;
    shown.exponent = digitCount(value.get_num()) - digitCount(value.get_den());
    for (;;) {
        const std::int64_t shift = ShownSignificantDigits - 1 - shown.exponent;
        mpz_abs(scaled.get_mpz_t(), value.get_num_mpz_t());
        divisor = value.get_den();
        multiplyByPowerOfTen(shift >= 0 ? scaled : divisor,
                             static_cast<std::uint64_t>(shift >= 0 ? shift : -shift));
        mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), scaled.get_mpz_t(),
                    divisor.get_mpz_t());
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
    shown.digits = quotient.get_str(); // 15 digits: more than a long holds on some platforms
    return shown;
}

bool beyondLargestShown(const ExactNumber& value) {
    const mpz_class& den = value.get_den();
    const auto bits = [](const mpz_class& z) {
        return static_cast<std::int64_t>(mpz_sizeinbase(z.get_mpz_t(), 2));
    };
    if (bits(value.get_num()) - bits(den) < 1020) // below 2^1019, far from the limit
        return false;
    return abs(value.get_num()) >= firstBeyondLargest() * den;
}

bool belowSmallest(const ExactNumber& value) {
    const auto bits = [](const mpz_class& z) {
        return static_cast<std::int64_t>(mpz_sizeinbase(z.get_mpz_t(), 2));
    };
    // 2^-3300 is about 1E-993: anything larger is far from the floor.
    if (value == 0 || bits(value.get_num()) - bits(value.get_den()) > -3300)
        return false;
    return decimalExponent(value) < SmallestExponent;
}

ExactNumber boundedResult(ExactNumber value) {
    if (belowSmallest(value))
        return 0;
    const auto bits = [](const mpz_class& z) { return mpz_sizeinbase(z.get_mpz_t(), 2); };
    if (bits(value.get_num()) <= LongResultBits && bits(value.get_den()) <= LongResultBits)
        return value;
    const std::int64_t scale = LongResultDigits - 1 - decimalExponent(value);
    return scaledByPowerOfTen(ExactNumber(roundedHalfAway(value, scale)), -scale);
}
