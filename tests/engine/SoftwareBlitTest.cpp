// Copies, sampled per pixel or through pre-sampled rows, against a plain model of the copy: nearest
// texel at each pixel centre, tint and fade multiplied in, blended over or added, all rounded / 255.

#include "engine/render/SoftwareBlit.h"
#include "engine/render/PixelMath.h"
#include "engine/render/ScaledRows.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

namespace {

// Pixels lie in memory as R, G, B, A bytes whatever the machine's byte order, which is what lets
// the model index them 0 to 3. The caller frees the surface.
SDL_Surface* newSurface(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
}

// Clear, opaque and translucent texels in runs of random length, as pictures with soft edges have.
void fillRuns(SDL_Surface* s, std::mt19937& rng) {
    std::uniform_int_distribution<int> byte(0, 255), kind(0, 2), length(1, 9);
    auto* p = static_cast<Uint32*>(s->pixels);
    // The inner loop advances i, and a run may go on into the next row: the pixels are taken as
    // one block, which holds while the pitch is exactly four bytes a pixel.
    for (int i = 0; i < s->w * s->h;) {
        const int k = kind(rng);
        for (int n = length(rng); n > 0 && i < s->w * s->h; --n, ++i) {
            // The kind holds for a whole run, but a translucent run rolls a new alpha for each
            // pixel. Colour bytes stay random under alpha 0, so a copy that lets a clear texel's
            // colour through shows up.
            const Uint32 a = k == 0 ? 0 : k == 1 ? 255 : Uint32(byte(rng));
            p[i] = Uint32(byte(rng)) | Uint32(byte(rng)) << 8 | Uint32(byte(rng)) << 16 | a << 24;
        }
    }
}

// Visits target pixels one at a time and computes each from a single texel, with no rows or runs
// kept between them. Clip x and y must not be negative, as the loops would then start outside the
// target.
void modelBlit(SDL_Surface* target, const eng::SoftwareBlit& b) {
    using eng::mul255;
    int cx0 = 0, cy0 = 0, cx1 = target->w, cy1 = target->h;
    // A clip without width or height counts as no clip, leaving the bounds at the whole target.
    if (b.clip.w > 0 && b.clip.h > 0)
        cx0 = b.clip.x, cy0 = b.clip.y, cx1 = std::min(cx1, b.clip.x + b.clip.w),
        cy1 = std::min(cy1, b.clip.y + b.clip.h);
    const bool white = b.tint.r == 255 && b.tint.g == 255 && b.tint.b == 255 && b.tint.a == 255;
    // A row belongs to the copy when its centre lies inside it. With to.y 2.3 and height 3 the
    // loop runs from ceil(1.8) = 2 to before ceil(4.8) = 5: rows 2, 3 and 4, whose centres 2.5 to
    // 4.5 lie between 2.3 and 5.3.
    for (int y = std::max(cy0, int(std::ceil(b.to.y - 0.5f)));
         y < std::min(cy1, int(std::ceil(b.to.y + b.to.h - 0.5f))); ++y)
        for (int x = std::max(cx0, int(std::ceil(b.to.x - 0.5f)));
             x < std::min(cx1, int(std::ceil(b.to.x + b.to.w - 0.5f))); ++x) {
            // The pixel centre is scaled back into the source: 10 texels drawn 20 wide from 0 give
            // pixel 5 the texel int(5.5 * 0.5) = 2. The clamp keeps float rounding at the far edge
            // from reaching one texel too many.
            int u = std::clamp(int((x + 0.5f - b.to.x) * (b.from.w / b.to.w)), 0, b.from.w - 1);
            int v = std::clamp(int((y + 0.5f - b.to.y) * (b.from.h / b.to.h)), 0, b.from.h - 1);
            // Mirroring happens inside the source rectangle, before its offset is added: texel 2
            // of 10 becomes 7.
            u = (b.flipX ? b.from.w - 1 - u : u) + b.from.x;
            v = (b.flipY ? b.from.h - 1 - v : v) + b.from.y;
            const Uint8* s = static_cast<const Uint8*>(b.source->pixels) + v * b.source->pitch + u * 4;
            Uint8* d = static_cast<Uint8*>(target->pixels) + y * target->pitch + x * 4;
            const int a = white ? s[3] : mul255(s[3], b.tint.a);
            const int c[3] = {mul255(s[0], b.tint.r), mul255(s[1], b.tint.g), mul255(s[2], b.tint.b)};
            // Adding stops at 255 and leaves the target's alpha alone. Blending needs no cap, as
            // the two weights sum to 255: colour 200 at alpha 128 over 100 gives 100 + 50 = 150.
            for (int k = 0; k < 3; ++k)
                d[k] = Uint8(b.additive ? std::min(255, d[k] + mul255(c[k], a))
                                        : mul255(c[k], a) + mul255(d[k], 255 - a));
            if (!b.additive)
                d[3] = Uint8(a + mul255(d[3], 255 - a));
        }
}

} // namespace

