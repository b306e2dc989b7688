#pragma once

#include <QByteArray>

class QProcess;

namespace vez {

// The next line `process` prints on its standard output, without the line break and surrounding blanks; empty
// when no whole line comes within `withinMs` (the peer programs of the tests answer each request with a line).
QByteArray nextLineOf(QProcess& process, int withinMs);

}  // namespace vez
