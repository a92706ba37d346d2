// The lines the inspector overlay shows for one window: its handle, its class, the
// class of each ancestor by level, and its text cut into lines.
#pragma once

#include "platform/Text.h"
#include "platform/system/WindowQuery.h"

// The three questions the description asks, so that it can also be asked of windows
// made up by a test. Each gives what it read, uncut: the description cuts.
class WindowQueries {
public:
    virtual ~WindowQueries() = default;
    // Empty for a handle that is no longer valid.
    virtual Text className(WindowHandle window) = 0;
    virtual WindowHandle parentOf(WindowHandle window) = 0;
    // The window's text, asked with room for limit characters, the zero included.
    virtual WindowTextAnswer windowText(WindowHandle window, int limit) = 0;
};

StringList DescribeWindow(WindowHandle window, WindowQueries& queries);

// The walk up the ancestors stops after this many: real windows never nest nearly that
// deep, but a chain of owners that leads back to itself (a broken or hostile program can
// make one on Windows) would hold the user-interface thread for ever.
extern const int deepestAncestorLevel;

// What the text line shows for a window whose thread did not answer in time.
extern const char* const noAnswerText;
