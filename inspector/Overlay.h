// The see-through overlay of the inspector: the window that shows the description of the
// window under the resting pointer, and goes out of sight while the pointer moves. It
// remembers what its face says, so that the copy keys copy exactly the lines on screen.
#pragma once

#include <optional>
#include <vector>

#include "platform/Text.h"
#include "platform/system/WindowQuery.h"
#include "platform/ui/OverlayWindow.h"

class Overlay : public ui::OverlayWindow {
public:
    // Out of sight, just past the right edge of the screen.
    void park(int left);
    bool parked() const { return parked_; }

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

private:
    bool parked_ = false;
    std::optional<ui::ScreenCapture> beneath_;  // what the face was made from
    std::vector<Text> faceTexts_;  // the lines of the face last drawn
    WindowHandle describedWindow_ = 0;
};
