#include "widgets/commandbuttongroup.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace vez {

namespace {

// A command runs from a copy of its handler: the handler may clear the table that holds it.
void runHandler(std::function<void()> handler)
{
    if (handler)
        handler();
}

}  // namespace

CommandButtonGroup::CommandButtonGroup(QWidget* owner) : QObject(owner), owner_(owner)
{
    if (owner_) {
        // The owner hears of the pointer moving over it without a button held, as a window always does.
        owner_->setMouseTracking(true);
        owner_->installEventFilter(this);
    }
}

CommandButtonGroup::~CommandButtonGroup() = default;

void CommandButtonGroup::setCommands(vez::CommandTable commands)
{
    clear();
    for (vez::Command& command : commands)
        add(std::move(command));
}

CommandButton& CommandButtonGroup::add(vez::Command command)
{
    buttons_.push_back(std::make_unique<CommandButton>(owner_, command.caption, command.icon));
    commands_.push_back(std::move(command));
    return *buttons_.back();
}

void CommandButtonGroup::clear()
{
    buttons_.clear();
    commands_.clear();
}

bool CommandButtonGroup::run(std::string_view caption)
{
    const vez::Command* command = vez::findCommand(commands_, caption);
    if (!command)
        return false;
    runHandler(command->handler);
    return true;
}

void CommandButtonGroup::resetStates()
{
    mouseMove(QPoint(-1, -1));
}

bool CommandButtonGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != owner_)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
        mouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        break;
    // A double click is a second press: the owner's default handler treats it as one.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            leftButtonDown(mouse->position().toPoint());
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A command that destroyed the owner ends the event here: nothing may touch the owner any more.
        if (mouse->button() == Qt::LeftButton && !leftButtonUp(mouse->position().toPoint()))
            return true;
        break;
    }
    case QEvent::Leave:
        resetStates();
        break;
    default:
        break;
    }
    // The owner still gets every event for its own handling.
    return false;
}

void CommandButtonGroup::mouseMove(const QPoint& point)
{
    for (auto& button : buttons_)
        button->mouseMove(point);
}

void CommandButtonGroup::leftButtonDown(const QPoint& point)
{
    for (auto& button : buttons_)
        button->leftButtonDown(point);
}

bool CommandButtonGroup::leftButtonUp(const QPoint& point)
{
    for (auto& button : buttons_)
        button->leftButtonUp(point);
    // The count is read again after every command: "退出" and the like take the buttons away, or the whole
    // owner with its group.
    const QPointer<CommandButtonGroup> alive(this);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]->contains(point)) {
            runHandler(commands_[i].handler);
            if (!alive)
                return false;
        }
    }
    return true;
}

void CommandButtonGroup::draw(QPainter& painter) const
{
    for (const auto& button : buttons_)
        button->draw(painter);
}

}  // namespace vez
