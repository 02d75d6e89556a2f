#pragma once
// The width and height a PNG or JPEG file gives in its header, read without decoding its pixels.

#include <cstddef>
#include <optional>

namespace eng {

struct ImageSize {
    int width = 0, height = 0;
};

// Nothing for another format, a header cut short or a size of zero.
std::optional<ImageSize> readImageSize(const unsigned char* data, std::size_t size);

} // namespace eng
