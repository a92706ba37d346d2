#include "DetailsCopy.h"

#include <any>
#include <chrono>
#include <memory>

#include "Overlay.h"
#include "SystemWindowQueries.h"
#include "WindowDetails.h"
#include "platform/ui/Clipboard.h"
#include "platform/CodePage936.h"
#include "platform/system/DpiAwareness.h"
#include "platform/system/UiAutomation.h"
#include "platform/ui/ScreenCapture.h"

namespace {

// What the screen shows under the pointer beneath the overlay: where the overlay has
// been pulled in over the pointer, the screen as it was before the overlay came.
std::optional<Colour> colourUnder(const Overlay& overlay, Point pointer)
{
    if (std::optional<Colour> beneath = overlay.colourBeneath(pointer)) return beneath;
    return ui::DisplayContext().colourAt(pointer);
}

// What the window system says of the described window, and the locator of its top-level
// window: questions that never wait on another program.
struct SystemReading {
    WindowFacts facts;
    std::optional<WindowLocator> locator;
};

SystemReading readSystem(WindowHandle window)
{
    SystemReading reading;
    reading.facts = readWindowFacts(window);
    if (reading.facts.exists)
        reading.locator = readWindowLocator(reading.facts.child ? reading.facts.child->topLevel : reading.facts.handle);
    return reading;
}

// The question into the program, in two parts, each answer published as soon as it is
// known: Active Accessibility, then UI Automation, from the multi-threaded apartment. UI
// Automation's walk stops at a deadline a little before the question's time is up: a tree
// too large for the time reads as no answer, but its last call returns within the time,
// so the program is not counted as stuck; only a call that does not return makes it so.
void askTheProgram(WindowHandle window, Point pointer, const ui::Publish& publish,
                   std::chrono::steady_clock::time_point until)
{
    constexpr auto marginForTheLastCall = std::chrono::milliseconds(60);
    auto deadline = until - marginForTheLastCall;
    owners::ComApartment apartment(owners::ComThreading::multiThreaded);
    publish(accessibleElementAt(window, pointer));
    publish(automationElementAt(window, pointer, deadline));
}

// What the question's outcome says of the element, as Active Accessibility names it: an
// answer published before the time was up counts, whatever came after it.
ElementReading elementReading(const ui::PressOutcome& outcome)
{
    ElementReading element;
    element.asked = outcome.asked != ui::Asked::notAsked;
    const AccessibleElementAnswer* answer =
        outcome.answers.empty() ? nullptr : std::any_cast<AccessibleElementAnswer>(&outcome.answers.front());
    element.answered = element.asked && answer;
    if (element.answered) element.element = answer->element;
    return element;
}

// The same for UI Automation's part. Where it gave nothing (not asked, or no answer in
// time), whether the system has a client at all decides whether its lines show.
AutomationAnswer automationReading(const ui::PressOutcome& outcome)
{
    if (outcome.answers.size() > 1)
        if (const auto* answer = std::any_cast<AutomationAnswer>(&outcome.answers[1])) return *answer;
    AutomationAnswer none;
    none.outcome = automationClientPresent() ? AutomationOutcome::timedOut : AutomationOutcome::noClient;
    return none;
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
    overlay->clearFrameAt(reading.pointer);  // a bar there would read red
    reading.colour = colourUnder(*overlay, reading.pointer);

    // The workers' own: they may outlive this press, and this object too.
    auto system = std::make_shared<SystemReading>();
    Point pointer = reading.pointer;
    ui::Press press;
    press.system = [system, window] { *system = readSystem(window); };
    press.window = window;
    press.point = pointer;
    press.question = [window, pointer](const ui::Publish& publish, std::chrono::steady_clock::time_point until) {
        askTheProgram(window, pointer, publish, until);
    };
    press.finished = [system, shown, reading, &owner](const ui::PressOutcome& outcome) mutable {
        if (!outcome.systemCompleted) return;  // out of memory on the way: no half block
        reading.facts = system->facts;
        reading.locator = system->locator;
        reading.element = elementReading(outcome);
        reading.automation = automationReading(outcome);
        ui::copyToClipboard(owner.handle(), detailsBlock(shown, reading));
    };
    worker_.run(std::move(press));
}
