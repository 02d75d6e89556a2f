// The fuzz input is a frame set's property list (the frame data of a sprite sheet) beside a fixed 8 x 4
// picture; loading it, making a sprite of each frame it gave and unloading it must never crash.

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "fuzz/TinyPicture.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Frame names the seed sets use, and names a mutated set may keep.
constexpr const char* kNames[] = {"a.png", "b.png", "frame.png", "icon.png"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::setLogSink(nullptr);
    std::ofstream(fuzzassets::tinyPictureFolder("fuzz_frame_set_reader") / "fuzz.plist", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    auto& frames = eng::SpriteFrameCache::instance();
    const bool loaded = frames.addSpriteFramesWithFile("fuzz.plist", "tiny.png");
    if (loaded != frames.isLoaded("fuzz.plist"))
        std::abort();
    for (const char* name : kNames)
        if (eng::SpriteFrame* frame = frames.getSpriteFrameByName(name))
            eng::Sprite::createWithSpriteFrame(frame);
    frames.removeSpriteFramesFromFile("fuzz.plist");
    if (frames.isLoaded("fuzz.plist"))
        std::abort();
    eng::TextureCache::instance().removeAllTextures();
    return 0;
}
