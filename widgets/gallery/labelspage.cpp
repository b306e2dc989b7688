#include "widgets/gallery/gallerypage.h"
#include "widgets/itemlist.h"
#include "widgets/textlabel.h"

#include <QLabel>
#include <QPainter>
#include <QWidget>

namespace vez {

namespace {

// Labels as their owners use them: caption strips (horizontal and stacked), and a label in each of the
// nine placements around one anchor point.
class LabelSamples : public QWidget {
public:
    LabelSamples() { setMinimumSize(360, 420); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);

        strip(painter, QRect(10, 10, 24, 160), "长期目标", true);
        strip(painter, QRect(44, 10, 24, 160), "日  志", true);
        strip(painter, QRect(80, 10, 260, 24), "日计划", false);

        const QPoint anchor(210, 120);
        painter.setPen(Qt::red);
        painter.drawLine(anchor - QPoint(90, 0), anchor + QPoint(90, 0));
        painter.drawLine(anchor - QPoint(0, 60), anchor + QPoint(0, 60));
        const int horizontal[] = {TextLabel::AlignRight, TextLabel::AlignCenter, TextLabel::AlignLeft};
        const int vertical[] = {TextLabel::AlignBottom, TextLabel::AlignVCenter, TextLabel::AlignTop};
        for (int h : horizontal) {
            for (int v : vertical) {
                if (h == TextLabel::AlignCenter && v == TextLabel::AlignVCenter)
                    continue;
                TextLabel label;
                label.text = "年";
                label.fontHeight = 12;
                label.createFont();
                label.place(anchor.x()
                                + (h == TextLabel::AlignCenter ? 0
                                   : h == TextLabel::AlignLeft ? 20
                                                               : -20),
                            anchor.y()
                                + (v == TextLabel::AlignVCenter ? 0
                                   : v == TextLabel::AlignTop   ? 20
                                                                : -20),
                            h | v);
                label.draw(painter);
            }
        }
        TextLabel centred;
        centred.text = "居中";
        centred.fontHeight = 14;
        centred.transparent = false;
        centred.labelBack = QColor(255, 255, 136);
        centred.createFont();
        centred.place(anchor.x(), anchor.y(), TextLabel::AlignCenter | TextLabel::AlignVCenter);
        centred.draw(painter);

        TextLabel bold;
        bold.text = "2004年 2月20日 星期五";
        bold.fontHeight = 14;
        bold.fontWeight = 600;
        bold.createFont();
        bold.place(10, 200, TextLabel::AlignLeft | TextLabel::AlignTop);
        bold.draw(painter);
    }

private:
    static void strip(QPainter& painter, const QRect& rect, const char* caption, bool vertical)
    {
        painter.setPen(Qt::black);
        painter.setBrush(QColor(204, 255, 255));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        TextLabel label;
        label.text = caption;
        label.horizontal = !vertical;
        label.fontWeight = 600;
        label.createFont();
        label.place(rect.center().x() + 1, rect.center().y() + 1, TextLabel::AlignCenter | TextLabel::AlignVCenter);
        label.draw(painter);
    }
};

QWidget* makeLabelsPage()
{
    auto* page = new QWidget;
    page->setMouseTracking(true);
    auto* samples = new LabelSamples;
    samples->setParent(page);
    samples->setGeometry(0, 0, 360, 420);

    const char* const firstRows[] = {"买菜",     "给张三打电话", "交电费",   "读完《围城》", "晨跑",   "写周报",
                                     "修自行车", "订火车票",     "复习英语", "整理照片",     "看牙医", "还书"};
    auto* first = new ItemList(page);
    first->setGeometry(380, 10, 170, 200);
    for (const char* row : firstRows)
        first->addString(row);
    first->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    first->updateScrollBar();

    auto* second = new ItemList(page);
    second->setGeometry(560, 10, 170, 200);
    second->setBackColor(QColor(255, 255, 204));
    for (const char* row : {"春节", "元宵节", "清明", "端午节", "中秋节"})
        second->addString(row);

    auto* note = new QLabel(QStringLiteral("Hover the lists: the highlight leaves as soon as the pointer does.\n"
                                           "Left list scrolls by lines (arrows, thumb); paging is ignored."),
                            page);
    note->setGeometry(380, 220, 360, 40);
    return page;
}

const GalleryPageRegistration kRegistration(10, "Labels and lists", makeLabelsPage);

}  // namespace

}  // namespace vez
