// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Exact numbers on GMP: the Linux build's library, the fastest at hand.

#include <gmpxx.h>

#include <cstdint>
#include <string>
#include <string_view>

using WholeNumber = mpz_class;
using ExactNumber = mpq_class;

inline const WholeNumber& numeratorOf(const ExactNumber& value) {
    return value.get_num();
}
inline const WholeNumber& denominatorOf(const ExactNumber& value) {
    return value.get_den();
}

// num / den in lowest terms; den must not be zero.
inline ExactNumber ratioOf(const WholeNumber& num, const WholeNumber& den) {
    ExactNumber value(num, den);
    value.canonicalize();
    return value;
}

// The whole number that a run of ASCII digits writes (leading zeros allowed).
WholeNumber wholeFromDigits(std::string_view digits);

// |z| in decimal digits, with "-" when negative.
inline std::string decimalText(const WholeNumber& z) {
    return z.get_str();
}

// The number of bits of |z|; 0 for zero.
inline std::uint64_t bitLength(const WholeNumber& z) {
    return z == 0 ? 0 : mpz_sizeinbase(z.get_mpz_t(), 2);
}

// A 64-bit integer as a whole number. GMP's own conversions take a long, which is 32 bits on
// i386 and armhf: the magnitude goes in as one 64-bit word there.
inline WholeNumber wholeOf(std::int64_t n) {
    if constexpr (sizeof(long) >= sizeof(std::int64_t)) {
        return WholeNumber(static_cast<long>(n));
    } else {
        const std::uint64_t magnitude =
            n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
        WholeNumber whole;
        mpz_import(whole.get_mpz_t(), 1, -1, sizeof magnitude, 0, 0, &magnitude);
        return n < 0 ? WholeNumber(-whole) : whole;
    }
}

// z as a 64-bit integer; z must fit.
inline std::int64_t toInt64(const WholeNumber& z) {
    if constexpr (sizeof(long) >= sizeof(std::int64_t)) {
        return z.get_si();
    } else {
        std::uint64_t magnitude = 0;
        mpz_export(&magnitude, nullptr, -1, sizeof magnitude, 0, 0, z.get_mpz_t());
        return z < 0 ? static_cast<std::int64_t>(0 - magnitude)
                     : static_cast<std::int64_t>(magnitude);
    }
}

// 10^n; n is far below any long's largest (reads are bounded long before).
inline WholeNumber computedPowerOfTen(std::uint64_t n) {
    WholeNumber power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(n));
    return power;
}

// quotient and remainder of a / b, truncated toward zero.
inline void divideTruncated(const WholeNumber& a, const WholeNumber& b, WholeNumber& quotient,
                            WholeNumber& remainder) {
    mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
}
