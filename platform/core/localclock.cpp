#include "platform/core/localclock.h"

#include <atomic>
#include <ctime>

namespace vez {

namespace {

class SystemClock : public LocalClock {
public:
    LocalTime now() const override
    {
        timespec instant{};
        clock_gettime(CLOCK_REALTIME, &instant);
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

LocalTime localNow()
{
    return LocalClock::current().now();
}

}  // namespace vez
