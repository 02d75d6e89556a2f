#pragma once
// A JPEG decoded straight into RGBA pixels. The image library decodes into RGB and the texture then
// converts, so for a moment both copies live: for the 540 x 8000 map that is 30 MB where 17 MB do.

#include <cstddef>
#include <string>

struct SDL_Surface;

namespace eng {

struct JpegPixels {
    SDL_Surface* surface = nullptr;  // RGBA32, alpha 255; the caller owns it
    bool leftToImageLibrary = false; // another colour model, or a build without the JPEG library
    std::string error;               // why there is no surface
};
JpegPixels decodeJpegRGBA(const unsigned char* data, std::size_t size);

} // namespace eng
