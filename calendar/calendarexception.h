#pragma once

#include <exception>

namespace vez {

// The one exception the calendar engine throws. It carries a pointer to one of the engine's static GBK
// message texts; callers catch it by reference and show message() (the month calendar puts it in a
// message box with an empty caption) or treat the date as not set.
class CCalendarException : public std::exception {
public:
    // "日期超出可处理的范围（公历：1901年1月1日--2050年12月31日）": a year outside the range, a lunar date
    // before lunar 1900-11-11, or a lunar date whose Gregorian day lies after 2050-12-31.
    static const char* const kRangeText;
    // "不存在的日期": a month or day that does not exist, or a leap month the year lacks.
    static const char* const kNotExistText;

    explicit CCalendarException(const char* message) noexcept : message_(message) {}

    const char* message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_; }

private:
    const char* message_;
};

}  // namespace vez
