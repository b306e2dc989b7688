#include "organizer/find/finddialog.h"

#include "calendar/calendarnames.h"
#include "calendar/calendarsearch.h"
#include "datalib/datastore.h"
#include "datalib/todoitem.h"
#include "organizer/addressbook/entryeditor.h"
#include "organizer/find/finddialoglayout.h"
#include "organizer/planner/todoeditor.h"
#include "platform/core/localclock.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/qttext.h"
#include "platform/gui/resourcebundle.h"
#include "skin/skinframe.h"
#include "skin/skinpainter.h"
#include "widgets/dropdownfield.h"
#include "widgets/fonts.h"
#include "widgets/inputpaperview.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>

#include <array>

namespace vez {

namespace {

constexpr char kCaption[] = "查找";
constexpr char kTypeLabel[] = "查找类型：";
constexpr char kTypeChoices[] = "文本\n公历日期\n农历日期\n";
constexpr char kTextType[] = "文本";
constexpr char kGregorianType[] = "公历日期";
constexpr char kLunarType[] = "农历日期";
constexpr char kSearchCaption[] = "开始查找";
constexpr char kCancelCaption[] = "取消";
constexpr char kRecordGone[] = "该条目已被删除，已从结果中移去。";

constexpr char kTargetCaption[] = "查找目标：";
constexpr char kFromCaption[] = "起始年：";
constexpr char kToCaption[] = "截止年：";
constexpr char kLunarDateCaption[] = "数字日期：";
constexpr char kCycleDateCaption[] = "干支日期：";
constexpr char kSpecialDayCaption[] = "特殊日期：";

constexpr QSize kInitialSize(560, 480);
constexpr QSize kMinimumSize(400, 360);

// The result list's icons, by FindKind.
constexpr std::array<const char*, 5> kIconNames = {"IconLVPlan", "IconPerson", "IconAddress", "IconLVDay",
                                                   "IconLVCalendar"};
constexpr int kDateIcon = 4;
// The row's hit in hits_; date rows have none.
constexpr int kHitRole = Qt::UserRole;
constexpr int kNoHit = -1;

const std::string& yearChoices()
{
    // The years the calendar covers: 1901 to 2050.
    static const std::string kYears = [] {
        std::string text;
        for (int year = kFirstSearchYear; year <= kLastSearchYear; ++year)
            text += std::to_string(year) + "年\n";
        return text;
    }();
    return kYears;
}

const std::string& dayChoices()
{
    static const std::string kDays = [] {
        std::string text;
        for (int day = 1; day <= 30; ++day)
            text += std::to_string(day) + "日\n";
        return text;
    }();
    return kDays;
}

std::string cycleChoices(const char* suffix)
{
    std::string text;
    for (int index = 0; index < 60; ++index)
        text += vez::cycleText(index) + suffix + "\n";
    return text;
}

}  // namespace

FindListChoices findListChoices(const std::string& pageType, const std::string& caption, std::size_t cell)
{
    static const std::array<std::string, 3> kCycles = {cycleChoices("年"), cycleChoices("月"), cycleChoices("日")};
    if (caption == kFromCaption || caption == kToCaption)
        return {yearChoices(), 3};
    if (caption == kLunarDateCaption) {
        switch (cell) {
        case 0:
            return {yearChoices(), 3};
        case 1:
            return {vez::lunarMonthListText(), 2};
        case 2:
            return {dayChoices(), 3};
        default:
            return {};
        }
    }
    if (caption == kCycleDateCaption && cell < kCycles.size())
        return {kCycles[cell], 3};
    if (caption == kSpecialDayCaption) {
        // Kind 1 the solar terms, kind 0 the festivals.
        if (pageType == kLunarType)
            return {vez::specialDayNames(1).value_or(""), 4};
        if (pageType == kGregorianType)
            return {vez::specialDayNames(0).value_or(""), 1};
    }
    return {};
}

FindDialog::FindDialog(PersonalDocument& document, const SkinPainter* skin, EntryOwner* entryOwner, QWidget* parent)
    : QDialog(parent),
      document_(document),
      skin_(skin),
      documentOwner_(document, [this] { emit dataChanged(); }),
      entryOwner_(entryOwner)
{
    // toDoEditorOpened carries it, also through signal spies.
    qRegisterMetaType<vez::ToDoEditor*>();
    setWindowTitle(vez::toQt(kCaption));
    setWindowIcon(vez::iconById(vez::kProgramIconId));
    setFont(vez::deviceFont());
    resize(kInitialSize);
    setMinimumSize(kMinimumSize);

    page_ = new InputPaperView(DataStore::Instance().formConfig, this);
    page_->setFillListHook([this](const std::string& caption, std::size_t cell) {
        const FindListChoices choices = findListChoices(pageType_, caption, cell);
        return InputPaperView::ListChoices{choices.items, choices.rows};
    });

    const FindDialogLayout layout = findDialogLayout(rect(), vez::textHeight(font()));
    typeField_ = new DropDownField(this);
    typeField_->setKind(DropDownField::List);
    typeField_->setListItems(kTypeChoices);
    typeField_->setListColumns(1);
    typeField_->setText(kTextType);
    // The type is chosen from the list, never typed: the page always belongs to the type the field shows.
    typeField_->editBox()->setReadOnly(true);
    typeField_->create(layout.typeField, this);
    connect(typeField_, &DropDownField::listChoiceMade, this, [this] { setSearchType(typeField_->text()); });

    searchButton_ = new QPushButton(vez::toQt(kSearchCaption), this);
    searchButton_->setDefault(true);
    connect(searchButton_, &QPushButton::clicked, this, &FindDialog::search);
    cancelButton_ = new QPushButton(vez::toQt(kCancelCaption), this);
    cancelButton_->setAutoDefault(false);
    connect(cancelButton_, &QPushButton::clicked, this, &FindDialog::reject);

    results_ = new QTreeWidget(this);
    results_->setColumnCount(3);
    results_->setRootIsDecorated(false);
    results_->setSelectionMode(QAbstractItemView::SingleSelection);
    results_->setUniformRowHeights(true);
    results_->setFont(vez::songFont(0, 400));
    results_->setIconSize(QSize(16, 16));
    auto* header = new QTreeWidgetItem;
    for (int column = 0; column < 3; ++column)
        header->setTextAlignment(column, Qt::AlignCenter);
    header->setText(0, vez::toQt("条目"));
    header->setText(1, vez::toQt("类别"));
    header->setText(2, vez::toQt("序号"));
    results_->setHeaderItem(header);
    results_->header()->setStretchLastSection(false);
    results_->setColumnWidth(0, 200);
    results_->setColumnWidth(1, 200);
    results_->setColumnWidth(2, 100);
    connect(results_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (!item)
            return;
        results_->setCurrentItem(item);
        openSelected();
    });

