// The see-through overlay of the inspector: the window that shows the description of the
// window under the resting pointer, and goes out of sight while the pointer moves. It
// remembers what its face says, so that the copy keys copy exactly the lines on screen.
#pragma once

#include <optional>
#include <vector>

#include "platform/Text.h"
#include "platform/system/WindowQuery.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/OverlayWindow.h"

// While it shows a description, a red frame lies around the window described, just below
// it among the topmost windows. Only a new face shows the frame; parking the overlay or
// hiding it hides the frame too, and it goes with the overlay.
class Overlay : public ui::OverlayWindow {
public:
    // Out of sight, just past the right edge of the screen, its frame hidden.
    void park(int left);
    bool parked() const { return parked_; }
    void hide() override;

    // The overlay's own windows: itself and the frame's bars.
    bool isOwnWindow(WindowHandle window) const;

    // Moved to its place, then given a new face: the screen beneath it darkened, with these
    // lines on it, describing this window. The copy of the screen is kept while the face
    // shows, for what the screen shows beneath the overlay.
    void placeAt(Point topLeft);
    void showFace(ui::ScreenCapture beneath, const std::vector<ui::FaceLine>& lines, WindowHandle described);

    // The lines of the face on screen now, as drawn; none while the overlay is hidden,
    // parked, or has no face at its place yet.
    std::vector<Text> linesShown() const;

    // The window the face describes.
    WindowHandle describedWindow() const { return describedWindow_; }

    // The colour of the screen beneath the face at this screen point, as it was before the
    // overlay came there; none where no face shows.
    std::optional<Colour> colourBeneath(Point screenPoint) const;

    // The frame around the described window, after a new face: its rectangle read now,
    // in the thread's coordinates, as the description's (a top-level window's as the
    // desktop composition draws it), kept inside the monitor holding most of it.
    void showFrame();
    // Hidden when the described window has gone, is hidden, or its rectangle is no longer
    // the one framed; without a message to the window's thread. foundAtPointer: the
    // window the tick found under the pointer; a window other than the described one or
    // the overlay's own means the described one is no longer there.
    void keepFrameWhileItFits(WindowHandle foundAtPointer);
    // Hides the frame where a shown bar meets the area (the screen about to be copied
    // there), so that the copy holds no frame pixel.
    void clearFrameFrom(const Rect& area);
    // The details key reads the screen's colour under the pointer: a bar lying there is
    // hidden first, so the colour is the window's beneath it.
    void clearFrameAt(Point screenPoint) const;
    const ui::FrameWindow& frame() const { return frame_; }

private:
    bool parked_ = false;
    std::optional<ui::ScreenCapture> beneath_;  // what the face was made from
    std::vector<Text> faceTexts_;  // the lines of the face last drawn
    WindowHandle describedWindow_ = 0;
    // Hidden by the details key too, which only reads the overlay.
    mutable ui::FrameWindow frame_;
    Rect framedWindowRect_;  // the described window's rectangle when the frame was placed
};
