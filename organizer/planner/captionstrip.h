#pragma once

#include "widgets/textlabel.h"

#include <QColor>
#include <QWidget>

#include <string>

namespace vez {

// The coloured strip along one edge of a planner panel that names it. The side panels stand their caption
// up, one character per line, so a narrow strip can carry it; the wide panels below the calendar write it
// across.
class CaptionStrip : public QWidget {
    Q_OBJECT

public:
    explicit CaptionStrip(QWidget* parent = nullptr);

    void setCaption(const std::string& text);
    const std::string& caption() const { return label_.text; }

    // 0: the caption reads across; 1: stacked one character per line, a blank taking half a line.
    void setVertical(bool on);
    bool isVertical() const { return vertical; }

    // Where the caption is drawn in the strip's client area: centred on the strip's centre.
    QRect captionRect();

    QColor backColor = QColor(204, 255, 255);
    QColor textColor = Qt::black;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Gives the label the strip's colours, its semibold "宋体" and its place on the strip's centre.
    void prepareLabel();

    TextLabel label_;
    bool vertical = false;
};

}  // namespace vez
