#pragma once

#include "widgets/czrpopbox.h"

#include <QPointer>

class QLineEdit;

namespace vez {

// The pop-up box of a drop-down field: picking an entry writes it into the field's edit box, redraws the
// owner at once and tells it a choice was made (message 1624, vez::kPopListChoiceMessage).
class TextPopBox : public CZRPopBox {
    Q_OBJECT

public:
    TextPopBox(QWidget* owner, QLineEdit* edit);

signals:
    // Sent (directly) after the edit box holds the chosen text, before the box closes.
    void textPicked();

protected:
    void onPick() override;

private:
    QPointer<QLineEdit> edit_;
};

}  // namespace vez
