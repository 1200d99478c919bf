// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Exact numbers on Boost.Multiprecision: header-only, for builds where GMP is not at hand
// (Windows).

#include <boost/multiprecision/cpp_int.hpp>

#include <cstdint>
#include <string>
#include <string_view>

using WholeNumber = boost::multiprecision::cpp_int;
using ExactNumber = boost::multiprecision::cpp_rational;

inline WholeNumber numeratorOf(const ExactNumber& value) {
    return boost::multiprecision::numerator(value);
}
inline WholeNumber denominatorOf(const ExactNumber& value) {
    return boost::multiprecision::denominator(value);
}

// num / den in lowest terms; den must not be zero.
inline ExactNumber ratioOf(const WholeNumber& num, const WholeNumber& den) {
    return ExactNumber(num, den);
}

// The whole number that a run of ASCII digits writes (leading zeros allowed).
WholeNumber wholeFromDigits(std::string_view digits);

// |z| in decimal digits, with "-" when negative.
inline std::string decimalText(const WholeNumber& z) {
    return z.str();
}

// The number of bits of |z|; 0 for zero.
inline std::uint64_t bitLength(const WholeNumber& z) {
    return z == 0 ? 0 : boost::multiprecision::msb(boost::multiprecision::abs(z)) + 1;
}

inline WholeNumber wholeOf(std::int64_t n) {
    return WholeNumber(n);
}

// z as a 64-bit integer; z must fit.
inline std::int64_t toInt64(const WholeNumber& z) {
    return z.convert_to<std::int64_t>();
}

inline WholeNumber computedPowerOfTen(std::uint64_t n) {
    return boost::multiprecision::pow(WholeNumber(10), static_cast<unsigned>(n));
}

// quotient and remainder of a / b, truncated toward zero.
inline void divideTruncated(const WholeNumber& a, const WholeNumber& b, WholeNumber& quotient,
                            WholeNumber& remainder) {
    boost::multiprecision::divide_qr(a, b, quotient, remainder);
}
