/*
 * Keeps a process-wide stack of open pop-ups and closes the top one when the user clicks outside
 * it. push() adds a window and installs the application-wide event filter once. eventFilter() then
 * sees every event of the application: it closes all pop-ups when the application stops being
 * active, drops deleted or hidden windows from the top, removes itself once the stack is empty,
 * and swallows a click that closes a pop-up.
 */
#include "widgets/popupstack.h"

#include "widgets/mouseevents.h"

#include <QApplication>
#include <QMouseEvent>

namespace vez {

Qt::WindowFlags PopupStack::popupWindowFlags()
{
    return Qt::Tool | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus
           | Qt::WindowStaysOnTopHint;
}

PopupStack& PopupStack::instance()
{
    // Allocated once and never deleted, so the filter object stays alive as long as the
    // application may deliver events to it.
    static PopupStack* stack = new PopupStack;
    return *stack;
}

void PopupStack::push(QWidget* popup)
{
    PopupStack& stack = instance();
    stack.popups_.emplace_back(popup);
    if (!stack.installed_) {
        qApp->installEventFilter(&stack);
        stack.installed_ = true;
    }
}

QWidget* PopupStack::top()
{
    PopupStack& stack = instance();
    stack.dropClosed();
    return stack.popups_.empty() ? nullptr : stack.popups_.back().data();
}

bool PopupStack::watching()
{
    return instance().installed_;
}

bool PopupStack::closesPopup(const QEvent& event)
{
    if (!vez::isMouseEvent(event) || event.type() == QEvent::MouseMove
        || event.type() == QEvent::NonClientAreaMouseMove)
        return false;
    const auto& mouse = static_cast<const QMouseEvent&>(event);
    const bool release =
        event.type() == QEvent::MouseButtonRelease || event.type() == QEvent::NonClientAreaMouseButtonRelease;
    switch (mouse.button()) {
    case Qt::LeftButton:
    case Qt::MiddleButton:
    case Qt::BackButton:
    case Qt::ForwardButton:
        return !release;
    case Qt::RightButton:
        return release;
    default:
        return false;
    }
}

void PopupStack::dropClosed()
{
    // Only the top is pruned: a closed pop-up below an open one stays until it comes to the top.
    while (!popups_.empty() && (popups_.back().isNull() || !popups_.back()->isVisible()))
        popups_.pop_back();
}

void PopupStack::closeAll()
{
    // Closing may delete a pop-up (and open none), so work on a copy of the pointers.
    const auto open = popups_;
    popups_.clear();
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (!it->isNull())
            (*it)->close();
}

void PopupStack::stopWatching()
{
    qApp->removeEventFilter(this);
    installed_ = false;
}

bool PopupStack::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::ApplicationDeactivate
        || (event->type() == QEvent::ApplicationStateChange
            && static_cast<QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive)) {
        closeAll();
        return false;
    }
    // Events the program sends itself pass untouched; only the window system's mouse events can
    // close a pop-up.
    if (!event->spontaneous() || !vez::isMouseEvent(*event))
        return false;
    dropClosed();
    if (popups_.empty()) {
        stopWatching();
        return false;
    }
    if (!closesPopup(*event))
        return false;
    QWidget* popup = popups_.back();
    const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    // A click inside the top pop-up's frame reaches it, and the stack is left as it is.
    if (popup->frameGeometry().contains(global))
        return false;
    popups_.pop_back();
    popup->close();
    return true;
}

}  // namespace vez
