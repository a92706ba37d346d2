#include "CopyDescription.h"

#include <any>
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

// What the accessibility question's outcome says of the element.
ElementReading elementReading(const ui::PressOutcome& outcome)
{
    ElementReading element;
    element.asked = outcome.asked != ui::Asked::notAsked;
    const AccessibleElementAnswer* answer =
        outcome.answers.empty() ? nullptr : std::any_cast<AccessibleElementAnswer>(&outcome.answers.front());
    element.answered = outcome.asked == ui::Asked::answered && answer;
    if (element.answered) element.element = answer->element;
    return element;
}

}  // namespace

void DetailsCopy::press(const Overlay* overlay, const ui::Form& owner)
{
    if (!overlay) return;
    std::vector<Text> lines = overlay->linesShown();
    if (lines.empty()) return;
    std::vector<std::wstring> shown;
    for (const Text& line : lines) shown.push_back(toUnicode(line));
    // Real pixels on every monitor, as the overlay's; the workers take this awareness on.
    ThreadDpiAwareness realPixels(DpiScope::perMonitor);
    WindowHandle window = overlay->describedWindow();
    DetailsReading reading;
    reading.pointer = pointerPosition();
    reading.colour = colourUnder(*overlay, reading.pointer);

    // The workers' own: they may outlive this press, and this object too.
    auto facts = std::make_shared<WindowFacts>();
    Point pointer = reading.pointer;
    ui::Press press;
    press.system = [facts, window] { *facts = readWindowFacts(window); };
    press.window = window;
    press.point = pointer;
    press.question = [window, pointer](const ui::Publish& publish) { publish(accessibleElementAt(window, pointer)); };
    press.finished = [facts, shown, reading, &owner](const ui::PressOutcome& outcome) mutable {
        if (!outcome.systemCompleted) return;  // out of memory on the way: no half block
        reading.facts = *facts;
        reading.element = elementReading(outcome);
        ui::copyToClipboard(owner.handle(), detailsBlock(shown, reading));
    };
    worker_.run(std::move(press));
}
