#pragma once

#include "organizer/addressbook/contactorder.h"
#include "organizer/addressbook/entryowner.h"
#include "widgets/commandbuttongroup.h"

#include <QDialog>

#include <array>
#include <memory>
#include <string>

class QTreeWidget;
class QTreeWidgetItem;

namespace vez {

class CGfxOutBarCtrl;
class InputPaperView;
class PersonalDocument;
class SkinPainter;

// The address book and dates panel: in address-book mode the contacts and organizations, in dates mode the
// document's important dates and routine affairs (important days of type 1), each kind in a tree of its own
// inside a folder bar on the right; the chosen record's details as a read-only page on the left; and the
// commands "添加", "修改", "删除", "查找" and "退出" in the header band.
//
// Adding and editing happen in the entry editor, which the panel asks for (editRequested) and which calls
// back through EntryOwner. Deleting happens here and ends in one dataChanged, on which the main window saves.
//
// The tree items point at records owned by the document's lists. Another window (an import, the find
// dialog's editor) may delete a record while the panel is open, so every use of a tree item first checks
// that the document still holds its record, and drops the item when it does not.
class BookPanel : public QDialog, public EntryOwner {
    Q_OBJECT

public:
    static constexpr int kAddressBookMode = 0;
    static constexpr int kDatesMode = 1;

    // `document` and `skin` (may be null: no skin) must outlive the panel.
    BookPanel(int mode, PersonalDocument& document, const SkinPainter* skin, QWidget* parent = nullptr);
    ~BookPanel() override;

    // EntryOwner: what the entry editor asks of the panel that opened it.
    void addContact(std::unique_ptr<ContactEntry> record) override;
    void addOrganization(std::unique_ptr<OrganizationEntry> record) override;
    void addDateItem(std::unique_ptr<ImportantDayItem> record) override;
    MarkupRecord* previousRecord(const MarkupRecord* current) override;
    MarkupRecord* nextRecord(const MarkupRecord* current) override;
    void refresh() override;
    ContactEntry* contactNamed(const std::string& name) override;
    OrganizationEntry* organizationNamed(const std::string& name) override;
    ImportantDayItem* dateItemDescribed(const std::string& description) override;
    bool holds(const MarkupRecord* record) const override;
    void reportChange() override;

    // Fills both trees from the document again, keeping the chosen record when it is still there: for a change
    // made elsewhere (an import, another window's delete).
    void reload();

    // Runs a command by its caption, as its button does.
    void runCommand(const std::string& caption);

    int mode() const { return mode_; }
    // The trees by folder: 0 the first ("个人" or "重要日期"), 1 the second ("组织" or "例行事务").
    QTreeWidget* tree(int folder) const { return trees_[static_cast<std::size_t>(folder)]; }
    int openFolder() const;
    void setOpenFolder(int folder);
    std::string folderName(int folder) const;
    // The title drawn in the header band, by the open folder.
    const std::string& title() const { return title_; }
    InputPaperView* detailView() const { return detailView_; }
    // The record whose details are shown, or null.
    MarkupRecord* shownRecord() const { return shownRecord_; }
    // The record a tree item shows.
    static MarkupRecord* recordOf(const QTreeWidgetItem* item);
    // Selects the item of `record` in the tree that holds it, opening that tree's folder; false when no tree
    // shows it.
    bool select(const MarkupRecord* record);
    CommandButtonGroup& buttons() { return buttonGroup_; }

signals:
    // "添加" (record null) and "修改" or a double click (the record to edit): the opener runs the entry editor.
    // Routine affairs are added as EntryKind::RoutineAffair and edited as EntryKind::ImportantDate, the one
    // page of both date kinds.
    void editRequested(vez::EntryKind kind, vez::MarkupRecord* record);
    // "查找": the opener shows the find dialog.
    void findRequested();
    // The document changed (a delete, or the entry editor's report): the main window saves.
    void dataChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Coming back to the panel (from the entry editor or another window) drops the items whose records went.
    void changeEvent(QEvent* event) override;

private:
    enum class TreeKind { Contact, Organization, DateItem };

    void createTrees();
    void fillTrees();
    void createButtons();
    void layOut();
    // The record of the open folder's tree's selected item, after dropping stale items; null for none.
    QTreeWidgetItem* selectedItem(int folder);
    // Drops the items whose records the document no longer holds, and forgets the shown record when it went.
    void dropStaleItems();
    QTreeWidgetItem* itemOf(const MarkupRecord* record, int* folder = nullptr) const;
    QTreeWidgetItem* appendItem(int folder, const std::string& text, MarkupRecord* record);
    void sortTree(int folder);
    MarkupRecord* stepRecord(const MarkupRecord* current, int step);
    void selectionChanged(int folder);
    void showDetails(MarkupRecord* record, TreeKind kind);
    void clearDetails();
    void folderChanged(int folder);
    TreeKind treeKind(int folder) const;
    std::string itemText(const MarkupRecord* record, TreeKind kind) const;

    void addEntry();
    void editEntry();
    void deleteEntry();

    int mode_;
    PersonalDocument& document_;
    const SkinPainter* skin_;
    CommandButtonGroup buttonGroup_;
    CGfxOutBarCtrl* folderBar_ = nullptr;
    std::array<QTreeWidget*, 2> trees_{};
    InputPaperView* detailView_ = nullptr;
    std::string title_;
    std::string folderName_;
    MarkupRecord* shownRecord_ = nullptr;
    TreeKind shownKind_ = TreeKind::Contact;
    ContactOrder order_;
};

}  // namespace vez
