// Our software triangles against SDL's software renderer drawing the same geometry: every pixel equal.

#include "engine/render/SoftwareTriangles.h"
#include "engine/render/PixelMath.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using eng::TriangleBlend;

namespace {

// Target size, shared by the surfaces, the full clip, the range of random corners and the mesh's
// texture coordinates.
constexpr int kW = 160, kH = 120;

// The caller frees the surface; `Surfaces` does so for the tests here.
SDL_Surface* newSurface(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
}

// Alpha mostly at the two ends, where the blending takes its short cuts, and some in between.
void fillRandom(SDL_Surface* s, std::mt19937& rng) {
    std::uniform_int_distribution<int> byte(0, 255), pick(0, 3);
    for (int y = 0; y < s->h; ++y) {
        Uint8* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w * 4; x += 4) {
            for (int k = 0; k < 3; ++k)
                row[x + k] = static_cast<Uint8>(byte(rng));
            // One roll in four gives alpha 0, one gives 255 and the other two give any value. The
            // colour is random even where alpha is 0.
            const int p = pick(rng);
            row[x + 3] = static_cast<Uint8>(p == 0 ? 0 : p == 1 ? 255 : byte(rng));
        }
    }
}

// Every triangle has corners of its own, as the renderer sends them (SDL then draws each as a triangle).
struct Geometry {
    // Two floats a corner in both lists, which is why SDL gets a stride of two floats below.
    std::vector<float> xy, uv;
    std::vector<SDL_Color> colors;
    std::vector<int> indices;
    // The index is the number of colours so far, so it must be taken before the colour is added:
    // the fourth corner gets 3. Indices therefore simply count up.
    void corner(float x, float y, float u, float v, SDL_Color c) {
        indices.push_back(static_cast<int>(colors.size()));
        xy.insert(xy.end(), {x, y});
        uv.insert(uv.end(), {u, v});
        colors.push_back(c);
    }
};

// White leaves the picture as it is, Faded varies only alpha, OneTint gives a triangle one random
// colour and alpha, and PerCorner gives each corner its own, to be shaded across the triangle.
enum class Colours { White, Faded, OneTint, PerCorner };

Geometry randomTriangles(std::mt19937& rng, int count, Colours colours) {
    // Corners may lie up to 12 pixels outside the target, so triangles also cross its sides.
    std::uniform_real_distribution<float> x(-12, kW + 12), y(-12, kH + 12), t(0, 1), small(-30, 30);
    std::uniform_int_distribution<int> byte(0, 255), pick(0, 5);
    // A third of the coordinates fall exactly on the picture's edges, 0 or 1, where picking a
    // texel is most easily off by one.
    auto texCoord = [&] {
        const int p = pick(rng);
        return p == 0 ? 0.0f : p == 1 ? 1.0f : t(rng);
    };
    // Alpha lands on 0 and on 255 about once in six rolls each, so clear and opaque colours turn
    // up beside the translucent ones.
    auto colour = [&] {
        const int p = pick(rng);
        return SDL_Color{Uint8(byte(rng)), Uint8(byte(rng)), Uint8(byte(rng)),
                         Uint8(p == 0   ? 0
                               : p == 1 ? 255
                                        : byte(rng))};
    };
    Geometry g;
    for (int i = 0; i < count; ++i) {
        // For PerCorner this tint is rolled too, but each corner replaces it below.
        SDL_Color tint = colours == Colours::White ? SDL_Color{255, 255, 255, 255} : colour();
        if (colours == Colours::Faded)
            tint.r = tint.g = tint.b = 255;
        // Big ones, small ones, and slivers with two corners on one pixel row or column.
        const float x0 = x(rng), y0 = y(rng);
        // Of six equal rolls, 0 keeps all corners within 30 pixels of the first on both axes, 1
        // puts two on one row, 2 puts two on one column, and 3 to 5 keep the corners as rolled.
        const int shape = pick(rng);
        float x1 = x(rng), y1 = y(rng), x2 = x(rng), y2 = y(rng);
        if (shape == 0)
            x1 = x0 + small(rng), y1 = y0 + small(rng), x2 = x0 + small(rng), y2 = y0 + small(rng);
        else if (shape == 1)
            y1 = y0;
        else if (shape == 2)
            x2 = x0;
        // Stored as u0, v0, u1, v1, u2, v2, so the three values of one axis are two apart. If u is
        // 1 at all three corners, the first becomes 0.5 below.
        float uv[6];
        for (float& c : uv)
            c = texCoord();
        // Three corners on the far edge make SDL read past the picture: no reference to compare with.
        for (int axis = 0; axis < 2; ++axis)
            if (uv[axis] == 1 && uv[axis + 2] == 1 && uv[axis + 4] == 1)
                uv[axis] = 0.5f;
        const float corners[3][2] = {{x0, y0}, {x1, y1}, {x2, y2}};
        for (int k = 0; k < 3; ++k)
            g.corner(corners[k][0], corners[k][1], uv[2 * k], uv[2 * k + 1],
                     colours == Colours::PerCorner ? colour() : tint);
    }
    return g;
}

