#pragma once

#include "widgets/itemlist.h"

#include <QFont>
#include <QString>

#include <array>
#include <string>

namespace vez {

class HolidayCalendar;
class PersonalDocument;

// The four rows of a date header in a client rectangle: each max(textHeight + 2, height / 4) high, from the
// top down.
std::array<QRect, 4> dateHeaderRows(const QRect& client, int textHeight);

// A header line as a row `width` pixels wide shows it in `font`: on one line (the breaks between festivals
// become blanks), its end cut off with "…" when it does not fit.
QString elidedHeaderLine(const QString& line, const QFont& font, int width);

// The four-line description of the chosen date above the organizer's calendar: the Gregorian date and
// weekday; the lunar date; the stem-branch names of year, month and day; and the day's festivals, solar term,
// official holiday ("国庆节 休", "国庆节 补班"), the contacts' important dates (with the contact's name) and the
// owner's own important dates. A fourth
// line too long for its row ends in "…", and the whole line shows as the row's tool tip.
class DateHeader : public ItemList {
    Q_OBJECT

public:
    static const QColor kLightRowColor;  // rows 1 and 3: RGB(255, 255, 204)
    static const QColor kDarkRowColor;   // rows 2 and 4: RGB(221, 221, 136)

    // Shows today's local date until told otherwise. `document` (may be null: no personal dates) belongs to
    // the data store and outlives the header.
    explicit DateHeader(const PersonalDocument* document, QWidget* parent = nullptr);

    // Stores the date, rebuilds the four lines and repaints. A date the calendar cannot describe (outside
    // 1901-2050 or not existing) leaves all four lines empty.
    void setDate(int year, int month, int day);
    // The official holidays the fourth line names (null: none, the default). Not owned; takes effect at the
    // next setDate.
    void setHolidays(const HolidayCalendar* holidays) { holidays_ = holidays; }

    int year() const { return shownYear_; }
    int month() const { return shownMonth_; }
    int day() const { return shownDay_; }
    // Line 0 to 3 as the rows show them, top down.
    std::string line(int index) const;

    void draw(QPainter& painter) override;

    // The text row `index` (0 to 3) shows in the window as it is now, and the row's tool tip: the whole line
    // when the row cuts it short, else empty.
    QString shownLine(int index) const;
    QString toolTipAt(const QPoint& point) const;

protected:
    bool viewportEvent(QEvent* event) override;

private:
    QFont rowFont() const;
    std::array<QRect, 4> rowRects() const;

    const PersonalDocument* document_;
    const HolidayCalendar* holidays_ = nullptr;
    int shownYear_ = 0;
    int shownMonth_ = 0;
    int shownDay_ = 0;
    // Lines 1, 3 and 4 live in the list's rows; the lunar line is kept apart.
    std::string lunarLine_;
};

}  // namespace vez
