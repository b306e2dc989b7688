#include "widgets/dateheader.h"

#include "calendar/calendardate.h"
#include "calendar/datedescription.h"
#include "datalib/personaldocument.h"
#include "platform/core/localclock.h"
#include "widgets/fonts.h"
#include "widgets/textlabel.h"

#include <QPainter>

#include <algorithm>

namespace vez {

std::array<QRect, 4> dateHeaderRows(const QRect& client, int textHeight)
{
    const int rowHeight = std::max(textHeight + 2, client.height() / 4);
    std::array<QRect, 4> rows;
    for (int i = 0; i < 4; ++i)
        rows[static_cast<std::size_t>(i)] = QRect(client.left(), client.top() + i * rowHeight, client.width(), rowHeight);
    return rows;
}

}  // namespace vez

const QColor DateHeader::lightRowColor(255, 255, 204);
const QColor DateHeader::darkRowColor(221, 221, 136);

DateHeader::DateHeader(const PersonalDocument* document, QWidget* parent) : ItemList(parent), document(document)
{
    const vez::LocalTime today = vez::localNow();
    shownYear = today.year;
    shownMonth = today.month;
    shownDay = today.day;
}

void DateHeader::setDate(int year, int month, int day)
{
    shownYear = year;
    shownMonth = month;
    shownDay = day;
    clear();
    lunarLine.clear();

    CalendarDate date;
    if (!date.setDate(CalendarDate::Kind::Gregorian, year, month, day))
        return;
    const std::array<std::string, 4> lines = vez::dateDescriptionLines(date);
    std::string personal = lines[3];
    if (document) {
        for (const auto& contact : document->addressBook.contacts)
            for (const auto& item : contact->importantDays)
                if (item->OccursOn(year, month, day))
                    personal += " " + contact->name + item->description;
        for (const auto& item : document->importantDays)
            if (item->OccursOn(year, month, day))
                personal += " " + item->description;
    }
    addString(lines[0]);
    addString(lines[2]);
    addString(personal);
    lunarLine = lines[1];
}

std::string DateHeader::line(int index) const
{
    if (index == 1)
        return lunarLine;
    const std::size_t row = index == 0 ? 0 : static_cast<std::size_t>(index - 1);
    return index >= 0 && index < 4 && row < rows.size() ? rows[row] : std::string();
}

void DateHeader::draw(QPainter& painter)
{
    TextLabel label;
    label.fontHeight = 14;
    label.fontWeight = 400;
    label.createFont();
    const std::array<QRect, 4> rowRects = vez::dateHeaderRows(viewport()->rect(), vez::textHeight(label.font()));
    for (int i = 0; i < 4; ++i) {
        const QRect& row = rowRects[static_cast<std::size_t>(i)];
        painter.fillRect(row, i % 2 == 0 ? lightRowColor : darkRowColor);
        label.text = line(i);
        label.place(row.left() + row.width() / 2, row.top() + row.height() / 2,
                    TextLabel::AlignCenter | TextLabel::AlignVCenter);
        label.draw(painter);
    }
}
