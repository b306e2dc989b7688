#pragma once

#include <QIcon>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vez {

// One command a window offers: the caption on its button, which is also the command's name (GBK, as the
// user reads it), the icon drawn above or beside the caption (a null icon draws nothing), and what the
// command does. An empty handler makes a button that runs nothing.
struct Command {
    std::string caption;
    QIcon icon;
    std::function<void()> handler;
};

// A window's commands in the order of its buttons. A window declares its whole table in one place and hands
// it to its CommandButtonGroup; running a command by its caption is a look-up in the table. The desktop
// calendar's button bar and tray menu are tables of the same kind.
using CommandTable = std::vector<Command>;

// The first row named `caption`, or null.
const Command* findCommand(const CommandTable& table, std::string_view caption);

}  // namespace vez
