// A test seam: only tests include a ...Seam.h, and everything in one is in namespace
// seams, so a reader sees at once what exists only for them.
#pragma once

namespace seams {

// How many threads of the bounded worker's questions into programs have not returned yet,
// over all its objects: a question stuck in a hung program counts until it returns.
int questionWorkersRunning();

}  // namespace seams
