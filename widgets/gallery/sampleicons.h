#pragma once

#include <QIcon>

#include <string>

namespace vez {

// The icon named `name` from the program directory's resource bundle when the build made one; otherwise a
// drawn stand-in (a coloured disc with the name's first letter after "Icon"), so the gallery always has
// something to show.
QIcon sampleIcon(const std::string& name);

}  // namespace vez
