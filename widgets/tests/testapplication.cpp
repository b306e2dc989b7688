#include "widgets/tests/testapplication.h"

#include "platform/gui/songtifont.h"

#include <QTest>
#include <QWindow>

QApplication& testApplication()
{
    static int argc = 1;
    static char name[] = "widgets_tests";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the input devices QTest registers must not outlive an application torn down by the
    // exit handlers.
    static QApplication* app = [] {
        auto* created = new QApplication(argc, argv);
        vez::installSongtiSubstitution();
        return created;
    }();
    return *app;
}

QImage renderWidget(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    widget.render(&image);
    return image;
}

void movePointer(QWidget* widget, const QPoint& pos)
{
    QWidget* window = widget->window();
    QTest::mouseMove(window->windowHandle(), widget->mapTo(window, pos));
}
