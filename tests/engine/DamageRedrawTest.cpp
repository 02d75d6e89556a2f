// An offscreen renderer redraws a recorded frame only where it differs from the frame its target holds:
// the pixels must come out exactly as drawing the whole frame makes them, every changed pixel must lie in
// the damage it reports, and the frames it cannot start from are drawn whole.

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// Needed by the vector comparisons below, as SDL_Rect is a plain C struct. It stays outside the
// unnamed namespace because std::vector's comparison finds it by argument-dependent lookup, which
// searches the global namespace where SDL_Rect lives.
bool operator==(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

namespace {

using eng::Affine;
using eng::BlendMode;
using eng::Color4B;
using eng::Rect;
using eng::Renderer;
using eng::Vec2;

// A copy, since the next frame draws over the target. Rows are taken at full pitch, so an index
// into the result divides by the pitch and not by the width.
std::vector<uint8_t> pixelsOf(const Renderer& r) {
    const SDL_Surface* s = r.target();
    const auto* p = static_cast<const uint8_t*>(s->pixels);
    return {p, p + static_cast<std::size_t>(s->pitch) * s->h};
}

// Noise, so that a texel picked one off shows; opaque or with alpha varying over the picture.
eng::Ptr<eng::Texture> noiseTexture(std::mt19937& rng, int w, int h, bool opaque) {
    std::vector<unsigned char> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        for (int k = 0; k < 3; ++k)
            px[i + k] = static_cast<unsigned char>(rng());
        // At least a third of the texels of a see-through texture come out fully transparent, the
        // rest with any alpha.
        px[i + 3] = opaque ? 255 : static_cast<unsigned char>(rng() % 3 == 0 ? 0 : rng());
    }
    return eng::Texture::fromRGBA(px.data(), w, h, "noise");
}

// One thing a frame draws; clips open and close around the things after them.
struct Item {
    // Turned goes through the same drawing call as Picture; randomItem() is what gives it an angle
    // and perhaps a rotated frame.
    enum Kind { Picture, Turned, Mesh, Box, Polygon, OpenClip, CloseClip } kind = Picture;
    // Index into the scene's textures, so swapping a texture changes every item that draws with
    // it. For a Mesh an odd index means no texture at all.
    int texture = 0;
    // Texels of the texture for pictures. A Box uses just the size, as its own extent in design
    // points.
    Rect source{0, 0, 1, 1};
    Vec2 at;
    float sx = 1, sy = 1, angle = 0;
    Color4B color{255, 255, 255, 255};
    BlendMode blend = BlendMode::Normal;
    bool rotatedFrame = false, flipX = false, flipY = false;
    std::vector<eng::Vertex> mesh;
    Rect clip;
};

// A random list of drawing commands that changes from frame to frame. All randomness comes from
// the seeded generator, so a failing frame comes back on the next run; items refer to textures by
// index, and those before m_fixed form the settled run.
class Scene {
public:
    // With `settledRun`, the frame starts with a run that change() leaves alone, as a screen's backdrop
    // and board stay: a full-screen box, pictures, and a clip still open at the run's end.
    Scene(unsigned seed, eng::Size design, bool settledRun = false)
        : m_rng(seed), m_design(design), m_settledRun(settledRun) {
        // Sizes 17x11, 30x20, 43x29 and 56x38, opaque at even indices. The 64x64 one that follows
        // has index 4 and is opaque too, so the parity rule used when a texture is swapped holds
        // for all five.
        for (int i = 0; i < 4; ++i)
            m_textures.push_back(noiseTexture(m_rng, 17 + 13 * i, 11 + 9 * i, i % 2 == 0));
        m_textures.push_back(noiseTexture(m_rng, 64, 64, true));
        newScreen();
    }

    // A settled run takes indices 0 to 11: the backdrop, four board items, the opened clip and six
    // more board items. Three changeable items and the closing clip follow, so the clip spans the
    // border between what stays and what changes.
    void newScreen() {
        m_items.clear();
        m_fixed = 0;
        if (m_settledRun) {
            m_items.push_back(backdrop());
            for (int i = 0; i < 4; ++i)
                m_items.push_back(boardItem());
            Item open, close;
            open.kind = Item::OpenClip, close.kind = Item::CloseClip;
            open.clip = randomClip();
            m_items.push_back(open);
            for (int i = 0; i < 6; ++i)
                m_items.push_back(boardItem());
            m_fixed = m_items.size();
            for (int i = 0; i < 3; ++i)
                m_items.push_back(randomItem());
            m_items.push_back(close);
        }
        for (int i = 0; i < 14; ++i)
            m_items.push_back(randomItem());
    }

    // A picture of the settled run moves.
    std::string changeSettled() {
        // Needs a settled run: without one m_fixed is 0 and the unsigned subtraction wraps around.
        // Starting at 1 spares the backdrop, and a hit on the opened clip draws again, which ends
        // soon as ten of the eleven candidates are pictures or shapes.
        for (;;) {
            Item& it = m_items[1 + m_rng() % (m_fixed - 1)];
            if (it.kind != Item::OpenClip) {
                it.at = it.at + Vec2{uniform(-12, 12), uniform(-12, 12)};
                return "settled run moved";
            }
        }
    }

    // Uses no random numbers and changes nothing in the scene, so two renderers given the same
    // scene receive the same commands.
    void draw(Renderer& r) const {
        for (const Item& it : m_items) {
            const eng::Texture* tex = m_textures[static_cast<std::size_t>(it.texture)].get();
            auto* t = const_cast<eng::Texture*>(tex);
            const Affine world = Affine::translation(it.at.x, it.at.y) * Affine::rotationCW(it.angle) *
                                 Affine::scaling(it.sx, it.sy);
            switch (it.kind) {
            case Item::Picture:
            case Item::Turned:
                r.drawImage(t, it.source, it.rotatedFrame, world,
                            {0, 0, it.source.size.width, it.source.size.height}, it.color, it.blend, it.flipX,
                            it.flipY);
                break;
            case Item::Mesh: {
                // drawTriangles takes no transform, so the corners are moved on a copy; the item
                // keeps its own untransformed ones for the next frame.
                std::vector<eng::Vertex> v = it.mesh;
                for (eng::Vertex& x : v)
                    x.pos = world.apply(x.pos);
                std::vector<int> idx;
                // Every three vertices form a triangle: six give 0 1 2 and 3 4 5.
                for (int i = 0; i + 2 < static_cast<int>(v.size()); i += 3)
                    idx.insert(idx.end(), {i, i + 1, i + 2});
                r.drawTriangles(it.texture % 2 ? nullptr : t, v, idx, it.blend);
                break;
            }
            case Item::Box:
                // Just the translation is passed, so a Box stays upright whatever angle or scale
                // the item carries.
                r.drawSolid({{0, 0},
                             {it.source.size.width, 0},
                             {it.source.size.width, it.source.size.height},
                             {0, it.source.size.height}},
                            Affine::translation(it.at.x, it.at.y), it.color);
                break;
            case Item::Polygon:
                r.drawSolid({{0, 0}, {30, 5}, {40, 35}, {10, 28}, {-6, 12}}, world, it.color);
                break;
            case Item::OpenClip:
                r.pushClip(it.clip);
                break;
            case Item::CloseClip:
                r.popClip();
                break;
            }
        }
    }

    // A few random changes, as frames of a game make them; sometimes none.
    std::string change() {
        // Zero to three changes; zero makes a frame that repeats the last one. The text names what
        // happened, for the failure trace and for a test that waits for a certain change.
        std::ostringstream what;
        const int n = static_cast<int>(m_rng() % 4);
        for (int i = 0; i < n; ++i)
            what << changeOne() << "; ";
        return what.str();
    }

    std::size_t size() const { return m_items.size(); }

private:
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(m_rng); }
    bool chance(int percent) { return static_cast<int>(m_rng() % 100) < percent; }

    Rect randomClip() {
        // May start up to 20 points outside the left or top edge and run past the far ones: at a
        // width of 240 the left edge reaches 144 and the width 168, so the right edge can lie near
        // 312.
        return {uniform(-20, m_design.width * 0.6f), uniform(-20, m_design.height * 0.6f),
                uniform(0, m_design.width * 0.7f), uniform(0, m_design.height * 0.7f)};
    }

    Item randomItem() {
        Item it;
        // Clips never come from here. They are inserted in pairs, an opening one with a closing
        // one.
        const int roll = static_cast<int>(m_rng() % 100);
        it.kind = roll < 40   ? Item::Picture
                  : roll < 55 ? Item::Turned
                  : roll < 70 ? Item::Mesh
                  : roll < 85 ? Item::Box
                              : Item::Polygon;
        it.texture = static_cast<int>(m_rng() % m_textures.size());
        const eng::Texture& t = *m_textures[static_cast<std::size_t>(it.texture)];
        // Taking the size first and the origin from what is left keeps the rectangle inside the
        // texture, also after both are rounded down.
        const float w = uniform(3, float(t.width())), h = uniform(3, float(t.height()));
        it.source = {std::floor(uniform(0, float(t.width()) - w)),
                     std::floor(uniform(0, float(t.height()) - h)), std::floor(w), std::floor(h)};
        it.at = {uniform(-30, m_design.width), uniform(-30, m_design.height)};
        // Exactly, nearly (the device's own stretched copy) or freely stretched.
        const float px = m_design.width / 240.0f; // design points per pixel of the test targets
        const int stretch = static_cast<int>(m_rng() % 3);
        it.sx = stretch == 0 ? px : stretch == 1 ? px * uniform(0.985f, 1.015f) : uniform(0.3f, 4);
        it.sy = stretch == 0 ? px : stretch == 1 ? px * uniform(0.985f, 1.015f) : uniform(0.3f, 4);
        // Three in ten are tinted, and half of those get a random alpha as well.
        if (chance(30))
            it.color = {static_cast<uint8_t>(m_rng()), static_cast<uint8_t>(m_rng()),
                        static_cast<uint8_t>(m_rng()), static_cast<uint8_t>(chance(50) ? 255 : m_rng())};
        it.blend = chance(20) ? BlendMode::Additive : BlendMode::Normal;
        it.flipX = chance(20), it.flipY = chance(20);
        if (it.kind == Item::Turned) {
            it.angle = uniform(-180, 180);
            it.rotatedFrame = chance(50);
            // A rotated frame lies on its side in the texture: its width runs along the texture's
            // height and its height along the width, so each is cut to the room left in the other
            // direction.
            if (it.rotatedFrame)
                it.source.size = {std::min(it.source.size.width, float(t.height()) - it.source.minY()),
                                  std::min(it.source.size.height, float(t.width()) - it.source.minX())};
        }
        if (it.kind == Item::Mesh) {
            it.angle = uniform(-180, 180);
            // Two triangles, each corner with its own colour, alpha and texture coordinates.
            for (int k = 0; k < 6; ++k)
                it.mesh.push_back({{uniform(-40, 40), uniform(-40, 40)},
                                   {static_cast<uint8_t>(m_rng()), static_cast<uint8_t>(m_rng()),
                                    static_cast<uint8_t>(m_rng()), static_cast<uint8_t>(m_rng())},
                                   {uniform(0, 1), uniform(0, 1)}});
        }
        if (it.kind == Item::Box && chance(30)) // a wide opaque panel, often one that covers others
            it.source.size = {uniform(60, m_design.width * 1.2f), uniform(60, m_design.height * 1.2f)},
            it.color.a = 255;
        return it;
    }

    // Piled over one part of the target, as a board's frame and tiles are: half of them large.
    Item boardItem() {
        // Over a 240 x 320 design the items start between 48 and 96 across and 64 and 128 down, so
        // they overlap heavily.
        Item it = randomItem();
        it.at = {uniform(0.2f, 0.4f) * m_design.width, uniform(0.2f, 0.4f) * m_design.height};
        if (it.kind != Item::Box && chance(50))
            it.sx = it.sy = uniform(2, 4);
        return it;
    }

    // Needs at least one item after the settled run, or the remainder is taken by zero; the lower
    // limit on vanishing items keeps four there.
    std::size_t anyIndex() { return m_fixed + m_rng() % (m_items.size() - m_fixed); }
    // A place to insert before, so unlike anyIndex() it can also be the end of the list.
    std::size_t anyPlace() { return m_fixed + m_rng() % (m_items.size() - m_fixed + 1); }

    // Overhangs the design by one point on every side, so scaling leaves no uncovered edge, and is
    // opaque, so it hides all that was drawn before it.
    Item backdrop() {
        Item it;
        it.kind = Item::Box;
        it.source.size = {m_design.width + 2, m_design.height + 2};
        it.at = {-1, -1};
        it.color = {static_cast<uint8_t>(m_rng()), 40, 90, 255};
        return it;
    }

    // Works on items from m_fixed on, so the settled run keeps its commands; swapping a texture is
    // the one change that can still alter how that run looks.
    std::string changeOne() {
        const int roll = static_cast<int>(m_rng() % 100);
        if (roll < 25) {
            Item& it = m_items[anyIndex()];
            it.at = it.at + Vec2{uniform(-12, 12), uniform(-12, 12)};
            return "moved";
        }
        if (roll < 35) {
            m_items[anyIndex()].color.a = static_cast<uint8_t>(m_rng());
            return "faded";
        }
        if (roll < 45) {
            m_items[anyIndex()].angle += uniform(-30, 30);
            return "turned";
        }
        if (roll < 55) {
            m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(anyPlace()), randomItem());
            return "appeared";
        }
        // With four or fewer changeable items the roll falls through to the reordering below.
        if (roll < 63 && m_items.size() > m_fixed + 4) {
            const std::size_t i = anyIndex();
            // Erasing one half of a clip pair would leave the other alone, so clips stay.
            if (m_items[i].kind == Item::OpenClip || m_items[i].kind == Item::CloseClip)
                return "kept a clip";
            m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
            return "vanished";
        }
        if (roll < 70) {
            // Both picks may be the same item, in which case the frame stays as it was.
            std::swap(m_items[anyIndex()], m_items[anyIndex()]);
            return "reordered";
        }
        if (roll < 78) {
            // A clip around a run of items, nested in whatever clip is open there.
            const std::size_t from = anyIndex(), to = from + 1 + m_rng() % 4;
            Item open, close;
            open.kind = Item::OpenClip, close.kind = Item::CloseClip;
            open.clip = randomClip();
            // The closing clip goes in first because it lies further back; inserting the opening
            // one first would shift its place. From 5 to 7, the close lands before item 7, then
            // the open before item 5, enclosing items 5 and 6.
            m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(std::min(to, m_items.size())),
                           close);
            m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(from), open);
            return "clipped";
        }
        if (roll < 86) {
            // The first clip to win an even chance moves and ends the search, so this may also
            // change nothing. The width is held at zero or above while it shrinks.
            for (std::size_t i = m_fixed; i < m_items.size(); ++i)
                if (Item& it = m_items[i]; it.kind == Item::OpenClip && chance(50)) {
                    it.clip.origin = it.clip.origin + Vec2{uniform(-15, 15), uniform(-15, 15)};
                    it.clip.size.width = std::max(0.0f, it.clip.size.width + uniform(-10, 10));
                    return "clip moved";
                }
            return "no clip to move";
        }
        if (roll < 92) {
            // The new noise has the old one's size and opacity, so source rectangles chosen for
            // the old texture still fit.
            const std::size_t i = m_rng() % m_textures.size();
            m_textures[i] = noiseTexture(m_rng, m_textures[i]->width(), m_textures[i]->height(), i % 2 == 0);
            return "texture swapped";
        }
        if (roll < 96) {
            m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(anyPlace()), backdrop());
            return "full-screen backdrop";
        }
        m_items[anyIndex()].blend =
            m_items[anyIndex()].blend == BlendMode::Normal ? BlendMode::Additive : BlendMode::Normal;
        return "blend";
    }

    std::mt19937 m_rng;
    eng::Size m_design;
    std::vector<eng::Ptr<eng::Texture>> m_textures;
    std::vector<Item> m_items;
    bool m_settledRun;
    std::size_t m_fixed = 0; // leading items change() leaves alone
};

