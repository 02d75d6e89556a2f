// The decision a host makes before presenting (Director::drawSceneIfChanged): a frame is drawn only when
// its picture changed, a recorded frame looks exactly like one drawn directly, and the renderer counts
// the pixels a frame fills, skipping what an opaque full-screen picture covers, what a window's renderer
// kept and what an offscreen one need not redraw.

#include "RenderFixture.h"
#include "engine/scene/ClippingRectNode.h"

#include <functional>
#include <memory>

namespace {

// Every pixel of the offscreen target, after drawing the scene the given way.
std::vector<uint8_t> pixelsOf(eng::Renderer& r) {
    const SDL_Surface* s = r.target();
    const auto* p = static_cast<const uint8_t*>(s->pixels);
    return {p, p + static_cast<std::size_t>(s->pitch) * s->h};
}

class FramePresentTest : public RenderTest {
protected:
    bool present(bool force = false) {
        return eng::Director::instance().drawSceneIfChanged(*m_renderer, force);
    }

    // A picture stretched over the whole design area; the sheet's pixels are all opaque.
    eng::Ptr<eng::Sprite> backdrop() {
        writeSheet("sheet.png");
        auto s = eng::Sprite::create("sheet.png");
        s->setAnchorPoint({0, 0});
        s->setScaleX(540.0f / 40);
        s->setScaleY(960.0f / 20);
        return s;
    }

