#include "organizer/addressbook/bookpanel.h"

#include "datalib/contactentry.h"
#include "datalib/datastore.h"
#include "datalib/importantdayitem.h"
#include "datalib/organizationentry.h"
#include "datalib/personaldocument.h"
#include "organizer/addressbook/bookdetails.h"
#include "organizer/addressbook/bookpanellayout.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/qttext.h"
#include "platform/gui/resourcebundle.h"
#include "skin/skinframe.h"
#include "skin/skinpainter.h"
#include "widgets/cgfxoutbarctrl.h"
#include "widgets/fonts.h"
#include "widgets/inputpaperview.h"

#include <QPainter>
#include <QResizeEvent>
#include <QTreeWidget>

#include <algorithm>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vez {

namespace {

constexpr QSize kInitialSize(640, 460);
constexpr QSize kMinimumSize(480, 300);
constexpr char kDeleteQuestion[] = "真的要删除吗? ";

struct FolderText {
    const char* name;
    const char* title;
};
// By mode, then folder.
// clang-format off
constexpr FolderText kFolders[2][2] = {
    {{"个人", "个  人  通  讯  录   "}, {"组织", "组  织  通  讯  录   "}},
    {{"重要日期", "重  要  日  期  明  细   "}, {"例行事务", "例  行  事  务  明  细  "}},
};
// clang-format on

template <typename T>
bool removeByIdentity(OwnedList<T>& list, const MarkupRecord* record)
{
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& held) { return held.get() == record; });
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

}  // namespace

BookPanel::BookPanel(int mode, PersonalDocument& document, const SkinPainter* skin, QWidget* parent)
    : QDialog(parent),
      mode_(mode == kDatesMode ? kDatesMode : kAddressBookMode),
      document_(document),
      skin_(skin),
      buttonGroup_(this)
{
    // editRequested carries them, also through queued connections and signal spies.
    qRegisterMetaType<vez::EntryKind>();
    qRegisterMetaType<vez::MarkupRecord*>();
    setWindowTitle(vez::toQt("通讯簿"));
    setWindowIcon(vez::iconById(vez::kProgramIconId));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setFont(vez::deviceFont());
    resize(kInitialSize);
    setMinimumSize(kMinimumSize);

    folderBar_ = new CGfxOutBarCtrl(this);
    detailView_ = new InputPaperView(DataStore::Instance().formConfig, this);
    detailView_->setReadOnly(true);
    createTrees();
    fillTrees();
    createButtons();
    folderName_ = folderName(0);
    title_ = kFolders[mode_][0].title;
    connect(folderBar_, &CGfxOutBarCtrl::folderChanged, this, [this](int folder) { folderChanged(folder); });
    layOut();
}

BookPanel::~BookPanel()
{
    buttonGroup_.clear();
}

void BookPanel::createTrees()
{
    for (int folder = 0; folder < 2; ++folder) {
        auto* tree = new QTreeWidget;
        tree->setHeaderHidden(true);
        tree->setRootIsDecorated(false);
        tree->setSelectionMode(QAbstractItemView::SingleSelection);
        tree->setUniformRowHeights(true);
        tree->setFont(vez::deviceFont());
        trees_[static_cast<std::size_t>(folder)] = tree;
        connect(tree, &QTreeWidget::itemSelectionChanged, this, [this, folder] { selectionChanged(folder); });
        connect(tree, &QTreeWidget::itemDoubleClicked, this, [this, folder](QTreeWidgetItem* item) {
            if (!item || !holds(recordOf(item)))
                return;
            this->tree(folder)->setCurrentItem(item);
            selectionChanged(folder);
            editEntry();
        });
        folderBar_->addFolder(kFolders[mode_][folder].name, tree);
    }
}

