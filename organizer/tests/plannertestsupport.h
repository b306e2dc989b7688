#pragma once

#include "datalib/ownedlist.h"
#include "datalib/todoitem.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QRect>

#include <memory>
#include <string>
#include <vector>

class QWidget;

// The widget application of the test run: the one that exists, or a new offscreen one.
QApplication& plannerApplication();

// The first member of a fixture that holds widgets, so the application exists before they are built.
struct WithPlannerApplication {
    WithPlannerApplication() { plannerApplication(); }
};

// What `widget` shows, rendered at its own size on white.
QImage renderImage(QWidget& widget);

// Pixels of `area` whose every channel is below the middle: black ink, not the highlight blue.
int darkPixels(const QImage& image, const QRect& area);
// Pixels of `area` with exactly this colour.
int pixelsOf(const QImage& image, const QRect& area, const QColor& color);

// A to-do item with a title, and a time of day when an hour is given.
std::unique_ptr<ToDoItem> makeItem(const char* title, int hour = -1, int minute = -1);

// Answers every message box with OK while it lives, and remembers what each said.
struct RecordedMessages {
    std::vector<std::string> texts;
    RecordedMessages();
    ~RecordedMessages();
};
