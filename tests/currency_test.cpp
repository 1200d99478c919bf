// SPDX-License-Identifier: GPL-3.0-or-later
// Every currency the euro replaced: the changeover sites' own worked examples, and random amounts
// in every currency, both ways and between two of them, against integer arithmetic worked out
// here from the rates as the regulations print them.

#include "calculatorcore.h"
#include "coretestview.h"
#include "currencysetting.h"
#include "integerrounding.h"
#include "regionstyle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>

namespace {

Int powerOfTen(int n) {
    Int power = 1;
    while (n-- > 0)
        power *= 10;
    return power;
}

std::string digits(Int value) {
    std::string text;
    for (Int v = value < 0 ? -value : value; v > 0 || text.empty(); v /= 10)
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    return value < 0 ? "-" + text : text;
}

// en_US grouping of an amount counted in units of 10^-decimals (0 or 2 decimals).
std::string grouped(Int value, int decimals) {
    const Int magnitude = value < 0 ? -value : value;
    const std::string whole = digits(magnitude / powerOfTen(decimals));
    std::string text = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            text += ',';
        text += whole[i];
    }
    if (decimals > 0) {
        const int fraction = static_cast<int>(magnitude % 100);
        text += (fraction < 10 ? ".0" : ".") + std::to_string(fraction);
    }
    return text;
}

// The rates as Regulation (EC) No 2866/98, as amended, prints them, written out here again: one
// euro is `rate` × 10^-scale units; amounts are paid in units of 10^-decimals.
struct LegalRate {
    Currency currency;
    const char* mark;
    Int rate;
    int scale;
    int decimals;
};
const LegalRate LegalRates[] = {
    {Currency::ATS, "S ", 137603, 4, 2},    {Currency::BEF, "FB ", 403399, 4, 0},
    {Currency::BGN, "лв ", 195583, 5, 2},   {Currency::CYP, "C£ ", 585274, 6, 2},
    {Currency::DEM, "DM ", 195583, 5, 2},   {Currency::EEK, "kr ", 156466, 4, 2},
    {Currency::ESP, "Pta ", 166386, 3, 0},  {Currency::FIM, "mk ", 594573, 5, 2},
    {Currency::FRF, "F ", 655957, 5, 2},    {Currency::GRD, "Δρχ. ", 340750, 3, 0},
    {Currency::HRK, "kn ", 753450, 5, 2},   {Currency::IEP, "IR£ ", 787564, 6, 2},
    {Currency::ITL, "L. ", 193627, 2, 0},   {Currency::LTL, "Lt ", 345280, 5, 2},
    {Currency::LUF, "LuxF ", 403399, 4, 0}, {Currency::LVL, "Ls ", 702804, 6, 2},
    {Currency::MTL, "Lm ", 429300, 6, 2},   {Currency::NLG, "ƒ ", 220371, 5, 2},
    {Currency::PTE, "Esc. ", 200482, 3, 0}, {Currency::SIT, "SIT ", 239640, 3, 2},
    {Currency::SKK, "Sk ", 301260, 4, 2},
};

struct Calculator {
    explicit Calculator(Currency currency, const char* locale = "en_US")
        : core(handMadeRegion(locale)) {
        core.setCurrency(currency);
    }
    void press(std::string_view caption) {
        if (!core.press(*findKey(caption)).warnings.empty())
            ADD_FAILURE() << "unexpected warning";
    }
    void keys(const std::string& captions) {
        std::istringstream in(captions);
        for (std::string caption; in >> caption;)
            press(caption);
    }
    // Keys an amount counted in units of 10^-decimals, its sign keyed first.
    void key(Int amount, int decimals) {
        if (amount < 0)
            press("-");
        const std::string text = digits(amount < 0 ? -amount : amount);
        const std::size_t width = static_cast<std::size_t>(decimals) + 1;
        const std::string padded =
            std::string(text.size() < width ? width - text.size() : 0, '0') + text;
        for (std::size_t i = 0; i < padded.size(); ++i) {
            if (decimals > 0 && i == padded.size() - static_cast<std::size_t>(decimals))
                press(".");
            press(std::string(1, padded[i]));
        }
    }
    CalculatorCore core;
};

