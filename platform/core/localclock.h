#pragma once

#include <ctime>

namespace vez {

// The local date and time as the programs read it (the fields of a Windows SYSTEMTIME), from a clock that
// tests can replace: everything that asks "what is today" or "what time is it" goes through
// `LocalClock::current()`.

struct LocalTime {
    int year = 0;
    int month = 0;      // 1-12
    int dayOfWeek = 0;  // 0 Sunday ... 6 Saturday
    int day = 0;        // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int milliseconds = 0;
};

class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual LocalTime now() const = 0;

    // The clock in use: the system clock unless a test installed another.
    static const LocalClock& current();
    // Installs `clock` (not owned) for the whole process; nullptr restores the system clock.
    static void install(const LocalClock* clock);
    static const LocalClock& system();
};

// The fields of a broken-down C time, with the milliseconds it does not hold.
LocalTime localTimeFromFields(const std::tm& fields, int milliseconds);

// Shorthand for LocalClock::current().now().
LocalTime localNow();

}  // namespace vez
