#include "organizer/addressbook/entryeditor.h"

#include "datalib/contactentry.h"
#include "datalib/datastore.h"
#include "datalib/importantdayitem.h"
#include "datalib/inputpage.h"
#include "datalib/organizationentry.h"
#include "organizer/addressbook/entryeditrules.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/qttext.h"
#include "platform/gui/resourcebundle.h"
#include "widgets/fonts.h"
#include "widgets/inputpaperview.h"

#include <QPainter>

#include <memory>
#include <optional>
#include <utility>

namespace vez {

namespace {

constexpr char kQuitCommand[] = "退出";
constexpr char kPreviousCommand[] = "上一条";
constexpr char kNextCommand[] = "下一条";
constexpr char kSaveAndNewCommand[] = "存盘并新建";
constexpr char kSaveAndQuitCommand[] = "存盘并退出";

constexpr char kDeletedMessage[] = "这个条目已被删除!";
constexpr char kDeletedQuestion[] = "这个条目已被删除，要把页面上的内容作为新条目添加吗？";

// The client size the editor opens with.
constexpr QSize kInitialSize(420, 480);

// What a save came to: refused by a message (the page stays), nothing added (a question answered No; the
// save still counts as done), or the document changed.
enum class SaveOutcome { Refused, NothingAdded, Saved };

// The parts of a save that differ by record type.
template <typename Record>
struct EntryTraits;

template <>
struct EntryTraits<ContactEntry> {
    static PageReading read(const InputPage& page, ContactEntry& record) { return readContactPage(page, record); }
    static const std::string& name(const ContactEntry& record) { return record.name; }
    static ContactEntry* named(EntryOwner& owner, const std::string& name) { return owner.contactNamed(name); }
    static void add(EntryOwner& owner, std::unique_ptr<ContactEntry> record) { owner.addContact(std::move(record)); }
    static constexpr const char* kExistsQuestion = "已经有一个联系人与新添的名字一样，仍然要添加吗！";
    static constexpr const char* kRenameQuestion = "不存在一个联系人与正在修改的人名一样，要添加吗！";
};

template <>
struct EntryTraits<OrganizationEntry> {
    static PageReading read(const InputPage& page, OrganizationEntry& record)
    {
        return readOrganizationPage(page, record);
    }
    static const std::string& name(const OrganizationEntry& record) { return record.name; }
    static OrganizationEntry* named(EntryOwner& owner, const std::string& name)
    {
        return owner.organizationNamed(name);
    }
    static void add(EntryOwner& owner, std::unique_ptr<OrganizationEntry> record)
    {
        owner.addOrganization(std::move(record));
    }
    static constexpr const char* kExistsQuestion = "已经有一个组织与新添的名字一样，仍然要添加吗！";
    static constexpr const char* kRenameQuestion = "不存在一个与正在修改的组织名一样的组织，要添加吗！";
};

template <>
struct EntryTraits<ImportantDayItem> {
    static PageReading read(const InputPage& page, ImportantDayItem& record) { return readDateItemPage(page, record); }
    static const std::string& name(const ImportantDayItem& record) { return record.description; }
    static ImportantDayItem* named(EntryOwner& owner, const std::string& name) { return owner.dateItemDescribed(name); }
    static void add(EntryOwner& owner, std::unique_ptr<ImportantDayItem> record)
    {
        owner.addDateItem(std::move(record));
    }
    static constexpr const char* kExistsQuestion = "已经有一个日期与添加的名字一样，仍然要添加吗！";
    static constexpr const char* kRenameQuestion = "不存在一个与正在修改的日期描述名一样的日期，要添加吗！";
};

bool refused(const PageReading& reading, QWidget* parent)
{
    if (reading.ok())
        return false;
    vez::showMessage(reading.message, vez::MessageButtons::Ok, vez::MessageIcon::Warning, parent);
    return true;
}

// Saves the page as `edited` (null: as a new entry).
//
// A new entry whose name is already taken is added only when the user says so. An edited entry whose name
// (description) was left as it was is updated in place. One whose name was changed is not renamed: the user
// is asked whether to add the page as a new entry, the old one staying as it is; the question names a clash
// when another entry already has the new name, so a rename never silently makes two entries of one name.
template <typename Record>
SaveOutcome saveEntry(const InputPage& page, Record* edited, EntryOwner& owner, QWidget* parent)
{
    using Traits = EntryTraits<Record>;
    const char* question = Traits::kExistsQuestion;
    if (edited) {
        // Read into a copy first: a refusal must leave the record untouched, and the new name decides.
        Record copy(*edited);
        if (refused(Traits::read(page, copy), parent))
            return SaveOutcome::Refused;
        if (Traits::name(copy) == Traits::name(*edited)) {
            // Read again into the record itself (the same page gives the same result), so that its
            // sub-records keep their identity.
            [[maybe_unused]] const PageReading reading = Traits::read(page, *edited);
            owner.refresh();
            return SaveOutcome::Saved;
        }
        if (!Traits::named(owner, Traits::name(copy)))
            question = Traits::kRenameQuestion;
    }
    auto fresh = std::make_unique<Record>();
    if (refused(Traits::read(page, *fresh), parent))
        return SaveOutcome::Refused;
    if ((edited || Traits::named(owner, Traits::name(*fresh))) && !vez::askYesNo(question, parent))
        return SaveOutcome::NothingAdded;
    Traits::add(owner, std::move(fresh));
    return SaveOutcome::Saved;
}

bool isDateKind(EntryKind kind)
{
    return kind == EntryKind::ImportantDate || kind == EntryKind::RoutineAffair;
}

// The kind a date record is shown as: its type tells a routine affair from an important date.
EntryKind dateKindOf(const ImportantDayItem& item)
{
    return item.type == 1 ? EntryKind::RoutineAffair : EntryKind::ImportantDate;
}

// The kind a record is edited as; nothing for a record of another type.
std::optional<EntryKind> kindOfRecord(const MarkupRecord& record)
{
    if (dynamic_cast<const ContactEntry*>(&record))
        return EntryKind::Contact;
    if (dynamic_cast<const OrganizationEntry*>(&record))
        return EntryKind::Organization;
    if (const auto* item = dynamic_cast<const ImportantDayItem*>(&record))
        return dateKindOf(*item);
    return std::nullopt;
}

}  // namespace

EntryEditorLayout entryEditorLayout(const QRect& client, int buttonCount)
{
    EntryEditorLayout layout;
    // Wide enough for the five-character captions ("存盘并退出") in the 12-pixel face.
    constexpr int kButtonWidth = 64;
    for (int i = 0; i < buttonCount; ++i)
        layout.buttons.emplace_back(client.left() + 6 + kButtonWidth * i, client.top() + 6, kButtonWidth, 44);
    layout.page = QRect(QPoint(client.left() + 6, client.top() + 52), QPoint(client.right() - 6, client.bottom() - 6));
    return layout;
}

std::string entryPageName(EntryKind kind)
{
    switch (kind) {
    case EntryKind::Contact:
        return "个人通讯录";
    case EntryKind::Organization:
        return "组织通讯录";
    case EntryKind::ImportantDate:
        return "自定义日期";
    case EntryKind::RoutineAffair:
        return "例行事务";
    }
    return {};
}

std::string entryEditorCaption(EntryKind kind, bool addMode)
{
    return (addMode ? "添加 " : "编辑 ") + entryPageName(kind);
}

EntryEditor::EntryEditor(EntryKind kind, MarkupRecord* record, EntryOwner& owner, QWidget* parent)
    : QDialog(parent),
      kind_(kind),
      record_(record),
      owner_(owner),
      buttons_(this)
{
    // An edited record decides the kind: both date kinds edit an ImportantDayItem, and the page follows the
    // item's own type. A record of no entry type cannot be edited here: the add page of the kind opens.
    if (record_) {
        const std::optional<EntryKind> kind = kindOfRecord(*record_);
        if (kind)
            kind_ = *kind;
        else
            record_ = nullptr;
    }
    setFont(vez::deviceFont());
    setWindowIcon(vez::iconById(vez::kProgramIconId));
    page_ = new InputPaperView(DataStore::Instance().formConfig, this);
    page_->setFillListHook([this](const std::string& caption, std::size_t) {
        InputPaperView::ListChoices choices;
        if (caption == kCategoryCaption)
            choices.items =
                DataStore::Instance().ComboValuesText(kind_ == EntryKind::Organization ? "联系组织类别" : "联系人类别");
        else if (caption == kFrequencyCaption)
            choices.items = frequencyChoices();
        return choices;
    });
    setUp();
    resize(kInitialSize);
    placeChildren();
}

EntryEditor::~EntryEditor() = default;

void EntryEditor::setUp()
{
    setWindowTitle(vez::toQt(entryEditorCaption(kind_, isAddMode())));
    CommandTable commands;
    commands.push_back({kQuitCommand, vez::iconByName("IconExit"), [this] {
                            closed_ = true;
                            reject();
                        }});
    if (!isAddMode()) {
        commands.push_back({kPreviousCommand, vez::iconByName("IconPrev"), [this] { showPrevious(); }});
        commands.push_back({kNextCommand, vez::iconByName("IconNext"), [this] { showNext(); }});
    }
    commands.push_back({kSaveAndNewCommand, vez::iconByName("IconWrite"), [this] { saveAndNew(); }});
    commands.push_back({kSaveAndQuitCommand, vez::iconByName("IconSave"), [this] { saveAndQuit(); }});
    buttons_.setCommands(std::move(commands));
    buildPage();
    placeChildren();
    focusFirstCell();
    update();
}

void EntryEditor::focusFirstCell()
{
    // Typing goes at once into the first cell that takes it: the name or the description.
    const auto& items = page_->items();
    for (std::size_t line = 0; line < items.size(); ++line) {
        if (items[line].hasEditableCells()) {
            page_->editCell(line, 0);
            return;
        }
    }
}

void EntryEditor::buildPage()
{
    page_->clear();
    InputPage lines;
    if (isAddMode()) {
        if (const MarkupNode* paper = DataStore::Instance().FindInputPaper(entryPageName(kind_)))
            page_->Build(*paper);
        if (!page_->items().empty())
            return;
        // Without the configured page the editor still works: the page of an empty record, with the same
        // captions.
        switch (kind_) {
        case EntryKind::Contact:
            appendContactLines(lines, ContactEntry());
            break;
        case EntryKind::Organization:
            appendOrganizationLines(lines, OrganizationEntry());
            break;
        case EntryKind::ImportantDate:
        case EntryKind::RoutineAffair: {
            ImportantDayItem item;
            item.type = kind_ == EntryKind::RoutineAffair ? 1 : 0;
            appendDateItemLines(lines, item);
            break;
        }
        }
    } else if (const auto* contact = dynamic_cast<const ContactEntry*>(record_)) {
        appendContactLines(lines, *contact);
    } else if (const auto* organization = dynamic_cast<const OrganizationEntry*>(record_)) {
        appendOrganizationLines(lines, *organization);
    } else if (const auto* item = dynamic_cast<const ImportantDayItem*>(record_)) {
        appendDateItemLines(lines, *item);
    }
    for (InputItem& item : lines.items)
        page_->appendItem(std::move(item));
}

void EntryEditor::placeChildren()
{
    const EntryEditorLayout layout = entryEditorLayout(rect(), buttons_.count());
    for (int i = 0; i < buttons_.count(); ++i)
        buttons_.at(i).setRect(layout.buttons[static_cast<std::size_t>(i)],
                               CommandButton::Arrangement::IconAboveCaption);
    page_->setGeometry(layout.page);
}

bool EntryEditor::recordStillThere()
{
    if (owner_.holds(record_))
        return true;
    vez::showMessage(kDeletedMessage, vez::MessageButtons::Ok, vez::MessageIcon::Warning, this);
    return false;
}

bool EntryEditor::save()
{
    MarkupRecord* edited = record_;
    // The record may have been deleted by another window: it is not touched then, and the page goes in as a
    // new entry only when the user says so.
    if (edited && !owner_.holds(edited)) {
        if (!vez::askYesNo(kDeletedQuestion, this))
            return false;
        edited = nullptr;
    }
    const InputPage& page = page_->page();
    SaveOutcome outcome = SaveOutcome::Refused;
    switch (kind_) {
    case EntryKind::Contact:
        outcome = saveEntry(page, static_cast<ContactEntry*>(edited), owner_, this);
        break;
    case EntryKind::Organization:
        outcome = saveEntry(page, static_cast<OrganizationEntry*>(edited), owner_, this);
        break;
    case EntryKind::ImportantDate:
    case EntryKind::RoutineAffair:
        outcome = saveEntry(page, static_cast<ImportantDayItem*>(edited), owner_, this);
        break;
    }
    if (outcome == SaveOutcome::Saved)
        owner_.reportChange();
    return outcome != SaveOutcome::Refused;
}

bool EntryEditor::saveAndQuit()
{
    if (closed_ || !save())
        return false;
    closed_ = true;
    accept();
    return true;
}

bool EntryEditor::saveAndNew()
{
    if (closed_ || !save())
        return false;
    record_ = nullptr;
    setUp();
    return true;
}

void EntryEditor::showPrevious()
{
    if (closed_ || isAddMode() || !recordStillThere())
        return;
    step(owner_.previousRecord(record_));
}

void EntryEditor::showNext()
{
    if (closed_ || isAddMode() || !recordStillThere())
        return;
    step(owner_.nextRecord(record_));
}

void EntryEditor::step(MarkupRecord* next)
{
    // The page is not saved: stepping shows the neighbour as it is stored.
    if (!next)
        return;
    // The neighbour must be of the record type the editor edits; a date may be of the other date kind.
    const std::optional<EntryKind> kind = kindOfRecord(*next);
    if (!kind || (*kind != kind_ && !(isDateKind(*kind) && isDateKind(kind_))))
        return;
    kind_ = *kind;
    record_ = next;
    setWindowTitle(vez::toQt(entryEditorCaption(kind_, false)));
    buildPage();
    focusFirstCell();
}

void EntryEditor::showEvent(QShowEvent* event)
{
    closed_ = false;
    QDialog::showEvent(event);
}

void EntryEditor::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    buttons_.draw(painter);
}

void EntryEditor::resizeEvent(QResizeEvent*)
{
    placeChildren();
    update();
}

}  // namespace vez
