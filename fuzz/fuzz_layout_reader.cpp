// The fuzz input becomes a layout file; loading it, cloning the tree, playing its animations and
// touching it must never crash, whatever the file holds.
//
// Built only with clang, from the repo root:
//   clang++-14 -std=c++20 -g -O1 -fsanitize=fuzzer,address -I. fuzz/fuzz_layout_reader.cpp engine/ui/*.cpp \
//       engine/{base,scene,render,input,action,director,sprite,text}/*.cpp \
//       $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf tinyxml2) -o fuzz_layout_reader
//   SDL_VIDEODRIVER=dummy ./fuzz_layout_reader -max_len=8192 -max_total_time=30 CORPUS_DIR
// tests/engine/ui/fixtures/*.json make a good seed corpus.

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/LayoutReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::filesystem::path& scratchDir() {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("fuzz_layout_reader-" + std::to_string(getpid()));
    static const bool prepared = [] {
        std::filesystem::create_directories(dir / "ui");
        eng::FileUtils::instance().setAssetRoot(dir.string());
        eng::setLogSink([](const std::string&) {});
        return std::atexit([] {
                   std::error_code ignored;
                   std::filesystem::remove_all(dir, ignored);
               }) == 0;
    }();
    (void)prepared;
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(scratchDir() / "ui" / "layout.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    eng::Director& director = eng::Director::instance();
    director.runWithScene(eng::Scene::create());
    if (eng::Ptr<eng::ui::Widget> root = eng::ui::LayoutReader::load("ui/layout.json")) {
        eng::Ptr<eng::ui::Widget> copy = root->clone();
        director.getRunningScene()->addChild(root.get());
        director.getRunningScene()->addChild(copy.get());
        for (eng::ui::Widget* tree : {root.get(), copy.get()}) {
            eng::ui::LayoutAnimation* animation = eng::ui::LayoutReader::animationsOf(tree);
            if (!animation)
                __builtin_trap();
            for (const auto& clip : animation->getClips())
                animation->play(clip.name, true);
        }
        auto& input = eng::EventDispatcher::instance();
        input.touchBegan(0, {270, 480});
        director.mainLoop();
        input.touchMoved(0, {250, 300});
        director.mainLoop();
        input.touchEnded(0, {250, 300});
        for (int i = 0; i < 4; ++i)
            director.mainLoop();
    }
    director.reset();
    eng::ui::LayoutReader::releaseCaches();
    return 0;
}
