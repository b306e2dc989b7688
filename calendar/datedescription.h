#pragma once

#include <array>
#include <string>

namespace vez {

class CalendarDate;

// The four lines that describe a day above the organizer's calendar (GBK):
//   0: "2004年 2月 20日 星期五"
//   1: "甲申（猴）年 二月 初一" (leap months "闰二月"; " " and the solar term when the day has one)
//   2: "甲申年 丙寅月 丙子日"
//   3: the festival text (each name followed by "\n"), " " and the term when the day has one, trailing
//      white space removed. The organizer appends the contacts' and its own important dates to it.
std::array<std::string, 4> dateDescriptionLines(const CalendarDate& date);

}  // namespace vez
