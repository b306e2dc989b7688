#pragma once

#include "widgets/commandbutton.h"

#include <QObject>

#include <memory>
#include <string>
#include <vector>

class QPainter;
class QWidget;

// The ordered, owned command buttons of one owner window, and the owner's part of the button protocol: each
// mouse event reaches every button, and a left button release runs the command of every button under the
// pointer, by caption. The release alone decides: a press that began elsewhere still runs the command of the
// button under the pointer. The owner calls the three mouse functions from its mouse handlers and draw from
// its paint handler, after its background.
class CommandButtonGroup : public QObject {
    Q_OBJECT

public:
    explicit CommandButtonGroup(QWidget* owner);
    ~CommandButtonGroup() override;

    CommandButton& add(const std::string& caption, const QIcon& icon);
    void clear();
    int count() const { return static_cast<int>(buttons.size()); }
    CommandButton& at(int index) { return *buttons[static_cast<std::size_t>(index)]; }

    void mouseMove(const QPoint& point);
    void leftButtonDown(const QPoint& point);
    void leftButtonUp(const QPoint& point);
    void draw(QPainter& painter) const;

signals:
    // Run the command named `caption`. A command may clear the group; the remaining buttons are then skipped.
    void triggered(const std::string& caption);

private:
    QWidget* owner;
    std::vector<std::unique_ptr<CommandButton>> buttons;
};
