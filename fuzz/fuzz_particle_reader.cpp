// The fuzz input is a particle property list; whatever it reads must run for a second of frames without
// a crash, and a refusal must say why.
//
// Built only with clang, from the repo root:
//   clang++-14 -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I. fuzz/fuzz_particle_reader.cpp \
//       engine/anim/*.cpp engine/{base,scene,render,input,action,director,sprite,text,host}/*.cpp \
//       $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf tinyxml2) -o fuzz_particle_reader
//   ./fuzz_particle_reader -max_len=8192 -max_total_time=30 CORPUS_DIR

#include "engine/anim/ParticleSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Plist.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::setLogSink(nullptr);
    auto plist = eng::parsePlist(std::string(reinterpret_cast<const char*>(data), size), "fuzz.plist");
    if (!plist)
        return 0;
    std::string error;
    auto config = eng::ParticleConfig::fromPlist(*plist, "fuzz.plist", &error);
    if (!config) {
        if (error.empty())
            std::abort();
        return 0;
    }
    eng::Ptr<eng::ParticleSystem> system = eng::ParticleSystem::create(*config, nullptr);
    system->setSeed(1);
    for (int frame = 0; frame < 60; ++frame) {
        system->update(1 / 60.0f);
        if (system->getParticleCount() > config->maxParticles)
            std::abort();
    }
    return 0;
}
