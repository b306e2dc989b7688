#include "textpopbox.h"

#include "qttext.h"

#include <QLineEdit>

TextPopBox::TextPopBox(QWidget* owner, QLineEdit* edit) : CZRPopBox(owner), edit(edit) {}

void TextPopBox::onPick()
{
    if (hot >= 0 && hot < static_cast<int>(entries.size())) {
        current = hot;
        if (edit)
            edit->setText(vez::toQt(entries[static_cast<std::size_t>(hot)]));
        if (owner)
            owner->repaint();
        emit textPicked();
    }
    close();
}