TEST(Currency, TheTableHoldsTheLegalRatesAndUnits) {
    ASSERT_EQ(CurrencyTable.size(), std::size(LegalRates));
    for (const LegalRate& legal : LegalRates) {
        const CurrencyInfo* info = currencyInfo(legal.currency);
        ASSERT_NE(info, nullptr);
        SCOPED_TRACE(info->code);
        std::string rate = digits(legal.rate);
        rate.insert(rate.size() - static_cast<std::size_t>(legal.scale), ".");
        EXPECT_EQ(info->rate, rate.starts_with('.') ? "0" + rate : rate);
        EXPECT_EQ(info->decimals, legal.decimals);
        EXPECT_EQ(currencyPrefix(legal.currency), legal.mark);
        EXPECT_EQ(currencyOfCode(info->code), legal.currency);
    }
    EXPECT_EQ(currencyOfCode("EUR"), std::nullopt);
    EXPECT_EQ(currencyOfCode("dem"), std::nullopt);
}

// Worked examples published for the changeover, in en_US style. Each key sequence starts with
// the currency chosen.
struct Example {
    const char* name;
    Currency currency;
    const char* keys;
    const char* readout;
    const char* line;
};
const Example Examples[] = {
    // Slovenia's changeover site, evro.si, "Rounding rules": 500 SIT = 2.0864… → 2.09 EUR;
    // 1.000 SIT = 4.1729… → 4.17 EUR.
    {"tolars up", Currency::SIT, "5 0 0 Euro", "500.00", "€ 2.09"},
    {"tolars down", Currency::SIT, "1 0 0 0 Euro", "1,000.00", "€ 4.17"},
    // Greece's changeover site, euro-hellas.gr, conversion table: 1 € = 341 drachmas,
    // 100 € = 34.075, 500 drachmas = 1,47 €, 10.000 drachmas = 29,35 €; whole drachmas.
    {"one euro in drachmas", Currency::GRD, "1 Lire", "1.00", "Δρχ. 341"},
    {"a hundred euro in drachmas", Currency::GRD, "1 0 0 Lire", "100.00", "Δρχ. 34,075"},
    {"drachmas to euro", Currency::GRD, "5 0 0 Euro", "500", "€ 1.47"},
    {"ten thousand drachmas", Currency::GRD, "1 0 0 0 0 Euro", "10,000", "€ 29.35"},
    // The Bank of Latvia, 9 July 2013: "each lats equals 1.42 euro".
    {"a lats", Currency::LVL, "1 Euro", "1.00", "€ 1.42"},
    // Portugal's euro notes in escudos as the press printed them in December 2001 (whole
    // escudos): 5 € = 1.002, 500 € = 100.241.
    {"five euro in escudos", Currency::PTE, "5 Lire", "5.00", "Esc. 1,002"},
    {"five hundred euro in escudos", Currency::PTE, "5 0 0 Lire", "500.00", "Esc. 100,241"},
    // Regulation (EC) No 1103/97, Art. 5: a result exactly half way is rounded up; 50 € are
    // 96,813.5 lire.
    {"half a lira up", Currency::ITL, "5 0 Lire", "50.00", "L. 96,814"},
    // Rounded once, to the cent: 9 lire are 0.00465 €, which a second rounding from three
    // decimals (0.005) would make 0.01.
    {"nine lire", Currency::ITL, "9 Euro", "9", "€ 0.00"},
    // Worked here from the rates, for currencies with no published example found: 100 leva =
    // 51.129… €; 100 € = 753.45 kuna; 100 Irish pounds = 126.973… €.
    {"a hundred leva", Currency::BGN, "1 0 0 Euro", "100.00", "€ 51.13"},
    {"a kuna amount", Currency::HRK, "1 0 0 Lire", "100.00", "kn 753.45"},
    {"Irish pounds", Currency::IEP, "1 0 0 Euro", "100.00", "€ 126.97"},
    {"the chosen currency's unit first", Currency::ESP, "1 0 0 . 5 Euro", "101", "€ 0.61"},
};

