/*
 * Looks up a command by caption with a linear search; with duplicate captions the earliest row
 * wins.
 */
#include "widgets/commandtable.h"

#include <algorithm>

namespace vez {

const Command* findCommand(const CommandTable& table, std::string_view caption)
{
    const auto found =
        std::find_if(table.begin(), table.end(), [&](const Command& command) { return command.caption == caption; });
    return found == table.end() ? nullptr : &*found;
}

}  // namespace vez
