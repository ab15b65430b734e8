#pragma once

#include <chrono>

#include "simulator/types.hpp"

namespace vumo::sim {

/// A time as a calendar and a clock face show it.
struct CalendarTime {
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
    /// Monday is 0.
    int weekday;
};

inline CalendarTime calendar_time(Time time) {
    using namespace std::chrono;
    const auto midnight = floor<days>(time);
    const year_month_day date{midnight};
    const hh_mm_ss face{time - midnight};
    return {
        .year = static_cast<int>(date.year()),
        .month = static_cast<int>(static_cast<unsigned>(date.month())),
        .day = static_cast<int>(static_cast<unsigned>(date.day())),
        .hour = static_cast<int>(face.hours().count()),
        .minute = static_cast<int>(face.minutes().count()),
        .second = static_cast<int>(face.seconds().count()),
        .weekday = static_cast<int>(weekday{midnight}.iso_encoding()) - 1,
    };
}

} // namespace vumo::sim
