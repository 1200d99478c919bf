// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tapewords.h"

#include <array>
#include <optional>
#include <string_view>

// The euro and every currency it replaced, by their ISO 4217 codes; None before any conversion
// and after a clear.
enum class Currency : unsigned char {
    None,
    EUR,
    ATS,
    BEF,
    BGN,
    CYP,
    DEM,
    EEK,
    ESP,
    FIM,
    FRF,
    GRD,
    HRK,
    IEP,
    ITL,
    LTL,
    LUF,
    LVL,
    MTL,
    NLG,
    PTE,
    SIT,
    SKK,
};

// One currency the euro replaced, as the law fixed it: one euro in that currency, exactly, with
// six significant figures (Council Regulation (EC) No 2866/98 and the regulations that amended it
// for each later member); the unit its amounts are rounded to; its names and the mark written
// before its amounts.
struct CurrencyInfo {
    Currency currency;
    std::string_view code;       // "DEM"
    std::string_view rate;       // "1.95583": six significant figures, as the regulation has it
    std::string_view regulation; // the regulation that fixed the rate
    std::string_view since;      // the day the euro replaced it, ISO 8601
    int decimals;                // the unit amounts are rounded to: 0 whole units, 2 hundredths
    std::string_view englishName, italianName; // the menu's names
    // The second conversion key's caption, its amounts as people said them, short enough for
    // the key: "Lire", "Marks", "Franchi lux.".
    std::string_view englishKey, italianKey;
    std::string_view mark; // before an amount on the line: "DM "
};

// Whole units for the lira, the peseta and the two francs, which had no sub-unit in use, and for
// the drachma and the escudo, whose lepta and centavos had gone from payments before the euro
// came (whole drachmas and escudos were paid); hundredths for every other.
// clang-format off
inline constexpr std::array<CurrencyInfo, 21> CurrencyTable{{
    {Currency::ATS, "ATS", "13.7603",  "(EC) No 2866/98",   "1999-01-01", 2, "Austrian schilling", "Scellino austriaco", "Schillings", "Scellini", "S "},
    {Currency::BEF, "BEF", "40.3399",  "(EC) No 2866/98",   "1999-01-01", 0, "Belgian franc", "Franco belga", "Belg. francs", "Franchi belgi", "FB "},
    {Currency::BGN, "BGN", "1.95583",  "(EU) 2025/1409",    "2026-01-01", 2, "Bulgarian lev", "Lev bulgaro", "Leva", "Leva", "лв "},
    {Currency::CYP, "CYP", "0.585274", "(EC) No 1135/2007", "2008-01-01", 2, "Cyprus pound", "Lira cipriota", "Cyp. pounds", "Lire cipriote", "C£ "},
    {Currency::DEM, "DEM", "1.95583",  "(EC) No 2866/98",   "1999-01-01", 2, "German mark", "Marco tedesco", "Marks", "Marchi", "DM "},
    {Currency::EEK, "EEK", "15.6466",  "(EU) No 671/2010",  "2011-01-01", 2, "Estonian kroon", "Corona estone", "Kroons", "Corone estoni", "kr "},
    {Currency::ESP, "ESP", "166.386",  "(EC) No 2866/98",   "1999-01-01", 0, "Spanish peseta", "Peseta spagnola", "Pesetas", "Pesete", "Pta "},
    {Currency::FIM, "FIM", "5.94573",  "(EC) No 2866/98",   "1999-01-01", 2, "Finnish markka", "Marco finlandese", "Markkas", "Marchi fin.", "mk "},
    {Currency::FRF, "FRF", "6.55957",  "(EC) No 2866/98",   "1999-01-01", 2, "French franc", "Franco francese", "Fr. francs", "Franchi fr.", "F "},
    {Currency::GRD, "GRD", "340.750",  "(EC) No 1478/2000", "2001-01-01", 0, "Greek drachma", "Dracma greca", "Drachmas", "Dracme", "Δρχ. "},
    {Currency::HRK, "HRK", "7.53450",  "(EU) 2022/1208",    "2023-01-01", 2, "Croatian kuna", "Kuna croata", "Kuna", "Kune", "kn "},
    {Currency::IEP, "IEP", "0.787564", "(EC) No 2866/98",   "1999-01-01", 2, "Irish pound", "Sterlina irlandese", "Irish pounds", "Sterline irl.", "IR£ "},
    {Currency::ITL, "ITL", "1936.27",  "(EC) No 2866/98",   "1999-01-01", 0, "Italian lira", "Lira italiana", "Lire", "Lire", "L. "},
    {Currency::LTL, "LTL", "3.45280",  "(EU) No 851/2014",  "2015-01-01", 2, "Lithuanian litas", "Litas lituano", "Litai", "Litai", "Lt "},
    {Currency::LUF, "LUF", "40.3399",  "(EC) No 2866/98",   "1999-01-01", 0, "Luxembourg franc", "Franco lussemburghese", "Lux. francs", "Franchi lux.", "LuxF "},
    {Currency::LVL, "LVL", "0.702804", "(EU) No 870/2013",  "2014-01-01", 2, "Latvian lats", "Lats lettone", "Lati", "Lati", "Ls "},
    {Currency::MTL, "MTL", "0.429300", "(EC) No 1134/2007", "2008-01-01", 2, "Maltese lira", "Lira maltese", "Maltese liri", "Lire maltesi", "Lm "},
    {Currency::NLG, "NLG", "2.20371",  "(EC) No 2866/98",   "1999-01-01", 2, "Dutch guilder", "Fiorino olandese", "Guilders", "Fiorini", "ƒ "},
    {Currency::PTE, "PTE", "200.482",  "(EC) No 2866/98",   "1999-01-01", 0, "Portuguese escudo", "Escudo portoghese", "Escudos", "Escudi", "Esc. "},
    {Currency::SIT, "SIT", "239.640",  "(EC) No 1086/2006", "2007-01-01", 2, "Slovenian tolar", "Tallero sloveno", "Tolars", "Talleri", "SIT "},
    {Currency::SKK, "SKK", "30.1260",  "(EC) No 694/2008",  "2009-01-01", 2, "Slovak koruna", "Corona slovacca", "Korunas", "Corone slov.", "Sk "},
}};
// clang-format on

