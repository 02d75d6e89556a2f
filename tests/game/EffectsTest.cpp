/*
 * Checks the battle effects and score popups by running them in a real scene, one main-loop frame
 * at a time. The fixture builds a scene with an empty board node; a test asks the factory for an
 * effect by number, hangs it on the board, steps frames, and then reads its animation state or
 * whether it still has a parent. Lifetimes are counted in frames and compared with seconds through
 * one rounding helper. The last test draws the board offscreen and judges effects by pixel
 * brightness. The factory, asset root and caches outlive a single test, so the fixture sets the
 * root before each one and clears the director and caches after it.
 */
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/SpineHelper.h"
#include "effects/CombCongratulations.h"
#include "effects/EffectFactory.h"
#include "effects/GameCombShow.h"
#include "effects/ParticleEffect.h"
#include "effects/SkeletonEffect.h"
#include "effects/StaticEffectFiinO.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/DrawNode.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/TextAtlas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set anew for each test, because the missing-files test points the asset root at an empty
        // folder.
        eng::FileUtils::instance().setAssetRoot(TOLVA_TEST_ASSETS);
        eng::Director::instance().runWithScene(eng::Scene::create());
        m_board = eng::Node::create();
        // The board has to hang under the running scene, since stepping the director is what moves
        // the effects placed on it.
        eng::Director::instance().getRunningScene()->addChild(m_board.get());
    }
    void TearDown() override {
        m_board.reset();
        eng::Director::instance().reset();
        // Both caches are emptied so that files loaded under one asset root cannot answer for a
        // later test that uses another.
        SpineHelper::clearCache();
        eng::SpriteFrameCache::instance().removeAll();
    }
    // One call of mainLoop counts as 1/60 s throughout these tests, so frames(12) stands for 0.2
    // s.
    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            eng::Director::instance().mainLoop();
    }
    // Frames until the node leaves its parent, or -1 if it is still there after `limit`.
    static int framesUntilGone(const eng::Node* node, int limit) {
        // Counting starts at 1, so the answer includes the frame in which the node left. The
        // caller must hold its own reference, because the parent is read after the board may have
        // dropped the node.
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (!node->getParent())
                return i;
        }
        return -1;
    }
    // Takes a plain int so that tests can also ask for numbers that have no effect, such as 14 or
    // -1. What a and b mean depends on the kind: a colour for kind 3, a column and row for kind 4.
    static eng::Ptr<BattleEffect> make(int kind, int a = -1, int b = -1) {
        return EffectFactory::getInstance()->getEffectWithType(static_cast<EffectType>(kind), a, b);
    }

    eng::Ptr<eng::Node> m_board;
};

// The frame whose 1/60 s window holds `seconds` of play.
int frameAt(double seconds) {
    // The small slack stops float error from costing an extra frame: 0.6f widened to double gives
    // slightly over 36 and would round up to 37, but with the slack it stays 36. Real fractions
    // still round up, so 1.21 s is 72.6 frames and gives 73.
    return static_cast<int>(std::ceil(seconds * 60 - 1e-3));
}

// One row of expected results for a skeleton-based kind. The offset and scale are those of the
// inner animation node, not of the effect that holds it.
struct SkeletonKind {
    int kind;
    const char* animation;
    bool loop;
    float timeScale;
    eng::Vec2 offset;
    float scale;
    bool removesItself; // at the end of its first loop or its one play
};

// Kind 7 plays once yet stays, because it moves on to a second animation, which the next test
// follows. Particle kinds and numbers without an effect are left out, as the cast to
// SkeletonEffect would fail for them.
const SkeletonKind kSkeletonKinds[] = {
    {2, "action1", true, 1.0f, {0, 0}, 1.0f, true},     {3, "action1", true, 0.3f, {0, 0}, 1.0f, false},
    {4, "action1", true, 1.0f, {0, 0}, 1.0f, true},     {5, "action1", true, 1.0f, {48, 35}, 1.0f, false},
    {6, "action1", true, 1.0f, {0, 0}, 1.0f, false},    {7, "action1", false, 1.0f, {0, 0}, 1.2f, false},
    {8, "action1", false, 1.25f, {0, 0}, 1.0f, true},   {9, "action1", true, 1.0f, {0, 0}, 1.0f, false},
    {12, "action1", true, 1.0f, {48, 35}, 1.0f, false},
};