TEST(Currency, WorkedExamples) {
    for (const Example& example : Examples) {
        SCOPED_TRACE(example.name);
        Calculator calculator(example.currency);
        calculator.keys(example.keys);
        EXPECT_EQ(calculator.core.readout(), example.readout);
        EXPECT_EQ(calculator.core.conversionText(), example.line);
    }
}

// Between two currencies through the euro (Regulation (EC) No 1103/97, Art. 4(4)), the euro
// amount kept exact: 100 DEM = 51.129188… € = 335.3855 FRF. Rounding the euro to three decimals,
// as the law also allows, would give 335.38.
TEST(Currency, BetweenTwoCurrenciesThroughTheEuro) {
    Calculator calculator(Currency::DEM);
    calculator.keys("1 0 0");
    EXPECT_TRUE(calculator.core.convertTo(Currency::FRF).warnings.empty());
    EXPECT_EQ(calculator.core.readout(), "100.00");
    EXPECT_EQ(calculator.core.conversionText(), "F 335.39");
    calculator.core.convertTo(Currency::ITL); // to a currency of whole units
    EXPECT_EQ(calculator.core.conversionText(), "L. 99,000");
    calculator.core.convertTo(Currency::DEM); // the chosen one itself: nothing
    EXPECT_EQ(calculator.core.conversionText(), "L. 99,000");

    Calculator lire(Currency::ITL);
    lire.keys("1 0 0 0 0 0 . 6");
    lire.core.convertTo(Currency::ESP); // 100,001 lire, rounded first, are 8,593.21 pesetas
    EXPECT_EQ(lire.core.readout(), "100,001");
    EXPECT_EQ(lire.core.conversionText(), "Pta 8,593");
}

TEST(Currency, TapeLinesAndCsvNameBothCurrenciesAndTheirRates) {
    CalculatorCore core(handMadeRegion("en_US"));
    core.recordTape();
    core.setCurrency(Currency::DEM);
    for (const char* key : {"1", "0", "0", "Euro", "Lire"})
        core.press(*findKey(key));
    core.convertTo(Currency::FRF);
    core.setCurrency(Currency::GRD);
    core.press(*findKey("Lire"));
    const WarningWords none;
    ASSERT_EQ(core.tapeSize(), 4u);
    EXPECT_EQ(core.tapeLineText(0, none), "DM 100.00 → € 51.13 (1.95583)");
    EXPECT_EQ(core.tapeLineText(1, none), "€ 100.00 → DM 195.58 (1.95583)");
    EXPECT_EQ(core.tapeLineText(2, none),
              "DM 100.00 → € 51.1291881196218 → F 335.39 (1.95583; 6.55957)");
    EXPECT_EQ(core.tapeLineText(3, none), "€ 100.00 → Δρχ. 34,075 (340.750)");
    EXPECT_EQ(core.rateText(Currency::GRD), "340.750");
    EXPECT_EQ(core.rateText(), "1,936.27");
    const std::string csv = core.tapeFile(TapeFileKind::Csv, Language::English, none);
    EXPECT_NE(csv.find(",Conversion,,100,DEM,51.13,EUR,1.95583,,,\r\n"), std::string::npos);
    EXPECT_NE(csv.find(",Conversion,,100,DEM,335.39,FRF,1.95583,6.55957,51.1291881196218,\r\n"),
              std::string::npos);
    EXPECT_NE(csv.find(",Conversion,,100,EUR,34075,GRD,340.75,,,\r\n"), std::string::npos);
}

