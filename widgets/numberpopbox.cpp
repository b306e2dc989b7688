#include "widgets/numberpopbox.h"

#include <QPointer>

namespace vez {

NumberPopBox::NumberPopBox(QWidget* owner) : CZRPopBox(owner)
{
}

void NumberPopBox::onPick()
{
    if (hot >= 0 && hot < static_cast<int>(entries.size())) {
        current = hot;
        // The owner may take the pick as its cue to go away, and the box with it.
        const QPointer<NumberPopBox> alive(this);
        emit numberPicked(commandId, vez::readDecimal(entries[static_cast<std::size_t>(hot)]));
        if (!alive)
            return;
    }
    close();
}

}  // namespace vez
