#pragma once

#include <ctime>
#include <optional>
#include <string_view>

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

// For end-to-end tests of the alarms: when the environment variable VEZ_CLOCK_START holds a local time
// "YYYY-MM-DD HH:MM:SS", the system clock of the program reads that time the first time it is read and runs on
// from there (a fixed offset to the real clock). Nothing else reads the variable; a value of another form is
// ignored.
inline constexpr char kClockStartVariable[] = "VEZ_CLOCK_START";

// The seconds to add to the real time `realNow` so that the local time reads `start`; nothing when `start` is
// not of the form above or names no time.
std::optional<long long> clockStartOffset(std::string_view start, time_t realNow);

// Shorthand for LocalClock::current().now().
LocalTime localNow();

}  // namespace vez
