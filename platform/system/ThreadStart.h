// Starting a thread that runs on by itself. No Windows header here: this builds natively.
#pragma once

#include <functional>

// Starts work on a thread of its own, which nobody joins. A thread that cannot be
// started raises the program's error, "Thread creation error: " and the system's reason,
// as any other step's failure is shown.
void startDetachedThread(std::function<void()> work);