TEST_F(EffectsTest, EverySkeletonKindPlaysItsAnimationAndLeavesExactlyWhenItShould) {
    for (const SkeletonKind& k : kSkeletonKinds) {
        SCOPED_TRACE("kind " + std::to_string(k.kind));
        eng::Ptr<BattleEffect> effect = make(k.kind, 0, 0);
        auto* skeleton = dynamic_cast<SkeletonEffect*>(effect.get());
        // An ASSERT leaves the whole test, so a failure here also skips the kinds after this one;
        // the EXPECT checks let the loop go on.
        ASSERT_TRUE(skeleton);
        EXPECT_EQ(EffectFactory::getInstance()->getLastEffect(), effect.get());
        m_board->addChild(effect.get());
        eng::SkeletonAnimation* anim = skeleton->getAnimation();
        EXPECT_EQ(anim->getPosition(), k.offset);
        EXPECT_FLOAT_EQ(anim->getScale(), k.scale);

        // Twelve frames are 0.2 s of real time, which the time scale turns into track time: 0.06 s
        // for kind 3 at 0.3 and 0.25 s for kind 8 at 1.25.
        frames(12);
        const eng::TrackEntry* entry = anim->getCurrent(0);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->getAnimationName(), k.animation);
        EXPECT_EQ(entry->isLoop(), k.loop);
        EXPECT_NEAR(entry->getTrackTime(), 0.2f * k.timeScale, 1e-3f);

        // Dividing by the time scale turns clip length into playing time, so a 1 s clip at 1.25 is
        // over in 0.8 s, or 48 frames.
        const double seconds = anim->getData()->findAnimation(k.animation)->duration() / k.timeScale;
        // The 12 frames already played are not in this count, so they are added back before
        // comparing. The limit gives effects that must stay another ten seconds in which to leave
        // wrongly.
        const int left = framesUntilGone(effect.get(), 600);
        if (k.removesItself)
            EXPECT_EQ(left + 12, frameAt(seconds));
        else
            EXPECT_EQ(left, -1) << "an owner-removed effect must stay";
        // Clears away effects that stay, so that the next kind starts on an empty board.
        m_board->removeAllChildren();
    }
}

TEST_F(EffectsTest, TheLineGemLookDrawsOutOnceThenCirclesForGood) {
    eng::Ptr<BattleEffect> effect = make(7);
    m_board->addChild(effect.get());
    eng::SkeletonAnimation* anim = static_cast<SkeletonEffect*>(effect.get())->getAnimation();
    const float intro = anim->getData()->findAnimation("action1")->duration();
    // One frame past the end of the intro, so the change to the second animation has already
    // happened when the track is read.
    frames(frameAt(intro) + 1);
    const eng::TrackEntry* entry = anim->getCurrent(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->getAnimationName(), "action2");
    EXPECT_TRUE(entry->isLoop());
    EXPECT_FLOAT_EQ(entry->getMixDuration(), 0.2f);
}

TEST_F(EffectsTest, TheCrossBurstSitsOnItsCellAndTheCrossLookKeepsItsColour) {
    eng::Ptr<BattleEffect> burst = make(4, 2, 3);
    ASSERT_TRUE(burst);
    // The position is the middle of the cell, counted in 66-point steps: 66 * 2 + 33 = 165 and 66
    // * 3 + 33 = 231.
    EXPECT_EQ(burst->getPosition(), eng::Vec2(165, 231));

    // The colour index must both be stored and show as a tint. With -1 there is no colour, and the
    // animation stays white.
    eng::Ptr<BattleEffect> ruby = make(3, 0), sapphire = make(3, 4), plain = make(3, -1);
    ASSERT_TRUE(ruby && sapphire && plain);
    EXPECT_EQ(static_cast<StaticEffectFiinO*>(ruby.get())->getEffectColor(), 0);
    EXPECT_EQ(static_cast<StaticEffectFiinO*>(sapphire.get())->getEffectColor(), 4);
    const auto tint = [](const eng::Ptr<BattleEffect>& e) {
        return static_cast<SkeletonEffect*>(e.get())->getAnimation()->getColor();
    };
    EXPECT_NE(tint(ruby), tint(sapphire));
    EXPECT_NE(tint(ruby), eng::Color3B::white());
    EXPECT_EQ(tint(plain), eng::Color3B::white());
}

