#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

class QTimer;

namespace vez {

struct LocalTime;

// The running clock at the foot of the desktop calendar's page, a child of the panel on the face's clock
// rectangle: the local time (LocalClock::current()) as "%H:%M:%S", centred on white in a 14-pixel semibold
// "宋体", looked at every 500 ms. A right button press goes on to the parent.
class ClockPane : public QWidget {
    Q_OBJECT

public:
    explicit ClockPane(QWidget* parent = nullptr);

    // What the 500 ms timer does: reads the clock and repaints when the shown second changed.
    void refresh();
    // The text the pane shows now.
    const QString& text() const { return text_; }

    static QString clockText(const LocalTime& time);
    static QFont clockFont();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString text_;
    QTimer* timer_;
};

}  // namespace vez
