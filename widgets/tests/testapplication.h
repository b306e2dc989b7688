#pragma once

#include <QApplication>
#include <QImage>
#include <QWidget>

// The one widget application of the test run, created on first use (offscreen unless the environment
// names another platform).
QApplication& testApplication();

// What `widget` shows, rendered offscreen at its own size on white.
QImage renderWidget(QWidget& widget);

// Moves the pointer over `widget` to `pos` (widget coordinates) as a window-system event delivered at once,
// on every platform (QTest moves a widget's pointer by warping the cursor, which some platforms report late).
void movePointer(QWidget* widget, const QPoint& pos);
