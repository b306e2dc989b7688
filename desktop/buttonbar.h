#pragma once

#include "desktop/barlayout.h"
#include "widgets/commandtable.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

namespace vez {

class CommandButtonGroup;
class SkinPainter;

// The button bar that a right click on the calendar panel slides out: a frameless window of its own against
// the panel's top or bottom edge (barPlacement), skinned like the panel (a skin pan with the four edge bars),
// holding one command button per row of its command table, icon beside caption.
//
// It slides out from under the panel's edge in ten steps 20 ms apart and back in the same way (barSlideFrame):
// at every step the window covers the part of the bar shown so far and draws the part of the bar's image
// farthest from the panel into it. Only the wholly open bar takes the mouse.
//
// A button's command runs after the bar has finished with the mouse release that chose it, from the event
// loop, never from inside the bar's own handling of its buttons: a command may hide the panel, close the bar,
// delete the bar or open another window, and the bar is no longer on the stack when it does.
//
// The bar closes itself (with the slide) on a left press anywhere in the program outside it, and when the
// program loses the activation (the user went to another program) while the pointer is on none of its
// windows. It never takes the focus from the panel.
//
// The creator owns the bar (a top-level window without a parent). It may delete it at any time, also from a
// command or from a slot of closed().
class ButtonBar : public QWidget {
    Q_OBJECT

public:
    // `skin` is borrowed and must outlive the bar.
    ButtonBar(CommandTable commands, const SkinPainter& skin);
    ~ButtonBar() override;

    // Slides the bar out at `placement` (global coordinates), from wherever it is: a hidden bar from nothing,
    // a bar sliding in turns back. An open bar only moves to the new placement.
    void slideOpen(const BarPlacement& placement);
    // Slides the bar back under the panel's edge; then it is hidden and emits closed(). Nothing for a bar that
    // is hidden or already sliding in.
    void slideClose();
    // Follows the panel while it is dragged: the placement and the window move by `delta`.
    void moveBy(const QPoint& delta);

    // Open from the first step of slideOpen until slideClose begins.
    bool isOpen() const { return opening_; }
    const BarPlacement& placement() const { return placement_; }

    // How much of the bar is out, in tenths (0 hidden, 10 wholly out), and the frame shown for it.
    int shownTenths() const { return tenths_; }
    BarSlideFrame currentFrame() const;
    // The whole bar as it looks wholly out: skin, edge bars and the buttons in their present states.
    QImage barImage() const;
    CommandButtonGroup& buttons() { return *buttons_; }

signals:
    // The last step of a slide out is shown.
    void opened();
    // The bar has slid in and is hidden. Delivered from the event loop, so a slot may delete the bar.
    void closed();
    // A step of a slide is on screen: the window covers `shown` (global coordinates) and shows the part
    // `source` of barImage() there.
    void slideStepShown(const QRect& shown, const QRect& source);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOutButtons();
    void step();
    void showFrame();
    void watchProgram(bool watch);
    void onApplicationStateChanged(Qt::ApplicationState state);
    void closeIfProgramLeft();

    const SkinPainter& skin_;
    CommandButtonGroup* buttons_;  // a child of the bar; runs the queued commands
    BarPlacement placement_{};
    QTimer slideTimer_;
    int tenths_ = 0;
    bool opening_ = false;
    bool watching_ = false;
    bool programActive_ = true;
};

}  // namespace vez
