#include "platform/gui/qttext.h"
#include "widgets/commandbuttongroup.h"
#include "widgets/gallery/gallerypage.h"
#include "widgets/gallery/sampleicons.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QWidget>

namespace vez {

namespace {

// An owner as the programs have them: its buttons watch its mouse events themselves and it paints them over
// its own background; the commands it would run are shown in a line below.
class ButtonOwner : public QWidget {
public:
    ButtonOwner(QColor background, QLabel* log) : background(background), group(this), log_(log) {}

    // A button whose command names itself in the log line.
    CommandButton& add(const std::string& caption, const QIcon& icon)
    {
        return group.add(
            {caption, icon, [this, caption] { log_->setText(QStringLiteral("command: ") + vez::toQt(caption)); }});
    }

    QColor background;
    CommandButtonGroup group;
    std::function<void()> layOut;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), background);
        if (layOut)
            layOut();
        group.draw(painter);
    }

private:
    QLabel* log_;
};

// Keeps the mouse away from a row of buttons, so that they keep the states they were given.
class MouseBlocker : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::Leave:
            return true;
        default:
            return false;
        }
    }
};

QWidget* makeButtonsPage()
{
    auto* page = new QWidget;
    auto* log = new QLabel(QStringLiteral("Press a button and release over another: the release decides."), page);
    log->setGeometry(10, 440, 600, 24);

    // The organizer's row across the top of its main window: icon above caption, three narrow buttons
    // then wide ones, from x 7, y 6 to 54.
    auto* row = new ButtonOwner(QColor(240, 240, 240), log);
    row->setParent(page);
    row->setGeometry(10, 10, 640, 62);
    const char* const organizer[][2] = {
        {"退出", "IconExit"},          {"查找", "IconSearch"},  {"通讯录", "IconAddress"},
        {"自定义日期", "IconSchedul"}, {"到今天", "IconToday"}, {"导入数据", "IconImport"},
        {"导出数据", "IconExport"},    {"帮助", "IconHelp"},    {"在线支持", "IconWeb"},
    };
    for (const auto& button : organizer)
        row->add(button[0], sampleIcon(button[1]));
    row->layOut = [row] {
        int x = 7;
        for (int i = 0; i < row->group.count(); ++i) {
            const int width = i < 3 ? 40 : 65;
            row->group.at(i).setRect(QRect(x, 6, width, 48), CommandButton::Arrangement::IconAboveCaption);
            x += width;
        }
    };

    // The desktop calendar's sliding bar: icon beside caption, 30 pixels apart inside a 5-pixel inset.
    auto* bar = new ButtonOwner(QColor(214, 182, 96), log);
    bar->setParent(page);
    bar->setGeometry(10, 90, 140, 238);
    const char* const desktop[][2] = {
        {"当日要务", "IconSchedul"}, {"闹钟设置", "IconClock"}, {"效率手册", "IconWrite"}, {"帮助", "IconHelp"},
        {"在线支持", "IconWeb"},     {"关于", "IconAbout"},     {"隐藏", "IconExit"},
    };
    for (const auto& button : desktop)
        bar->add(button[0], sampleIcon(button[1]));
    bar->layOut = [bar] {
        const QRect inset = bar->rect().adjusted(5, 5, -5, -5);
        for (int i = 0; i < bar->group.count(); ++i)
            bar->group.at(i).setRect(QRect(inset.left(), inset.top() + 2 + 30 * i, inset.width(), 30),
                                     CommandButton::Arrangement::IconBesideCaption);
    };

    // The to-do editor's three buttons, one of them without an icon: the caption still works.
    auto* editor = new ButtonOwner(Qt::white, log);
    editor->setParent(page);
    editor->setGeometry(170, 90, 200, 60);
    editor->add("退出", sampleIcon("IconExit"));
    editor->add("删除", QIcon());
    editor->add("保存", sampleIcon("IconSave"));
    editor->layOut = [editor] {
        for (int i = 0; i < editor->group.count(); ++i)
            editor->group.at(i).setRect(QRect(5 + 55 * i, 5, 50, 50), CommandButton::Arrangement::IconAboveCaption);
    };

    // The three looks side by side: plain, hover (lightened, icon lifted 4 left and 2 up), pressed.
    auto* looks = new ButtonOwner(QColor(200, 100, 0), log);
    looks->setParent(page);
    looks->setGeometry(170, 170, 220, 60);
    // Installed after the group's own filter, so it sees the mouse events first.
    looks->installEventFilter(new MouseBlocker(looks));
    for (int i = 0; i < 3; ++i) {
        CommandButton& button = looks->add(i == 0 ? "普通" : i == 1 ? "悬停" : "按下", sampleIcon("IconToday"));
        button.setRect(QRect(5 + 70 * i, 6, 65, 48), CommandButton::Arrangement::IconAboveCaption);
        const QPoint inside = button.rect().center();
        if (i == 1)
            button.mouseMove(inside);
        if (i == 2)
            button.leftButtonDown(inside);
    }
    return page;
}

const GalleryPageRegistration kRegistration(20, "Command buttons", makeButtonsPage);

}  // namespace

}  // namespace vez