// A strip of quads cut into triangles that share edges, so that the fill rule decides who owns them.
Geometry mesh(std::mt19937& rng) {
    // Points sit 21.5 and 22.25 pixels apart, so moving each by at most 4 cannot fold a quad over;
    // neighbours in a row keep at least 13.5 between them. The outermost points also stay inside
    // the 160 x 120 target.
    std::uniform_real_distribution<float> jitter(-4, 4);
    std::uniform_int_distribution<int> byte(0, 255);
    Geometry g;
    const int cols = 7, rows = 5;
    // One more point than quads each way: 8 x 6 points for 7 x 5 quads, stored row by row.
    std::vector<float> px((cols + 1) * (rows + 1)), py(px.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c)
            px[r * (cols + 1) + c] = 5 + c * 21.5f + jitter(rng),
                                py[r * (cols + 1) + c] = 4 + r * 22.25f + jitter(rng);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // The quad's corners are a and b above, d and e below. For r 1 and c 2 they are points
            // 10, 11, 18 and 19. Its triangles a, b, e and a, e, d share the diagonal from a to e.
            const int a = r * (cols + 1) + c, b = a + 1, d = a + cols + 1, e = d + 1;
            // One tint for both triangles of a quad, another for the next quad. A pixel on a
            // shared edge given to the wrong quad, or blended twice, thus changes colour.
            const SDL_Color tint{Uint8(byte(rng)), Uint8(byte(rng)), Uint8(byte(rng)), Uint8(byte(rng))};
            for (int k : {a, b, e, a, e, d})
                g.corner(px[k], py[k], px[k] / kW, py[k] / kH, tint);
        }
    return g;
}

SDL_BlendMode sdlMode(TriangleBlend b) {
    return b == TriangleBlend::None  ? SDL_BLENDMODE_NONE
           : b == TriangleBlend::Add ? SDL_BLENDMODE_ADD
                                     : SDL_BLENDMODE_BLEND;
}

// Draws with SDL into `reference` and with ours into `ours`; both start as `background`.
void drawBoth(const Geometry& g, SDL_Surface* texture, TriangleBlend blend, const SDL_Rect* clip,
              SDL_Surface* background, SDL_Surface* reference, SDL_Surface* ours) {
    // The background must be copied, alpha included, not blended over what the last call left.
    SDL_SetSurfaceBlendMode(background, SDL_BLENDMODE_NONE);
    SDL_SetClipRect(reference, nullptr); // SDL's renderer left its last clip on the surface
    SDL_BlitSurface(background, nullptr, reference, nullptr);
    SDL_BlitSurface(background, nullptr, ours, nullptr);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(reference);
    // A failed ASSERT leaves only this function; the test that called it goes on to its own
    // comparison.
    ASSERT_TRUE(r);
    // Without a texture SDL fills with the corner colours, and the blend mode comes from the
    // renderer instead of the texture.
    SDL_Texture* tex = texture ? SDL_CreateTextureFromSurface(r, texture) : nullptr;
    if (tex)
        SDL_SetTextureBlendMode(tex, sdlMode(blend));
    else
        SDL_SetRenderDrawBlendMode(r, sdlMode(blend));
    SDL_RenderSetClipRect(r, clip);
    ASSERT_EQ(0, SDL_RenderGeometryRaw(r, tex, g.xy.data(), sizeof(float) * 2, g.colors.data(),
                                       sizeof(SDL_Color), tex ? g.uv.data() : nullptr, sizeof(float) * 2,
                                       static_cast<int>(g.colors.size()), g.indices.data(),
                                       static_cast<int>(g.indices.size()), sizeof(int)))
        << SDL_GetError();
    // Runs the queued drawing, so that `reference` is complete when the caller compares.
    SDL_RenderFlush(r);
    if (tex)
        SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);

    eng::SoftwareTriangles t;
    t.texture = texture;
    t.blend = blend;
    t.clip = {0, 0, kW, kH};
    // Cuts the clip to the target: {-5, 60, 400, 3} becomes {0, 60, 160, 3}. If nothing remains,
    // ours is not called and stays the background, which SDL's result must then equal.
    if (clip && !SDL_IntersectRect(clip, &t.clip, &t.clip))
        return;
    // Only pointers are handed over, so `g` must live until the drawing returns. The indices say
    // which corners form a triangle, three at a time.
    t.xy = g.xy.data();
    t.uv = g.uv.data();
    t.colors = g.colors.data();
    t.indices = g.indices.data();
    t.indexCount = static_cast<int>(g.indices.size());
    ASSERT_TRUE(eng::drawTrianglesSoftware(ours, t));
}

