#include "platform/core/localclock.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace vez {

namespace {

// The offset VEZ_CLOCK_START asks for, fixed at the first reading of the clock.
long long startOffsetSeconds()
{
    static const long long kOffset = [] {
        const char* start = std::getenv(kClockStartVariable);
        return start ? clockStartOffset(start, time(nullptr)).value_or(0) : 0;
    }();
    return kOffset;
}

class SystemClock : public LocalClock {
public:
    LocalTime now() const override
    {
        timespec instant{};
        clock_gettime(CLOCK_REALTIME, &instant);
        instant.tv_sec += static_cast<time_t>(startOffsetSeconds());
        tm fields{};
        localtime_r(&instant.tv_sec, &fields);
        return localTimeFromFields(fields, static_cast<int>(instant.tv_nsec / 1000000));
    }
};

const SystemClock kSystemClock;
std::atomic<const LocalClock*> installedClock{nullptr};

}  // namespace

const LocalClock& LocalClock::system()
{
    return kSystemClock;
}

const LocalClock& LocalClock::current()
{
    const LocalClock* clock = installedClock.load();
    return clock ? *clock : kSystemClock;
}

void LocalClock::install(const LocalClock* clock)
{
    installedClock.store(clock);
}

LocalTime localTimeFromFields(const std::tm& fields, int milliseconds)
{
    LocalTime time;
    time.year = fields.tm_year + 1900;
    time.month = fields.tm_mon + 1;
    time.dayOfWeek = fields.tm_wday;
    time.day = fields.tm_mday;
    time.hour = fields.tm_hour;
    time.minute = fields.tm_min;
    time.second = fields.tm_sec;
    time.milliseconds = milliseconds;
    return time;
}

std::optional<long long> clockStartOffset(std::string_view start, time_t realNow)
{
    const std::string text(start);
    tm fields{};
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &fields.tm_year, &fields.tm_mon, &fields.tm_mday,
                    &fields.tm_hour, &fields.tm_min, &fields.tm_sec, &consumed)
            != 6
        || consumed != static_cast<int>(text.size()))
        return std::nullopt;
    const tm asGiven = fields;
    fields.tm_year -= 1900;
    fields.tm_mon -= 1;
    fields.tm_isdst = -1;
    const time_t startTime = mktime(&fields);
    // mktime normalises what does not exist (a 30 February, 25 o'clock, a minute 61): such a text names no time.
    if (startTime == static_cast<time_t>(-1) || fields.tm_year + 1900 != asGiven.tm_year
        || fields.tm_mon + 1 != asGiven.tm_mon || fields.tm_mday != asGiven.tm_mday || fields.tm_hour != asGiven.tm_hour
        || fields.tm_min != asGiven.tm_min)
        return std::nullopt;
    return static_cast<long long>(startTime) - static_cast<long long>(realNow);
}

LocalTime localNow()
{
    return LocalClock::current().now();
}

}  // namespace vez
