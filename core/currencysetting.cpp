// SPDX-License-Identifier: GPL-3.0-or-later
#include "currencysetting.h"

#include "keptfile.h"

#include <random>

namespace {

constexpr std::string_view CurrencyName = "currency";

std::string_view trimmedBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

} // namespace

std::optional<Currency> readCurrencySetting(std::string_view text) {
    if (text.size() > MostSettingsBytes)
        return std::nullopt;
    std::optional<Currency> found;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::size_t equals = line.find('=');
        if (line.starts_with('#') || equals == std::string_view::npos ||
            trimmedBlanks(line.substr(0, equals)) != CurrencyName)
            continue;
        if (const std::optional<Currency> currency =
                currencyOfCode(trimmedBlanks(line.substr(equals + 1))))
            found = currency;
    }
    return found;
}

std::string currencySettingText(Currency currency) {
    return "# Tarvenzo's settings\n" + std::string(CurrencyName) + "=" +
           std::string(currencyCode(currency)) + "\n";
}

std::optional<Currency> loadCurrencySetting(const std::filesystem::path& folder) {
    std::string content;
    if (keptfile::readWhole(folder / SettingsFileName, MostSettingsBytes, content))
        return std::nullopt;
    return readCurrencySetting(content);
}

std::error_code saveCurrencySetting(const std::filesystem::path& folder, Currency currency) {
    if (std::error_code error = keptfile::makeFolder(folder))
        return error;
    static std::mt19937_64 random{std::random_device()()};
    const std::filesystem::path fresh =
        folder / (".settings.txt." + std::to_string(random() & 0xFFFFFFFFu));
    if (std::error_code error = keptfile::writeNew(fresh, currencySettingText(currency))) {
        keptfile::remove(fresh);
        return error;
    }
    const std::error_code error =
        keptfile::replace(fresh, keptfile::followLink(folder / SettingsFileName));
    if (error)
        keptfile::remove(fresh);
    return error;
}
