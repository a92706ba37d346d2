#include "InspectorTick.h"

#include <utility>
#include <vector>

#include "SystemWindowQueries.h"
#include "Overlay.h"
#include "OverlayGeometry.h"
#include "platform/system/DpiAwareness.h"
#include "platform/system/Monitors.h"
#include "platform/ui/Timer.h"
#include "platform/system/WindowQuery.h"
#include "platform/ui/ScreenCapture.h"

namespace {

// Sizes the overlay to the description, captures the screen where it will go, moves it
// there and draws its face. It is pulled in at the edges of the pointer's monitor, not
// the anchor's: a pointer resting near the primary's right edge keeps the overlay on the
// primary. The anchor pulled in here is not kept: the tick sets it from the pointer
// afterwards, so an overlay pulled in at the right edge is redrawn every tick.
// The frame of this refresh shows only after the face: the copy of the screen is taken
// with no frame of it on screen. A frame of an earlier tick of this rest lies below the
// overlay, which covers it where the overlay stays; where the overlay goes elsewhere it
// is hidden first.
void refresh(Overlay& overlay, WindowHandle window, Point pointer, Point anchor)
{
    Rect before = overlay.bounds();
    overlay.useDensityAt(pointer);  // the monitor it goes to
    StringList lines = DescribeWindow(window);
    std::vector<Size> extents;
    extents.reserve(static_cast<std::size_t>(lines.count()));
    for (const Text& line : lines) extents.push_back(overlay.textExtent(line));
    Size size = overlaySize(extents);
    overlay.setOuterSize(size.width, size.height);
    overlay.bringToTopmost();

    ui::DisplayContext display;
    anchor = fitOnMonitor(anchor, size, monitorAt(pointer));
    Rect placed{anchor.x, anchor.y, size.width, size.height};
    if (placed != before) overlay.clearFrameFrom(placed);
    ui::ScreenCapture beneath = display.capture(placed);
    overlay.placeAt(anchor);

    std::vector<ui::FaceLine> face;
    face.reserve(extents.size());
    int index = 0;
    for (const Text& line : lines) {
        face.push_back({trimRight(line), lineOrigin(index, extents[static_cast<std::size_t>(index)].height)});
        ++index;
    }
    overlay.showFace(std::move(beneath), face, window);
    overlay.showFrame();
}

// The tick's work with the pointer, the windows and the screen, in real pixels on every
// monitor; false when the tick ends early.
bool followPointer(Overlay& overlay, ui::Timer& timer)
{
    ThreadDpiAwareness realPixels(DpiScope::perMonitor);
    Point pointer = pointerPosition();
    Point anchor{overlay.tag, timer.tag};
    bool resting = anchor == Point{pointer.x + pointerOffset, pointer.y + pointerOffset};
    if (!resting) {
        overlay.park(parkedLeft(virtualScreen()));
    } else {
        WindowHandle window = windowAt(pointer);
        // Already showing for this resting place (a parked overlay does not count, so the
        // column 10 pixels left of the rightmost monitor's right edge shows it too), or
        // the pointer is over the overlay itself or its frame: nothing to do but to take
        // the frame away from a window that moved or went under the resting pointer.
        bool shownHere = overlay.bounds().left == anchor.x && !overlay.parked();
        if (shownHere || overlay.isOwnWindow(window)) {
            overlay.keepFrameWhileItFits(window);
            return false;
        }
        refresh(overlay, window, pointer, anchor);
    }
    overlay.tag = pointer.x + pointerOffset;
    timer.tag = pointer.y + pointerOffset;
    return true;
}

}  // namespace

void inspectorTick(Overlay& overlay, ui::Timer& timer, const std::function<void()>& showMemoryStatus)
{
    if (followPointer(overlay, timer)) showMemoryStatus();
}
