#pragma once

#include "organizer/addressbook/entryowner.h"
#include "widgets/commandbuttongroup.h"

#include <QDialog>
#include <QRect>

#include <string>
#include <vector>

namespace vez {

class InputPaperView;
class MarkupRecord;

// The entry editor: the dialog in which the user adds or edits a personal contact, an organization, an
// important date or a routine affair. Its body is an input page: in add mode the configured page of the
// kind, in edit mode a page built from the record. The buttons across the top leave ("退出"), step through
// the owner's tree ("上一条", "下一条", edit mode only), save and start a new entry ("存盘并新建") and save and
// leave ("存盘并退出").
//
// The editor never writes the data file: each save that changed the document ends in exactly one
// EntryOwner::reportChange, on which the main window saves. The record being edited belongs to the document;
// another window may delete it while the editor is open, so the editor asks its owner whether the record is
// still there before it touches it, and says so when it is not.
class EntryEditor : public QDialog {
    Q_OBJECT

public:
    // `record` null opens the add page of `kind`; otherwise the editor edits `record`, whose own type decides
    // the kind (both date kinds edit an ImportantDayItem; its type tells the two apart). The owner must
    // outlive the editor.
    EntryEditor(EntryKind kind, MarkupRecord* record, EntryOwner& owner, QWidget* parent = nullptr);
    ~EntryEditor() override;

    // The kind of the entry on the page: a routine affair opened for editing is RoutineAffair.
    EntryKind kind() const { return kind_; }
    bool isAddMode() const { return record_ == nullptr; }
    // The record being edited; null in add mode.
    MarkupRecord* record() const { return record_; }
    InputPaperView* page() const { return page_; }
    CommandButtonGroup& buttons() { return buttons_; }

    // The commands, as the buttons run them. saveAndQuit and saveAndNew return false when a message kept the
    // page (a refused value, or a record deleted elsewhere that the user chose not to add again).
    bool saveAndQuit();
    bool saveAndNew();
    void showPrevious();
    void showNext();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Stores the page; false when a message refused it.
    bool save();
    bool saveContact();
    bool saveOrganization();
    bool saveDateItem();
    // Whether the edited record is still in the document; says so when it is not.
    bool recordStillThere();
    void step(MarkupRecord* next);
    // The page, caption and buttons for the current mode and kind.
    void setUp();
    void buildPage();
    void focusFirstCell();
    void placeChildren();

    EntryKind kind_;
    MarkupRecord* record_;
    EntryOwner& owner_;
    CommandButtonGroup buttons_;
    InputPaperView* page_ = nullptr;
    // Set when a command ended the dialog: Qt may hand the releasing click to the hidden dialog once more,
    // and a second "存盘并退出" would add the entry twice.
    bool closed_ = false;
};

// Where the editor's parts go in a client rectangle: the buttons from the left across the top, the page
// below them, 6 pixels in from the edges.
struct EntryEditorLayout {
    std::vector<QRect> buttons;
    QRect page;
};
EntryEditorLayout entryEditorLayout(const QRect& client, int buttonCount);

// The window caption of the editor: "添加 个人通讯录", "编辑 例行事务", ...
std::string entryEditorCaption(EntryKind kind, bool addMode);
// The configured page of a kind: "个人通讯录", "组织通讯录", "自定义日期", "例行事务".
std::string entryPageName(EntryKind kind);

}  // namespace vez
