#pragma once

#include "platform/core/localclock.h"

namespace vez {

// A clock that stands still at a time the test sets; the weekday is derived from the date.
class FakeClock : public LocalClock {
public:
    FakeClock(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    LocalTime now() const override;
    void set(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int milliseconds = 0);
    // Moves the clock on by whole seconds, rolling over minutes, hours and days.
    void advanceSeconds(long long seconds);

private:
    LocalTime time_;
};

}  // namespace vez
