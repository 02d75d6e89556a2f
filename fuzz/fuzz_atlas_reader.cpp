// The fuzz input is an .atlas file beside a fixed 8 x 4 picture; a read must give regions with a size
// or a refusal with its reason, never a crash.

#include "engine/anim/Atlas.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "fuzz/TinyPicture.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::setLogSink(nullptr);
    std::ofstream(fuzzassets::tinyPictureFolder("fuzz_atlas_reader") / "fuzz.atlas", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::string error;
    eng::Ptr<eng::Atlas> atlas = eng::Atlas::read("fuzz.atlas", &error);
    if (!atlas) {
        if (error.empty())
            std::abort();
    } else {
        for (const eng::AtlasRegion& region : atlas->regions())
            if (region.rect.size.width < 0 || region.rect.size.height < 0)
                std::abort();
    }
    // Every input may name its picture another way; the cache must not keep them all.
    atlas.reset();
    eng::TextureCache::instance().removeAllTextures();
    return 0;
}
