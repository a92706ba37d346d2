// A test seam: only tests (and the benchmarks that drive the program by hand) include a
// ...Seam.h, and everything in one is in namespace seams, so a reader sees at once what
// exists only for them.
#pragma once

namespace seams {

// For tests that drive handlers themselves: while held, no timer of the program ticks,
// whatever its enabled state.
void holdAllTicks(bool hold);

}  // namespace seams
