#include "numberpopbox.h"

NumberPopBox::NumberPopBox(QWidget* owner) : CZRPopBox(owner) {}

void NumberPopBox::onPick()
{
    if (hot >= 0 && hot < static_cast<int>(entries.size())) {
        current = hot;
        emit numberPicked(commandId, vez::readDecimal(entries[static_cast<std::size_t>(hot)]));
    }
    close();
}
