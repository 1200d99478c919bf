// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gmpxx.h>

#include <string>
#include <string_view>

// An exact value from a decimal literal such as "-1.005" or "1.5e-5", worked out here with GMP
// alone so that expectations do not lean on the code under test.
inline mpq_class exactLiteral(std::string_view text) {
    const std::size_t e = text.find('e');
    const long exponent =
        e == std::string_view::npos ? 0 : std::stol(std::string(text.substr(e + 1)));
    std::string mantissa(text.substr(0, e));
    const std::size_t point = mantissa.find('.');
    long scale = exponent;
    if (point != std::string::npos) {
        scale -= static_cast<long>(mantissa.size() - point - 1);
        mantissa.erase(point, 1);
    }
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(scale < 0 ? -scale : scale));
    mpq_class value(mpz_class(mantissa, 10));
    if (scale < 0)
        value /= power;
    else
        value *= power;
    return value;
}
