#include "platform/core/fakeclock.h"

#include <ctime>

namespace vez {

namespace {

// The fake clock keeps its fields; calendar arithmetic goes through a UTC epoch count, which has no daylight
// saving jumps to disturb it.
time_t toEpoch(const LocalTime& time)
{
    tm fields{};
    fields.tm_year = time.year - 1900;
    fields.tm_mon = time.month - 1;
    fields.tm_mday = time.day;
    fields.tm_hour = time.hour;
    fields.tm_min = time.minute;
    fields.tm_sec = time.second;
    return timegm(&fields);
}

LocalTime fromEpoch(time_t epoch, int milliseconds)
{
    tm fields{};
    gmtime_r(&epoch, &fields);
    return localTimeFromFields(fields, milliseconds);
}

}  // namespace

FakeClock::FakeClock(int year, int month, int day, int hour, int minute, int second)
{
    set(year, month, day, hour, minute, second);
}

LocalTime FakeClock::now() const
{
    return time_;
}

void FakeClock::set(int year, int month, int day, int hour, int minute, int second, int milliseconds)
{
    LocalTime time;
    time.year = year;
    time.month = month;
    time.day = day;
    time.hour = hour;
    time.minute = minute;
    time.second = second;
    time_ = fromEpoch(toEpoch(time), milliseconds);
}

void FakeClock::advanceSeconds(long long seconds)
{
    time_ = fromEpoch(toEpoch(time_) + static_cast<time_t>(seconds), time_.milliseconds);
}

}  // namespace vez
