#include "testsupport/processlines.h"

#include <QDeadlineTimer>
#include <QProcess>

namespace vez {

QByteArray nextLineOf(QProcess& process, int withinMs)
{
    const QDeadlineTimer deadline(withinMs);
    while (!process.canReadLine()) {
        if (deadline.hasExpired() || !process.waitForReadyRead(int(deadline.remainingTime())))
            return {};
    }
    return process.readLine().trimmed();
}

}  // namespace vez
