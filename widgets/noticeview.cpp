#include "widgets/noticeview.h"

#include "calendar/calendarnames.h"
#include "datalib/importantdayitem.h"
#include "datalib/markupnode.h"
#include "datalib/plannode.h"
#include "datalib/todoitem.h"
#include "datalib/weekday.h"
#include "platform/gui/qttext.h"
#include "platform/gui/songtifont.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace vez {

namespace {

constexpr char kImportantDaysHeading[] = "重要日子";
constexpr char kDayPlanHeading[] = "今日计划";
constexpr char kAlarmHeading[] = "提醒";
constexpr char kFinishedMark[] = "（已完成）";
constexpr char kNoDescription[] = "（无说明）";

constexpr int kMargin = 6;
constexpr int kDetailIndent = 24;
constexpr int kHeadingGap = 6;
constexpr int kLineGap = 2;

const QColor kHeadingColor(128, 0, 0);
const QColor kDetailColor(72, 72, 72);

std::string number(int value)
{
    return std::to_string(value);
}

// "2003年5月1日", or what of it is set.
std::string dateText(const DateTimeValue& date)
{
    std::string out;
    if (date.year > 0)
        out += number(date.year) + "年";
    if (date.month > 0)
        out += number(date.month) + "月";
    if (date.day > 0)
        out += number(date.day) + "日";
    return out;
}

// When an important day recurs, in the words of the dates book.
std::string recurrenceText(const ImportantDayItem& day)
{
    static const char* const kWeekdays[] = {"日", "一", "二", "三", "四", "五", "六"};
    const DateTimeValue& t = day.time;
    switch (day.frequence) {
    case ImportantDayItem::Frequency::Once:
        return dateText(t);
    case ImportantDayItem::Frequency::EveryYear:
        return "每年" + dateText(DateTimeValue(-1, t.month, t.day));
    case ImportantDayItem::Frequency::EveryMonth:
        return "每月" + dateText(DateTimeValue(-1, -1, t.day));
    case ImportantDayItem::Frequency::EveryWeek:
        if (const auto weekday = vez::weekdayOfDate(t.year, t.month, t.day))
            return std::string("每周") + kWeekdays[*weekday];
        return dateText(t);
    case ImportantDayItem::Frequency::EveryLunarYear:
        // The lunar month and day it keeps, a leap month's day under its ordinary month: "每年农历四月初十".
        if (const auto lunar = day.lunarMonthDay())
            return "每年农历" + vez::lunarMonthCellName(lunar->month) + vez::lunarDayName(lunar->day);
        return dateText(t);
    }
    return dateText(t);
}

std::string importantDayText(const ImportantDayItem& day)
{
    std::string text = day.description.empty() ? std::string(kNoDescription) : day.description;
    const std::string when = recurrenceText(day);
    if (!when.empty())
        text += "（" + when + "）";
    return text;
}

// "8:05  title", the time left out when the item has none.
void appendToDo(std::vector<NoticeLine>& lines, const ToDoItem& todo)
{
    std::string text;
    if (todo.time.hour >= 0 && todo.time.minute >= 0) {
        text += number(todo.time.hour) + ":" + (todo.time.minute < 10 ? "0" : "") + number(todo.time.minute);
        text += "  ";
    }
    text += todo.title;
    if (todo.finished)
        text += kFinishedMark;
    lines.push_back({NoticeLine::Kind::Entry, text});
    // The detail's own line breaks (CR LF as the organizer stores them) make its lines; blank lines go.
    std::size_t start = 0;
    while (start <= todo.detail.size()) {
        std::size_t end = todo.detail.find('\n', start);
        if (end == std::string::npos)
            end = todo.detail.size();
        std::string line = todo.detail.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (!line.empty())
            lines.push_back({NoticeLine::Kind::Detail, line});
        start = end + 1;
    }
}

void appendSection(std::vector<NoticeLine>& lines, const char* heading, std::vector<NoticeLine> entries)
{
    if (entries.empty())
        return;
    lines.push_back({NoticeLine::Kind::Heading, heading});
    lines.insert(lines.end(), entries.begin(), entries.end());
}

QFont fontOf(NoticeLine::Kind kind)
{
    switch (kind) {
    case NoticeLine::Kind::Heading:
        return vez::songtiFont(14, 700);
    default:
        return vez::songtiFont(12);
    }
}

int indentOf(NoticeLine::Kind kind)
{
    return kind == NoticeLine::Kind::Detail ? kDetailIndent : 0;
}

constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

}  // namespace