    // Six faded pictures that stay, then one that the test moves every frame.
    eng::Ptr<eng::Sprite> stillAndMoving(std::vector<eng::Ptr<eng::Sprite>>& still) {
        writeSheet("sheet.png");
        for (int i = 0; i < 6; ++i) {
            auto s = eng::Sprite::create("sheet.png");
            s->setPosition(100.0f + i * 50, 300.0f + i * 40);
            s->setScale(3);
            s->setOpacity(static_cast<uint8_t>(120 + i * 20));
            m_scene->addChild(s.get());
            still.push_back(s);
        }
        auto moving = eng::Sprite::create("sheet.png");
        m_scene->addChild(moving.get());
        return moving;
    }
};

TEST_F(FramePresentTest, AFrameIsPresentedOnlyWhenItsPictureChanged) {
    writeSheet("sheet.png");
    writeSheet("other.png");
    auto sprite = eng::Sprite::create("sheet.png");
    sprite->setPosition(200, 300);
    m_scene->addChild(sprite.get());
    EXPECT_TRUE(present()) << "the first frame";
    step(3);
    EXPECT_FALSE(present()) << "steps that changed nothing";
    sprite->setPosition(200.5f, 300);
    EXPECT_TRUE(present()) << "moved half a point";
    EXPECT_FALSE(present());
    sprite->setPosition(260, 300);
    sprite->setPosition(200.5f, 300);
    EXPECT_FALSE(present()) << "moved and back within one frame";
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Change> changes = {
        {"colour",
         [&] {
             sprite->setColor({255, 128, 128});
         }},
        {"opacity", [&] { sprite->setOpacity(200); }},
        {"turn", [&] { sprite->setRotation(1); }},
        {"another picture of the same size", [&] { sprite->setTexture("other.png"); }},
        {"hidden", [&] { sprite->setVisible(false); }},
    };
    for (const Change& c : changes) {
        c.make();
        EXPECT_TRUE(present()) << c.what;
        EXPECT_FALSE(present()) << c.what;
    }
    EXPECT_TRUE(present(true)) << "forced: the window was exposed";
}

TEST_F(FramePresentTest, ARecordedFrameDrawsTheSamePixelsAsADirectOne) {
    m_scene->addChild(backdrop().get());
    auto shade = eng::LayerColor::create({20, 40, 60, 120}, {300, 500});
    shade->setPosition(50, 100);
    m_scene->addChild(shade.get());
    auto turned = eng::Sprite::create("sheet.png");
    turned->setPosition(270, 480);
    turned->setScale(4);
    turned->setRotation(17);
    turned->setOpacity(180);
    m_scene->addChild(turned.get());
    // An opaque full-screen picture inside a clip hides nothing outside the clip.
    auto clip = eng::ClippingRectNode::create({100, 100});
    clip->setPosition(400, 800);
    auto inner = backdrop();
    inner->setPosition(-400, -800);
    clip->addChild(inner.get());
    m_scene->addChild(clip.get());
    auto tinted = eng::Sprite::create("sheet.png");
    tinted->setColor({255, 0, 0});
    tinted->setPosition(420, 820);
    m_scene->addChild(tinted.get());

    eng::Director::instance().drawScene(*m_renderer);
    const std::vector<uint8_t> direct = pixelsOf(*m_renderer);
    m_renderer->begin({9, 9, 9, 255});
    m_renderer->end();
    ASSERT_NE(pixelsOf(*m_renderer), direct);
    ASSERT_TRUE(present(true));
    EXPECT_EQ(pixelsOf(*m_renderer), direct);
}

TEST_F(FramePresentTest, TheRendererCountsThePixelsAFrameFills) {
    eng::Director::instance().drawScene(*m_renderer);
    EXPECT_DOUBLE_EQ(m_renderer->screensFilled(), 1.0) << "the clear alone";

    auto half = eng::LayerColor::create({0, 0, 0, 128}, {540, 480});
    m_scene->addChild(half.get(), 1);
    auto off = eng::LayerColor::create({0, 0, 0, 255}, {100, 100});
    off->setPosition(490, -50); // a quarter of it on screen
    m_scene->addChild(off.get(), 1);
    eng::Director::instance().drawScene(*m_renderer);
    EXPECT_NEAR(m_renderer->screensFilled(), 1.5 + 2500.0 / (540 * 960), 1e-9);

    m_scene->addChild(backdrop().get(), 0);
    eng::Director::instance().drawScene(*m_renderer);
    EXPECT_NEAR(m_renderer->screensFilled(), 2.5 + 2500.0 / (540 * 960), 1e-9) << "drawn directly";
    ASSERT_TRUE(present(true));
    EXPECT_NEAR(m_renderer->screensFilled(), 1.5 + 2500.0 / (540 * 960), 1e-9)
        << "recorded: the clear under the opaque backdrop is skipped";
}

TEST_F(FramePresentTest, AStencilClippedLayerIsPresentedAgainOnlyWhenItsPixelsChange) {
    writeSheet("sheet.png");
    auto stencil = eng::Sprite::create("sheet.png");
    stencil->setPosition(270, 480);
    stencil->setScale(3);
    auto clip = eng::ClippingNode::create(stencil);
    auto inside = eng::Sprite::create("sheet.png");
    inside->setPosition(270, 480);
    inside->setScale(4);
    clip->addChild(inside.get());
    m_scene->addChild(clip.get());
    EXPECT_TRUE(present());
    step(2);
    EXPECT_FALSE(present()) << "the same layer, made again";
    inside->setPosition(280, 480);
    EXPECT_TRUE(present()) << "the clipped picture moved";
    EXPECT_FALSE(present());
}

// A window's renderer keeps no pixels of its own from frame to frame: a software device over a surface
// of the test's stands in for one.
struct WindowStandIn {
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* device = SDL_CreateSoftwareRenderer(screen);
    std::unique_ptr<eng::Renderer> renderer =
        std::make_unique<eng::Renderer>(device, 540, 960, eng::Size{540, 960});
    ~WindowStandIn() {
        renderer.reset();
        eng::Texture::forgetDevice(device);
        SDL_DestroyRenderer(device);
        SDL_FreeSurface(screen);
    }
    std::vector<uint8_t> pixels() const {
        const auto* p = static_cast<const uint8_t*>(screen->pixels);
        return {p, p + static_cast<std::size_t>(screen->pitch) * screen->h};
    }
};

TEST_F(FramePresentTest, AWindowsFramesStartFromThePixelsOfWhatStayedTheSame) {
    WindowStandIn window, direct;
    ASSERT_TRUE(window.device && direct.device);
    std::vector<eng::Ptr<eng::Sprite>> still;
    const eng::Ptr<eng::Sprite> moving = stillAndMoving(still);
    const double screen = 540.0 * 960;
    for (int frame = 0; frame < 8; ++frame) {
        moving->setPosition(200.0f + frame * 7, 400);
        // Frame 5 changes one of the pictures that stayed: what was kept must not show.
        if (frame == 5)
            still[2]->setColor({255, 0, 0});
        eng::Director::instance().drawScene(*direct.renderer);
        ASSERT_TRUE(eng::Director::instance().drawSceneIfChanged(*window.renderer)) << "frame " << frame;
        EXPECT_EQ(window.pixels(), direct.pixels()) << "frame " << frame;
        // Frame 1 keeps what frame 0 had too; frame 5 draws all; frame 6 keeps afresh.
        if (frame == 2 || frame == 3 || frame == 4 || frame == 7) {
            EXPECT_NEAR(window.renderer->screensFilled(), 1 + 40 * 20 / screen, 1e-9)
                << "frame " << frame << ": the kept pixels and the moving picture";
        }
    }
}

TEST_F(FramePresentTest, AnOffscreenFrameRedrawsOnlyWhereItChanged) {
    auto presenter = eng::Renderer::createOffscreen(540, 960, {540, 960});
    std::vector<eng::Ptr<eng::Sprite>> still;
    const eng::Ptr<eng::Sprite> moving = stillAndMoving(still);
    const double screen = 540.0 * 960;
    for (int frame = 0; frame < 8; ++frame) {
        moving->setPosition(200.0f + frame * 7, 400);
        if (frame == 5)
            still[2]->setColor({255, 0, 0});
        eng::Director::instance().drawScene(*m_renderer);
        const std::vector<uint8_t> direct = pixelsOf(*m_renderer);
        ASSERT_TRUE(eng::Director::instance().drawSceneIfChanged(*presenter)) << "frame " << frame;
        EXPECT_EQ(pixelsOf(*presenter), direct) << "frame " << frame;
        const std::vector<SDL_Rect>& damage = presenter->damage();
        ASSERT_FALSE(damage.empty());
        if (frame == 0) {
            EXPECT_EQ(damage.size(), 1u);
            EXPECT_DOUBLE_EQ(damage[0].w * double(damage[0].h), screen) << "the first frame is drawn whole";
            continue;
        }
        // The moving picture's last place and its new one (40 x 20 pixels, 7 apart), with a margin; on
        // frame 5 the recoloured one's too (120 x 60).
        double area = 0;
        for (const SDL_Rect& d : damage)
            area += double(d.w) * d.h;
        const double most = frame == 5 ? 60 * 30 + 130 * 70 : 60 * 30;
        EXPECT_LT(area, most) << "frame " << frame;
        EXPECT_LT(presenter->screensFilled(), 4 * most / screen) << "frame " << frame;
        EXPECT_GT(presenter->screensFilled(), 40 * 20 / screen) << "frame " << frame;
    }
}

} // namespace
