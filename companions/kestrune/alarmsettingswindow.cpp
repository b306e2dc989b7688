/*
 * Builds the alarm settings window and keeps its list in step with the schedule through rows_,
 * which maps each list row to a kind and an index in that kind's list. Each button runs add, edit
 * or delete on the fields shown. Each operation snapshots the schedule, changes it, and calls
 * save, which writes the file and restores the snapshot on failure. Only after a successful save
 * does fillList rebuild rows_ and the list widget, so rows_ and the schedule agree whenever the
 * user can choose a row. Layout is computed by alarmSettingsLayout for both placing the widgets
 * and painting the skin.
 */
#include "companions/kestrune/alarmsettingswindow.h"

#include "platform/gui/ipc.h"
#include "platform/gui/ipcreceiver.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/qttext.h"
#include "platform/gui/resourcebundle.h"
#include "platform/gui/songtifont.h"
#include "skin/skinframe.h"
#include "skin/skinpainter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QSpinBox>

#include <algorithm>

namespace vez {

namespace {

constexpr int kButtonSize = 50;
// A 52-pixel step leaves 2 pixels between the 50-pixel buttons.
constexpr int kButtonStep = 52;
constexpr int kFieldHeight = 22;
constexpr int kGap = 6;

// The lists the window shows, in the order of the kind field and of the list.
constexpr AlarmKind kShownKinds[] = {AlarmKind::Daily, AlarmKind::Weekly, AlarmKind::Monthly};
const char* const kKindNames[] = {"每天", "每周", "每月"};
const char* const kWeekdayNames[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};

// Minutes read as on a clock: 9:05, not 9:5.
class MinuteSpinBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    // Pads to two digits with zeros, so 5 shows as "05".
    QString textFromValue(int value) const override { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }
};

// The combo box index of a list; a kind the window does not show, such as Interval, falls back to
// Daily at 0.
int kindIndex(AlarmKind kind)
{
    for (int i = 0; i < 3; ++i) {
        if (kShownKinds[i] == kind)
            return i;
    }
    return 0;
}

}  // namespace

// With verticalBar 4 and horizontalBar 6, buttons start at x 8, 60, 112, 164 and y 8. buttonBarY
// is 60 and the fields start at y 72, with kind at x 10, hour at 80, minute at 140 and day at 194.
AlarmSettingsLayout alarmSettingsLayout(const QSize& size, int horizontalBar, int verticalBar)
{
    AlarmSettingsLayout layout;
    const int left = verticalBar + 4;
    const int right = size.width() - verticalBar - 4;  // one past
    for (int i = 0; i < 4; ++i)
        layout.buttons.push_back(QRect(left + i * kButtonStep, horizontalBar + 2, kButtonSize, kButtonSize));
    layout.buttonBarY = horizontalBar + 2 + kButtonSize + 2;
    // Leaves the height of one skin bar, painted at buttonBarY, between the buttons and the
    // fields.
    const int fieldsTop = layout.buttonBarY + horizontalBar + kGap;
    const int fieldsLeft = left + 2;
    layout.kind = QRect(fieldsLeft, fieldsTop, 64, kFieldHeight);
    layout.hour = QRect(layout.kind.right() + 1 + kGap, fieldsTop, 48, kFieldHeight);
    // The wider 12-pixel gap holds the colon that paintEvent draws between hour and minute.
    layout.minute = QRect(layout.hour.right() + 1 + 12, fieldsTop, 48, kFieldHeight);
    layout.day = QRect(layout.minute.right() + 1 + kGap, fieldsTop, 80, kFieldHeight);
    const int textTop = fieldsTop + kFieldHeight + kGap;
    // Zero, not a negative width, when the window is too narrow.
    layout.text = QRect(fieldsLeft, textTop, std::max(0, right - 2 - fieldsLeft), kFieldHeight);
    const int listTop = textTop + kFieldHeight + kGap;
    const int listBottom = size.height() - horizontalBar - kGap;  // one past
    layout.list = QRect(fieldsLeft, listTop, layout.text.width(), std::max(0, listBottom - listTop));
    return layout;
}