TEST_F(EffectsTest, ParticleKindsLeaveWhenTheirParticlesEnd) {
    // The gem burst is a short puff: it leaves in the frame its last particle dies.
    eng::Ptr<BattleEffect> burst = make(0);
    auto* puff = dynamic_cast<ParticleEffect*>(burst.get());
    ASSERT_TRUE(puff);
    EXPECT_FLOAT_EQ(puff->getParticles()->getScale(), 0.7f);
    m_board->addChild(burst.get());
    // The system needs a step before it has particles to count; without it the check below would
    // see none.
    frames(1);
    EXPECT_GT(puff->getParticles()->getParticleCount(), 0);
    // The local reference keeps the effect alive after it leaves the board, so its particle count
    // can still be read.
    const int gone = framesUntilGone(burst.get(), 120);
    EXPECT_GT(gone, 0) << "the burst never ended";
    EXPECT_EQ(puff->getParticles()->getParticleCount(), 0);

    // The bomb gem's fire burns for as long as the gem; once stopped it goes when it has burnt out.
    eng::Ptr<BattleEffect> fire = make(1);
    auto* flames = dynamic_cast<ParticleEffect*>(fire.get());
    ASSERT_TRUE(flames);
    EXPECT_EQ(flames->getParticles()->getPosition(), eng::Vec2(0, -33));
    m_board->addChild(fire.get());
    EXPECT_EQ(framesUntilGone(fire.get(), 600), -1);
    // Ending the emission is the owner's job here: ten seconds of play did not end the fire, but
    // after the stop it must leave within two seconds.
    flames->getParticles()->stopSystem();
    EXPECT_GT(framesUntilGone(fire.get(), 120), 0);

    eng::Ptr<BattleEffect> energy = make(13);
    ASSERT_TRUE(dynamic_cast<ParticleEffect*>(energy.get()));
    m_board->addChild(energy.get());
    EXPECT_EQ(framesUntilGone(energy.get(), 300), -1) << "its flight removes it";
}

TEST_F(EffectsTest, KindsWithoutAnEffectAnswerTheLastOneAndTheFactoryRemovesIt) {
    eng::Ptr<BattleEffect> glow = make(5);
    m_board->addChild(glow.get());
    // These numbers build nothing, so the factory hands back its most recent effect, which is
    // still the glow. A caller therefore cannot take a non-null answer as proof of a new effect.
    for (int kind : {10, 11, 14, -1})
        EXPECT_EQ(make(kind), glow) << "kind " << kind;
    EffectFactory::getInstance()->removeEffect();
    EXPECT_EQ(glow->getParent(), nullptr);

    // A burst that removed itself and was let go is forgotten, never left dangling.
    eng::Ptr<BattleEffect> burst = make(2);
    // Kept only to compare addresses. It must not be dereferenced, since the effect may be freed
    // once it leaves the board.
    const BattleEffect* raw = burst.get();
    m_board->addChild(burst.get());
    // Drops the test's own reference, so the burst's removal from the board can really end its
    // life.
    burst.reset();
    frames(120);
    EXPECT_NE(EffectFactory::getInstance()->getLastEffect(), raw);
    EXPECT_EQ(EffectFactory::getInstance()->getLastEffect(), nullptr);
    // With no effect remembered, removal must do nothing, and a number without an effect then
    // answers null.
    EffectFactory::getInstance()->removeEffect();
    EXPECT_EQ(make(10), nullptr);
}

