// The fuzz input is a skeleton's JSON, read against a fixed two-region atlas; whatever it reads must play
// every animation for a few frames without a crash.
//
// Built only with clang, from the repo root:
//   clang++-14 -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I. fuzz/fuzz_skeleton_reader.cpp \
//       engine/anim/*.cpp engine/{base,scene,render,input,action,director,sprite,text,host}/*.cpp \
//       $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf tinyxml2) -o fuzz_skeleton_reader
//   ./fuzz_skeleton_reader -max_len=8192 -max_total_time=30 CORPUS_DIR

#include "engine/anim/SkeletonAnimation.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

eng::Atlas* fixedAtlas() {
    static eng::Ptr<eng::Atlas> atlas = [] {
        const auto dir =
            std::filesystem::temp_directory_path() / ("fuzz_skeleton_reader-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(image, nullptr, 0xffffffff);
        IMG_SavePNG(image, (dir / "tiny.png").c_str());
        SDL_FreeSurface(image);
        std::ofstream(dir / "tiny.atlas") << "image tiny.png\nregion a 0 0 4 4\nregion b 4 0 4 4\n";
        eng::FileUtils::instance().setAssetRoot(dir.string());
        eng::Ptr<eng::Atlas> a = eng::Atlas::read("tiny.atlas", nullptr);
        std::filesystem::remove_all(dir);
        if (!a)
            std::abort();
        return a;
    }();
    return atlas.get();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::setLogSink(nullptr);
    std::string error;
    eng::Ptr<eng::SkeletonData> skeleton = eng::SkeletonData::parse(
        std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", fixedAtlas(), 1, &error);
    if (!skeleton) {
        if (error.empty())
            std::abort(); // a refusal always says why
        return 0;
    }
    eng::Ptr<eng::SkeletonAnimation> node = eng::SkeletonAnimation::createWithData(skeleton);
    int track = 0;
    for (const auto& [name, animation] : skeleton->animations()) {
        node->setAnimation(track % 2, name, track % 3 != 0);
        node->addAnimation(track % 2, name, false, 0.1f);
        for (int frame = 0; frame < 4; ++frame)
            node->update(1 / 60.0f);
        ++track;
    }
    return 0;
}
