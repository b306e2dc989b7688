#pragma once

#include "widgets/czrpopbox.h"

namespace vez {

// The pop-up box of the month calendar's year and month choosers: picking an entry reports it, read as a
// decimal number, with the box's command (the owner's command notification carried the number in its high
// word and the command in its low word: vez::commandParam(command, number)).
class NumberPopBox : public CZRPopBox {
    Q_OBJECT

public:
    explicit NumberPopBox(QWidget* owner);

signals:
    // Sent (directly) before the box closes.
    void numberPicked(int commandId, int number);

protected:
    void onPick() override;
};

}  // namespace vez
