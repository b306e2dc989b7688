#include "mainwindow.h"

#include "qttext.h"
#include "resourcebundle.h"

MainWindow::MainWindow(int left, int top, int right, int bottom, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(vez::toQt("vez  效率手册"));
    setWindowIcon(vez::iconById(vez::kProgramIconId));
    setGeometry(left, top, right - left, bottom - top);
}
