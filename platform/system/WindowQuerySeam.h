// A test seam: only tests (and the benchmarks that drive the program by hand) include a
// ...Seam.h, and everything in one is in namespace seams, so a reader sees at once what
// exists only for them.
#pragma once

#include <cstddef>

namespace seams {

// How many buffers the window text query holds: it must not grow with the number of
// queries a hung window leaves unanswered.
std::size_t windowTextBuffersHeld();

}  // namespace seams
