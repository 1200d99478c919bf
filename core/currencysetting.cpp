// SPDX-License-Identifier: GPL-3.0-or-later
#include "currencysetting.h"

#include "keptfile.h"

#include <random>

namespace {

constexpr std::string_view CurrencyName = "currency";

// Strips spaces, tabs and carriage returns from both ends, so a file saved with CRLF line ends
// still matches. An empty or all-blank text gives an empty view. For " DEM\r", first is 1 and the
// last non-blank is at 3, so the length is 3 and the result is "DEM".
std::string_view trimmedBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Each value the text gives the name, in order.
template <class Take> void eachValue(std::string_view text, std::string_view name, Take take) {
    // Text longer than MostSettingsBytes gives no values at all. This is the same limit above
    // which the file is never read.
    if (text.size() > MostSettingsBytes)
        return;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line with no line end takes the rest of the text, which empties it and ends the
        // loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // A line is a comment only when '#' is its very first character. The first '=' splits the
        // line, so a value may itself hold '='. Blanks around the name are ignored, so " currency
        // = DEM" gives "DEM" for "currency".
        const std::size_t equals = line.find('=');
        if (!line.starts_with('#') && equals != std::string_view::npos &&
            trimmedBlanks(line.substr(0, equals)) == name)
            take(trimmedBlanks(line.substr(equals + 1)));
    }
}

} // namespace

std::optional<std::string> readSetting(std::string_view text, std::string_view name) {
    std::optional<std::string> found;
    // Each matching line overwrites the one before, so the last one holds. No matching line gives
    // nullopt.
    eachValue(text, name, [&](std::string_view value) { found = std::string(value); });
    return found;
}

std::string withSetting(std::string_view text, std::string_view name, std::string_view value) {
    // Only an empty text gets the heading line. Otherwise every line is copied with a '\n' added,
    // even a last line that had none.
    std::string result = text.empty() ? "# Tarvenzo's settings\n" : "";
    bool written = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::size_t equals = line.find('=');
        const bool named = !line.starts_with('#') && equals != std::string_view::npos &&
                           trimmedBlanks(line.substr(0, equals)) == name;
        if (named && written)
            continue; // the later lines for the name would hold over the new value
        if (named) {
            // The first line for the name keeps its place in the file but is rewritten as
            // name=value with no blanks.
            result.append(name).append("=").append(value).append("\n");
            written = true;
        } else {
            result.append(line).append("\n");
        }
    }
    // When no line had the name, the setting goes at the end. For example, "a=1" with currency and
    // DEM gives "a=1\ncurrency=DEM\n".
    if (!written)
        result.append(name).append("=").append(value).append("\n");
    return result;
}

std::optional<Currency> readCurrencySetting(std::string_view text) {
    std::optional<Currency> found; // an unknown code leaves the one before
    eachValue(text, CurrencyName, [&](std::string_view code) {
        if (const std::optional<Currency> currency = currencyOfCode(code))
            found = currency;
    });
    return found;
}

std::string currencySettingText(Currency currency) {
    return "# Tarvenzo's settings\n" + std::string(CurrencyName) + "=" +
           std::string(currencyCode(currency)) + "\n";
}

std::optional<Currency> loadCurrencySetting(const std::filesystem::path& folder) {
    std::string content;
    // A missing file, one that is not regular, one over MostSettingsBytes, or a failed read all
    // give nullopt, just as a file with no setting does.
    if (keptfile::readWhole(folder / SettingsFileName, MostSettingsBytes, content))
        return std::nullopt;
    return readCurrencySetting(content);
}

std::optional<std::string> loadSetting(const std::filesystem::path& folder, std::string_view name) {
    std::string content;
    if (keptfile::readWhole(folder / SettingsFileName, MostSettingsBytes, content))
        return std::nullopt;
    return readSetting(content, name);
}

std::error_code saveSetting(const std::filesystem::path& folder, std::string_view name,
                            std::string_view value) {
    // A line end in the value would turn it into a second line, so it is refused before any file
    // is touched.
    if (value.find_first_of("\r\n") != std::string_view::npos)
        return std::make_error_code(std::errc::invalid_argument);
    if (std::error_code error = keptfile::makeFolder(folder))
        return error;
    std::string content; // no file yet, or one that cannot be read: a new one
    // An unreadable file is dropped here, so saving then keeps only the new setting.
    if (keptfile::readWhole(folder / SettingsFileName, MostSettingsBytes, content))
        content.clear();
    const std::string text = withSetting(content, name, value);
    // Refused here because a file over this size would never be read back.
    if (text.size() > MostSettingsBytes)
        return std::make_error_code(std::errc::file_too_large);
    // One generator per process, seeded once. The low 32 bits of each draw name the temporary
    // file, so two saves rarely pick the same name, and writeNew refuses a name that already
    // exists.
    static std::mt19937_64 random{std::random_device()()};
    const std::filesystem::path fresh =
        folder / (".settings.txt." + std::to_string(random() & 0xFFFFFFFFu));
    if (std::error_code error = keptfile::writeNew(fresh, text)) {
        keptfile::remove(fresh);
        return error;
    }
    // The new text is complete on disk before the rename, so a reader sees either the old file or
    // the new one. The rename goes to the link's target, so a link at settings.txt stays a link.
    const std::error_code error =
        keptfile::replace(fresh, keptfile::followLink(folder / SettingsFileName));
    // Without this, a failed rename would leave the temporary file in the folder.
    if (error)
        keptfile::remove(fresh);
    return error;
}

std::error_code saveCurrencySetting(const std::filesystem::path& folder, Currency currency) {
    return saveSetting(folder, CurrencyName, currencyCode(currency));
}
