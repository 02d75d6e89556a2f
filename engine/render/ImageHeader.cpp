#include "engine/render/ImageHeader.h"

#include <cstring>

namespace eng {

namespace {
unsigned be16(const unsigned char* p) {
    return (unsigned(p[0]) << 8) | p[1];
}
unsigned be32(const unsigned char* p) {
    return (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | p[3];
}

std::optional<ImageSize> sized(unsigned w, unsigned h) {
    constexpr unsigned kLargest = 1u << 15; // beyond any picture this engine could upload
    if (w == 0 || h == 0 || w > kLargest || h > kLargest)
        return std::nullopt;
    return ImageSize{int(w), int(h)};
}

std::optional<ImageSize> pngSize(const unsigned char* d, std::size_t n) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The first chunk is always IHDR, its width and height first.
    if (n < 24 || std::memcmp(d, kSignature, 8) != 0 || std::memcmp(d + 12, "IHDR", 4) != 0)
        return std::nullopt;
    return sized(be32(d + 16), be32(d + 20));
}

std::optional<ImageSize> jpegSize(const unsigned char* d, std::size_t n) {
    if (n < 4 || d[0] != 0xFF || d[1] != 0xD8)
        return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= n) {
        if (d[at] != 0xFF)
            return std::nullopt;
        const unsigned char marker = d[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) // end, or the scan before any frame header
            return std::nullopt;
        const std::size_t length = be16(d + at + 2);
        if (length < 2)
            return std::nullopt;
        // Start-of-frame markers: every C0..CF but DHT (C4), JPG (C8) and DAC (CC).
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > n || length < 7)
                return std::nullopt;
            return sized(be16(d + at + 7), be16(d + at + 5));
        }
        at += 2 + length;
    }
    return std::nullopt;
}
} // namespace

std::optional<ImageSize> readImageSize(const unsigned char* data, std::size_t size) {
    if (!data)
        return std::nullopt;
    if (auto png = pngSize(data, size))
        return png;
    return jpegSize(data, size);
}

} // namespace eng