// Scans row by row and describes the first pixel that differs; an empty string means equal. Both
// surfaces must have the same size. The values are printed in hex as whole 32-bit pixels.
std::string firstDifference(SDL_Surface* a, SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            // The pitch counts bytes, so it is divided by 4 to index whole pixels.
            const Uint32 pa = static_cast<Uint32*>(a->pixels)[y * a->pitch / 4 + x];
            const Uint32 pb = static_cast<Uint32*>(b->pixels)[y * b->pitch / 4 + x];
            if (pa != pb) {
                std::ostringstream o;
                o << "at (" << x << ", " << y << "): SDL " << std::hex << pa << ", ours " << pb;
                return o.str();
            }
        }
    return "";
}

// Owns the four surfaces of a test and frees them on every way out, failed assertions included.
// The picture's 37 x 29 does not divide the target's size evenly.
struct Surfaces {
    SDL_Surface *texture = newSurface(37, 29), *background = newSurface(kW, kH),
                *reference = newSurface(kW, kH), *ours = newSurface(kW, kH);
    ~Surfaces() {
        for (SDL_Surface* s : {texture, background, reference, ours})
            SDL_FreeSurface(s);
    }
};

} // namespace

TEST(SoftwareTriangles, DivisionBy255MatchesIntegerDivision) {
    // 255 * 255 = 65025 is the largest product of two byte values, so each such product is
    // covered.
    for (unsigned x = 0; x <= 255 * 255; ++x)
        ASSERT_EQ(x / 255, eng::div255(x)) << x;
}

// Pairs each row below with no clip and with three clips. Pictures and triangles are rolled anew
// for each pair from one fixed seed, so adding or moving a row changes the geometry of those after
// it.
TEST(SoftwareTriangles, DrawTheSamePixelsAsSdlsSoftwareRenderer) {
    struct Row {
        const char* name;
        bool textured;
        TriangleBlend blend;
        Colours colours;
    };
    const Row rows[] = {
        {"picture blended", true, TriangleBlend::Blend, Colours::White},
        {"picture tinted and faded", true, TriangleBlend::Blend, Colours::OneTint},
        {"picture shaded per corner", true, TriangleBlend::Blend, Colours::PerCorner},
        {"picture faded", true, TriangleBlend::Blend, Colours::Faded},
        {"picture added", true, TriangleBlend::Add, Colours::White},
        {"picture added and faded", true, TriangleBlend::Add, Colours::Faded},
        {"picture added, tinted and faded", true, TriangleBlend::Add, Colours::OneTint},
        {"picture added, shaded per corner", true, TriangleBlend::Add, Colours::PerCorner},
        {"picture copied", true, TriangleBlend::None, Colours::White},
        {"picture copied, tinted and faded", true, TriangleBlend::None, Colours::OneTint},
        {"fill replacing", false, TriangleBlend::None, Colours::OneTint},
        {"fill blended", false, TriangleBlend::Blend, Colours::OneTint},
        {"fill shaded and blended", false, TriangleBlend::Blend, Colours::PerCorner},
    };
    // Inside, across two sides, and one off the target (how the renderer hides everything).
    const SDL_Rect clips[] = {{23, 17, 91, 64}, {-5, 60, 400, 3}, {-2, -2, 1, 1}};
    Surfaces s;
    std::mt19937 rng(20261226);
    // Clip -1 stands for no clip at all; 0 to 2 index the list above.
    for (const Row& row : rows)
        for (int clip = -1; clip < 3; ++clip) {
            fillRandom(s.texture, rng);
            fillRandom(s.background, rng);
            // All 150 triangles go into one draw and overlap, so the order in which they are
            // blended counts too.
            const Geometry g = randomTriangles(rng, 150, row.colours);
            drawBoth(g, row.textured ? s.texture : nullptr, row.blend, clip < 0 ? nullptr : &clips[clip],
                     s.background, s.reference, s.ours);
            // EXPECT lets the remaining cases run, so one failure shows which other modes fail
            // with it.
            EXPECT_EQ("", firstDifference(s.reference, s.ours)) << row.name << ", clip " << clip;
        }
}

TEST(SoftwareTriangles, SharedEdgesAreOwnedAsSdlOwnsThem) {
    Surfaces s;
    std::mt19937 rng(7);
    for (bool textured : {true, false}) {
        fillRandom(s.texture, rng);
        fillRandom(s.background, rng);
        // The mesh is a temporary that lasts until the call ends, long enough for the pointers
        // drawBoth takes from it.
        drawBoth(mesh(rng), textured ? s.texture : nullptr, TriangleBlend::Blend, nullptr, s.background,
                 s.reference, s.ours);
        EXPECT_EQ("", firstDifference(s.reference, s.ours)) << (textured ? "textured" : "filled");
    }
}