    pageType_ = kTextType;
    buildPage();
    layOut();
}

FindDialog::~FindDialog() = default;

std::string FindDialog::searchType() const
{
    return typeField_->text();
}

void FindDialog::setSearchType(const std::string& type)
{
    typeField_->setText(type);
    pageType_ = type;
    buildPage();
    results_->clear();
    hits_.clear();
}

void FindDialog::buildPage()
{
    page_->clear();
    if (const MarkupNode* paper = DataStore::Instance().FindInputPaper(kCaption + pageType_))
        page_->Build(*paper);
    page_->viewport()->update();
}

int FindDialog::currentYear() const
{
    return vez::localNow().year;
}

void FindDialog::search()
{
    const std::string type = searchType();
    if (type.empty())
        return;
    results_->clear();
    hits_.clear();
    const int year = currentYear();
    const int from = vez::parseSearchYear(page_->CellText(kFromCaption, 0), year);
    const int to = vez::parseSearchYear(page_->CellText(kToCaption, 0), year);
    if (type == kTextType) {
        hits_ = vez::findText(document_, page_->CellText(kTargetCaption, 0));
        addTextRows();
    } else if (type == kLunarType) {
        const LunarCriteria lunar =
            vez::parseLunarCriteria(page_->CellText(kLunarDateCaption, 0), page_->CellText(kLunarDateCaption, 1),
                                    page_->CellText(kLunarDateCaption, 2));
        const CycleCriteria cycle =
            vez::parseCycleCriteria(page_->CellText(kCycleDateCaption, 0), page_->CellText(kCycleDateCaption, 1),
                                    page_->CellText(kCycleDateCaption, 2));
        addDateRows(vez::findLunarPage(lunar, cycle, page_->CellText(kSpecialDayCaption, 0), from, to));
    } else if (type == kGregorianType) {
        addDateRows(vez::findSpecialDays(page_->CellText(kSpecialDayCaption, 0), from, to));
    }
}

