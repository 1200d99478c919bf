// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

// When a tape line was made: the moment, and the local clock's offset from UTC at that moment,
// so that the line keeps its own local time wherever and whenever it is read.
struct TapeTime {
    std::int64_t seconds = 0; // since 1970-01-01 00:00 UTC
    std::int32_t offset = 0;  // seconds east of UTC, whole minutes

    friend bool operator==(const TapeTime&, const TapeTime&) = default;
};

// The range a kept time may take: years 1970 to 9999, offsets within ±18 hours.
inline constexpr std::int64_t LatestTapeSeconds = 253'402'300'799;
inline constexpr std::int32_t LargestTapeOffset = 18 * 3600;
bool isTapeTime(const TapeTime& time);

// Where the time of new lines comes from; tests set their own.
using TapeClock = std::function<TapeTime()>;
// Now, with the system's local offset.
TapeTime tapeTimeNow();
// A moment's local calendar fields, on every platform.
std::tm localTime(std::time_t moment);

// ISO 8601 local time with its offset: "2026-12-13T10:15:30+01:00".
std::string isoText(const TapeTime& time);

// The local calendar day of a time.
struct LocalDate {
    int year = 1970;
    unsigned month = 1;
    unsigned day = 1;

    friend bool operator==(const LocalDate&, const LocalDate&) = default;
};
LocalDate localDateOf(const TapeTime& time);

// The local time of day of a time.
struct LocalClock {
    int hour = 0;
    int minute = 0;
    int second = 0;
};
LocalClock localClockOf(const TapeTime& time);
