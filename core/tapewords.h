// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

// The words of the tape's CSV, in each language the calculator speaks, kept here once so that
// every front end writes the same file for the same language. The operators, the clears and the
// warnings are the windows' own words for them. None starts with "=", "+", "-" or "@", or looks
// like a number, percent or date: spreadsheets show them as written.
enum class Language { English, Italian };

struct TapeWords {
    // The header.
    std::string_view line, time, step, operation, amount, currency, converted, convertedCurrency,
        rate, convertedRate, viaEuro, warning;
    // The steps, in TapeKind's order: operand, result, conversion, clear, clear entry, warning.
    std::array<std::string_view, 6> steps;
    // The operators, in Operation's order from Divide: divided by, plus, times, minus, equals,
    // percent.
    std::array<std::string_view, 6> operations;
    // The warnings, in Warning's order: divide by zero, too large.
    std::array<std::string_view, 2> warnings;
};

// clang-format off
inline constexpr std::array<TapeWords, 2> TapeWordTable{{
    {"Line", "Time", "Step", "Operator", "Amount", "Currency", "Converted", "Converted currency",
     "Rate", "Converted currency rate", "Euro between", "Warning",
     {"Operand", "Result", "Conversion", "Clear", "Clear entry", "Warning"},
     {"Divided by", "Plus", "Times", "Minus", "Equals", "Percent"},
     {"Can't divide by zero", "Number too large"}},
    {"Riga", "Data e ora", "Passo", "Operatore", "Importo", "Valuta", "Convertito",
     "Valuta convertita", "Cambio", "Cambio della valuta convertita", "Euro intermedi", "Avviso",
     {"Operando", "Risultato", "Conversione", "Azzera", "Cancella il numero", "Avviso"},
     {"Diviso", "Più", "Per", "Meno", "Uguale", "Percento"},
     {"Impossibile dividere per zero", "Numero troppo grande"}},
}};
// clang-format on

inline const TapeWords& tapeWords(Language language) {
    return TapeWordTable[language == Language::Italian ? 1 : 0];
}

// The language a locale or language name speaks of ("it", "it_IT.UTF-8", "it-IT"): Italian for
// Italian, English for any other.
Language languageOf(std::string_view name);
