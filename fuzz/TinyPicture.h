#pragma once
// A scratch asset folder holding one white 8 x 4 picture, "tiny.png", made once per process, set as the
// asset root and removed at exit: what a fuzzed file that names a picture reads beside it.

#include "engine/base/FileUtils.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fuzzassets {

inline const std::filesystem::path& tinyPictureFolder(const char* target) {
    static const std::filesystem::path dir = [target] {
        const auto d =
            std::filesystem::temp_directory_path() / (std::string(target) + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(image, nullptr, 0xffffffff);
        IMG_SavePNG(image, (d / "tiny.png").c_str());
        SDL_FreeSurface(image);
        eng::FileUtils::instance().setAssetRoot(d.string());
        return d;
    }();
    static const bool cleanedAtExit = std::atexit([] {
                                          std::error_code ignored;
                                          std::filesystem::remove_all(dir, ignored);
                                      }) == 0;
    (void)cleanedAtExit;
    return dir;
}

} // namespace fuzzassets
