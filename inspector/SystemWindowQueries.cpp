// The window queries backed by the real window system, and the description of a real
// window made with them.
#include "SystemWindowQueries.h"

namespace {

class SystemWindowQueries final : public WindowQueries {
public:
    void className(WindowHandle window, char* buffer, int limit) override { queryClassName(window, buffer, limit); }
    WindowHandle parentOf(WindowHandle window) override { return ::parentOf(window); }
    bool windowText(WindowHandle window, char* buffer, int limit) override
    {
        return queryWindowText(window, buffer, limit);
    }
};

}  // namespace

StringList DescribeWindow(WindowHandle window)
{
    SystemWindowQueries system;
    return DescribeWindow(window, system);
}
