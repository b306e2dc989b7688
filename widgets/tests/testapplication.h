#pragma once

#include <QApplication>
#include <QImage>
#include <QWidget>

// The one widget application of the test run, created on first use (offscreen unless the environment
// names another platform).
QApplication& testApplication();

// What `widget` shows, rendered offscreen at its own size on white.
QImage renderWidget(QWidget& widget);
