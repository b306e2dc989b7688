#pragma once

#include <QApplication>

// The one widget application of the test run, created on first use (offscreen unless the environment
// names another platform).
QApplication& testApplication();