// The currency the second conversion key converts to unless the user chose another.
inline constexpr Currency DefaultCurrency = Currency::ITL;

// A replaced currency's row; nullptr for the euro and None.
constexpr const CurrencyInfo* currencyInfo(Currency currency) {
    for (const CurrencyInfo& info : CurrencyTable)
        if (info.currency == currency)
            return &info;
    return nullptr;
}

// A replaced currency by its code, in capitals as ISO 4217 writes it ("DEM"); none for any other
// text, the euro's code included.
constexpr std::optional<Currency> currencyOfCode(std::string_view code) {
    for (const CurrencyInfo& info : CurrencyTable)
        if (info.code == code)
            return info.currency;
    return std::nullopt;
}

// The ISO 4217 code: "EUR", "DEM"; empty for None.
constexpr std::string_view currencyCode(Currency currency) {
    if (currency == Currency::EUR)
        return "EUR";
    const CurrencyInfo* info = currencyInfo(currency);
    return info ? info->code : std::string_view();
}

// The mark written before an amount of the currency on the conversion line and the tape: "€ ",
// "L. ", "DM " (a full stop belongs to the mark, whatever the region's separators).
constexpr std::string_view currencyPrefix(Currency currency) {
    if (currency == Currency::EUR)
        return "\u20AC ";
    const CurrencyInfo* info = currencyInfo(currency);
    return info ? info->mark : std::string_view();
}

// The decimals an amount of the currency is rounded to: the euro's cents, else its unit.
constexpr int currencyDecimals(Currency currency) {
    const CurrencyInfo* info = currencyInfo(currency);
    return info ? info->decimals : 2;
}

// A replaced currency's name in a language, for menus: "German mark", "Marco tedesco".
constexpr std::string_view currencyName(const CurrencyInfo& info, Language language) {
    return language == Language::Italian ? info.italianName : info.englishName;
}
// Its amounts, as the second conversion key's caption: "Lire", "Marks", "Marchi".
constexpr std::string_view currencyKeyCaption(const CurrencyInfo& info, Language language) {
    return language == Language::Italian ? info.italianKey : info.englishKey;
}
