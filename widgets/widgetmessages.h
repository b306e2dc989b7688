#pragma once

namespace vez {

// Identifiers that the shared widgets carry to their owners. The numbers are those the programs have always
// used for these commands and messages, so that anything matching on them keeps working.

// A child control created without an identifier of its own.
inline constexpr int kNoControlId = 0xFFFF;

// The command a pop-up box reports when its user gave none.
inline constexpr int kPopBoxDefaultCommand = 6000;
// The month calendar's year and month choosers: the picked number travels in the command's high word.
inline constexpr int kYearChooserCommand = 6001;
inline constexpr int kMonthChooserCommand = 6002;

// The month calendar's notifications: command 6100, the chosen date changed; window-private message 500
// (1524), a double click in the calendar.
inline constexpr int kChosenDateChangedCommand = 6100;
inline constexpr int kCalendarDoubleClickMessage = 1524;

// The window-private message 600 (1624): a text box filled its edit box from the list (carried on by a
// drop-down field).
inline constexpr int kPopListChoiceMessage = 1624;

// The first parameter of a command notification: command identifier in the low word, notification in the
// high word.
constexpr unsigned commandParam(int low, int high)
{
    return (static_cast<unsigned>(high) & 0xFFFFu) << 16 | (static_cast<unsigned>(low) & 0xFFFFu);
}

}  // namespace vez