void FindDialog::addTextRows()
{
    std::array<QIcon, kIconNames.size()> icons;
    for (std::size_t i = 0; i < icons.size(); ++i)
        icons[i] = vez::iconByName(kIconNames[i]);
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(hits_.size()));
    for (std::size_t i = 0; i < hits_.size(); ++i) {
        const TextHit& hit = hits_[i];
        auto* row = new QTreeWidgetItem;
        row->setText(0, vez::toQt(hit.entry));
        row->setText(1, vez::toQt(hit.category));
        if (hit.kind == FindKind::PlanItem)
            row->setText(2, QString::number(hit.index));
        for (int column = 0; column < 3; ++column)
            row->setTextAlignment(column, Qt::AlignCenter);
        row->setIcon(0, icons[static_cast<std::size_t>(hit.kind)]);
        row->setData(0, kHitRole, static_cast<int>(i));
        rows.append(row);
    }
    results_->addTopLevelItems(rows);
}

void FindDialog::addDateRows(const std::vector<std::string>& texts)
{
    const QIcon icon = vez::iconByName(kIconNames[kDateIcon]);
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts) {
        auto* row = new QTreeWidgetItem;
        row->setText(0, vez::toQt(text));
        for (int column = 0; column < 3; ++column)
            row->setTextAlignment(column, Qt::AlignCenter);
        row->setIcon(0, icon);
        row->setData(0, kHitRole, kNoHit);
        rows.append(row);
    }
    results_->addTopLevelItems(rows);
}

void FindDialog::openSelected()
{
    const QList<QTreeWidgetItem*> selected = results_->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem* row = selected.front();
    const int index = row->data(0, kHitRole).toInt();
    // A date row opens nothing.
    if (index < 0 || index >= static_cast<int>(hits_.size()))
        return;
    openHit(row, hits_[static_cast<std::size_t>(index)]);
}

void FindDialog::openHit(QTreeWidgetItem* row, const TextHit& hit)
{
    const std::optional<HitLocation> location = vez::locateHit(document_, hit);
    if (!location) {
        vez::showMessage(kRecordGone, vez::MessageButtons::Ok, vez::MessageIcon::Warning, this);
        delete row;
        return;
    }
    if (hit.kind == FindKind::PlanItem) {
        auto* item = static_cast<ToDoItem*>(hit.record);
        vez::ToDoEditRequest request;
        request.docList = location->list;
        request.item = item;
        request.index = location->index;
        request.titleText = item->title;
        request.detailText = item->detail;
        request.caption = hit.category;
        // Modeless, like the panels' editors; over a modal dialog (opened from the book panel) it must be
        // modal itself, or the dialog's modality would keep every click from it.
        auto* editor = new ToDoEditor(request, skin_);
        if (isModal() || windowModality() != Qt::NonModal)
            editor->setWindowModality(Qt::ApplicationModal);
        emit toDoEditorOpened(editor);
        editor->show();
        editor->activateWindow();
        return;
    }
    EntryKind kind = EntryKind::ImportantDate;
    if (hit.kind == FindKind::Contact)
        kind = EntryKind::Contact;
    else if (hit.kind == FindKind::Organization)
        kind = EntryKind::Organization;
    EntryOwner& owner = entryOwner_ ? *entryOwner_ : documentOwner_;
    EntryEditor editor(kind, hit.record, owner, this);
    editor.exec();
}

void FindDialog::layOut()
{
    const FindDialogLayout layout = findDialogLayout(rect(), vez::textHeight(font()));
    page_->setGeometry(layout.page);
    typeField_->setGeometry(layout.typeField);
    searchButton_->setGeometry(layout.searchButton);
    cancelButton_->setGeometry(layout.cancelButton);
    results_->setGeometry(layout.results);
}

void FindDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layOut();
    update();
}

void FindDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (skin_) {
        skin_->paintPan(&painter, 0, 0, width(), height());
        vez::paintSkinFrame(*skin_, painter, size());
    }
    const FindDialogLayout layout = findDialogLayout(rect(), vez::textHeight(font()));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(layout.page.adjusted(-1, -1, 0, 0));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(layout.typeLabel, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, vez::toQt(kTypeLabel));
}

}  // namespace vez