void BookPanel::fillTrees()
{
    for (QTreeWidget* tree : trees_) {
        const QSignalBlocker blocker(tree);
        tree->clear();
    }
    const auto fill = [this](int folder, std::vector<std::pair<std::string, MarkupRecord*>> entries) {
        QList<QTreeWidgetItem*> items;
        items.reserve(static_cast<qsizetype>(entries.size()));
        for (const auto& [text, record] : entries) {
            auto* item = new QTreeWidgetItem(QStringList{vez::toQt(text)});
            item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(record)));
            items.append(item);
        }
        QTreeWidget* tree = this->tree(folder);
        const QSignalBlocker blocker(tree);
        tree->addTopLevelItems(items);
    };
    if (mode_ == kAddressBookMode) {
        // Sorted once, by keys made once per name: the trees of a large address book fill at once.
        const auto sorted = [this](auto& list) {
            using Record = typename std::remove_reference_t<decltype(list)>::value_type::element_type;
            std::vector<std::pair<ContactOrder::Key, Record*>> keyed;
            keyed.reserve(list.size());
            for (const auto& record : list)
                keyed.emplace_back(order_.key(record->name), record.get());
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            std::vector<std::pair<std::string, MarkupRecord*>> entries;
            entries.reserve(keyed.size());
            for (const auto& [key, record] : keyed)
                entries.emplace_back(record->name, record);
            return entries;
        };
        auto contacts = sorted(document_.addressBook.contacts);
        auto organizations = sorted(document_.addressBook.organizations);
        fill(0, std::move(contacts));
        fill(1, std::move(organizations));
        return;
    }
    std::vector<std::pair<std::string, MarkupRecord*>> dates;
    std::vector<std::pair<std::string, MarkupRecord*>> affairs;
    for (const auto& item : document_.importantDays)
        (item->type == 1 ? affairs : dates).emplace_back(item->description, item.get());
    fill(0, std::move(dates));
    fill(1, std::move(affairs));
}

void BookPanel::createButtons()
{
    // In creation order, laid out from the right edge leftwards: "退出" stands rightmost, "添加" leftmost.
    buttonGroup_.setCommands({
        {"退出", vez::iconByName("IconExit"), [this] { close(); }},
        {"查找", vez::iconByName("IconSearch"), [this] { emit findRequested(); }},
        {"删除", vez::iconByName("IconDelAddress"), [this] { deleteEntry(); }},
        {"修改", vez::iconByName("IconWrite"), [this] { editEntry(); }},
        {"添加", vez::iconByName("IconExport"), [this] { addEntry(); }},
    });
}

void BookPanel::layOut()
{
    const BookPanelLayout layout = vez::bookPanelLayout(rect(), buttonGroup_.count());
    for (int i = 0; i < buttonGroup_.count(); ++i)
        buttonGroup_.at(i).setRect(layout.buttons[static_cast<std::size_t>(i)],
                                   CommandButton::Arrangement::IconAboveCaption);
    folderBar_->setGeometry(layout.folderBar);
    detailView_->setGeometry(layout.detail);
}

void BookPanel::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layOut();
    update();
}

void BookPanel::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        dropStaleItems();
}

void BookPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (skin_) {
        skin_->paintPan(&painter, 0, 0, width(), height());
        vez::paintSkinFrame(*skin_, painter, size());
    }
    const BookPanelLayout layout = vez::bookPanelLayout(rect(), buttonGroup_.count());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(layout.folderBar.adjusted(-1, -1, 0, 0));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(vez::songFont(20, 700));
    painter.drawText(layout.title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, vez::toQt(title_));
    buttonGroup_.draw(painter);
}

int BookPanel::openFolder() const
{
    return folderBar_->openFolder();
}

void BookPanel::setOpenFolder(int folder)
{
    if (folder != folderBar_->openFolder())
        folderBar_->setOpenFolder(folder);
}

std::string BookPanel::folderName(int folder) const
{
    return kFolders[mode_][folder].name;
}

void BookPanel::folderChanged(int folder)
{
    const std::string name = folderBar_->folderName(folder);
    if (name == folderName_)
        return;
    clearDetails();
    for (const FolderText& text : kFolders[mode_]) {
        if (name == text.name)
            title_ = text.title;
    }
    folderName_ = name;
    update();
}

