// The window queries backed by the real window system, and the description of a real
// window made with them.
#include "SystemWindowQueries.h"

#include "platform/system/TopLevelWindows.h"

namespace {

// Forwards each query to the platform's free functions. ::parentOf names the global function;
// without the scope the call would name this same member and recurse.
class SystemWindowQueries final : public WindowQueries {
public:
    Text className(WindowHandle window) override { return queryClassName(window); }
    WindowHandle parentOf(WindowHandle window) override { return ::parentOf(window); }
    WindowTextAnswer windowText(WindowHandle window, int limit) override { return queryWindowText(window, limit); }
};

// Keeps the handle, class name, title and program file name.
LocatorWindow locatorWindow(const TopLevelWindow& window)
{
    return {window.handle, window.className, window.title, window.exeName};
}

}  // namespace

StringList DescribeWindow(WindowHandle window)
{
    SystemWindowQueries system;
    // The overload that takes queries makes the description, so tests can feed it other query
    // sets.
    return DescribeWindow(window, system);
}

std::optional<WindowLocator> readWindowLocator(WindowHandle topLevel)
{
    TopLevelWindows windows = readTopLevelWindows(topLevel);
    // No described window means the window has gone.
    if (!windows.described) return std::nullopt;
    std::vector<LocatorWindow> counted;
    for (const TopLevelWindow& window : windows.counted) counted.push_back(locatorWindow(window));
    // The described window goes with whether its process is listed; program names are compared
    // with sameFileName.
    return chooseWindowLocator({locatorWindow(*windows.described), windows.described->processListed}, counted,
                               sameFileName);
}
