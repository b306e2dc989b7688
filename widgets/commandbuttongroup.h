#pragma once

#include "widgets/commandbutton.h"
#include "widgets/commandtable.h"

#include <QObject>

#include <memory>
#include <string_view>
#include <vector>

class QPainter;
class QWidget;

namespace vez {

// The command buttons of one owner window, one per row of its command table, and the owner's part of the
// button protocol. The group watches the owner's mouse events itself (an event filter on the owner): a move
// lights the button under the pointer, a left press presses it, leaving the owner puts every button back to
// normal, and a left button release runs the command of every button under the pointer. The release alone
// decides: a press that began elsewhere still runs the command of the button under the pointer. A command
// may clear the group or destroy the owner with its group; the remaining buttons are then skipped. The owner
// places the buttons (at(i).setRect) and calls draw from its paint handler, after its background.
class CommandButtonGroup : public QObject {
    Q_OBJECT

public:
    explicit CommandButtonGroup(QWidget* owner);
    ~CommandButtonGroup() override;

    // One button per row, in the table's order, in place of the buttons there were.
    void setCommands(vez::CommandTable commands);
    // One more button, after the others.
    CommandButton& add(vez::Command command);
    void clear();

    int count() const { return static_cast<int>(buttons_.size()); }
    CommandButton& at(int index) { return *buttons_[static_cast<std::size_t>(index)]; }
    const vez::CommandTable& commands() const { return commands_; }

    // Runs the command named `caption`, as its button does; false when the table has no such row.
    bool run(std::string_view caption);

    // Puts every button back to its normal look, as when the pointer leaves the owner.
    void resetStates();

    void draw(QPainter& painter) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mouseMove(const QPoint& point);
    void leftButtonDown(const QPoint& point);
    // Returns false when a command destroyed the group (and so, usually, the owner).
    bool leftButtonUp(const QPoint& point);

    QWidget* owner_;
    vez::CommandTable commands_;
    std::vector<std::unique_ptr<CommandButton>> buttons_;  // buttons_[i] runs commands_[i]
};

}  // namespace vez
