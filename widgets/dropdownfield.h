#pragma once

#include "widgets/widgetmessages.h"

#include <QRect>
#include <QWidget>

#include <string>

class QLineEdit;

namespace vez {

// A drop-down field's layout: the button is the right-hand strip `buttonWidth` wide (the whole field when it
// is narrower; none for a plain-text field); the edit box fills the rest.
struct DropDownFieldLayout {
    QRect edit;
    QRect button;  // empty for a plain-text field
};

DropDownFieldLayout dropDownFieldLayout(const QSize& size, int kind, int buttonWidth);

// A one-line text field with a drop-down button that opens a pop-up list of choices (kind 0) or the date
// picker (kind 2); kind 1 is a plain field without a button. The entry editor and the address book's input
// pages use it.
class DropDownField : public QWidget {
    Q_OBJECT

public:
    enum Kind { List = 0, PlainText = 1, Date = 2 };

    explicit DropDownField(QWidget* parent = nullptr);
    ~DropDownField() override;

    // Makes the field a visible child of `parent` at `rect`.
    void create(const QRect& rect, QWidget* parent);

    void setKind(int newKind);
    int kind() const { return fieldKind_; }
    // The choices of the pop-up list, separated by "\n" (GBK).
    void setListItems(const std::string& items);
    const std::string& listItems() const { return items_; }
    // The pop-up list's number of columns, 3 unless set. The find dialog and the input pages give it as the
    // list's "visible rows": the number handed to the pop-up box as its column count.
    void setListColumns(int columns) { listColumns_ = columns; }
    int listColumnCount() const { return listColumns_; }

    std::string text() const;
    void setText(const std::string& text);
    // Enables or disables the field and its edit box; a disabled field opens nothing.
    void enable(bool on);
    bool isFieldEnabled() const { return enabled_; }
    // Gives the edit box the keyboard focus, with its caret.
    void focus();

    QLineEdit* editBox() const { return edit_; }
    vez::DropDownFieldLayout layout() const;

signals:
    // A choice from the pop-up list was written into the edit box (message 1624).
    void listChoiceMade();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void openList();

    QLineEdit* edit_;
    int fieldKind_ = List;
    bool enabled_ = true;
    std::string items_;
    int listColumns_ = 3;
};

}  // namespace vez