TEST(Currency, PasteTakesEveryMark) {
    struct Row {
        const char* pasted;
        const char* readout;
    };
    const Row rows[] = {
        {"DM 12.50", "12.50"}, {"12.50 DM", "12.50"}, {"LuxF 1,000", "1000."},
        {"Δρχ. 341", "341."},  {"IR£12", "12."},      {"Sk 3", "3."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pasted);
        CalculatorCore core(handMadeRegion("en_US"));
        EXPECT_TRUE(core.paste(std::string_view(row.pasted)).taken());
        EXPECT_EQ(core.readout(), row.readout);
    }
}

// Random amounts in every currency: to euro, from euro, and to every other currency through the
// exact euro amount, each as integer arithmetic on the printed rates gives it.
TEST(Currency, EveryCurrencyMatchesIntegerArithmetic) {
    std::mt19937_64 random(2866);
    // 32-bit targets have no __int128: smaller amounts keep the largest product within 64 bits.
    const std::int64_t most = sizeof(Int) > 8 ? 1'000'000'000'000 : 9'999;
    std::uniform_int_distribution<std::int64_t> amount(-most, most);
    std::uniform_int_distribution<std::size_t> other(0, std::size(LegalRates) - 1);
    for (const LegalRate& from : LegalRates) {
        SCOPED_TRACE(currencyCode(from.currency));
        for (int round = 0; round < 60; ++round) {
            const Int units = amount(random) / (round % 3 ? 1 : 100'000);
            // To euro: units × 10^-d / (rate × 10^-s) in cents.
            Calculator toEuro(from.currency);
            toEuro.key(units, from.decimals);
            toEuro.press("Euro");
            const Int cents = dividedHalfAway(units * powerOfTen(from.scale + 2),
                                              from.rate * powerOfTen(from.decimals));
            ASSERT_EQ(toEuro.core.conversionText(), "€ " + grouped(cents, 2)) << digits(units);

            // From euro: cents / 100 × rate × 10^-s in units of 10^-d.
            Calculator fromEuro(from.currency);
            fromEuro.key(units, 2);
            fromEuro.press("Lire");
            const Int paid = dividedHalfAway(units * from.rate * powerOfTen(from.decimals),
                                             powerOfTen(from.scale + 2));
            ASSERT_EQ(fromEuro.core.conversionText(), from.mark + grouped(paid, from.decimals))
                << digits(units);

            // Through the euro, unrounded: units × 10^-d1 / (r1 × 10^-s1) × r2 × 10^-s2.
            const LegalRate& to = LegalRates[other(random)];
            if (to.currency == from.currency)
                continue;
            Calculator between(from.currency);
            between.key(units, from.decimals);
            between.core.convertTo(to.currency);
            const Int result =
                dividedHalfAway(units * powerOfTen(from.scale) * to.rate * powerOfTen(to.decimals),
                                from.rate * powerOfTen(from.decimals) * powerOfTen(to.scale));
            ASSERT_EQ(between.core.conversionText(), to.mark + grouped(result, to.decimals))
                << digits(units) << " to " << currencyCode(to.currency);
        }
    }
}

struct SettingRow {
    const char* name;
    std::string_view text;
    std::optional<Currency> currency;
};
const SettingRow SettingRows[] = {
    {"as written", "# Tarvenzo's settings\ncurrency=DEM\n", Currency::DEM},
    {"blanks and CR LF", "currency = GRD \r\n", Currency::GRD},
    {"the last holds", "currency=DEM\ncurrency=FRF", Currency::FRF},
    {"an unknown code leaves the one before", "currency=DEM\ncurrency=XYZ\n", Currency::DEM},
    {"other names passed over", "colour=blue\ncurrency=ESP\n", Currency::ESP},
    {"the euro is no choice", "currency=EUR\n", std::nullopt},
    {"codes in capitals only", "currency=dem\n", std::nullopt},
    {"a comment", "#currency=DEM\n", std::nullopt},
    {"empty", "", std::nullopt},
    {"no equals sign", "currency DEM\n", std::nullopt},
    {"binary", std::string_view("currency=\0DEM\n", 14), std::nullopt},
};

TEST(CurrencySetting, ReadsWhatItWritesAndNothingElse) {
    for (const SettingRow& row : SettingRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(readCurrencySetting(row.text), row.currency);
    }
    for (const CurrencyInfo& info : CurrencyTable)
        EXPECT_EQ(readCurrencySetting(currencySettingText(info.currency)), info.currency);
    EXPECT_EQ(readCurrencySetting(std::string(MostSettingsBytes, '#') + "\ncurrency=DEM"),
              std::nullopt);
}

TEST(CurrencySetting, TheChoiceIsRememberedBesideTheTape) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tarvenzo-currency-" + std::to_string(std::random_device()()));
    {
        CalculatorCore core(handMadeRegion("en_US"));
        core.keepTapeIn(folder);
        core.useRememberedCurrency();
        EXPECT_EQ(core.currency(), Currency::ITL); // nothing remembered yet
        EXPECT_TRUE(core.chooseCurrency(Currency::NLG));
    }
    {
        CalculatorCore core(handMadeRegion("en_US"));
        core.keepTapeIn(folder);
        EXPECT_EQ(core.currency(), Currency::ITL); // until asked
        core.useRememberedCurrency();
        EXPECT_EQ(core.currency(), Currency::NLG);
        core.setCurrency(Currency::FIM); // this run only
    }
    EXPECT_EQ(loadCurrencySetting(folder), Currency::NLG);
    std::filesystem::remove_all(folder);
}

