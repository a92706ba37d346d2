// Decodes a baseline JPEG into 24-bit pixels laid out as a bottom-up Windows DIB
// (blue, green, red; rows padded to four bytes).
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Text.h"

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> dibRows;
};

// Raises an error when the data is not a JPEG libjpeg can read.
DecodedPicture decodeJpeg(const unsigned char* data, std::size_t size);
