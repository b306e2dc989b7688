#pragma once

#include <array>
#include <cstddef>

namespace vez {

// The six to-do lists the plan tree keeps for a date: the long-term goal's (the same for every date), the
// year, month, week and day plans' items, and the day's journal. The organizer's main window has one panel
// for each, kept in this order; the to-do editor and the change report name a panel by it.
enum class PlanListKind { Goal, Year, Month, Week, Day, Journal };

inline constexpr std::size_t kPlanListKindCount = 6;
inline constexpr std::array<PlanListKind, kPlanListKindCount> kPlanListKinds = {
    PlanListKind::Goal, PlanListKind::Year, PlanListKind::Month,
    PlanListKind::Week, PlanListKind::Day,  PlanListKind::Journal,
};

// The position of a kind in kPlanListKinds, for arrays kept in panel order.
constexpr std::size_t indexOf(PlanListKind kind)
{
    return static_cast<std::size_t>(kind);
}

}  // namespace vez
