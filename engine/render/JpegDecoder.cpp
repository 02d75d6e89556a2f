/*
 * Decodes a JPEG held in memory straight into an RGBA32 SDL surface, or says why it could not.
 * libjpeg reports a fatal error through a callback that may not return, so the public function
 * installs the handlers and an inner function decodes behind a setjmp. Success and failure both
 * come back to one place, which destroys the decompressor and frees a surface left half filled.
 */
#include "engine/render/JpegDecoder.h"

#include <SDL.h>

#if defined(TOLVA_HAVE_LIBJPEG)
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#endif

namespace eng {

#if defined(TOLVA_HAVE_LIBJPEG)

namespace {
// The manager has to stay the first member: libjpeg hands back a pointer to it alone, which
// leave() casts to the whole trap.
struct ErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool leftToImageLibrary;
};

[[noreturn]] void leave(j_common_ptr info) {
    auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
    info->err->format_message(info, trap->message);
    std::longjmp(trap->jump, 1);
}

void quiet(j_common_ptr, int) {}

// Kept free of objects with destructors: the error path jumps out of it.
SDL_Surface* decodeInto(jpeg_decompress_struct& info, ErrorTrap& trap, const unsigned char* data,
                        std::size_t size, SDL_Surface*& surface) {
    // Comes back here with 1 when leave() jumps. The surface is a reference to the caller's
    // variable, so one made before the jump can still be freed.
    if (setjmp(trap.jump))
        return nullptr;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // Checked before decompression starts, because libjpeg cannot turn models such as CMYK into
    // RGBA.
    if (info.jpeg_color_space != JCS_GRAYSCALE && info.jpeg_color_space != JCS_YCbCr &&
        info.jpeg_color_space != JCS_RGB) {
        std::snprintf(trap.message, sizeof trap.message, "colour model %d",
                      static_cast<int>(info.jpeg_color_space));
        trap.leftToImageLibrary = true;
        return nullptr;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    surface =
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(info.output_width),
                                       static_cast<int>(info.output_height), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        std::snprintf(trap.message, sizeof trap.message, "no memory for %u x %u pixels", info.output_width,
                      info.output_height);
        return nullptr;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = static_cast<JSAMPLE*>(surface->pixels) + info.output_scanline * surface->pitch;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return surface;
}
} // namespace

JpegPixels decodeJpegRGBA(const unsigned char* data, std::size_t size) {
    // Zeroed so that the destroy call below is valid even if creating the decompressor failed.
    jpeg_decompress_struct info{};
    ErrorTrap trap{};
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = leave;
    trap.manager.emit_message = quiet;
    SDL_Surface* surface = nullptr;
    SDL_Surface* done = decodeInto(info, trap, data, size, surface);
    jpeg_destroy_decompress(&info);
    JpegPixels result;
    result.surface = done;
    if (!done) {
        SDL_FreeSurface(surface);
        result.error = trap.message;
        result.leftToImageLibrary = trap.leftToImageLibrary;
    }
    return result;
}

#else

JpegPixels decodeJpegRGBA(const unsigned char*, std::size_t) {
    JpegPixels result;
    result.leftToImageLibrary = true;
    result.error = "this build leaves JPEG to the image library";
    return result;
}

#endif

} // namespace eng
