#include "platform/gui/qttext.h"
#include "widgets/cgfxoutbarctrl.h"
#include "widgets/gallery/gallerypage.h"

#include <QLabel>
#include <QTreeWidget>
#include <QWidget>

#include <initializer_list>
#include <string>

namespace vez {

namespace {

QTreeWidget* sampleTree(QWidget* parent, std::initializer_list<const char*> names, bool sorted)
{
    auto* tree = new QTreeWidget(parent);
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(false);
    for (const char* name : names)
        tree->addTopLevelItem(new QTreeWidgetItem(QStringList{vez::toQt(name)}));
    if (sorted)
        tree->sortItems(0, Qt::AscendingOrder);
    return tree;
}

// The folder bars of the address book and of the dates panel, 210 pixels wide as the panels make them; the
// line below names the folder each one reports open. Click a header to slide its folder open.
QWidget* makeOutBarPage()
{
    auto* page = new QWidget;
    page->resize(480, 380);
    auto* log = new QLabel(page);
    log->setGeometry(10, 345, 460, 24);

    auto* book = new CGfxOutBarCtrl(page);
    book->setGeometry(10, 10, 210, 320);
    book->addFolder("个人", sampleTree(book, {"张三", "李四", "亓官", "阿强"}, true));
    book->addFolder("组织", sampleTree(book, {"红星公司", "东方书店"}, true));

    auto* dates = new CGfxOutBarCtrl(page);
    dates->setGeometry(250, 10, 210, 320);
    dates->addFolder("重要日期", sampleTree(dates, {"母亲生日", "结婚纪念日"}, false));
    dates->addFolder("例行事务", sampleTree(dates, {"交房租", "周例会"}, false));
    dates->setOpenFolder(1);

    for (CGfxOutBarCtrl* bar : {book, dates})
        QObject::connect(bar, &CGfxOutBarCtrl::folderChanged, log, [bar, log](int index) {
            log->setText(QStringLiteral("folderChanged(%1): ").arg(index) + vez::toQt(bar->folderName(index)));
        });
    return page;
}

const GalleryPageRegistration kRegistration(50, "Outlook bar", makeOutBarPage);

}  // namespace

}  // namespace vez