BookPanel::TreeKind BookPanel::treeKind(int folder) const
{
    if (mode_ == kDatesMode)
        return TreeKind::DateItem;
    return folder == 0 ? TreeKind::Contact : TreeKind::Organization;
}

std::string BookPanel::itemText(const MarkupRecord* record, TreeKind kind) const
{
    switch (kind) {
    case TreeKind::Contact:
        return static_cast<const ContactEntry*>(record)->name;
    case TreeKind::Organization:
        return static_cast<const OrganizationEntry*>(record)->name;
    case TreeKind::DateItem:
        return static_cast<const ImportantDayItem*>(record)->description;
    }
    return {};
}

MarkupRecord* BookPanel::recordOf(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<MarkupRecord*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

bool BookPanel::holds(const MarkupRecord* record) const
{
    if (!record)
        return false;
    const auto in = [record](const auto& list) {
        return std::any_of(list.begin(), list.end(), [record](const auto& held) { return held.get() == record; });
    };
    return in(document_.addressBook.contacts) || in(document_.addressBook.organizations) || in(document_.importantDays);
}

void BookPanel::dropStaleItems()
{
    std::unordered_set<const MarkupRecord*> held;
    const auto collect = [&held](const auto& list) {
        for (const auto& record : list)
            held.insert(record.get());
    };
    collect(document_.addressBook.contacts);
    collect(document_.addressBook.organizations);
    collect(document_.importantDays);
    for (QTreeWidget* tree : trees_) {
        const QSignalBlocker blocker(tree);
        bool selectionDropped = false;
        for (int i = tree->topLevelItemCount() - 1; i >= 0; --i) {
            if (!held.count(recordOf(tree->topLevelItem(i)))) {
                selectionDropped = selectionDropped || tree->topLevelItem(i)->isSelected();
                delete tree->takeTopLevelItem(i);
            }
        }
        // The tree would pass the selection on to a neighbour, which the user never chose.
        if (selectionDropped)
            tree->clearSelection();
    }
    if (shownRecord_ && !held.count(shownRecord_))
        clearDetails();
}

QTreeWidgetItem* BookPanel::itemOf(const MarkupRecord* record, int* folder) const
{
    if (!record)
        return nullptr;
    for (int f = 0; f < 2; ++f) {
        QTreeWidget* tree = this->tree(f);
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            if (recordOf(tree->topLevelItem(i)) == record) {
                if (folder)
                    *folder = f;
                return tree->topLevelItem(i);
            }
        }
    }
    return nullptr;
}

QTreeWidgetItem* BookPanel::selectedItem(int folder)
{
    dropStaleItems();
    const QList<QTreeWidgetItem*> selected = tree(folder)->selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

QTreeWidgetItem* BookPanel::appendItem(int folder, const std::string& text, MarkupRecord* record)
{
    auto* item = new QTreeWidgetItem(QStringList{vez::toQt(text)});
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(record)));
    QTreeWidget* tree = this->tree(folder);
    const QSignalBlocker blocker(tree);
    tree->addTopLevelItem(item);
    return item;
}

void BookPanel::sortTree(int folder)
{
    QTreeWidget* tree = this->tree(folder);
    const QSignalBlocker blocker(tree);
    QTreeWidgetItem* current = tree->currentItem();
    const bool selected = current && current->isSelected();
    QList<QTreeWidgetItem*> items = tree->invisibleRootItem()->takeChildren();
    std::vector<std::pair<ContactOrder::Key, QTreeWidgetItem*>> keyed;
    keyed.reserve(static_cast<std::size_t>(items.size()));
    for (QTreeWidgetItem* item : items)
        keyed.emplace_back(order_.key(vez::fromQt(item->text(0))), item);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    items.clear();
    for (const auto& entry : keyed)
        items.append(entry.second);
    tree->addTopLevelItems(items);
    if (current) {
        tree->setCurrentItem(current);
        current->setSelected(selected);
    }
}

