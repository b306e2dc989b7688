#pragma once

#include <QAbstractScrollArea>

#include <string>
#include <string_view>
#include <vector>

class QPainter;

namespace vez {

// One line of a notice as the reader sees it: a section heading, an entry (an important day, a planned item,
// an alarm), an indented line of an entry's detail, or the one plain sentence of a notice with nothing to show.
struct NoticeLine {
    enum class Kind { Heading, Entry, Detail, Sentence };
    Kind kind;
    std::string text;  // GBK
    bool operator==(const NoticeLine&) const = default;
};

// The lines of a TodayEvent text (GBK markup: the ImportantDays, the DayPlan and the ToDoList a notice carries),
// in the order a reader takes them: today's important days, today's plan with its times and details, then the
// to-dos an alarm raised. A section without entries is left out. An empty text, a text without a TodayEvent
// element and one with nothing in it each give a single sentence that says so.
std::vector<NoticeLine> noticeLines(std::string_view eventText);

// The sentences shown instead of entries.
inline constexpr char kNoticeNothingToday[] = "今天没有要务。";
inline constexpr char kNoticeUnreadable[] = "这份提示无法读出。";

// Shows a notice of today's events (or of an alarm) as readable, wrapped text on white, scrolled when it is
// longer than the view. Used by the notice viewer and, when the viewer cannot be started, by the desktop
// calendar itself.
class NoticeView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit NoticeView(QWidget* parent = nullptr);

    // Replaces the whole content with the notice `eventText` holds; never fails, whatever the bytes.
    void setEventText(std::string_view eventText);
    // Replaces the content with plain text, one paragraph per line (the about text).
    void setPlainLines(const std::vector<std::string>& lines);

    const std::vector<NoticeLine>& lines() const { return lines_; }
    // The height the content takes at the view's present width, in pixels.
    int contentHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Placed;
    std::vector<Placed> layoutLines(int width) const;
    void updateScrollRange();

    std::vector<NoticeLine> lines_;
};

}  // namespace vez
