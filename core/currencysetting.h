// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "currencies.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// The currency the user chose for the second conversion key, remembered between runs in a small
// file beside the kept tape, the same on every platform:
//   # Tarvenzo's settings
//   currency=DEM
// A line that is not "name=value" with a name known here is passed over, so that a later
// version's settings do not unsettle this one; the last line for a name holds.

// The file's name in the tape's folder.
inline constexpr std::string_view SettingsFileName = "settings.txt";
// A file larger than this is no file of ours.
inline constexpr std::size_t MostSettingsBytes = 4096;

// Any setting's value in the file's text: the last "name=value" line for the name.
std::optional<std::string> readSetting(std::string_view text, std::string_view name);
// The file's text with a setting set: its line replaced (or added), every other line kept.
std::string withSetting(std::string_view text, std::string_view name, std::string_view value);
// A setting remembered in a folder, and remembering one there (other settings stay); a value
// with a line end in it, or a file grown too large, is not written.
std::optional<std::string> loadSetting(const std::filesystem::path& folder, std::string_view name);
std::error_code saveSetting(const std::filesystem::path& folder, std::string_view name,
                            std::string_view value);

// The currency the file's text names; none when it names none, or one not known.
std::optional<Currency> readCurrencySetting(std::string_view text);
// The file's text naming a currency.
std::string currencySettingText(Currency currency);

// The remembered currency in a folder; none when there is no file, or it names none.
std::optional<Currency> loadCurrencySetting(const std::filesystem::path& folder);
// Remembers the currency: the file is written whole and then renamed over the old one.
std::error_code saveCurrencySetting(const std::filesystem::path& folder, Currency currency);
