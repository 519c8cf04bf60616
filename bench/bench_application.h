#pragma once

#include <QGuiApplication>

// The one application object of the benchmark program, made ready the way the player makes it
// (OpenGL scene graph, Material style, C numeric locale for libmpv). Only benchmarks that need a
// window create it, so the parsing benchmarks run without a display.
QGuiApplication &benchApplication();

// Whether a window can be opened (DISPLAY set); window benchmarks skip themselves otherwise.
bool benchHasDisplay();
