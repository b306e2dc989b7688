/*
 * Runs the widget gallery in one of two modes. With no arguments it opens a tab window holding one
 * tab per registered gallery page. With "--snapshot DIR" it renders each page off screen into a
 * PNG file and prints each file's path. Snapshot mode picks Qt's offscreen platform before the
 * application object exists, unless the environment already names a platform.
 */
#include "platform/gui/songtifont.h"
#include "widgets/gallery/gallerypage.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTabWidget>

#include <cstdio>
#include <cstring>
#include <memory>

namespace vez {

namespace {

// Renders each page at its shown size into DIR/NN-title.png.
int snapshot(const QString& directory)
{
    // mkpath also succeeds when the directory already exists, so snapshots can be written into an
    // existing folder.
    if (!QDir().mkpath(directory)) {
        std::fprintf(stderr, "widget-gallery: cannot create %s\n", qPrintable(directory));
        return 1;
    }
    int number = 0;
    for (const GalleryPage& page : galleryPages()) {
        // Pages are made without a parent, so the unique_ptr owns each one and frees it before the
        // next page is made.
        std::unique_ptr<QWidget> widget(page.make());
        // The widget is shown without reaching the screen, so it gets polished and laid out at its
        // own size.
        widget->setAttribute(Qt::WA_DontShowOnScreen);
        widget->show();
        // Lets the pending show, layout and resize events run, so size() and the painted contents
        // are final before rendering.
        QApplication::processEvents();
        QImage image(widget->size(), QImage::Format_ARGB32);
        // A fresh ARGB32 image has undefined pixels, so it is filled white to give parts the
        // widget leaves unpainted a known colour.
        image.fill(Qt::white);
        widget->render(&image);
        // The number follows the order of galleryPages() and only spaces in the title are
        // replaced; a title "Outlook bar" listed second gives DIR/02-outlook-bar.png.
        const QString file = QStringLiteral("%1/%2-%3.png")
                                 .arg(directory)
                                 .arg(++number, 2, 10, QLatin1Char('0'))
                                 .arg(QString::fromStdString(page.title).toLower().replace(' ', '-'));
        // Stops at the first file that cannot be written; files already written stay.
        if (!image.save(file)) {
            std::fprintf(stderr, "widget-gallery: cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}

}  // namespace

}  // namespace vez

int main(int argc, char* argv[])
{
    using namespace vez;
    // Snapshots need exactly two arguments, so "--snapshot" without a directory ends in the usage
    // message.
    const bool snapshotting = argc == 3 && std::strcmp(argv[1], "--snapshot") == 0;
    // The platform is chosen while QApplication is constructed, so the variable has to be set
    // before that.
    if (snapshotting && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vez::installSongtiSubstitution();
    if (snapshotting)
        return snapshot(QString::fromLocal8Bit(argv[2]));
    // QApplication removes the Qt options it recognises from argc and argv, so this counts only
    // the arguments left over.
    if (argc != 1) {
        std::fprintf(stderr, "usage: widget-gallery [--snapshot DIR]\n");
        return 2;
    }

    QTabWidget window;
    window.setWindowTitle(QStringLiteral("vez widget gallery"));
    // addTab reparents each page to the tab widget, which deletes it with the window.
    for (const GalleryPage& page : galleryPages())
        window.addTab(page.make(), QString::fromStdString(page.title));
    window.resize(760, 520);
    window.show();
    return app.exec();
}
