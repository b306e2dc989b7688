#pragma once

#include "widgets/textlabel.h"

#include <QIcon>
#include <QImage>
#include <QRect>

#include <string>

class QPainter;
class QWidget;

namespace vez {

// The icon-and-caption button with which both programs offer their commands. It is not a window but a
// drawing element of its owner: the owner's mouse events reach it, the owner draws it in its own paint
// handler, and its command, identified by the caption text, runs when the left button is released over it.
// CommandButtonGroup does all of that for a window's command table.
class CommandButton {
public:
    enum class Arrangement {
        IconAboveCaption,   // the organizer's windows
        IconBesideCaption,  // the desktop calendar's button bar
    };
    enum State { Normal = 0, Hover = 1, Pressed = 2 };

    static constexpr int kIconSize = 24;

    // A new button lies at (0, 0, 50, 50), icon above caption, in state Normal. A null icon draws nothing.
    CommandButton(QWidget* owner, std::string caption, QIcon icon);

    void setRect(const QRect& rect, Arrangement arrangement);
    const std::string& caption() const { return captionLabel_.text; }
    // Right and bottom edges excluded.
    bool contains(const QPoint& point) const;

    void mouseMove(const QPoint& point);
    void leftButtonDown(const QPoint& point);
    void leftButtonUp(const QPoint& point);

    void draw(QPainter& painter) const;

    int state() const { return buttonState_; }
    const QRect& rect() const { return buttonRect_; }
    const QRect& iconRect() const { return iconRectangle_; }
    const TextLabel& label() const { return captionLabel_; }

private:
    void setState(int state);

    QWidget* owner;
    QIcon icon_;
    QRect buttonRect_;
    QRect iconRectangle_;
    TextLabel captionLabel_;
    int buttonState_ = Normal;
};

struct CommandButtonLayout {
    QRect icon;            // always 24 x 24
    QRect caption;         // the caption's rectangle
    int captionAlign = 0;  // TextLabel alignment flags
};

CommandButtonLayout commandButtonLayout(const QRect& rect, CommandButton::Arrangement arrangement);

// Where the icon is drawn in a state: hovering lifts it 4 pixels left and 2 up, pressing puts it back.
QRect commandButtonIconAt(const QRect& iconRect, int state);

// The hover and pressed look: every channel v becomes the integer part of v * 0.5 + 127.5.
int lightenChannel(int value);

// `image` with every pixel lightened and a one-pixel outline of `outline` along its edges.
QImage lightenedButtonImage(const QImage& image, const QColor& outline);

}  // namespace vez
