/*
 * Builds the gallery page for the pop-up choosers. Two buttons open a NumberPopBox for years or
 * months under themselves, and a drop button opens a TextPopBox that fills a line edit. Every pick
 * is written to the label near the bottom. Below the buttons, still pictures of both number boxes
 * are grabbed from instances that never reach the screen. The page is registered at position 30
 * under the title "Pop-up boxes".
 */
#include "platform/gui/qttext.h"
#include "widgets/gallery/gallerypage.h"
#include "widgets/numberpopbox.h"
#include "widgets/textpopbox.h"
#include "widgets/widgetmessages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <cstdio>
#include <string>

namespace vez {

namespace {

// Joins one formatted item per number from `from` to `to`, both included; (1, 12, "%2d\n") gives "
// 1\n 2\n…12\n". Each item is cut to 15 characters by the 16-byte buffer.
std::string numberItems(int from, int to, const char* format)
{
    std::string text;
    char item[16];
    for (int i = from; i <= to; ++i) {
        std::snprintf(item, sizeof item, format, i);
        text += item;
    }
    return text;
}

QWidget* makePopBoxPage()
{
    auto* page = new QWidget;
    auto* log = new QLabel(QStringLiteral("Open a box; click a choice, or click outside to close it unseen."), page);
    log->setGeometry(10, 200, 600, 24);

    // Each click makes a new box parented to the page; the fourth show() argument is true here and
    // false for the pictures below.
    auto* year = new QPushButton(QStringLiteral("Year chooser (5 columns, 240 x 200)"), page);
    year->setGeometry(10, 10, 280, 28);
    QObject::connect(year, &QPushButton::clicked, page, [page, year, log] {
        auto* box = new NumberPopBox(page);
        // mapToGlobal gives the screen point of the button's bottom-left corner, and the box is
        // placed there so it opens under the button.
        box->move(year->mapToGlobal(QPoint(0, year->height())));
        box->show(vez::kYearChooserCommand, numberItems(1901, 2050, "%d\n"), 5, true, 240, 200);
        // The selection is made after show() has loaded the items, with 2004 one of the numbers
        // 1901 to 2050.
        box->selectValue(2004);
        // The label is the connection's context, so the handler is dropped if the label is
        // destroyed first.
        QObject::connect(box, &NumberPopBox::numberPicked, log, [log](int command, int number) {
            log->setText(QStringLiteral("command %1, number %2").arg(command).arg(number));
        });
    });

    auto* month = new QPushButton(QStringLiteral("Month chooser (3 columns, 100 x 100)"), page);
    month->setGeometry(300, 10, 280, 28);
    QObject::connect(month, &QPushButton::clicked, page, [page, month, log] {
        auto* box = new NumberPopBox(page);
        box->move(month->mapToGlobal(QPoint(0, month->height())));
        box->show(vez::kMonthChooserCommand, numberItems(1, 12, "%2d\n"), 3, true, 100, 100);
        // The month items are formatted "%2d", so selectValue matches on the number, not on the
        // padded text.
        box->selectValue(2);
        QObject::connect(box, &NumberPopBox::numberPicked, log, [log](int command, int number) {
            log->setText(QStringLiteral("command %1, number %2").arg(command).arg(number));
        });
    });

    auto* edit = new QLineEdit(page);
    edit->setGeometry(10, 60, 200, 24);
    auto* drop = new QPushButton(QStringLiteral("v"), page);
    drop->setGeometry(210, 60, 24, 24);
    QObject::connect(drop, &QPushButton::clicked, page, [page, edit, log] {
        // The box is given the line edit; the handler below reads the chosen text back from the
        // edit, not from the signal.
        auto* box = new TextPopBox(page, edit);
        box->move(edit->mapToGlobal(QPoint(0, edit->height())));
        // Six newline-separated choices in a single column.
        box->show(vez::kNoControlId, "同学\n同事\n朋友\n家人\n客户\n其他\n", 1, true, 240, 200);
        QObject::connect(box, &TextPopBox::textPicked, log, [log, edit] {
            log->setText(QStringLiteral("message %1, text %2").arg(vez::kPopListChoiceMessage).arg(edit->text()));
        });
    });

    // Pictures of the boxes as they open (the year chooser on 2004, the month chooser on 2), drawn by the
    // real boxes without putting them on the screen.
    int x = 10;
    // One pass draws the year chooser and one the month chooser, with the same arguments the
    // buttons use.
    for (bool years : {true, false}) {
        // A parentless box on the stack; it is destroyed at the end of each pass, while the
        // grabbed pixmap stays with the label.
        NumberPopBox box(nullptr);
        box.setAttribute(Qt::WA_DontShowOnScreen);
        if (years)
            box.show(vez::kYearChooserCommand, numberItems(1901, 2050, "%d\n"), 5, false, 240, 200);
        else
            box.show(vez::kMonthChooserCommand, numberItems(1, 12, "%2d\n"), 3, false, 100, 100);
        box.selectValue(years ? 2004 : 2);
        auto* picture = new QLabel(page);
        // grab() renders the box into a pixmap without it appearing, because of
        // WA_DontShowOnScreen.
        picture->setPixmap(box.grab());
        picture->setGeometry(x, 240, box.width(), box.height());
        // Pictures sit side by side 20 pixels apart; if the year box is 240 wide, the month
        // picture starts at x = 10 + 240 + 20 = 270.
        x += box.width() + 20;
        box.close();
    }
    return page;
}

const GalleryPageRegistration kRegistration(30, "Pop-up boxes", makePopBoxPage);

}  // namespace

}  // namespace vez
