#include "widgets/commandbuttongroup.h"

#include <QPainter>
#include <QPointer>
#include <QWidget>

CommandButtonGroup::CommandButtonGroup(QWidget* owner) : QObject(owner), owner(owner)
{
    // The owner hears of the pointer moving over it without a button held, as a window always does.
    if (owner)
        owner->setMouseTracking(true);
}

CommandButtonGroup::~CommandButtonGroup() = default;

CommandButton& CommandButtonGroup::add(const std::string& caption, const QIcon& icon)
{
    buttons.push_back(std::make_unique<CommandButton>(owner, caption, icon));
    return *buttons.back();
}

void CommandButtonGroup::clear()
{
    buttons.clear();
}

void CommandButtonGroup::mouseMove(const QPoint& point)
{
    for (auto& button : buttons)
        button->mouseMove(point);
}

void CommandButtonGroup::leftButtonDown(const QPoint& point)
{
    for (auto& button : buttons)
        button->leftButtonDown(point);
}

void CommandButtonGroup::leftButtonUp(const QPoint& point)
{
    for (auto& button : buttons)
        button->leftButtonUp(point);
    // The count is read again after every command: "退出" and the like take the buttons away, or the whole
    // owner with its group.
    const QPointer<CommandButtonGroup> alive(this);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->contains(point)) {
            const std::string caption = buttons[i]->caption();
            emit triggered(caption);
            if (!alive)
                return;
        }
    }
}

void CommandButtonGroup::draw(QPainter& painter) const
{
    for (const auto& button : buttons)
        button->draw(painter);
}
