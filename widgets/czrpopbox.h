#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <string>
#include <string_view>
#include <vector>

class QScrollBar;

namespace vez {

// How a pop-up box lays out its choices: rows of `columns` cells, each one text line high, from (5, 5);
// a scroll bar when the rows do not fit. Pure, so tests check it without painting.
struct PopBoxLayout {
    int columns = 1;
    int textHeight = 0;
    int rows = 0;         // ceil(entries / columns)
    int visibleRows = 0;  // (boxHeight - 10) / textHeight
    bool scrollBar = false;
    int cellWidth = 0;  // (boxWidth - 30, or - 10 without a scroll bar) / columns
};

PopBoxLayout popBoxLayout(int entryCount, int columns, int boxWidth, int boxHeight, int textHeight);

// The cell of entry `index` with the list scrolled to `topRow` (box client coordinates).
QRect popBoxCell(const PopBoxLayout& layout, int index, int topRow);

// The entry whose cell holds `point`, looking at rows 0 to visibleRows and every column; -1 for none.
int popBoxEntryAt(const PopBoxLayout& layout, int entryCount, int topRow, const QPoint& point);

// The choices of a box's text: cut at every "\n", each piece (possibly empty) one entry, and a non-empty
// remainder after the last "\n" one more.
std::vector<std::string> splitPopBoxText(std::string_view text);

// A choice read as a decimal number the way the C library's atoi reads it (" 5" is 5; no digits is 0).
int readDecimal(std::string_view text);

// A small pop-up window offering a grid of short text choices right under the control that asked for it:
// the pointer highlights the choice under it, a click picks it and closes the box; a click anywhere outside
// or switching to another application closes it without a choice (see PopupStack). The base box reports
// nothing; NumberPopBox and TextPopBox report their pick.
class CZRPopBox : public QWidget {
    Q_OBJECT

public:
    explicit CZRPopBox(QWidget* owner);
    ~CZRPopBox() override;

    using QWidget::show;
    // Sets the box up and shows it as a pop-up of `width` x `height` at its current position (move it into
    // place first, in screen coordinates). With `autoDelete` the object deletes itself when it closes.
    void show(int commandId, const std::string& text, int columns, bool autoDelete, int width, int height);
    // Makes the entry that reads as `number` current; with a scroll bar, its row becomes the first shown.
    void selectValue(int number);

    int command() const { return commandId; }
    const std::vector<std::string>& entryTexts() const { return entries; }
    int currentIndex() const { return current; }
    int hotIndex() const { return hot; }
    int firstVisibleRow() const { return topRow; }
    vez::PopBoxLayout boxLayout() const;
    QScrollBar* scrollBar() const { return bar_; }
    // The client area: the window less the scroll bar when it is shown.
    QRect clientRect() const;

protected:
    // Runs when a choice is clicked; `hot` is the entry under the click (-1 when the click hit none).
    virtual void onPick();

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    int columns = 1;
    bool autoDelete = false;
    int boxWidth = 220;
    int boxHeight = 200;
    int commandId = 6000;
    QPointer<QWidget> owner;
    int topRow = 0;
    std::vector<std::string> entries;
    int current = -1;
    int hot = -1;
    QRect hotRect;

private:
    void setUpScrollBar();
    void scrollTo(int row);
    void hoverAt(const QPoint& point);

    QScrollBar* bar_;
};

}  // namespace vez
