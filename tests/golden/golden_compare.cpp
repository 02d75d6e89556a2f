// Compares a screen's new picture with its golden one: golden_compare GOLDEN NEW DIFF
// A pixel counts as changed when a channel moved by more than kChannelSlack; up to kChangedPixels of them
// pass (the rounding of a blend may differ from one build of the renderer's libraries to another). On a
// failure DIFF shows the golden dimmed with every changed pixel in red. Exit 0 alike, 1 different, 2 on a
// picture that cannot be read or that has another size.

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kChannelSlack = 16;
constexpr long kChangedPixels = 64;

SDL_Surface* load(const char* path) {
    SDL_Surface* raw = IMG_Load(path);
    if (!raw)
        return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}

const Uint8* pixel(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: golden_compare GOLDEN NEW DIFF\n");
        return 2;
    }
    SDL_Surface* golden = load(argv[1]);
    SDL_Surface* fresh = load(argv[2]);
    if (!golden || !fresh) {
        std::printf("cannot read %s\n", golden ? argv[2] : argv[1]);
        return 2;
    }
    if (golden->w != fresh->w || golden->h != fresh->h) {
        std::printf("the new picture is %dx%d, the golden one %dx%d\n", fresh->w, fresh->h, golden->w,
                    golden->h);
        return 2;
    }
    SDL_Surface* diff = SDL_CreateRGBSurfaceWithFormat(0, golden->w, golden->h, 32, SDL_PIXELFORMAT_RGBA32);
    long changed = 0;
    int worst = 0;
    for (int y = 0; y < golden->h; ++y)
        for (int x = 0; x < golden->w; ++x) {
            const Uint8* a = pixel(golden, x, y);
            const Uint8* b = pixel(fresh, x, y);
            int delta = 0;
            for (int c = 0; c < 4; ++c)
                delta = std::max(delta, std::abs(a[c] - b[c]));
            worst = std::max(worst, delta);
            auto* out = const_cast<Uint8*>(pixel(diff, x, y));
            if (delta > kChannelSlack) {
                ++changed;
                out[0] = 255, out[1] = 0, out[2] = 0;
            } else {
                const Uint8 grey = static_cast<Uint8>((a[0] + a[1] + a[2]) / 9);
                out[0] = out[1] = out[2] = grey;
            }
            out[3] = 255;
        }
    const bool alike = changed <= kChangedPixels;
    std::printf("%ld pixels changed (at most %ld may), the largest change %d\n", changed, kChangedPixels,
                worst);
    if (!alike && IMG_SavePNG(diff, argv[3]) != 0)
        std::printf("cannot write %s\n", argv[3]);
    SDL_FreeSurface(diff);
    SDL_FreeSurface(fresh);
    SDL_FreeSurface(golden);
    return alike ? 0 : 1;
}
