#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QLineEdit;

namespace vez {

// "添加新条目": the small dialog of an input page's "添加" command. The user picks or types the name of the
// new entry of a group (the drop-down offers the group's choice list, sorted, and takes any typed name) and
// types its value; OK adds the entry, Cancel nothing.
class AddEntryDialog : public QDialog {
    Q_OBJECT

public:
    AddEntryDialog(const std::vector<std::string>& names, QWidget* parent);

    // The name chosen or typed and the value typed (GBK).
    std::string entryName() const;
    std::string entryValue() const;

    QComboBox* nameBox() const { return names_; }
    QLineEdit* valueBox() const { return value_; }

private:
    QComboBox* names_;
    QLineEdit* value_;
};

}  // namespace vez
