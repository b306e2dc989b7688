#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

class QEvent;

namespace vez {

// The process-wide stack of open pop-up windows (pop-up boxes, the drop-down date picker). While it holds a
// window, a watcher of every mouse event of the application closes the most recently opened one when the
// user clicks outside it, and that click goes no further: it does not reach the window under the pointer.
// Deactivating the application closes every open pop-up.
//
// A window pushed here should be made with popupWindowFlags(): frameless, placed exactly where its owner
// puts it, and never taking the focus from the window that opened it.
class PopupStack : public QObject {
    Q_OBJECT

public:
    static Qt::WindowFlags popupWindowFlags();

    // Puts a shown pop-up on top of the stack, installing the watcher when the stack was empty.
    static void push(QWidget* popup);
    // The most recently opened pop-up that is still open, or none.
    static QWidget* top();
    static bool watching();

    // Whether a mouse event closes the top pop-up when it happens outside it. The programs acted on the
    // odd-numbered Windows mouse messages: left press, left double click, right release, middle press,
    // middle double click and the extra buttons' press and double click (also over a window frame). A right
    // press or a left release outside passes on; the right release that follows closes the pop-up.
    static bool closesPopup(const QEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static PopupStack& instance();
    void dropClosed();
    void closeAll();
    void stopWatching();

    std::vector<QPointer<QWidget>> popups_;
    bool installed_ = false;
};

}  // namespace vez
