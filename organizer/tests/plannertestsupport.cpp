#include "organizer/tests/plannertestsupport.h"

#include "platform/gui/messagebox.h"
#include "platform/gui/songtifont.h"

#include <QWidget>

QApplication& plannerApplication()
{
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    static int argc = 1;
    static char name[] = "organizer_tests";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* app = new QApplication(argc, argv);
    vez::installSongtiSubstitution();
    return *app;
}

QImage renderImage(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    widget.render(&image);
    return image;
}

int darkPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += QColor(image.pixel(x, y)).value() < 128 ? 1 : 0;
    return count;
}

int pixelsOf(const QImage& image, const QRect& area, const QColor& color)
{
    int count = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += QColor(image.pixel(x, y)).rgb() == color.rgb() ? 1 : 0;
    return count;
}

std::unique_ptr<ToDoItem> makeItem(const char* title, int hour, int minute)
{
    auto item = std::make_unique<ToDoItem>();
    item->title = title;
    if (hour >= 0) {
        item->time.hour = hour;
        item->time.minute = minute;
    }
    return item;
}

RecordedMessages::RecordedMessages()
{
    vez::setMessageBoxHook([this](const vez::MessageRequest& request) {
        texts.push_back(request.text);
        return vez::MessageAnswer::Ok;
    });
}

RecordedMessages::~RecordedMessages()
{
    vez::setMessageBoxHook({});
}
