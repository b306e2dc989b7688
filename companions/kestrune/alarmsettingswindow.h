#pragma once

#include "companions/kestrune/alarmentry.h"
#include "datalib/clockalarm.h"
#include "widgets/commandbuttongroup.h"

#include <QRect>
#include <QSize>
#include <QWidget>

#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QSpinBox;

namespace vez {

class IpcReceiver;
class SkinPainter;

// Where the parts of the alarm settings window lie in a window of `size`, with the skin's bar widths: the
// command buttons in a row at the top (as in the organizer's windows), a skin bar under them, one row of
// fields (list, hour, minute, weekday or day of the month), the text, and the list of alarms filling the rest.
struct AlarmSettingsLayout {
    std::vector<QRect> buttons;  // four, 50 x 50
    int buttonBarY = 0;
    QRect kind;
    QRect hour;
    QRect minute;
    QRect day;  // the weekday or the day of the month, whichever the list uses
    QRect text;
    QRect list;
};
AlarmSettingsLayout alarmSettingsLayout(const QSize& size, int horizontalBar, int verticalBar);

inline constexpr char kAddCaption[] = "添加";
inline constexpr char kEditCaption[] = "修改";
inline constexpr char kDeleteCaption[] = "删除";
inline constexpr char kCloseCaption[] = "关闭";
inline constexpr char kDeleteQuestion[] = "确实要删除这个闹钟吗？";
inline constexpr char kNoAlarmChosen[] = "请先在列表中选择一个闹钟。";

// The alarm settings window ("闹钟设置"): lists the daily, weekly and monthly alarms of ClockAlarm.xml and adds,
// changes and deletes them. Every change is written to the file at once (through a temporary file renamed
// over it) and the desktop calendar is told to reload its schedule (8000/1001 to "Sundrift"). Interval alarms
// are not shown and are written back as read, and so is every field an alarm does not use. The window is
// registered under its title, so a second start brings this one back (SC_RESTORE). The skin painter is
// borrowed and outlives the window.
class AlarmSettingsWindow : public QWidget {
    Q_OBJECT

public:
    enum class ChangeResult {
        Saved,       // the file holds the change and the desktop calendar was told
        Refused,     // the entry was not acceptable (the reason was shown); nothing changed
        SaveFailed,  // the file could not be written (the error was shown); the change was taken back
    };

    // `schedule` is what was read from `filePath`.
    AlarmSettingsWindow(const SkinPainter* skin, std::string filePath, AlarmSchedule schedule);

    bool isRegistered() const;
    const AlarmSchedule& schedule() const { return schedule_; }

    // The rows of the list, daily alarms first, then weekly, then monthly, each list in file order.
    int rowCount() const { return static_cast<int>(rows_.size()); }
    std::string rowText(int row) const;
    AlarmEntry rowEntry(int row) const;

    // The window's operations, as its buttons run them with the fields shown. A text's "<" and ">" become
    // full-width (and the user is told); a text with a line break is refused. Editing an alarm into another
    // list moves it to the end of that list.
    ChangeResult addAlarm(AlarmEntry entry);
    ChangeResult editAlarm(int row, AlarmEntry entry);
    ChangeResult deleteAlarm(int row);

    // The fields of the editor, and the row chosen in the list (-1 for none).
    AlarmEntry shownEntry() const;
    void showEntry(const AlarmEntry& entry);
    int chosenRow() const;
    void chooseRow(int row);
    CommandButtonGroup& buttons() { return buttons_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Row {
        AlarmKind kind;
        std::size_t index;
    };

    bool prepareText(AlarmEntry& entry);
    ChangeResult save(AlarmSchedule previous);
    void fillList(int chosen);
    void layoutParts();
    void showDayField();

    std::string filePath_;
    AlarmSchedule schedule_;
    std::vector<Row> rows_;
    const SkinPainter* skin_;
    IpcReceiver* receiver_ = nullptr;
    CommandButtonGroup buttons_;
    QComboBox* kind_;
    QSpinBox* hour_;
    QSpinBox* minute_;
    QComboBox* weekday_;
    QSpinBox* day_;
    QLineEdit* text_;
    QListWidget* list_;
};

}  // namespace vez
