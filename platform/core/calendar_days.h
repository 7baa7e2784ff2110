#pragma once

#include "platform/core/datetime.h"

namespace plat {

// The first and the last day of the years 1 to 9999, the days the calendar
// knows.
constexpr TDateTime kFirstCalendarDay = -693593; // 1 January 1
constexpr TDateTime kLastCalendarDay = 2958465;  // 31 December 9999

// Whether a date-time falls on one of those days: an infinity, or what is no
// number, does not. Before day zero the fraction counts forward from the
// day's midnight, so that -693593.5 is noon of the first day.
constexpr bool IsCalendarDateTime(TDateTime value)
{
    return value > kFirstCalendarDay - 1 && value < kLastCalendarDay + 1;
}

} // namespace plat