TEST_F(EffectsTest, MissingFilesGiveNullWithAReport) {
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "tolva-effects-empty";
    std::filesystem::create_directories(empty);
    eng::FileUtils::instance().setAssetRoot(empty.string());
    std::vector<std::string> lines;
    eng::LogSink previous = eng::setLogSink([&](const std::string& line) { lines.push_back(line); });
    // Just the kinds that do build something; the others would answer the last effect without
    // needing a file.
    for (int kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13}) {
        lines.clear();
        EXPECT_EQ(make(kind, 1, 1), nullptr) << "kind " << kind;
        // A failed creation must not be remembered, or a later removeEffect would act on something
        // that was never handed out.
        EXPECT_EQ(EffectFactory::getInstance()->getLastEffect(), nullptr);
        EXPECT_FALSE(lines.empty()) << "kind " << kind << " failed silently";
    }
    EffectFactory::getInstance()->removeEffect();
    // The popups still come up, empty-handed, and say why.
    lines.clear();
    eng::Ptr<GameCombShow> combo = GameCombShow::createCombShow(5);
    eng::Ptr<CombCongratulations> praise = CombCongratulations::createCombShow(1);
    ASSERT_TRUE(combo && praise);
    // The popups keep their child nodes even without pictures, so the fixed child order still
    // holds: the picture is child 0 of the combo, and the word is child 1 of the praise, above its
    // plate.
    EXPECT_FALSE(static_cast<eng::Sprite*>(combo->getChildren()[0].get())->hasImage());
    EXPECT_FALSE(static_cast<eng::Sprite*>(praise->getChildren()[1].get())->hasImage());
    EXPECT_FALSE(lines.empty());
    // The temporary sink writes into a local vector by reference, so the earlier sink goes back
    // while that vector still exists.
    eng::setLogSink(previous);
    std::filesystem::remove_all(empty);
}

TEST_F(EffectsTest, TheComboPopupShowsTheNumberFromTwoAndGoesAfterSixTenths) {
    eng::Ptr<GameCombShow> single = GameCombShow::createCombShow(1);
    // A combo of one has the picture alone; the number is added as a second child from two
    // upwards.
    ASSERT_EQ(single->getChildren().size(), 1u);
    auto* picture = dynamic_cast<eng::Sprite*>(single->getChildren()[0].get());
    ASSERT_TRUE(picture && picture->hasImage());
    EXPECT_EQ(picture->getAnchorPoint(), eng::Vec2(0, 0.5f));
    EXPECT_FLOAT_EQ(picture->getScale(), 0.5f);

    eng::Ptr<GameCombShow> twelve = GameCombShow::createCombShow(12);
    EXPECT_EQ(twelve->getCombNum(), 12);
    ASSERT_EQ(twelve->getChildren().size(), 2u);
    auto* number = dynamic_cast<eng::ui::TextAtlas*>(twelve->getChildren()[1].get());
    ASSERT_TRUE(number);
    EXPECT_EQ(number->getString(), "12");
    EXPECT_EQ(number->getCharMapFile(), "Res/UI/digital_1.png");
    EXPECT_EQ(number->getItemSize(), eng::Size(25, 38));
    const auto* head = static_cast<eng::Sprite*>(twelve->getChildren()[0].get());
    EXPECT_FLOAT_EQ(number->getPositionX(), head->getContentSize().width / 2 + 1);

    m_board->addChild(twelve.get());
    frames(6);
    EXPECT_FLOAT_EQ(twelve->getScale(), 1.5f);
    // The six frames already run count towards the total of 36, so the popup should leave 30
    // frames from here.
    EXPECT_EQ(framesUntilGone(twelve.get(), 120) + 6, frameAt(0.6));
}

TEST_F(EffectsTest, ThePraiseShowsItsLevelAndIsGoneAfterAboutOnePointTwoSeconds) {
    for (int level : {0, 1, 2}) {
        eng::Ptr<CombCongratulations> praise = CombCongratulations::createCombShow(level);
        EXPECT_EQ(praise->getCongratulation(), level);
        ASSERT_EQ(praise->getChildren().size(), 2u);
        auto* plate = static_cast<eng::Sprite*>(praise->getChildren()[0].get());
        auto* word = static_cast<eng::Sprite*>(praise->getChildren()[1].get());
        const auto& cache = eng::SpriteFrameCache::instance();
        EXPECT_EQ(plate->getSpriteFrame(), cache.getSpriteFrameByName("Congratulation_BG.png"));
        EXPECT_EQ(word->getSpriteFrame(),
                  cache.getSpriteFrameByName("Congratulation_" + std::to_string(level) + ".png"));
        // Two missing frames could also compare equal, so this makes sure that the word really has
        // a picture.
        ASSERT_TRUE(word->hasImage());
        m_board->addChild(praise.get());
        frames(1);
        EXPECT_LT(word->getOpacity(), 255) << "the word starts faded out";
        frames(12);
        EXPECT_EQ(word->getOpacity(), 255);
        EXPECT_FLOAT_EQ(word->getScale(), 1.5f);
        // Adds the 13 frames already run. The target is 72, and one frame either way is accepted.
        const int gone = framesUntilGone(praise.get(), 200) + 13;
        EXPECT_NEAR(gone, frameAt(1.2), 1);
    }
}

