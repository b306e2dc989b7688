#include "datalib/personaldocument.h"
#include "platform/core/localclock.h"
#include "platform/gui/qttext.h"
#include "widgets/dateheader.h"
#include "widgets/dropdownfield.h"
#include "widgets/gallery/gallerypage.h"
#include "widgets/monthcalendar.h"
#include "widgets/monthgrid.h"
#include "widgets/plannermonthgrid.h"
#include "widgets/widgetmessages.h"

#include <QLabel>
#include <QWidget>

#include <memory>

namespace vez {

namespace {

// A little personal data for the planner grid and the date header, owned by the page: dates of the owner and
// of a contact in the given month, and plans on some of its days.
class SampleDocument : public QObject {
public:
    SampleDocument(QObject* parent, int year, int month) : QObject(parent)
    {
        auto addDate = [](OwnedList<ImportantDayItem>& list, DateTimeValue time, ImportantDayItem::Frequency frequence,
                          const char* text) {
            ImportantDayItem* item = list.appendNew();
            item->time = time;
            item->frequence = frequence;
            item->description = text;
        };
        addDate(document.importantDays, DateTimeValue(2001, month, 8), ImportantDayItem::Frequency::EveryYear,
                "结婚纪念日");
        addDate(document.importantDays, DateTimeValue(2010, 1, 15), ImportantDayItem::Frequency::EveryMonth, "发工资");
        ContactEntry* contact = document.addressBook.contacts.appendNew();
        contact->name = "王芳";
        addDate(contact->importantDays, DateTimeValue(1980, month, 21), ImportantDayItem::Frequency::EveryYear, "生日");
        for (int day : {3, 10, 11, 24})
            document.plan.AddDay(year, month, day)->todos.appendNew()->title = "部门例会";
        document.plan.AddDay(year, month, 17)->log.entries.appendNew()->title = "日记";
    }

    PersonalDocument document;
};

QWidget* makeCalendarPage()
{
    auto* page = new QWidget;
    auto* log =
        new QLabel(QStringLiteral("Click a day, an arrow, the year or the month; double-click anywhere."), page);
    log->setGeometry(10, 460, 700, 24);

    // The main window's arrangement: the date header above the planner calendar, on today's date.
    const vez::LocalTime today = vez::localNow();
    const PersonalDocument& document = (new SampleDocument(page, today.year, today.month))->document;
    auto* header = new DateHeader(&document, page);
    header->setGeometry(10, 10, 240, 80);
    header->setDate(today.year, today.month, today.day);
    auto* calendar = new MonthCalendar;
    calendar->createOrPlace(QRect(10, 95, 240, 180), page);
    calendar->giveGrid(std::make_unique<PlannerMonthGrid>(document));
    QObject::connect(calendar, &MonthCalendar::chosenDateChanged, page, [calendar, header, log] {
        header->setDate(calendar->chosenYear(), calendar->chosenMonth(), calendar->chosenDay());
        header->viewport()->update();
        log->setText(QStringLiteral("command %1 from the calendar: %2-%3-%4")
                         .arg(vez::kChosenDateChangedCommand)
                         .arg(calendar->chosenYear())
                         .arg(calendar->chosenMonth())
                         .arg(calendar->chosenDay()));
    });
    QObject::connect(calendar, &MonthCalendar::doubleClicked, page, [log] {
        log->setText(QStringLiteral("message %1 from the calendar").arg(vez::kCalendarDoubleClickMessage));
    });

    // The drop-down fields of the entry editor and the input pages: a list, a date and a plain field.
    auto* caption = new QLabel(QStringLiteral("Drop-down fields: list, date (picker), plain"), page);
    caption->setGeometry(280, 10, 400, 20);
    auto* listField = new DropDownField;
    listField->create(QRect(280, 35, 200, 22), page);
    listField->setListItems("同学\n同事\n朋友\n亲戚\n客户\n");
    auto* dateField = new DropDownField;
    dateField->create(QRect(280, 70, 200, 22), page);
    dateField->setKind(DropDownField::Date);
    auto* plainField = new DropDownField;
    plainField->create(QRect(280, 105, 200, 22), page);
    plainField->setKind(DropDownField::PlainText);
    plainField->setText("只能输入文字");
    QObject::connect(listField, &DropDownField::listChoiceMade, page, [listField, log] {
        log->setText(QStringLiteral("message %1 from the field: %2")
                         .arg(vez::kPopListChoiceMessage)
                         .arg(vez::toQt(listField->text())));
    });

    // The picker's own calendar: a plain grid, no colours, no marks.
    auto* plainCaption = new QLabel(QStringLiteral("Plain month grid (as in the date picker)"), page);
    plainCaption->setGeometry(280, 150, 400, 20);
    auto* plain = new MonthCalendar;
    plain->createOrPlace(QRect(280, 175, 220, 180), page);
    plain->giveGrid(std::make_unique<MonthGrid>());

    page->resize(720, 500);
    return page;
}

const GalleryPageRegistration kRegistration(40, "Month calendar", makeCalendarPage);

}  // namespace

}  // namespace vez
