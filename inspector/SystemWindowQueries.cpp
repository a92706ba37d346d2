// The window queries backed by the real window system, and the description of a real
// window made with them.
#include "SystemWindowQueries.h"

namespace {

class SystemWindowQueries final : public WindowQueries {
public:
    Text className(WindowHandle window) override { return queryClassName(window); }
    WindowHandle parentOf(WindowHandle window) override { return ::parentOf(window); }
    WindowTextAnswer windowText(WindowHandle window, int limit) override { return queryWindowText(window, limit); }
};

}  // namespace

StringList DescribeWindow(WindowHandle window)
{
    SystemWindowQueries system;
    return DescribeWindow(window, system);
}