// ---- Drawn over the board ----------------------------------------------------------------------------

// The board as the battle lays it out: 7 x 8 checkered cells of 66 points from (15, 0).
eng::Ptr<eng::Node> checkeredBoard() {
    eng::Ptr<eng::DrawNode> cells = eng::DrawNode::create();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 7; ++x) {
            // Both colours are kept dark, with r + g + b of 100 and 138, well below the 270 that
            // the drawing test counts as lit.
            const eng::Color4B c =
                (x + y) % 2 ? eng::Color4B{34, 26, 40, 255} : eng::Color4B{48, 36, 54, 255};
            cells->drawSolidRect({66.0f * x + 15, 66.0f * y}, {66.0f * x + 81, 66.0f * y + 66}, c);
        }
    return cells;
}

// Gems on every cell the effects leave free, so a shot shows the effects over a real board.
void fillWithGems(eng::Node* board) {
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 7; ++x) {
            // Neighbours in a row differ by 3 and in a column by 5, modulo 7, so no two touching
            // cells along a row or column get the same gem.
            const int kind = (3 * x + 5 * y) % 7;
            const std::string folder = "stone" + std::to_string(kind) + "_iphone/";
            // The atlas is named after its folder, so the trailing slash is cut off: kind 3 gives
            // Diamond/stone3_iphone/stone3_iphone.atlas.
            eng::Ptr<eng::SkeletonAnimation> gem = SpineHelper::createWithHelper(
                "Diamond/" + folder + "skeleton.json",
                "Diamond/" + folder + folder.substr(0, folder.size() - 1) + ".atlas");
            if (!gem)
                continue;
            gem->setScale(0.9f);
            gem->setAnimation(0, "action1", true);
            gem->setPosition(66.0f * x + 48, 66.0f * y + 34);
            // Level 1 puts the gems over the fire, which sits at 0, and under the effects and
            // popups at 999 and above.
            board->addChild(gem.get(), 1);
        }
}

// Draws the running scene offscreen, saved under TOLVA_SHOTS_DIR when that is set, and answers the
// brightness (r + g + b) at a design point.
class Frame {
public:
    // The picture is taken once, here. Later brightness calls read this stored moment, however far
    // the scene has moved on.
    explicit Frame(const std::string& name)
        : m_renderer(eng::Renderer::createOffscreen(540, 960, {540, 960})) {
        eng::Director::instance().drawScene(*m_renderer);
        if (const char* dir = std::getenv("TOLVA_SHOTS_DIR"))
            m_renderer->savePng((std::filesystem::path(dir) / ("effects-" + name + ".png")).string());
    }
    // The point must lie inside the 540 x 960 picture. Design and pixel sizes are equal, so a
    // coordinate needs no scaling, only truncation.
    int brightness(float x, float y) const {
        SDL_Surface* s = m_renderer->target();
        uint8_t r, g, b;
        // Design y runs up from the bottom while surface rows run down from the top, so y = 0
        // reads row 959.
        const int px = static_cast<int>(x), py = s->h - 1 - static_cast<int>(y);
        SDL_LockSurface(s);
        const auto* row = static_cast<const uint8_t*>(s->pixels) + py * s->pitch;
        uint32_t pixel = 0;
        // Copies just as many bytes as the surface format uses for a pixel; SDL_GetRGB then splits
        // them by that same format, so no channel order is assumed.
        std::memcpy(&pixel, row + px * s->format->BytesPerPixel, s->format->BytesPerPixel);
        SDL_UnlockSurface(s);
        SDL_GetRGB(pixel, s->format, &r, &g, &b);
        return r + g + b;
    }

private:
    std::unique_ptr<eng::Renderer> m_renderer;
};

