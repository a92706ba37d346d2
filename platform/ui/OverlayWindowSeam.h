// A test seam: only tests include a ...Seam.h, and everything in one is in namespace
// seams, so a reader sees at once what exists only for them.
#pragma once

#include <functional>

#include "platform/Graphics.h"
#include "platform/Text.h"

namespace seams {

// While it lives every overlay measures a line as extentOf says, not with its font (whose
// extents differ from one system code page to another); the measuring before comes back
// after.
class GivenTextExtents {
public:
    explicit GivenTextExtents(std::function<Size(const Text&)> extentOf);
    ~GivenTextExtents();
    GivenTextExtents(const GivenTextExtents&) = delete;
    GivenTextExtents& operator=(const GivenTextExtents&) = delete;

private:
    std::function<Size(const Text&)> before_;
};

}  // namespace seams
