#include "widgets/textpopbox.h"

#include "platform/gui/qttext.h"

#include <QLineEdit>
#include <QPointer>

namespace vez {

TextPopBox::TextPopBox(QWidget* owner, QLineEdit* edit) : CZRPopBox(owner), edit_(edit)
{
}

void TextPopBox::onPick()
{
    if (hot >= 0 && hot < static_cast<int>(entries.size())) {
        current = hot;
        if (edit_)
            edit_->setText(vez::toQt(entries[static_cast<std::size_t>(hot)]));
        if (owner)
            owner->repaint();
        // The field's owner may answer the choice by rebuilding its page, taking the field and this box away.
        const QPointer<TextPopBox> alive(this);
        emit textPicked();
        if (!alive)
            return;
    }
    close();
}

}  // namespace vez