TEST_F(EffectsTest, EffectsLightUpTheCellsTheyArePutOn) {
    m_board->setPosition(30, 200);
    m_board->addChild(checkeredBoard().get());
    const auto cellCentre = [](int x, int y) { return eng::Vec2(66.0f * x + 48, 66.0f * y + 34); };
    const auto put = [&](eng::Ptr<BattleEffect> e, eng::Vec2 at, int z = 999) {
        // Inside the lambda an ASSERT returns only from the lambda, so a null effect is reported
        // and the test goes on with the rest.
        ASSERT_TRUE(e);
        e->setPosition(at);
        m_board->addChild(e.get(), z);
    };
    put(make(2), {66 * 1 + 33, 66 * 6 + 33});
    // Added without put, which would overwrite the position the factory gave it from its cell:
    // column 5, row 6.
    eng::Ptr<BattleEffect> ten = make(4, 5, 6);
    m_board->addChild(ten.get(), 999);
    put(make(3, 4), cellCentre(0, 5));
    // Kind 5 carries its own (48, 35) offset, so it is placed at the cell's corner, not its
    // centre. Kind 12 below works the same way.
    put(make(5), {66 * 3, 66 * 3}, 1001);
    put(make(5), {66 * 5, 66 * 4}, 1001);
    eng::Ptr<BattleEffect> bolt = make(6);
    const CGameTools* tools = CGameTools::getInstance();
    // With the anchor at the bottom middle, stretching and turning both pivot on the first cell,
    // where the bolt is placed. Length and angle must be taken from the same pair of cells.
    bolt->setAnchorPoint({0.5f, 0});
    bolt->setScaleY(tools->getDisWithPoint({3, 3}, {5, 4}) / 112);
    bolt->setRotation(tools->getAnWithPoint({3, 3}, {5, 4}));
    put(bolt, {66 * 3 + 48, 66 * 3 + 33}, 1000);
    put(make(7), cellCentre(4, 1));
    eng::Ptr<BattleEffect> beam = make(8);
    put(beam, {66 * 6 + 48, 66 * 2 + 28});
    put(make(9), cellCentre(2, 1));
    put(make(0), cellCentre(0, 3));
    put(make(1), cellCentre(5, 2), 0); // behind its gem, as the gem holds it
    put(make(12), {66 * 0, 66 * 0});
    put(make(12), {66 * 1, 66 * 0});
    eng::Ptr<CombCongratulations> praise = CombCongratulations::createCombShow(2);
    praise->setPosition(231, 264);
    m_board->addChild(praise.get(), 1000);
    eng::Ptr<GameCombShow> combo = GameCombShow::createCombShow(12);
    combo->setPosition(330, 120);
    m_board->addChild(combo.get(), 1000);

    // Nine frames are 0.15 s, early enough for the short effects to be seen still playing.
    frames(9);
    const Frame shot("board");
    const auto lit = [&](eng::Vec2 boardPoint) {
        // Adds the board's own position to reach scene coordinates, then asks for an average above
        // 90 per channel, which neither bare board colour reaches.
        return shot.brightness(boardPoint.x + 30, boardPoint.y + 200) > 3 * 90;
    };
    EXPECT_TRUE(lit(cellCentre(1, 6))) << "bomb blast";
    EXPECT_TRUE(lit(cellCentre(5, 0))) << "cross burst down its column";
    EXPECT_TRUE(lit(cellCentre(0, 6))) << "cross burst along its row";
    EXPECT_TRUE(lit(cellCentre(0, 5))) << "cross gem look";
    EXPECT_TRUE(lit(cellCentre(6, 7))) << "column beam at the top";
    EXPECT_TRUE(lit({66 * 0 + 17, 66 * 0 + 4})) << "hint bracket";
    // The counter-check: if the threshold were too low or the whole picture too bright, this cell
    // would show it.
    EXPECT_FALSE(lit(cellCentre(3, 0))) << "an untouched cell stays dark";

    // The same moment over gems, and later, for the eye (kept only under TOLVA_SHOTS_DIR).
    fillWithGems(m_board.get());
    const Frame overGems("gems");
    EXPECT_TRUE(lit(cellCentre(1, 6))) << "the blast reads over the gems";
    frames(15);
    const Frame later("gems-later");
    // The same cell as the earlier beam check, column 6 and row 7, with the board offset written
    // out. By now 9 + 15 = 24 frames have run, which is 0.4 s.
    EXPECT_TRUE(later.brightness(66 * 6 + 48 + 30, 66 * 7 + 34 + 200) > 3 * 90) << "beam still up at 0.4 s";
}

} // namespace
