#pragma once

#include <QDialog>

// The organizer's only top-level window, titled "vez  效率手册"; when it closes the program ends.
class MainWindow : public QDialog {
    Q_OBJECT
public:
    MainWindow(int left, int top, int right, int bottom, QWidget* parent = nullptr);
};