std::vector<NoticeLine> noticeLines(std::string_view eventText)
{
    if (eventText.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return {{NoticeLine::Kind::Sentence, kNoticeNothingToday}};
    MarkupNode root;
    if (!root.Parse(eventText, "TodayEvent"))
        return {{NoticeLine::Kind::Sentence, kNoticeUnreadable}};

    std::vector<NoticeLine> days;
    std::vector<NoticeLine> plan;
    std::vector<NoticeLine> alarms;
    for (const MarkupNode& section : root.children()) {
        if (section.TagName() == "ImportantDays") {
            for (const MarkupNode& child : section.children()) {
                ImportantDayItem day;
                if (day.ReadNode(child, "ImportantDay"))
                    days.push_back({NoticeLine::Kind::Entry, importantDayText(day)});
            }
        } else if (section.TagName() == "DayPlan") {
            PlanNode dayPlan;
            dayPlan.ReadNode(section, "DayPlan");
            for (const auto& todo : dayPlan.todos)
                appendToDo(plan, *todo);
        } else if (section.TagName() == "ToDoList") {
            for (const MarkupNode& child : section.children()) {
                ToDoItem todo;
                if (todo.ReadNode(child, "ToDo"))
                    appendToDo(alarms, todo);
            }
        }
    }
    std::vector<NoticeLine> lines;
    appendSection(lines, kImportantDaysHeading, std::move(days));
    appendSection(lines, kDayPlanHeading, std::move(plan));
    appendSection(lines, kAlarmHeading, std::move(alarms));
    if (lines.empty())
        lines.push_back({NoticeLine::Kind::Sentence, kNoticeNothingToday});
    return lines;
}

struct NoticeView::Placed {
    QRect rect;  // in content coordinates
    QFont font;
    QString text;
    NoticeLine::Kind kind;
};

NoticeView::NoticeView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::Box);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    lines_ = noticeLines({});
}

void NoticeView::setEventText(std::string_view eventText)
{
    lines_ = noticeLines(eventText);
    verticalScrollBar()->setValue(0);
    updateScrollRange();
    viewport()->update();
}

void NoticeView::setPlainLines(const std::vector<std::string>& lines)
{
    lines_.clear();
    for (const std::string& line : lines)
        lines_.push_back({NoticeLine::Kind::Sentence, line});
    verticalScrollBar()->setValue(0);
    updateScrollRange();
    viewport()->update();
}

std::vector<NoticeView::Placed> NoticeView::layoutLines(int width) const
{
    std::vector<Placed> placed;
    int y = kMargin;
    NoticeLine::Kind previous = NoticeLine::Kind::Sentence;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const NoticeLine& line = lines_[i];
        if (i > 0 && line.kind == NoticeLine::Kind::Heading && previous != NoticeLine::Kind::Heading)
            y += kHeadingGap;
        const QFont font = fontOf(line.kind);
        const int left = kMargin + indentOf(line.kind);
        const int textWidth = std::max(1, width - left - kMargin);
        const QString text = vez::toQt(line.text);
        const QRect bounds = QFontMetrics(font).boundingRect(QRect(0, 0, textWidth, 1 << 20), kTextFlags, text);
        placed.push_back({QRect(left, y, textWidth, bounds.height()), font, text, line.kind});
        y += bounds.height() + kLineGap;
        previous = line.kind;
    }
    return placed;
}

int NoticeView::contentHeight() const
{
    const std::vector<Placed> placed = layoutLines(viewport()->width());
    return placed.empty() ? 0 : placed.back().rect.bottom() + 1 + kMargin;
}

void NoticeView::updateScrollRange()
{
    const int page = viewport()->height();
    verticalScrollBar()->setPageStep(page);
    verticalScrollBar()->setSingleStep(16);
    verticalScrollBar()->setRange(0, std::max(0, contentHeight() - page));
}

void NoticeView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void NoticeView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    painter.translate(0, -verticalScrollBar()->value());
    for (const Placed& line : layoutLines(viewport()->width())) {
        painter.setFont(line.font);
        switch (line.kind) {
        case NoticeLine::Kind::Heading:
            painter.setPen(kHeadingColor);
            break;
        case NoticeLine::Kind::Detail:
            painter.setPen(kDetailColor);
            break;
        default:
            painter.setPen(Qt::black);
        }
        painter.drawText(line.rect, kTextFlags, line.text);
    }
}

}  // namespace vez