constexpr Color4B kClear{12, 34, 56, 255};

// The path under test: record the commands, then let the renderer decide how much of the target to
// redraw. With whole set it must redraw everything.
void drawRecorded(Renderer& r, const Scene& scene, bool whole = false) {
    r.beginRecording(kClear);
    scene.draw(r);
    r.endRecording();
    r.drawRecording(whole);
}

// The reference path: commands go straight to the target and the whole frame is drawn each time.
void drawDirect(Renderer& r, const Scene& scene) {
    r.begin(kClear);
    scene.draw(r);
    r.end();
}

// The first pixel that differs, or an empty string.
std::string firstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int pitch) {
    // Both buffers must have the same size and pitch, with four bytes a pixel. At a pitch of 960,
    // byte 1929 is reported as pixel (2, 2), channel 1. Text instead of a bool lets the assertion
    // against an empty string show the place.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
            std::ostringstream o;
            o << "pixel (" << (i % pitch) / 4 << ", " << i / pitch << ") channel " << i % 4 << ": "
              << int(a[i]) << " against " << int(b[i]);
            return o.str();
        }
    return "";
}

// SDL counts the left and top edges as inside and the right and bottom ones as outside, so a
// rectangle covers exactly w * h pixels.
bool inAny(const std::vector<SDL_Rect>& rects, int x, int y) {
    const SDL_Point p{x, y};
    for (const SDL_Rect& r : rects)
        if (SDL_PointInRect(&p, &r))
            return true;
    return false;
}