AlarmSettingsWindow::AlarmSettingsWindow(const SkinPainter* skin, std::string filePath, AlarmSchedule schedule)
    : QWidget(nullptr, Qt::Window),
      filePath_(std::move(filePath)),
      schedule_(std::move(schedule)),
      skin_(skin),
      buttons_(this),
      kind_(new QComboBox(this)),
      hour_(new QSpinBox(this)),
      minute_(new MinuteSpinBox(this)),
      weekday_(new QComboBox(this)),
      day_(new QSpinBox(this)),
      text_(new QLineEdit(this)),
      list_(new QListWidget(this))
{
    setWindowTitle(vez::toQt(vez::kAlarmSettingsTitle));
    setWindowIcon(vez::iconById(vez::kProgramIconId));
    setAttribute(Qt::WA_OpaquePaintEvent);
    const QFont font = vez::songtiFont(12);
    for (QWidget* field : std::initializer_list<QWidget*>{kind_, hour_, minute_, weekday_, day_, text_, list_})
        field->setFont(font);
    for (const char* name : kKindNames)
        kind_->addItem(vez::toQt(name));
    for (const char* name : kWeekdayNames)
        weekday_->addItem(vez::toQt(name));
    hour_->setRange(0, 23);
    minute_->setRange(0, 59);
    day_->setRange(1, 31);
    day_->setSuffix(vez::toQt("日"));
    text_->setPlaceholderText(vez::toQt("提醒内容"));

    // The commands are given in the order of layout.buttons, so the first rectangle is Add and the
    // last is Close.
    buttons_.setCommands({
        {kAddCaption, vez::iconByName("IconWrite"), [this] { addAlarm(shownEntry()); }},
        {kEditCaption, vez::iconByName("IconSave"),
         [this] {
             if (chosenRow() < 0)
                 vez::showMessage(kNoAlarmChosen, vez::MessageButtons::Ok, vez::MessageIcon::Warning, this);
             else
                 editAlarm(chosenRow(), shownEntry());
         }},
        {kDeleteCaption, vez::iconByName("IconDelete"),
         [this] {
             if (chosenRow() < 0)
                 vez::showMessage(kNoAlarmChosen, vez::MessageButtons::Ok, vez::MessageIcon::Warning, this);
             else if (vez::askYesNo(kDeleteQuestion, this))
                 deleteAlarm(chosenRow());
         }},
        {kCloseCaption, vez::iconByName("IconExit"), [this] { close(); }},
    });
    // Switching the list swaps the weekday field for the day field and back.
    connect(kind_, &QComboBox::currentIndexChanged, this, [this] { showDayField(); });
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when the selection is cleared, so nothing is shown then.
        if (row >= 0 && row < rowCount())
            showEntry(rowEntry(row));
    });

    // Registering under the title is how a second start finds this window.
    receiver_ = new IpcReceiver(this, vez::kAlarmSettingsTitle);
    // Starts with no row chosen, so the fields keep their defaults until the user picks an alarm.
    fillList(-1);
    showDayField();
    // Places the widgets before the first resize event arrives.
    layoutParts();
}

bool AlarmSettingsWindow::isRegistered() const
{
    return receiver_ && receiver_->isRegistered();
}

std::string AlarmSettingsWindow::rowText(int row) const
{
    // at throws for a row outside rows_; callers pass rows below rowCount.
    const Row& r = rows_.at(static_cast<std::size_t>(row));
    return vez::alarmRowText(r.kind, schedule_.list(r.kind)[r.index]);
}

AlarmEntry AlarmSettingsWindow::rowEntry(int row) const
{
    const Row& r = rows_.at(static_cast<std::size_t>(row));
    return vez::alarmEntryOf(r.kind, schedule_.list(r.kind)[r.index]);
}

// Validates the text as typed, then converts it for the file. The entry is changed in place so the
// caller stores the converted text.
bool AlarmSettingsWindow::prepareText(AlarmEntry& entry)
{
    if (const auto problem = vez::alarmEntryProblem(entry)) {
        vez::showMessage(*problem, vez::MessageButtons::Ok, vez::MessageIcon::Warning, this);
        return false;
    }
    // A text the conversion leaves unchanged gets no message.
    const std::string forFile = vez::alarmTextForFile(entry.text);
    if (forFile != entry.text) {
        vez::showMessage(kAlarmBracketsReplaced, vez::MessageButtons::Ok, vez::MessageIcon::Information, this);
        entry.text = forFile;
    }
    return true;
}

