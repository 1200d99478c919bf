// SPDX-License-Identifier: GPL-3.0-or-later
#include "tapetime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

constexpr std::int64_t SecondsPerDay = 86'400;

// Division that rounds toward minus infinity, where C++ division truncates toward zero:
// floorDiv(-1, 86400) is 0 - 1 = -1, so a second before 1970 falls on the day before. Every caller
// passes a positive divisor.
std::int64_t floorDiv(std::int64_t value, std::int64_t by) {
    return value / by - (value % by < 0 ? 1 : 0);
}

// Whole days since 1970 become a calendar date through sys_days, so the calendar rules come from
// the standard library.
std::chrono::year_month_day dayOf(std::int64_t localSeconds) {
    return std::chrono::year_month_day{
        std::chrono::sys_days{std::chrono::days{floorDiv(localSeconds, SecondsPerDay)}}};
}

} // namespace

bool isTapeTime(const TapeTime& time) {
    return time.seconds >= 0 && time.seconds <= LatestTapeSeconds &&
           time.offset >= -LargestTapeOffset && time.offset <= LargestTapeOffset &&
           time.offset % 60 == 0;
}

// The thread-safe variants take their two arguments in opposite orders on the two platforms.
std::tm localTime(std::time_t moment) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &moment);
#else
    localtime_r(&moment, &local);
#endif
    return local;
}

TapeTime tapeTimeNow() {
    const std::time_t now = std::time(nullptr);
    const std::tm local = localTime(now);
    // The local clock's fields read as if they were UTC, less the true moment: the offset.
    using namespace std::chrono;
    // At 09:15:30 UTC in a zone at +01:00, the local fields read 10:15:30 on the same day, so
    // asUtc - now is 3600.
    const sys_days day{year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
                       std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    const std::int64_t asUtc = day.time_since_epoch().count() * SecondsPerDay +
                               local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    const std::int64_t offset = asUtc - static_cast<std::int64_t>(now);
    // Rounded to the minute: a leap second or a zone's odd seconds cannot make a bad offset.
    TapeTime time{static_cast<std::int64_t>(now),
                  static_cast<std::int32_t>(floorDiv(offset + 30, 60) * 60)};
    // A time that fails isTapeTime keeps its moment and gets offset zero.
    return isTapeTime(time) ? time : TapeTime{static_cast<std::int64_t>(now), 0};
}

std::string isoText(const TapeTime& time) {
    const std::int64_t local = time.seconds + time.offset;
    const std::chrono::year_month_day day = dayOf(local);
    // Seconds into the local day, from 0 to 86399 even before 1970: a local value of -1 gives
    // 86399, which is 23:59:59.
    const std::int64_t second = local - floorDiv(local, SecondsPerDay) * SecondsPerDay;
    // The sign is printed on its own, so hours and minutes come from the magnitude: an offset of
    // -19800 prints as -05:30.
    const std::int32_t offset = time.offset < 0 ? -time.offset : time.offset;
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d%c%02d:%02d",
                  static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()), static_cast<int>(second / 3600),
                  static_cast<int>(second / 60 % 60), static_cast<int>(second % 60),
                  time.offset < 0 ? '-' : '+', offset / 3600, offset / 60 % 60);
    return text;
}

LocalDate localDateOf(const TapeTime& time) {
    const std::chrono::year_month_day day = dayOf(time.seconds + time.offset);
    return {static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
            static_cast<unsigned>(day.day())};
}

LocalClock localClockOf(const TapeTime& time) {
    const std::int64_t local = time.seconds + time.offset;
    const auto second = static_cast<int>(local - floorDiv(local, SecondsPerDay) * SecondsPerDay);
    return {second / 3600, second / 60 % 60, second % 60};
}
