// Helpers for tests that run under Wine against the real window system.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Owners.h"
#include "platform/Text.h"
#include "platform/WindowsTypes.h"

namespace wine_test {

// Handles the thread's messages for a while (painting, sent messages, timers).
void pumpMessages(int milliseconds);

// Watches, from a thread of its own, for a message box with the given caption, reads it
// and presses its OK button. Used around code that shows the error box.
class MessageBoxWatcher {
public:
    // closeAfterMs: how long each box stays open before OK is pressed. whileOpen runs on
    // the watching thread once the first box is up.
    explicit MessageBoxWatcher(const Text& caption, int closeAfterMs = 50, int timeoutMs = 10000,
                               std::function<void()> whileOpen = {});
    ~MessageBoxWatcher();

    // Ends the watch; true when a box was seen. Call it after the code that showed the
    // box has returned (the box was closed by then).
    bool finish();
    int boxesSeen() const { return boxes_; }
    const Text& text() const { return text_; }     // the text of the first box seen
    bool hadOnlyOk() const { return onlyOk_; }      // an OK button and no other
    bool stopIcon() const { return stopIcon_; }     // the system's stop icon was shown
    bool wasModal() const { return ownerDisabled_; }

private:
    void watch();

    Text caption_;
    int closeAfterMs_;
    std::function<void()> whileOpen_;
    int timeoutMs_;
    std::atomic<bool> stop_{false};
    std::atomic<int> boxes_{0};
    Text text_;
    bool onlyOk_ = false;
    bool stopIcon_ = false;
    bool ownerDisabled_ = false;
    std::thread thread_;
};

// Rectangle of a window, in screen or parent client coordinates.
Rect screenRect(NativeWindow window);
Rect rectInParent(NativeWindow window);
// The class name and the text of a window, read as Unicode and given in code page 936,
// so that one assertion holds on every system code page.
std::string className(NativeWindow window);
Text windowText(NativeWindow window);
// The font a window was given (WM_GETFONT), as its LOGFONTW.
NativeLogFont fontOf(NativeWindow window);

// How many times, 25 ms apart, a test looks for the window of a helper program it has
// started: 20 s. A program's first start in a prefix can take seconds on a loaded machine
// (several stages side by side); a window that never comes still fails the test.
inline constexpr int helperWindowLooks = 800;

}  // namespace wine_test

namespace wine_test {

// A plain window of a class of its own (registered and made in the Unicode form, with
// the 936 texts converted), filled with one colour; destroyed with the object.
class TestWindow {
public:
    TestWindow(const char* className, const Text& text, const Rect& rect, Colour fill = colours::white,
               NativeWindow parent = nullptr, NativeStyle style = 0);
    // Named in Unicode, for names and texts that code page 936 cannot spell.
    TestWindow(const std::wstring& className, const std::wstring& text, const Rect& rect,
               Colour fill = colours::white, NativeWindow parent = nullptr, NativeStyle style = 0);
    NativeWindow handle() const { return window_.get(); }

private:
    owners::OwnedWindow window_;
};

// Moves the pointer and waits until the system reports it there.
void movePointer(int x, int y);

// A shortcut file read back through the shell's link object.
struct ShortcutRead {
    bool exists = false;
    WidePath path, workingDirectory;
    Text description;
};
ShortcutRead readShortcut(const WidePath& fileName);

// The pixels of a screen rectangle, row by row.
std::vector<Colour> screenPixels(const Rect& area);

// For tests that drive handlers themselves: no timer of the program ticks meanwhile.
struct HeldTicks {
    HeldTicks();
    ~HeldTicks();
};

// The major version of the Wine the tests run under (8, 10, ...), or 0 on Windows. For the
// few expectations that follow a behaviour of one Wine version; each says which.
int wineMajorVersion();

}  // namespace wine_test
