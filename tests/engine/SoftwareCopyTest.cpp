// Our unscaled copies against SDL's software renderer copying the same rectangles: every pixel equal.

#include "engine/render/SoftwareCopy.h"
#include "engine/render/ScaledRows.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <cstring>
#include <random>

// Each round draws one random copy with SDL into `reference`, then twice with ours over the same
// background. The renderer is made anew each time, so no state of it passes from one round to the
// next.
TEST(SoftwareCopy, CopiesAndBlendsTheSamePixelsAsSdlsSoftwareRenderer) {
    constexpr int kW = 120, kH = 90;
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 50, 40, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* background = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* reference = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> byte(0, 255), pick(0, 3);
    std::uniform_real_distribution<float> unit(0, 1);
    // Alpha is rolled per pixel: a quarter clear, a quarter opaque, the rest arbitrary. Neighbours
    // often differ, so the runs found in such a picture are short.
    auto randomPixels = [&](SDL_Surface* s) {
        auto* p = static_cast<Uint32*>(s->pixels);
        for (int i = 0; i < s->w * s->h; ++i) {
            const int k = pick(rng);
            const Uint32 a = k == 0 ? 0 : k == 1 ? 255 : Uint32(byte(rng));
            p[i] = Uint32(byte(rng)) | Uint32(byte(rng)) << 8 | Uint32(byte(rng)) << 16 | a << 24;
        }
    };
    // Both ends are included.
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 300; ++round) {
        randomPixels(source);
        randomPixels(background);
        const eng::CopyBlend blend = pick(rng) == 0 ? eng::CopyBlend::Replace : eng::CopyBlend::Blend;
        // Leaves at least 5 texels to either side, so the size ranges below are never empty and
        // the rectangle stays within the 50 x 40 source.
        const int fx = between(0, 45), fy = between(0, 35);
        const SDL_Rect from{fx, fy, between(1, 50 - fx), between(1, 40 - fy)};
        // Fractions that the copy cuts away; partly off the target at times.
        const SDL_FRect to{between(-30, kW) + unit(rng), between(-30, kH) + unit(rng),
                           from.w + unit(rng) * 0.99f, from.h + unit(rng) * 0.99f};
        // Three rounds in four are clipped. The clip may begin left of or above the target, and
        // may reach past its far sides.
        const bool clipped = pick(rng) != 0;
        const SDL_Rect clip{between(-10, 80), between(-10, 60), between(1, 90), between(1, 70)};

        // A surface with alpha blends by default when blitted. Without this the background would
        // mix with the last round's picture instead of replacing it.
        SDL_SetSurfaceBlendMode(background, SDL_BLENDMODE_NONE);
        // Blits obey the target's clip, so one left on it would let only part of the background
        // through.
        SDL_SetClipRect(reference, nullptr);
        SDL_BlitSurface(background, nullptr, reference, nullptr);

        SDL_Renderer* r = SDL_CreateSoftwareRenderer(reference);
        ASSERT_TRUE(r);
        SDL_Texture* tex = SDL_CreateTextureFromSurface(r, source);
        SDL_SetTextureBlendMode(tex,
                                blend == eng::CopyBlend::Replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
        SDL_RenderCopyF(r, tex, &from, &to);
        // SDL queues its drawing; the flush makes the pixels arrive in `reference` before the
        // comparison.
        SDL_RenderFlush(r);
        SDL_DestroyTexture(tex);
        SDL_DestroyRenderer(r);

        // Begins as the whole target and is cut down in place when there is a clip: {-10, -10, 20,
        // 20} leaves {0, 0, 10, 10}. A clip that misses the target makes `drawn` false.
        SDL_Rect within{0, 0, kW, kH};
        const SDL_FRect whole{0, 0, kW, kH};
        const bool drawn =
            SDL_HasIntersectionF(&to, &whole) && (!clipped || SDL_IntersectRect(&clip, &within, &within));
        // Row by row, and run by run of the picture's own clear, opaque and translucent pixels.
        const eng::ScaledRows runs = eng::ScaledRows::runsOf(source, from);
        for (const eng::ScaledRows* known : {static_cast<const eng::ScaledRows*>(nullptr), &runs}) {
            std::memcpy(ours->pixels, background->pixels, std::size_t(background->pitch) * kH);
            // When nothing can show, `ours` stays the plain background and SDL must have left the
            // same. The copy is not tested against the clip here, so copySoftware must also return
            // true for one lying wholly outside `within`.
            if (drawn) {
                ASSERT_TRUE(eng::copySoftware(ours, source, from, to, within, blend, known));
            }
            ASSERT_EQ(0, std::memcmp(reference->pixels, ours->pixels, std::size_t(ours->pitch) * kH))
                << "round " << round << (known ? ", by runs" : "") << ": from " << from.x << "," << from.y
                << " " << from.w << "x" << from.h << " to " << to.x << "," << to.y << " clip " << clipped
                << " blend " << int(blend);
        }
    }
    for (SDL_Surface* s : {source, background, reference, ours})
        SDL_FreeSurface(s);
}

// A frame sent to a window's pixels: the same 32 bits SDL's own conversion writes, the target's spare
// byte included, and only inside the rectangle.
TEST(SoftwareCopy, ConvertsFramesIntoAWindowsFormatAsSdlDoes) {
    // An odd width and height, so that work done several pixels at a time has a remainder left
    // over.
    constexpr int kW = 37, kH = 23;
    std::mt19937 rng(8);
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // Fills all 32 bits of each pixel, a spare byte included, and steps by the pitch.
    auto noise = [&](SDL_Surface* s) {
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
                    static_cast<Uint32>(rng());
    };
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    // Makes SDL's blit convert the pixels and ignore the frame's alpha; otherwise it would blend
    // them over the target.
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SDL_Surface* reference = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        for (int round = 0; round < 100; ++round) {
            noise(frame);
            noise(reference);
            // Both targets start with the same noise, so a pixel touched outside the rectangle
            // differs from SDL's.
            std::memcpy(ours->pixels, reference->pixels, std::size_t(ours->pitch) * kH);
            // May hang over any side, lie wholly outside, or have no width or height.
            // convertSoftware must return true for these too, having written only what SDL writes.
            const SDL_Rect r{between(-8, kW), between(-8, kH), between(0, kW + 8), between(0, kH + 8)};
            // SDL_BlitSurface writes the clipped rectangle back into its target argument, so it
            // gets copies and `r` reaches our call unchanged. Source and target rectangle are the
            // same: a pixel keeps its place.
            SDL_Rect at = r, from = r;
            SDL_BlitSurface(frame, &from, reference, &at);
            ASSERT_TRUE(eng::convertSoftware(frame, ours, r));
            ASSERT_EQ(0, std::memcmp(reference->pixels, ours->pixels, std::size_t(ours->pitch) * kH))
                << "round " << round << ": " << r.x << "," << r.y << " " << r.w << "x" << r.h;
        }
        SDL_FreeSurface(reference);
        SDL_FreeSurface(ours);
    }
    // A format convertSoftware does not take must give false, the caller's sign to convert some
    // other way.
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_BGR888);
    EXPECT_FALSE(eng::convertSoftware(frame, other, {0, 0, kW, kH})) << "left to SDL";
    SDL_FreeSurface(other);
    SDL_FreeSurface(frame);
}
