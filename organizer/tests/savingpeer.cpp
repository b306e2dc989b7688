// The organizer's main window in a process of its own, for the tests that end it with SIGKILL while it saves:
// over the data file named by its argument, it adds long-term goals "edit 1", "edit 2", ... and reports each
// change as fast as it can, so that its saving thread is always writing. It prints "saved N" when the N-th
// report's save is in the file, and never ends by itself.
#include "datalib/datastore.h"
#include "organizer/mainwindow.h"

#include <QApplication>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    using namespace vez;
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    DataStore& store = DataStore::Instance();
    if (!store.Load(argv[1]).ok())
        return 1;
    MainWindow window(QRect(0, 0, 750, 550));
    int saved = 0;
    QObject::connect(&window, &MainWindow::changeSaved, [&saved](bool ok) {
        std::printf("%s %d\n", ok ? "saved" : "failed", ++saved);
        std::fflush(stdout);
    });
    OwnedList<ToDoItem>& goals = store.document.plan.longTermGoal.todos;
    for (int i = 1;; ++i) {
        goals.appendNew()->title = "edit " + std::to_string(i);
        window.reportChange();
        QCoreApplication::processEvents();
    }
}
