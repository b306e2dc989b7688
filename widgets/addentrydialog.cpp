/*
 * Builds the form for adding an entry, with an editable drop-down of sorted choice names, a value
 * field, and OK and Cancel buttons wired to accept and reject. After it closes, entryName and
 * entryValue read the two fields back through fromQt.
 */
#include "widgets/addentrydialog.h"

#include "platform/gui/qttext.h"
#include "widgets/fonts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace vez {

AddEntryDialog::AddEntryDialog(const std::vector<std::string>& choices, QWidget* parent)
    : QDialog(parent),
      names_(new QComboBox(this)),
      value_(new QLineEdit(this))
{
    setWindowTitle(vez::toQt("添加新条目"));
    setFont(vez::deviceFont());
    names_->setEditable(true);
    // Typed names are not added to the list, but currentText still returns them.
    names_->setInsertPolicy(QComboBox::NoInsert);
    // A sorted Chinese drop-down lists its entries in the GBK order of their bytes, which for the common
    // characters is the order of their readings.
    std::vector<std::string> sorted = choices;
    // The copy is sorted, so the caller's vector keeps its order; duplicates stay.
    std::sort(sorted.begin(), sorted.end());
    for (const std::string& choice : sorted)
        names_->addItem(vez::toQt(choice));

    auto* buttons = new QDialogButtonBox(this);
    // As the default button, OK is what Enter in the value field triggers.
    buttons->addButton(vez::toQt("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(vez::toQt("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(vez::toQt("条目："), names_);
    form->addRow(vez::toQt("内容："), value_);
    form->addRow(buttons);
    // The name starts at the first sorted choice, or empty when there are none.
    value_->setFocus();
}

std::string AddEntryDialog::entryName() const
{
    return vez::fromQt(names_->currentText());
}

std::string AddEntryDialog::entryValue() const
{
    return vez::fromQt(value_->text());
}

}  // namespace vez
