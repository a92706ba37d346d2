#include "CopyDescription.h"

#include <memory>

#include "Overlay.h"
#include "WindowDetails.h"
#include "platform/ui/Clipboard.h"
#include "platform/CodePage936.h"
#include "platform/system/DpiAwareness.h"

void copyDescription(const Overlay* overlay, const ui::Form& owner)
{
    if (!overlay) return;  // tracking never switched on
    std::vector<Text> lines = overlay->linesShown();
    if (lines.empty()) return;
    ui::copyToClipboard(owner.handle(), joinLines(lines));
}

namespace {

// What the screen shows under the pointer beneath the overlay: where the overlay has
// been pulled in over the pointer, the screen as it was before the overlay came.
std::optional<Colour> colourUnder(const Overlay& overlay, Point pointer)
{
    if (std::optional<Colour> beneath = overlay.colourBeneath(pointer)) return beneath;
    return ui::DisplayContext().colourAt(pointer);
}

}  // namespace

void DetailsCopy::press(const Overlay* overlay, const ui::Form& owner)
{
    if (!overlay) return;
    std::vector<Text> lines = overlay->linesShown();
    if (lines.empty()) return;
    unsigned thisPress = ++presses_;  // an older press still waiting copies nothing now
    std::vector<std::wstring> shown;
    for (const Text& line : lines) shown.push_back(toUnicode(line));
    // Real pixels on every monitor, as the overlay's; the worker takes this awareness on.
    ThreadDpiAwareness realPixels(DpiScope::perMonitor);
    DetailsReading reading;
    reading.facts = readWindowFacts(overlay->describedWindow());
    if (!reading.facts.exists) {
        ui::copyToClipboard(owner.handle(), detailsBlock(shown, reading));
        return;
    }
    reading.pointer = pointerPosition();
    overlay->clearFrameAt(reading.pointer);  // a bar there would read red
    reading.colour = colourUnder(*overlay, reading.pointer);

    // The worker's own: it may outlive this press, and this object too.
    auto answer = std::make_shared<AccessibleElementAnswer>();
    WindowHandle window = reading.facts.handle;
    Point pointer = reading.pointer;
    accessibility_.run([answer, window, pointer] { *answer = accessibleElementAt(window, pointer); },
                       accessibleElementTimeMs,
                       [this, thisPress, answer, shown, reading, &owner](bool answered) mutable {
                           if (thisPress != presses_) return;  // a later press has copied
                           reading.element = {answered, answered ? answer->element : std::nullopt};
                           ui::copyToClipboard(owner.handle(), detailsBlock(shown, reading));
                       });
}