bool BookPanel::select(const MarkupRecord* record)
{
    int folder = 0;
    QTreeWidgetItem* item = itemOf(record, &folder);
    if (!item)
        return false;
    setOpenFolder(folder);
    QTreeWidget* tree = this->tree(folder);
    tree->setCurrentItem(item);
    item->setSelected(true);
    tree->scrollToItem(item);
    // Selecting the item that was already selected reports no change: show it all the same.
    if (shownRecord_ != recordOf(item))
        selectionChanged(folder);
    return true;
}

void BookPanel::selectionChanged(int folder)
{
    const QList<QTreeWidgetItem*> selected = tree(folder)->selectedItems();
    if (selected.isEmpty())
        return;
    MarkupRecord* record = recordOf(selected.front());
    if (!holds(record)) {
        dropStaleItems();
        return;
    }
    showDetails(record, treeKind(folder));
}

void BookPanel::showDetails(MarkupRecord* record, TreeKind kind)
{
    detailView_->clear();
    std::vector<InputItem> lines;
    switch (kind) {
    case TreeKind::Contact:
        lines = vez::contactDetails(*static_cast<ContactEntry*>(record));
        break;
    case TreeKind::Organization:
        lines = vez::organizationDetails(*static_cast<OrganizationEntry*>(record));
        break;
    case TreeKind::DateItem:
        lines = vez::dateItemDetails(*static_cast<ImportantDayItem*>(record));
        break;
    }
    for (InputItem& line : lines)
        detailView_->appendItem(std::move(line));
    detailView_->viewport()->update();
    shownRecord_ = record;
    shownKind_ = kind;
}

void BookPanel::clearDetails()
{
    detailView_->clear();
    detailView_->viewport()->update();
    shownRecord_ = nullptr;
}

// -- What the entry editor asks ----------------------------------------------------------------------------

void BookPanel::addContact(std::unique_ptr<ContactEntry> record)
{
    ContactEntry* added = record.get();
    document_.addressBook.contacts.push_back(std::move(record));
    if (mode_ != kAddressBookMode)
        return;
    appendItem(0, added->name, added);
    sortTree(0);
    select(added);
}

void BookPanel::addOrganization(std::unique_ptr<OrganizationEntry> record)
{
    OrganizationEntry* added = record.get();
    document_.addressBook.organizations.push_back(std::move(record));
    if (mode_ != kAddressBookMode)
        return;
    appendItem(1, added->name, added);
    sortTree(1);
    select(added);
}

void BookPanel::addDateItem(std::unique_ptr<ImportantDayItem> record)
{
    ImportantDayItem* added = record.get();
    document_.importantDays.push_back(std::move(record));
    if (mode_ != kDatesMode)
        return;
    // Routine affairs are the important days of type 1; the dates keep the document's order.
    appendItem(added->type == 1 ? 1 : 0, added->description, added);
    select(added);
}

MarkupRecord* BookPanel::previousRecord(const MarkupRecord* current)
{
    return stepRecord(current, -1);
}

MarkupRecord* BookPanel::nextRecord(const MarkupRecord* current)
{
    return stepRecord(current, 1);
}

MarkupRecord* BookPanel::stepRecord(const MarkupRecord* current, int step)
{
    // The step runs in the tree that shows the record, whatever kind the editor edits it as: a routine affair
    // is edited on the important dates' page but stays among the routine affairs.
    dropStaleItems();
    int folder = 0;
    QTreeWidgetItem* item = itemOf(current, &folder);
    if (!item)
        return nullptr;
    QTreeWidget* tree = this->tree(folder);
    QTreeWidgetItem* next = tree->topLevelItem(tree->indexOfTopLevelItem(item) + step);
    if (!next)
        return nullptr;
    MarkupRecord* record = recordOf(next);
    select(record);
    return record;
}

void BookPanel::refresh()
{
    dropStaleItems();
    if (!shownRecord_)
        return;
    // An edit in place may have renamed the record: its item follows, and a sorted tree sorts it again.
    MarkupRecord* record = shownRecord_;
    const TreeKind kind = shownKind_;
    int folder = 0;
    if (QTreeWidgetItem* item = itemOf(record, &folder)) {
        const QString text = vez::toQt(itemText(record, kind));
        if (item->text(0) != text) {
            item->setText(0, text);
            if (mode_ == kAddressBookMode)
                sortTree(folder);
            tree(folder)->scrollToItem(item);
        }
    }
    showDetails(record, kind);
}