AlarmSettingsWindow::ChangeResult AlarmSettingsWindow::addAlarm(AlarmEntry entry)
{
    if (!prepareText(entry))
        return ChangeResult::Refused;
    // Snapshot that save puts back if the file cannot be written.
    AlarmSchedule previous = schedule_;
    std::vector<AlarmItem>& list = schedule_.list(entry.kind);
    list.push_back(vez::newAlarmItem(entry));
    const ChangeResult result = save(std::move(previous));
    if (result == ChangeResult::Saved) {
        int row = 0;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (rows_[i].kind == entry.kind && rows_[i].index + 1 == list.size())
                row = static_cast<int>(i);
        }
        fillList(row);
    }
    return result;
}

AlarmSettingsWindow::ChangeResult AlarmSettingsWindow::editAlarm(int row, AlarmEntry entry)
{
    if (row < 0 || row >= rowCount())
        return ChangeResult::Refused;
    if (!prepareText(entry))
        return ChangeResult::Refused;
    AlarmSchedule previous = schedule_;
    // A copy of the row, because the erase below shifts the items that rows_ indexes until
    // fillList runs again.
    const Row r = rows_[static_cast<std::size_t>(row)];
    std::vector<AlarmItem>& from = schedule_.list(r.kind);
    if (entry.kind == r.kind) {
        vez::applyAlarmEntry(entry, from[r.index]);
    } else {
        // Into another list: the item keeps what it does not use and goes to the end of its new list.
        AlarmItem item = from[r.index];
        // Erasing first is safe because the item goes into a different list.
        from.erase(from.begin() + static_cast<std::ptrdiff_t>(r.index));
        vez::applyAlarmEntry(entry, item);
        schedule_.list(entry.kind).push_back(std::move(item));
    }
    const ChangeResult result = save(std::move(previous));
    if (result == ChangeResult::Saved)
        fillList(-1);
    return result;
}

AlarmSettingsWindow::ChangeResult AlarmSettingsWindow::deleteAlarm(int row)
{
    if (row < 0 || row >= rowCount())
        return ChangeResult::Refused;
    AlarmSchedule previous = schedule_;
    const Row r = rows_[static_cast<std::size_t>(row)];
    std::vector<AlarmItem>& list = schedule_.list(r.kind);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(r.index));
    const ChangeResult result = save(std::move(previous));
    if (result == ChangeResult::Saved)
        fillList(-1);
    return result;
}

AlarmSettingsWindow::ChangeResult AlarmSettingsWindow::save(AlarmSchedule previous)
{
    // On failure schedule_ returns to the snapshot. rows_ and the list widget were not rebuilt, so
    // they still describe it.
    const FileError error = schedule_.save(filePath_);
    if (!error.ok()) {
        schedule_ = std::move(previous);
        vez::showMessage(error.text(), vez::MessageButtons::Ok, vez::MessageIcon::Warning, this);
        return ChangeResult::SaveFailed;
    }
    // Posted, not sent: a desktop calendar that is busy or hung must not hold this window up.
    if (const auto desktopCalendar = vez::findWindow(vez::kDesktopCalendarTitle))
        vez::postCommand(*desktopCalendar, vez::kCommandReload, vez::kReloadAlarms);
    return ChangeResult::Saved;
}

AlarmEntry AlarmSettingsWindow::shownEntry() const
{
    AlarmEntry entry;
    // The clamp keeps an index of -1, with nothing chosen, inside kShownKinds.
    entry.kind = kShownKinds[std::clamp(kind_->currentIndex(), 0, 2)];
    entry.hour = hour_->value();
    entry.minute = minute_->value();
    // Combo index 0 is Sunday, weekday 1.
    entry.dayOfWeek = weekday_->currentIndex() + 1;
    entry.day = day_->value();
    entry.text = vez::fromQt(text_->text());
    return entry;
}

