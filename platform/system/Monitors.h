// The monitors of the desktop: which one holds a point, the rectangle of all of them.
// Coordinates are screen pixels, origin at the top left of the primary monitor, so a
// monitor left of or above the primary has negative edges.
#pragma once

#include <vector>

#include "platform/Graphics.h"

// The full rectangle (not the work area) of the monitor that holds the point, or of the
// monitor nearest to it when none does.
Rect monitorAt(Point screenPoint);

// The full rectangle of the monitor that holds the largest part of the area, or of the
// monitor nearest to it when none holds any.
Rect monitorHoldingMost(const Rect& area);

// The density of the monitor that holds the point (or is nearest to it), in pixels per
// inch; the system's density where the system cannot say per monitor (before Windows
// 8.1). Wine gives every monitor the same.
int pixelsPerInchAt(Point screenPoint);

// The virtual screen: the smallest rectangle holding every monitor.
Rect virtualScreen();

// Every monitor's full rectangle, in the order the system lists them.
std::vector<Rect> monitorRects();
Rect primaryMonitor();

// True when any part of the rectangle lies on some monitor.
bool onAnyMonitor(const Rect& area);
