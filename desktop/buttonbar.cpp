#include "desktop/buttonbar.h"

#include "skin/skinframe.h"
#include "skin/skinpainter.h"
#include "widgets/commandbuttongroup.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace vez {

namespace {

constexpr int kSlideStepMs = 20;

// The command of a button, put off until the event loop runs again. The bar's button group calls a handler
// while it walks its buttons inside the bar's mouse release; the real command may hide or delete the bar, so
// it runs only once that walk and the release have returned. The application, not the bar, carries it: a
// command the user chose still runs when the bar is gone by then.
std::function<void()> runLater(std::function<void()> handler)
{
    if (!handler)
        return {};
    return [handler = std::move(handler)] {
        QMetaObject::invokeMethod(QCoreApplication::instance(), handler, Qt::QueuedConnection);
    };
}

bool isLeftPress(const QEvent& event)
{
    if (event.type() != QEvent::MouseButtonPress && event.type() != QEvent::MouseButtonDblClick)
        return false;
    return static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton;
}

bool isMouseInput(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
        return true;
    default:
        return false;
    }
}

}  // namespace

ButtonBar::ButtonBar(CommandTable commands, const SkinPainter& skin)
    // A tool window shows no task bar entry. It never takes the focus (nor the activation) from the panel: the
    // panel stays the active window while the user picks a command, as when the bar was part of it. It stays
    // above other windows while it is out, as the menu it is.
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint),
      skin_(skin),
      buttons_(new CommandButtonGroup(this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The program ends with the panel, whether or not the bar is out.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    for (Command& command : commands)
        command.handler = runLater(std::move(command.handler));
    buttons_->setCommands(std::move(commands));
    // Installed after the button group's filter, so it sees the mouse first and can keep it from the buttons
    // while the bar is sliding.
    installEventFilter(this);

    slideTimer_.setInterval(kSlideStepMs);
    connect(&slideTimer_, &QTimer::timeout, this, &ButtonBar::step);
    programActive_ = QGuiApplication::applicationState() == Qt::ApplicationActive;
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &ButtonBar::onApplicationStateChanged);
}

ButtonBar::~ButtonBar() = default;

void ButtonBar::slideOpen(const BarPlacement& placement)
{
    placement_ = placement;
    layOutButtons();
    watchProgram(true);
    if (!opening_)
        buttons_->resetStates();
    opening_ = true;
    if (tenths_ == kBarSlideSteps) {
        showFrame();
        return;
    }
    step();
    if (tenths_ < kBarSlideSteps)
        slideTimer_.start();
}

void ButtonBar::slideClose()
{
    if (!opening_)
        return;
    opening_ = false;
    buttons_->resetStates();
    step();
    if (tenths_ > 0)
        slideTimer_.start();
}

void ButtonBar::moveBy(const QPoint& delta)
{
    placement_.rect.translate(delta);
    if (tenths_ > 0)
        setGeometry(currentFrame().shown);
}

BarSlideFrame ButtonBar::currentFrame() const
{
    return barSlideFrame(placement_, tenths_);
}

QImage ButtonBar::barImage() const
{
    const QSize size = placement_.rect.size();
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_RGB32);
    // Without the skin library the bar is a plain window-coloured panel.
    image.fill(palette().color(QPalette::Window));
    QPainter painter(&image);
    skin_.paintPan(&painter, 0, 0, size.width(), size.height());
    paintSkinFrame(skin_, painter, size);
    buttons_->draw(painter);
    return image;
}

void ButtonBar::paintEvent(QPaintEvent*)
{
    const BarSlideFrame frame = currentFrame();
    if (frame.source.isEmpty())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), barImage(), frame.source);
}

bool ButtonBar::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    if (widget->window() == this) {
        if (event->type() == QEvent::Leave && widget == this)
            closeIfProgramLeft();
        // A sliding bar shows its image shifted against its window: the buttons would light up and run
        // under the wrong pointer positions, so only the wholly open bar takes the mouse.
        return isMouseInput(*event) && !(opening_ && tenths_ == kBarSlideSteps);
    }
    // The program-wide watch (a mouse hook in spirit): a left press in any other window of the program
    // closes the bar. The press itself goes on to its window.
    if (isLeftPress(*event))
        slideClose();
    return false;
}

void ButtonBar::layOutButtons()
{
    const QSize size = placement_.rect.size();
    for (int i = 0; i < buttons_->count(); ++i)
        buttons_->at(i).setRect(barButtonRect(size, i), CommandButton::Arrangement::IconBesideCaption);
}

void ButtonBar::step()
{
    tenths_ += opening_ ? 1 : -1;
    showFrame();
    if (opening_ && tenths_ >= kBarSlideSteps) {
        slideTimer_.stop();
        emit opened();
    } else if (!opening_ && tenths_ <= 0) {
        slideTimer_.stop();
        watchProgram(false);
        // From the event loop: a receiver may delete the bar, which must not happen under this call.
        QMetaObject::invokeMethod(this, &ButtonBar::closed, Qt::QueuedConnection);
    }
}

void ButtonBar::showFrame()
{
    const BarSlideFrame frame = currentFrame();
    if (frame.shown.isEmpty()) {
        hide();
    } else {
        setGeometry(frame.shown);
        if (!isVisible())
            show();
        update();
    }
    emit slideStepShown(frame.shown, frame.source);
}

void ButtonBar::watchProgram(bool watch)
{
    if (watch == watching_)
        return;
    watching_ = watch;
    if (watch)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
}

void ButtonBar::onApplicationStateChanged(Qt::ApplicationState state)
{
    programActive_ = state == Qt::ApplicationActive;
    closeIfProgramLeft();
}

void ButtonBar::closeIfProgramLeft()
{
    // The user went to another program, as when the panel lost the activation to it. The pointer tells it
    // apart from a window manager whose focus follows the pointer: on the bar, which takes no focus, such a
    // manager leaves the program without the focus although the user is still on it; the bar closes only
    // when the pointer is on none of the program's windows, then or when it leaves the bar.
    if (programActive_ || QGuiApplication::topLevelAt(QCursor::pos()))
        return;
    slideClose();
}

}  // namespace vez