void AlarmSettingsWindow::showEntry(const AlarmEntry& entry)
{
    kind_->setCurrentIndex(kindIndex(entry.kind));
    hour_->setValue(entry.hour);
    minute_->setValue(entry.minute);
    // Out-of-range weekdays show as Sunday or Saturday, the nearer end.
    weekday_->setCurrentIndex(std::clamp(entry.dayOfWeek, 1, 7) - 1);
    day_->setValue(entry.day);
    text_->setText(vez::toQt(entry.text));
    // Called directly because setting the index the combo box already has emits no change signal.
    showDayField();
}

int AlarmSettingsWindow::chosenRow() const
{
    return list_->currentRow();
}

void AlarmSettingsWindow::chooseRow(int row)
{
    list_->setCurrentRow(row);
}

void AlarmSettingsWindow::fillList(int chosen)
{
    rows_.clear();
    for (const AlarmKind kind : kShownKinds) {
        for (std::size_t i = 0; i < schedule_.list(kind).size(); ++i)
            rows_.push_back({kind, i});
    }
    // Blocks currentRowChanged during the rebuild, so clearing and choosing rows does not
    // overwrite the fields being edited.
    const QSignalBlocker blocker(list_);
    list_->clear();
    for (int row = 0; row < rowCount(); ++row)
        list_->addItem(vez::toQt(rowText(row)));
    // A chosen row past the end means none; -1 passes through as none.
    list_->setCurrentRow(chosen < rowCount() ? chosen : -1);
}

void AlarmSettingsWindow::showDayField()
{
    const AlarmKind kind = kShownKinds[std::clamp(kind_->currentIndex(), 0, 2)];
    weekday_->setVisible(kind == AlarmKind::Weekly);
    day_->setVisible(kind == AlarmKind::Monthly);
}

void AlarmSettingsWindow::layoutParts()
{
    // Without a skin, both bars use the fallback width, so layout and paint still agree.
    const int horizontalBar = skin_ ? skin_->barWidth(0) : SkinPainter::kFallbackBarWidth;
    const int verticalBar = skin_ ? skin_->barWidth(1) : SkinPainter::kFallbackBarWidth;
    const AlarmSettingsLayout layout = alarmSettingsLayout(size(), horizontalBar, verticalBar);
    for (int i = 0; i < buttons_.count(); ++i)
        buttons_.at(i).setRect(layout.buttons[static_cast<std::size_t>(i)],
                               CommandButton::Arrangement::IconAboveCaption);
    kind_->setGeometry(layout.kind);
    hour_->setGeometry(layout.hour);
    minute_->setGeometry(layout.minute);
    // Weekday and day share one rectangle; showDayField keeps at most one of them visible.
    weekday_->setGeometry(layout.day);
    day_->setGeometry(layout.day);
    text_->setGeometry(layout.text);
    list_->setGeometry(layout.list);
}

void AlarmSettingsWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void AlarmSettingsWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The background is filled by hand, since WA_OpaquePaintEvent stops Qt from erasing it.
    painter.fillRect(rect(), palette().window());
    const int horizontalBar = skin_ ? skin_->barWidth(0) : SkinPainter::kFallbackBarWidth;
    const int verticalBar = skin_ ? skin_->barWidth(1) : SkinPainter::kFallbackBarWidth;
    const AlarmSettingsLayout layout = alarmSettingsLayout(size(), horizontalBar, verticalBar);
    if (skin_) {
        skin_->paintPan(&painter, 0, 0, width(), height());
        vez::paintSkinFrame(*skin_, painter, size());
        // The bar under the buttons runs between the two vertical frame bars.
        skin_->paintBar(&painter, 0, verticalBar, layout.buttonBarY, width() - 2 * verticalBar);
    }
    buttons_.draw(painter);
    painter.setFont(vez::songtiFont(12, 700));
    painter.setPen(Qt::black);
    // The colon is centred in the gap between hour and minute.
    painter.drawText(QRect(layout.hour.right() + 1, layout.hour.top(), layout.minute.left() - layout.hour.right() - 1,
                           layout.hour.height()),
                     Qt::AlignCenter, QStringLiteral(":"));
}

}  // namespace vez