TEST(SoftwareBlit, CopiesDrawWhatTheModelDraws) {
    constexpr int kW = 120, kH = 90;
    SDL_Surface* source = newSurface(64, 48);
    SDL_Surface* background = newSurface(kW, kH);
    SDL_Surface* expected = newSurface(kW, kH);
    SDL_Surface* actual = newSurface(kW, kH);
    // A fixed seed, so that the round number in a failure message leads back to the same copy.
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> byte(0, 255), coin(0, 1), pick(0, 3);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int round = 0; round < 400; ++round) {
        fillRuns(source, rng);
        fillRuns(background, rng);
        eng::SoftwareBlit b;
        b.source = source;
        // The corner is rolled first and limits the size, so the rectangle stays inside the 64 x
        // 48 source: from x 50 at most 14 texels remain.
        const int fx = std::uniform_int_distribution<int>(0, 50)(rng),
                  fy = std::uniform_int_distribution<int>(0, 40)(rng);
        b.from = {fx, fy, std::uniform_int_distribution<int>(1, 64 - fx)(rng),
                  std::uniform_int_distribution<int>(1, 48 - fy)(rng)};
        // Shrunk, grown and kept; whole-pixel left edges and widths, any top and height; partly off the
        // target.
        b.to = {float(std::uniform_int_distribution<int>(-20, kW)(rng)), unit(rng) * (kH + 20) - 20,
                float(std::uniform_int_distribution<int>(1, 100)(rng)), 1 + unit(rng) * 80};
        b.flipX = coin(rng), b.flipY = coin(rng);
        // One round in four is untinted, one in four only fades, and the other half tints and
        // fades.
        const int tint = pick(rng);
        b.tint = tint == 0 ? eng::Color4B{255, 255, 255, 255}
                 : tint == 1
                     ? eng::Color4B{255, 255, 255, Uint8(byte(rng))}
                     : eng::Color4B{Uint8(byte(rng)), Uint8(byte(rng)), Uint8(byte(rng)), Uint8(byte(rng))};
        b.additive = pick(rng) == 0;
        if (coin(rng))
            b.clip = {std::uniform_int_distribution<int>(0, 60)(rng),
                      std::uniform_int_distribution<int>(0, 40)(rng),
                      std::uniform_int_distribution<int>(1, 80)(rng),
                      std::uniform_int_distribution<int>(1, 60)(rng)};
        for (SDL_Surface* s : {expected, actual})
            std::memcpy(s->pixels, background->pixels, std::size_t(background->pitch) * kH);
        modelBlit(expected, b);
        // The cast loses nothing because the widths above are whole numbers. The horizontal flip
        // goes into the rows here, while b keeps its flipX for the pass without them.
        const eng::ScaledRows rows = eng::ScaledRows::make(source, b.from, static_cast<int>(b.to.w), b.flipX);
        // The cast gives both entries one type, which the braced list needs.
        for (const eng::ScaledRows* presampled : {static_cast<const eng::ScaledRows*>(nullptr), &rows}) {
            // The pass before has drawn over this surface, so the background is put back first.
            std::memcpy(actual->pixels, background->pixels, std::size_t(background->pitch) * kH);
            b.rows = presampled;
            eng::blitSoftware(actual, b);
            // Compares the whole surface, so a pixel written outside the copy or the clip fails as
            // well.
            ASSERT_EQ(0, std::memcmp(expected->pixels, actual->pixels, std::size_t(expected->pitch) * kH))
                << "round " << round << (presampled ? ", presampled" : "") << ": from " << b.from.x << ","
                << b.from.y << " " << b.from.w << "x" << b.from.h << " to " << b.to.x << "," << b.to.y << " "
                << b.to.w << "x" << b.to.h << " flips " << b.flipX << b.flipY << " tint " << int(b.tint.r)
                << "," << int(b.tint.a) << " additive " << b.additive;
        }
    }
    for (SDL_Surface* s : {source, background, expected, actual})
        SDL_FreeSurface(s);
}
