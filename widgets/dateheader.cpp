#include "widgets/dateheader.h"

#include "calendar/calendardate.h"
#include "calendar/datedescription.h"
#include "calendar/holidaycalendar.h"
#include "datalib/personaldocument.h"
#include "platform/core/localclock.h"
#include "platform/gui/qttext.h"
#include "widgets/fonts.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace vez {

std::array<QRect, 4> dateHeaderRows(const QRect& client, int textHeight)
{
    const int rowHeight = std::max(textHeight + 2, client.height() / 4);
    std::array<QRect, 4> rows;
    for (int i = 0; i < 4; ++i)
        rows[static_cast<std::size_t>(i)] =
            QRect(client.left(), client.top() + i * rowHeight, client.width(), rowHeight);
    return rows;
}

QString elidedHeaderLine(const QString& line, const QFont& font, int width)
{
    QString oneLine = line;
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QFontMetrics(font).elidedText(oneLine, Qt::ElideRight, std::max(width, 0));
}

namespace {

// The room a row's text has: the row less two pixels at either end, so a cut line never touches the edge.
constexpr int kRowTextMargin = 2;

}  // namespace

const QColor DateHeader::kLightRowColor(255, 255, 204);
const QColor DateHeader::kDarkRowColor(221, 221, 136);

DateHeader::DateHeader(const PersonalDocument* document, QWidget* parent) : ItemList(parent), document_(document)
{
    const vez::LocalTime today = vez::localNow();
    shownYear_ = today.year;
    shownMonth_ = today.month;
    shownDay_ = today.day;
}

void DateHeader::setDate(int year, int month, int day)
{
    shownYear_ = year;
    shownMonth_ = month;
    shownDay_ = day;
    clear();
    lunarLine_.clear();
    // The header repaints itself: its owner's repaint does not reach it. A parent's update leaves out the
    // area of its opaque children (this list's viewport fills its own background), just as invalidating a
    // parent window leaves its child windows alone.
    viewport()->update();

    CalendarDate date;
    if (!date.setDate(CalendarDate::Kind::Gregorian, year, month, day))
        return;
    const std::array<std::string, 4> lines = vez::dateDescriptionLines(date);
    std::string personal = lines[3];
    if (holidays_)
        personal = vez::withHolidayText(std::move(personal), holidays_->dayOf(year, month, day));
    if (document_) {
        for (const auto& contact : document_->addressBook.contacts)
            for (const auto& item : contact->importantDays)
                if (item->OccursOn(year, month, day))
                    personal += " " + contact->name + item->description;
        for (const auto& item : document_->importantDays)
            if (item->OccursOn(year, month, day))
                personal += " " + item->description;
    }
    addString(lines[0]);
    addString(lines[2]);
    addString(personal);
    lunarLine_ = lines[1];
}

std::string DateHeader::line(int index) const
{
    if (index == 1)
        return lunarLine_;
    const std::size_t row = index == 0 ? 0 : static_cast<std::size_t>(index - 1);
    return index >= 0 && index < 4 && row < rows.size() ? rows[row] : std::string();
}

QFont DateHeader::rowFont() const
{
    return vez::songFont(14, 400);
}

std::array<QRect, 4> DateHeader::rowRects() const
{
    return vez::dateHeaderRows(viewport()->rect(), vez::textHeight(rowFont()));
}

QString DateHeader::shownLine(int index) const
{
    const QString whole = vez::toQt(line(index));
    // Festivals, terms and the important dates of a busy day can outgrow the fourth row.
    if (index != 3)
        return whole;
    const QRect row = rowRects()[3];
    return vez::elidedHeaderLine(whole, rowFont(), row.width() - 2 * kRowTextMargin);
}

QString DateHeader::toolTipAt(const QPoint& point) const
{
    if (!rowRects()[3].contains(point))
        return QString();
    const QString whole = vez::toQt(line(3));
    QString oneLine = whole;
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return shownLine(3) == oneLine ? QString() : oneLine;
}

bool DateHeader::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = toolTipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, viewport(), rowRects()[3]);
        return true;
    }
    return ItemList::viewportEvent(event);
}

void DateHeader::draw(QPainter& painter)
{
    const QFont font = rowFont();
    const std::array<QRect, 4> rows = rowRects();
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    for (int i = 0; i < 4; ++i) {
        const QRect& row = rows[static_cast<std::size_t>(i)];
        painter.fillRect(row, i % 2 == 0 ? kLightRowColor : kDarkRowColor);
        painter.drawText(row.adjusted(kRowTextMargin, 0, -kRowTextMargin, 0),
                         Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, shownLine(i));
    }
    painter.restore();
}

}  // namespace vez