struct Case {
    const char* name;
    unsigned seed;
    eng::Size design; // over a 240 x 320 target
    bool settledRun = false;
};

// Two renderers follow one scene for 150 frames. One redraws from recordings, so an error it makes
// stays in its target and shows in a later comparison as well; the other draws every frame anew.
TEST(DamageRedraw, FramesRedrawnWhereTheyChangedMatchFramesDrawnWhole) {
    const Case cases[] = {
        {"a point a pixel", 7, {240, 320}},
        {"design scaled to the target", 11, {360, 480}},
        {"another sequence", 23, {240, 320}},
        {"a settled leading run", 31, {240, 320}, true},
        {"a settled leading run, design scaled", 41, {360, 480}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene(c.seed, c.design, c.settledRun);
        auto damaged = Renderer::createOffscreen(240, 320, c.design);
        auto whole = Renderer::createOffscreen(240, 320, c.design);
        ASSERT_TRUE(damaged && whole);
        const int pitch = damaged->target()->pitch;
        int partial = 0;
        const int frames = 150;
        for (int frame = 0; frame < frames; ++frame) {
            std::string what = frame ? scene.change() : "first";
            // The settled run changes now and then, and once the screen is another one.
            if (c.settledRun && frame % 37 == 36)
                what += scene.changeSettled();
            // Replaces the text too, since the changes named so far went away with the old items.
            if (c.settledRun && frame == 100)
                scene.newScreen(), what = "another screen";
            // Frames 22, 45, 68 and so on are drawn whole in the middle of the sequence, and the
            // partial frames after them must carry on correctly from there.
            const bool forced = c.settledRun && frame % 23 == 22;
            SCOPED_TRACE("frame " + std::to_string(frame) + ": " + what + (forced ? " drawn whole" : ""));
            // Taken before drawing, to learn afterwards which pixels this frame really changed.
            const std::vector<uint8_t> before = pixelsOf(*damaged);
            drawRecorded(*damaged, scene, forced);
            drawDirect(*whole, scene);
            const std::vector<uint8_t> after = pixelsOf(*damaged);
            ASSERT_EQ(firstDifference(after, pixelsOf(*whole), pitch), "");
            const std::vector<SDL_Rect>& damage = damaged->damage();
            // Overlapping rectangles would count twice, which can make a partial frame look whole
            // but never the reverse.
            long area = 0;
            for (const SDL_Rect& r : damage)
                area += long(r.w) * r.h;
            if (area < 240L * 320)
                ++partial;
            for (std::size_t i = 0; i < after.size(); i += 4)
                if (std::memcmp(&after[i], &before[i], 4) != 0) {
                    const int x = static_cast<int>((i % pitch) / 4), y = static_cast<int>(i / pitch);
                    ASSERT_TRUE(inAny(damage, x, y))
                        << "pixel (" << x << ", " << y << ") changed outside the damage";
                }
            EXPECT_LE(damage.size(), 16u);
        }
        // Most frames change a little: they must be redrawn in part, or this test proves nothing.
        EXPECT_GT(partial, frames / 2);
    }
}

TEST(DamageRedraw, FramesThatCannotStartFromTheTargetAreDrawnWhole) {
    const SDL_Rect all{0, 0, 240, 320};
    struct Situation {
        const char* name;
        std::function<void(Renderer&, const Scene&)> before; // what happens after the frame that was shown
        // The argument for drawRecorded(), not the expected result; that is worked out at the end
        // of the loop.
        bool whole;
    };
    const std::vector<Situation> situations = {
        {"the next frame as it comes", [](Renderer&, const Scene&) {}, false},
        {"forced", [](Renderer&, const Scene&) {}, true},
        {"a frame drawn directly in between",
         [](Renderer& r, const Scene&) {
             // The target now holds pixels that no recording describes, so comparing recordings
             // cannot tell what to redraw.
             r.begin({200, 0, 0, 255});
             r.end();
         },
         false},
        {"a recording discarded in between",
         [](Renderer& r, const Scene& s) {
             // The scene has already changed here, so this recording equals the next one. A
             // renderer that took it for the frame on the target would find no difference and
             // leave the old picture standing.
             r.beginRecording(kClear);
             s.draw(r);
             r.endRecording();
             r.discardRecording();
             EXPECT_TRUE(r.damage().empty()) << "nothing was drawn";
         },
         false},
    };
    for (const Situation& s : situations) {
        SCOPED_TRACE(s.name);
        Scene scene(5, {240, 320});
        auto r = Renderer::createOffscreen(240, 320, {240, 320});
        auto reference = Renderer::createOffscreen(240, 320, {240, 320});
        drawRecorded(*r, scene);
        ASSERT_EQ(r->damage(), std::vector<SDL_Rect>{all}) << "the first frame of a renderer";
        std::string change;
        // Changes pile up until one of them is a move, a clip's included, so the next frame is not
        // a mere repeat of the shown one.
        while (change.find("moved") == std::string::npos)
            change = scene.change();
        s.before(*r, scene);
        drawRecorded(*r, scene, s.whole);
        drawDirect(*reference, scene);
        EXPECT_EQ(pixelsOf(*r), pixelsOf(*reference)) << change;
        const bool drawnWhole = r->damage() == std::vector<SDL_Rect>{all};
        // The expectation hangs on the word "directly" in the situation's name, so renaming that
        // row changes what is expected of it.
        const bool expectWhole = s.whole || std::string(s.name).find("directly") != std::string::npos;
        EXPECT_EQ(drawnWhole, expectWhole) << change;
    }
}

TEST(DamageRedraw, ASmallChangeFillsFewPixelsAndABigOneDrawsWhole) {
    auto r = Renderer::createOffscreen(240, 320, {240, 320});
    std::mt19937 rng(3);
    const auto tex = noiseTexture(rng, 20, 20, false);
    // Both frames share every command but the panel and the last picture, so what differs is
    // decided by the two arguments.
    auto frame = [&](Vec2 at, Rect panel) {
        r->beginRecording(kClear);
        for (int i = 0; i < 30; ++i) // pictures that stay
            r->drawImage(tex.get(), {0, 0, 20, 20}, false, Affine::translation(8.0f * i, 11.0f * i),
                         {0, 0, 20, 20}, {255, 255, 255, 200});
        r->drawSolid(
            {{0, 0}, {panel.size.width, 0}, {panel.size.width, panel.size.height}, {0, panel.size.height}},
            Affine::translation(panel.minX(), panel.minY()), {90, 10, 10, 255});
        r->drawImage(tex.get(), {0, 0, 20, 20}, false, Affine::translation(at.x, at.y), {0, 0, 20, 20},
                     {255, 255, 255, 255});
        r->endRecording();
        r->drawRecording();
    };
    frame({100, 100}, {0, 0, 10, 10});
    // A move by 3 points: the picture covered 100 to 120 across and now covers 103 to 123. Nothing
    // else changes.
    frame({103, 100}, {0, 0, 10, 10});
    const double screen = 240.0 * 320;
    // The moved picture's old and new place with their margins, and what lies under them.
    EXPECT_GT(r->screensFilled(), 20 * 20 / screen);
    // screensFilled() counts in whole targets, so the bounds are 400 pixels, the picture itself,
    // and 3840, a twentieth of the target.
    EXPECT_LT(r->screensFilled(), 0.05);
    ASSERT_FALSE(r->damage().empty());
    for (const SDL_Rect& d : r->damage())
        EXPECT_TRUE(d.x >= 90 && d.x + d.w <= 130 && d.w * d.h < 40 * 40)
            << d.x << "," << d.y << " " << d.w << "x" << d.h;
    // The grown panel covers 240 x 300 of 240 x 320 pixels, about 94 %, and the damage becomes the
    // whole target instead of a part.
    frame({103, 100}, {0, 0, 240, 300});
    EXPECT_EQ(r->damage(), std::vector<SDL_Rect>({{0, 0, 240, 320}})) << "most of the target changed";
}

// Pictures that appear or vanish between others, as falling gems do, damage only their own places: the
// commands around them are the same, in the same order.
TEST(DamageRedraw, ACommandThatAppearsOrVanishesDamagesOnlyItsPlace) {
    auto r = Renderer::createOffscreen(240, 320, {240, 320});
    std::mt19937 rng(4);
    const auto tex = noiseTexture(rng, 20, 20, false);
    // Neighbours lie 7 across and 10 down from each other and are 20 wide, so each overlaps the
    // next and a change also needs its neighbours redrawn.
    auto frame = [&](const std::vector<int>& shown) {
        r->beginRecording(kClear);
        for (int i : shown)
            r->drawImage(tex.get(), {0, 0, 20, 20}, false, Affine::translation(7.0f * i, 10.0f * i),
                         {0, 0, 20, 20}, {255, 255, 255, 255});
        r->endRecording();
        r->drawRecording();
    };
    std::vector<int> all;
    for (int i = 0; i < 30; ++i)
        all.push_back(i);
    std::vector<int> without = all;
    // Matching commands by their number in the list would see all 19 pictures after the tenth as
    // changed; they have to be matched across the gap.
    without.erase(without.begin() + 10);
    without.erase(without.begin() + 20); // the one at 21
    // First the two pictures vanish, then they appear. The second round starts with the frame
    // already shown, so just its second frame brings a change.
    for (const auto& [before, after] : {std::pair{all, without}, std::pair{without, all}}) {
        frame(before);
        frame(after);
        ASSERT_FALSE(r->damage().empty());
        for (const SDL_Rect& d : r->damage()) {
            // Each place with its margins: 24 x 24 pixels.
            const bool tenth = d.x >= 68 && d.x + d.w <= 92, twentyFirst = d.x >= 145 && d.x + d.w <= 169;
            EXPECT_TRUE((tenth || twentyFirst) && d.w * d.h <= 26 * 26)
                << d.x << "," << d.y << " " << d.w << "x" << d.h;
        }
    }
}

// A backdrop and twenty layers that stay, and a small picture moving over them: once the layers have
// stayed a few frames, a frame that redraws most of them (a flash over them) keeps their pixels, and a
// later frame fills the moved picture's rectangle about once, not once a layer; a change in the layers
// draws them again. Every frame matches one drawn whole.
TEST(DamageRedraw, ALeadingRunThatStaysIsKeptAndCopiedWhereItDraws) {
    auto r = Renderer::createOffscreen(240, 320, {240, 320});
    auto reference = Renderer::createOffscreen(240, 320, {240, 320});
    std::mt19937 rng(9);
    const auto layer = noiseTexture(rng, 100, 100, false);
    const auto mover = noiseTexture(rng, 20, 20, true);
    // Drawn by the device stretched by less than half a pixel: redrawn under a cut clip it could differ.
    const auto stretched = noiseTexture(rng, 40, 30, true);
    struct Frame {
        float layerX;
        Vec2 moverAt;
        bool stretchedCopy;
        bool flash = false;
    };
    auto draw = [&](Renderer& to, const Frame& f) {
        to.drawSolid({{0, 0}, {240, 0}, {240, 320}, {0, 320}}, Affine{}, {30, 60, 90, 255});
        to.pushClip(Rect{10, 10, 220, 300});
        // Each layer is shifted by one point, so nearly the whole stack overlaps and the moving
        // picture lies over all twenty. Redrawing its place from scratch fills it some twenty
        // times.
        for (int i = 0; i < 20; ++i)
            to.drawImage(layer.get(), {0, 0, 100, 100}, false, Affine::translation(f.layerX + i, 100.0f + i),
                         {0, 0, 100, 100}, {255, 255, 255, 220});
        to.drawImage(mover.get(), {0, 0, 20, 20}, false, Affine::translation(f.moverAt.x, f.moverAt.y),
                     {0, 0, 20, 20}, {255, 255, 255, 255});
        to.popClip();
        // Covers 30 to 170 across and 90 to 230 down, the area of all the layers, so the frame has
        // to redraw the whole stack.
        if (f.flash)
            to.drawImage(layer.get(), {0, 0, 100, 100}, false,
                         Affine::translation(30, 90) * Affine::scaling(1.4f, 1.4f), {0, 0, 100, 100},
                         {255, 255, 255, 128});
        if (f.stretchedCopy)
            to.drawImage(stretched.get(), {0, 0, 40, 30}, false,
                         Affine::translation(f.layerX + 100, 150) * Affine::scaling(0.99f, 0.985f),
                         {0, 0, 40, 30}, {255, 255, 255, 255});
    };
    // Shows the same frame through both paths and returns how often, on average, each damaged
    // pixel was filled. The moving picture differs in each frame, so the area is never zero.
    auto present = [&](const Frame& f) {
        r->beginRecording(kClear);
        draw(*r, f);
        r->endRecording();
        r->drawRecording();
        reference->begin(kClear);
        draw(*reference, f);
        reference->end();
        long area = 0;
        for (const SDL_Rect& d : r->damage())
            area += long(d.w) * d.h;
        return r->screensFilled() * 240 * 320 / double(area); // pixels filled over the damage's
    };
    const int pitch = r->target()->pitch;
    Frame f{40, {60, 150}, false};
    std::vector<double> perDamage;
    for (int frame = 0; frame < 60; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        f.moverAt.x += 1;
        // Shifting the layers makes the pixels kept so far useless. The second flash, at frame 40,
        // comes after the shift so that the new layers can be kept in turn.
        if (frame == 30)
            f.layerX += 2; // the run changes
        f.flash = frame == 10 || frame == 40;
        // The mover now flips between x = 135 and 136, over the corner of the stretched picture at
        // (142, 150). Each frame's damage thus cuts through that picture, and the comparison below
        // shows whether it was redrawn exactly.
        if (frame >= 45)
            f.stretchedCopy = true, f.moverAt = {135 + float(frame % 2), 140};
        perDamage.push_back(present(f));
        ASSERT_EQ(firstDifference(pixelsOf(*r), pixelsOf(*reference), pitch), "");
    }
    // Before the first flash the damage goes through the backdrop, twenty layers and the mover,
    // well above 10 fills a pixel.
    EXPECT_GT(perDamage[5], 10) << "the layers are drawn until they have stayed a while";
    // Frames after a flash: 12, 20 and 29 follow the first, 42 the second. One copy of the kept
    // pixels plus the mover is about two fills, hence the limit of 3.
    for (int frame : {12, 20, 29, 42})
        EXPECT_LT(perDamage[frame], 3) << "frame " << frame << " starts from the kept layers";
    // One frame after the shift the layers have not stayed long enough to be kept again.
    EXPECT_GT(perDamage[31], 10) << "the changed layers are drawn again";
}

} // namespace