ContactEntry* BookPanel::contactNamed(const std::string& name)
{
    return document_.addressBook.findContact(name);
}

OrganizationEntry* BookPanel::organizationNamed(const std::string& name)
{
    return document_.addressBook.findOrganization(name);
}

ImportantDayItem* BookPanel::dateItemDescribed(const std::string& description)
{
    return document_.findImportantDay(description);
}

void BookPanel::reportChange()
{
    emit dataChanged();
}

void BookPanel::reload()
{
    MarkupRecord* shown = holds(shownRecord_) ? shownRecord_ : nullptr;
    const int folder = openFolder();
    QTreeWidgetItem* selected = selectedItem(folder);
    MarkupRecord* chosen = selected ? recordOf(selected) : nullptr;
    clearDetails();
    fillTrees();
    if (chosen && select(chosen))
        return;
    if (shown)
        select(shown);
}

// -- The commands ------------------------------------------------------------------------------------------

void BookPanel::runCommand(const std::string& caption)
{
    buttonGroup_.run(caption);
}

void BookPanel::addEntry()
{
    static constexpr EntryKind kKinds[2][2] = {
        {EntryKind::Contact, EntryKind::Organization},
        {EntryKind::ImportantDate, EntryKind::RoutineAffair},
    };
    emit editRequested(kKinds[mode_][openFolder()], nullptr);
}

void BookPanel::editEntry()
{
    // clang-format off
    static constexpr const char* kChooseFirst[2][2] = {
        {"请选择一个联系人", "请选择一个组织！"},
        {"请选择一个日期！", "请选择一个事务！"},
    };
    // clang-format on
    const int folder = openFolder();
    QTreeWidgetItem* item = selectedItem(folder);
    if (!item) {
        vez::showMessage(kChooseFirst[mode_][folder], vez::MessageButtons::Ok, vez::MessageIcon::Warning, this);
        return;
    }
    // Both date kinds are edited on the one page of important dates.
    const EntryKind kind =
        mode_ == kDatesMode ? EntryKind::ImportantDate : (folder == 0 ? EntryKind::Contact : EntryKind::Organization);
    emit editRequested(kind, recordOf(item));
}

void BookPanel::deleteEntry()
{
    // clang-format off
    static constexpr const char* kChooseFirst[2][2] = {
        {"请选择一个联系人", "请选择一个组织"},
        {"请选择一个日期!", "请选择一个日期!"},
    };
    // clang-format on
    const int folder = openFolder();
    QTreeWidgetItem* item = selectedItem(folder);
    if (!item) {
        vez::showMessage(kChooseFirst[mode_][folder], vez::MessageButtons::Ok, vez::MessageIcon::Warning, this);
        return;
    }
    MarkupRecord* record = recordOf(item);
    if (!vez::askYesNo(kDeleteQuestion, this))
        return;
    // Found again by identity: the list is the document's, and the record may have gone while the question
    // waited for the user.
    bool removed = false;
    switch (treeKind(folder)) {
    case TreeKind::Contact:
        removed = removeByIdentity(document_.addressBook.contacts, record);
        break;
    case TreeKind::Organization:
        removed = removeByIdentity(document_.addressBook.organizations, record);
        break;
    case TreeKind::DateItem:
        removed = removeByIdentity(document_.importantDays, record);
        break;
    }
    if (!removed) {
        dropStaleItems();
        return;
    }
    clearDetails();
    QTreeWidget* tree = this->tree(folder);
    {
        const QSignalBlocker blocker(tree);
        if (QTreeWidgetItem* shown = itemOf(record))
            delete tree->takeTopLevelItem(tree->indexOfTopLevelItem(shown));
        tree->clearSelection();
    }
    emit dataChanged();
}

}  // namespace vez
