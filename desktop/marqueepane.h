#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include <string>

class QTimer;

namespace vez {

// The festival line under the desktop calendar's page, a child of the panel on the face's marquee rectangle. A
// text that fits stands still, centred; a wider one runs from the right edge to the left, 10 pixels every 300 ms
// (desktop/marquee.h). Nothing moves while the text is empty. A right button press goes on to the parent.
class MarqueePane : public QWidget {
    Q_OBJECT

public:
    explicit MarqueePane(QWidget* parent = nullptr);

    // The festival line (GBK); a new text starts from the beginning.
    void setText(const std::string& gbk);
    // Starts the 300 ms step again from now, as every layout of the panel does.
    void restart();

    // One 300 ms step: the next scroll position of a running text.
    void advance();

    const std::string& text() const { return text_; }
    bool isScrolling() const { return scrolling_; }
    // Where the text's left edge stands in the pane (negative: partly out on the left).
    int textLeft() const { return textLeft_; }
    // The running text's font (12 pixels, thin); a centred text is drawn at normal weight.
    static QFont scrollFont();
    static QFont centredFont();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Measures the text against the pane's width and takes the first position.
    void startOver();

    std::string text_;
    QString shownText_;
    int textWidth_ = 0;
    int offset_ = 0;
    int textLeft_ = 0;
    bool scrolling_ = false;
    QTimer* timer_;
};

}  // namespace vez
