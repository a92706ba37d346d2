// A system-wide key combination: while registered, pressing it anywhere calls onPressed
// on the user-interface thread (an error in it is shown in the error box). Held keys do
// not repeat it.
#pragma once

#include <functional>

#include "platform/Owners.h"

namespace ui {

// Modifier keys and virtual-key codes, numbered as the window system numbers them.
namespace keys {
constexpr unsigned alt = 0x1;
constexpr unsigned control = 0x2;
constexpr unsigned shift = 0x4;
constexpr unsigned insert = 0x2D;
}  // namespace keys

class HotKey {
public:
    HotKey(unsigned modifiers, unsigned virtualKey);
    ~HotKey();
    HotKey(const HotKey&) = delete;
    HotKey& operator=(const HotKey&) = delete;

    // Registering fails, and returns false, when another program holds the combination.
    bool setRegistered(bool registered);
    bool registered() const { return registered_; }

    std::function<void()> onPressed;

    void pressed();  // what the window system's notification calls

private:
    unsigned modifiers_;
    unsigned virtualKey_;
    bool registered_ = false;
    owners::OwnedWindow window_;  // last, so that it goes before what its messages use
};

}  // namespace ui
