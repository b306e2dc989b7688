#pragma once

#include "datalib/textsearch.h"
#include "organizer/find/documententryowner.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vez {

class DropDownField;
class EntryOwner;
class InputPaperView;
class SkinPainter;
class ToDoEditor;

// The find dialog "查找": finds plan items, journal entries, contacts, organizations and custom dates by
// text ("文本"), the days of a festival over a range of years ("公历日期"), and the days of a lunar date, a
// stem-branch date or a solar term ("农历日期"). The search type field on the right chooses the criteria page
// (the form configuration's page "查找" + type); "开始查找" fills the three-column result list; a double click
// on a record's row opens it in its editor: a plan item in a to-do editor (modeless), a contact, an
// organization or a custom date in the entry editor.
//
// The rows keep the records found only as borrowed pointers: another window may delete or move a record
// while the dialog is open, so a row is looked up again (locateHit) before it is opened, and a row whose
// record went says so and leaves the list.
class FindDialog : public QDialog {
    Q_OBJECT

public:
    // `document` and `skin` (may be null: no skin) must outlive the dialog. The entry editor edits through
    // `entryOwner` when given (the book panel the dialog was opened from, so that its trees follow) and else
    // straight in the document, reporting each saved change with dataChanged.
    FindDialog(PersonalDocument& document, const SkinPainter* skin, EntryOwner* entryOwner = nullptr,
               QWidget* parent = nullptr);
    ~FindDialog() override;

    // Chooses the search type as a choice from the type field's list does: builds its criteria page and
    // empties the result list.
    void setSearchType(const std::string& type);
    std::string searchType() const;
    // "开始查找": runs the search of the current type into the result list.
    void search();
    // Opens the selected row's record in its editor (a double click); nothing without a selection.
    void openSelected();

    DropDownField* typeField() const { return typeField_; }
    InputPaperView* page() const { return page_; }
    QTreeWidget* results() const { return results_; }
    QPushButton* searchButton() const { return searchButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

signals:
    // A plan item's to-do editor was opened: its change reports must reach the main window's save. The
    // editor has no parent and may outlive the dialog.
    void toDoEditorOpened(vez::ToDoEditor* editor);
    // The entry editor saved a change straight in the document (no book panel owns it).
    void dataChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildPage();
    void layOut();
    void addDateRows(const std::vector<std::string>& rows);
    void addTextRows();
    void openHit(QTreeWidgetItem* row, const TextHit& hit);
    int currentYear() const;

    PersonalDocument& document_;
    const SkinPainter* skin_;
    DocumentEntryOwner documentOwner_;
    EntryOwner* entryOwner_;
    DropDownField* typeField_ = nullptr;
    InputPaperView* page_ = nullptr;
    QTreeWidget* results_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    std::string pageType_;       // the type whose page is built
    std::vector<TextHit> hits_;  // of the last text search; a row keeps its hit's index
};

// What the criteria page's list cells offer, by the line's caption and the cell's index, on the page of
// `pageType`: the entries each followed by "\n" and the list's visible rows. Empty entries for other cells.
struct FindListChoices {
    std::string items;
    int rows = 3;
};
FindListChoices findListChoices(const std::string& pageType, const std::string& caption, std::size_t cell);

}  // namespace vez
