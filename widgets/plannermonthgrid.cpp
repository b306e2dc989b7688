#include "widgets/plannermonthgrid.h"

#include "calendar/daynumber.h"
#include "datalib/personaldocument.h"

namespace vez {

const QColor PlannerMonthGrid::kFestivalColor(255, 0, 0);
const QColor PlannerMonthGrid::kImportantDayColor(0, 0, 255);

namespace {

bool anyOccursOn(const OwnedList<ImportantDayItem>& items, int year, int month, int day)
{
    for (const auto& item : items)
        if (item->OccursOn(year, month, day))
            return true;
    return false;
}

}  // namespace

PlannerMonthGrid::PlannerMonthGrid(const PersonalDocument& document) : document_(document)
{
}

QColor PlannerMonthGrid::dayColor(int d) const
{
    if (!indexValid_ || indexYear_ != year || indexMonth_ != month)
        buildMonthIndex();
    if (d < 1 || d >= static_cast<int>(dayKinds_.size()))
        return QColor(0, 0, 0);
    switch (dayKinds_[static_cast<std::size_t>(d)]) {
    case Festival:
        return kFestivalColor;
    case ImportantDay:
        return kImportantDayColor;
    default:
        return QColor(0, 0, 0);
    }
}

bool PlannerMonthGrid::dayMarked(int d) const
{
    const PlanNode* dayPlan = document_.plan.FindNode(year, month, d);
    return dayPlan && (!dayPlan->todos.empty() || !dayPlan->log.entries.empty());
}

void PlannerMonthGrid::documentChanged()
{
    indexValid_ = false;
}

void PlannerMonthGrid::buildMonthIndex() const
{
    dayKinds_.fill(Plain);
    indexYear_ = year;
    indexMonth_ = month;
    indexValid_ = true;
    const int length = vez::gregorianMonthDays(year, month);
    CalendarDate scratch;
    for (int d = 1; d <= length; ++d) {
        if (!scratch.setDate(CalendarDate::Kind::Gregorian, year, month, d))
            return;
        if (!scratch.festivalText(CalendarDate::FestivalText::FestivalsOnly).empty())
            dayKinds_[static_cast<std::size_t>(d)] = Festival;
    }
    // The contacts' dates first, then the owner's own; either makes the day blue.
    for (int d = 1; d <= length; ++d) {
        bool important = false;
        for (const auto& contact : document_.addressBook.contacts)
            if ((important = anyOccursOn(contact->importantDays, year, month, d)))
                break;
        if (important || anyOccursOn(document_.importantDays, year, month, d))
            dayKinds_[static_cast<std::size_t>(d)] = ImportantDay;
    }
}

}  // namespace vez
