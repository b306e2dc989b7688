#pragma once

#include "widgets/monthgrid.h"

#include <array>
#include <cstdint>

namespace vez {

class PersonalDocument;

// The month grid of the organizer's main calendar. It draws in red the number of a day with a festival and
// in blue one on which an important date or routine affair of the owner or of a contact occurs (blue wins),
// and underlines the number of a day whose day plan holds a to-do item or a journal entry.
//
// Deciding a day's colour means asking every important date of the document, thousands with a full address
// book, so the colours of the shown month are worked out once and kept until the month changes or the owner
// says the document changed. The underline asks the plan tree, whose look-up is short, on every paint.
class PlannerMonthGrid : public MonthGrid {
public:
    static const QColor kFestivalColor;      // RGB(255, 0, 0)
    static const QColor kImportantDayColor;  // RGB(0, 0, 255)

    // The document outlives the grid (it belongs to the data store).
    explicit PlannerMonthGrid(const PersonalDocument& document);

    QColor dayColor(int day) const override;
    bool dayMarked(int day) const override;

    // The document's important dates may have changed (after every save): the colours are worked out again
    // when next asked for.
    void documentChanged();

private:
    enum DayKind : std::uint8_t { Plain, Festival, ImportantDay };

    void buildMonthIndex() const;

    const PersonalDocument& document_;
    mutable bool indexValid_ = false;
    mutable int indexYear_ = 0;
    mutable int indexMonth_ = 0;
    mutable std::array<DayKind, 32> dayKinds_{};
};

}  // namespace vez