// One file, several settings: setting one keeps the others and what a later version wrote.
TEST(Settings, EachSettingKeepsTheOthers) {
    const std::string start = "# Tarvenzo's settings\ncurrency=DEM\nfuture=x\ncurrency=FRF\n";
    const std::string set = withSetting(start, "save-folder", "/home/a/Documenti");
    EXPECT_EQ(set, start + "save-folder=/home/a/Documenti\n");
    EXPECT_EQ(readSetting(set, "future"), "x");
    const std::string changed = withSetting(set, "currency", "NLG");
    EXPECT_EQ(changed, "# Tarvenzo's settings\ncurrency=NLG\nfuture=x\n"
                       "save-folder=/home/a/Documenti\n");
    EXPECT_EQ(readCurrencySetting(changed), Currency::NLG);
    EXPECT_EQ(withSetting("", "currency", "DEM"), currencySettingText(Currency::DEM));
}

TEST(Settings, TheLastSaveFolderIsRememberedBesideTheTape) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tarvenzo-settings-" + std::to_string(std::random_device()()));
    {
        CalculatorCore core(handMadeRegion("it_IT"));
        EXPECT_EQ(core.lastSaveFolder(), std::nullopt);
        core.rememberSaveFolder("/tmp/no tape kept"); // this run's, with no folder to keep it
        EXPECT_EQ(core.lastSaveFolder(), "/tmp/no tape kept");
    }
    {
        CalculatorCore core(handMadeRegion("it_IT"));
        core.keepTapeIn(folder);
        core.chooseCurrency(Currency::DEM);
        core.rememberSaveFolder("/home/a/Documenti/Nastri 2026");
        core.rememberSaveFolder("/home/a/line\nbreak"); // never written: it would be two lines
    }
    CalculatorCore next(handMadeRegion("it_IT"));
    next.keepTapeIn(folder);
    EXPECT_EQ(next.lastSaveFolder(), "/home/a/Documenti/Nastri 2026");
    next.useRememberedCurrency();
    EXPECT_EQ(next.currency(), Currency::DEM);
    std::filesystem::remove_all(folder);
}

} // namespace
