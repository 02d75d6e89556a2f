// Pictures of the fight for the docs: a battle in progress on a stage with a move limit and goals, the
// hero swinging a moment after a swap made a line, the cut-in of a skill sweeping over the board, and the
// pause panel over a battle, the banner of a board dealt again for want of moves, the star line under the
// HUD plates. Each picture is
// checked against the same frame drawn without what it shows (the fighters, the panel), so a fighter
// missing, standing too high, reaching over the HUD plates or onto the board, or a blank panel or banner,
// fails.
// With TOLVA_SHOTS_DIR set the pictures are kept: tools/battle_shots.sh writes them to docs/.
#include "BoardFixture.h"
#include "OffscreenShot.h"
#include "TolvaScene/BattleView.h"

#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/CSkillInfo.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/NodeQuery.h"
#include "engine/ui/WidgetLookup.h"
#include "layers/PauseLayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>

namespace {

constexpr int kGoalStage = 7; // a move limit and two goals
constexpr float kHeroX = 140, kMonsterX = 360;

struct Box {
    float x0, y0, x1, y1;
};

// The share of a box's points, sampled every 4 points, where two pictures differ by more than `least`
// (|dr| + |dg| + |db|).
float changedShare(const OffscreenShot& a, const OffscreenShot& b, Box box, int least = 24) {
    int changed = 0, n = 0;
    for (float x = box.x0; x <= box.x1; x += 4)
        for (float y = box.y0; y <= box.y1; y += 4, ++n) {
            const eng::Color4B u = a.at(x, y), v = b.at(x, y);
            changed += std::abs(u.r - v.r) + std::abs(u.g - v.g) + std::abs(u.b - v.b) > least;
        }
    return n ? static_cast<float>(changed) / n : 0;
}

// The mean brightness (r + g + b) over a box, sampled every 4 points.
float meanBrightness(const OffscreenShot& shot, Box box) {
    long sum = 0, n = 0;
    for (float x = box.x0; x <= box.x1; x += 4)
        for (float y = box.y0; y <= box.y1; y += 4, ++n)
            sum += shot.brightness(x, y);
    return n ? static_cast<float>(sum) / n : 0;
}

class BattleShotsTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        m_sparring = false; // the real monster and the real stage: its moves counter and goals
    }
    void TearDown() override {
        board = nullptr;
        BoardFixture::TearDown();
    }
    // The battle of the goal stage with its deal landed.
    void enter() {
        board = start(kGoalStage);
        ASSERT_TRUE(board);
        seconds(2.5f);
        ASSERT_TRUE(BattleView(board).getHeroSpine() && BattleView(board).getMonsterSpine());
    }
    bool heroSwinging() const {
        const eng::TrackEntry* current = BattleView(board).getHeroSpine()->getCurrent(0);
        const std::string name = current ? current->getAnimationName() : "";
        return name == "atk1" || name == "atk2" || name == "atk4";
    }
    void showFighters(bool shown) {
        BattleView(board).getHeroSpine()->setVisible(shown);
        BattleView(board).getMonsterSpine()->setVisible(shown);
    }
    std::vector<PauseLayer*> panels() const { return childrenOfKind<PauseLayer>(board); }

    MainClearScene* board = nullptr;
};

TEST_F(BattleShotsTest, TheHeroSwingsAMomentAfterASwapMakesALine) {
    enter();
    std::ostringstream log;
    const AutoplayMove move = Autoplay(*board, kSeed, log).chooseMove();
    ASSERT_TRUE(move.found()) << "the dealt board has a move";
    const int dx = (move.dir == kMoveRight) - (move.dir == kMoveLeft);
    const int dy = (move.dir == kMoveUp) - (move.dir == kMoveDown);
    drag(board, move.x, move.y, dx * kCellSize, dy * kCellSize);
    int waited = 0;
    for (; waited < 180 && !heroSwinging(); ++waited)
        frames(1);
    ASSERT_LT(waited, 180) << "the line's damage sets the hero swinging";
    // Pictures of the swing every third frame up to the blow (atk1's and atk2's strikes fall 0.3 s in,
    // atk4 cuts every 0.125 s), each with the same frame drawn without the fighters; the last pair is kept.
    std::unique_ptr<OffscreenShot> shot, bare;
    for (int f = 0; heroSwinging() && BattleView(board).getHeroSpine()->getCurrent(0)->getTrackTime() < 0.28f;
         ++f) {
        if (f % 3 == 0) {
            shot = std::make_unique<OffscreenShot>("battle");
            showFighters(false);
            bare = std::make_unique<OffscreenShot>("battle-bare", false);
            showFighters(true);
        }
        frames(1);
    }
    ASSERT_TRUE(shot && shot->ok() && bare->ok());

    for (const float x : {kHeroX, kMonsterX}) {
        SCOPED_TRACE(x);
        EXPECT_GT(changedShare(*shot, *bare, {x - 50, 630, x + 50, 770}), 0.2f) << "the fighter is drawn";
        EXPECT_GT(changedShare(*shot, *bare, {x - 50, 640, x + 50, 672}), 0.08f)
            << "the fighter stands on the street, its legs low over the board";
    }
    EXPECT_EQ(changedShare(*shot, *bare, {0, 866, 539, 956}), 0.0f)
        << "no fighter reaches into the HUD plates";
    EXPECT_EQ(changedShare(*shot, *bare, {0, 20, 539, 576}), 0.0f) << "no fighter reaches onto the board";
}

TEST_F(BattleShotsTest, TheSkillCutInSweepsOverTheBoard) {
    enter();
    CSingleton<CSkillInfo>::getInstance()->setNowUseSkillType(0);
    CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    hero->setPlayerMP(hero->getPlayerAllMP());
    eng::ui::Widget* button = eng::ui::seekWidgetByName(BattleView(board).getUiRoot(), "role_icon");
    ASSERT_TRUE(button);
    const eng::Vec2 at = eng::worldCenterOf(button);
    eng::EventDispatcher::instance().touchBegan(0, at);
    frames(1);
    eng::EventDispatcher::instance().touchEnded(0, at);
    eng::Node* cutIn = nullptr;
    for (const auto& child : BattleView(board).getUiRoot()->getChildren())
        if (child->getLocalZOrder() == 3000)
            cutIn = child.get();
    ASSERT_TRUE(cutIn) << "the skill button brings the cut-in";
    seconds(0.35f); // swept in, holding
    const OffscreenShot shot("skill");
    cutIn->setVisible(false);
    const OffscreenShot bare("skill-bare", false);
    cutIn->setVisible(true);
    ASSERT_TRUE(shot.ok() && bare.ok());
    const eng::Vec2 c = eng::worldCenterOf(cutIn);
    EXPECT_NEAR(c.x, 270, 2) << "held in the middle of the screen";
    EXPECT_GT(changedShare(shot, bare, {60, c.y - 60, 480, c.y + 60}), 0.6f)
        << "the band and the hero are drawn";
    seconds(1);
    for (const auto& child : BattleView(board).getUiRoot()->getChildren())
        EXPECT_NE(child->getLocalZOrder(), 3000) << "the cut-in has swept out and gone";
}

TEST_F(BattleShotsTest, ThePausePanelOverABattle) {
    enter();
    const OffscreenShot before("pause-before", false);
    ASSERT_TRUE(before.ok());
    eng::EventDispatcher::instance().keyReleased(eng::KeyCode::Back);
    frames(2);
    ASSERT_EQ(panels().size(), 1u);
    EXPECT_TRUE(CGameTools::getInstance()->getGamePause());
    const OffscreenShot shot("pause");
    ASSERT_TRUE(shot.ok());

    const eng::Node* inner = eng::findNodeByName(panels()[0], "inFighting");
    ASSERT_TRUE(inner);
    ASSERT_TRUE(inner->isVisible());
    const eng::Vec2 c = eng::worldCenterOf(inner);
    const eng::Size size = inner->getContentSize();
    const Box panel{c.x - size.width / 2 + 8, c.y - size.height / 2 + 8, c.x + size.width / 2 - 8,
                    c.y + size.height / 2 - 8};
    const Box middle{c.x - 24, c.y - 24, c.x + 24, c.y + 24};
    EXPECT_GT(changedShare(shot, before, middle, 90), 0.9f) << "the panel covers the battle at its centre";
    EXPECT_GT(changedShare(shot, before, panel, 90), 0.8f) << "and all over";
    EXPECT_GT(meanBrightness(shot, panel), 1.5f * meanBrightness(before, panel)) << "its parchment is drawn";
    const Box hud{0, 866, 539, 956};
    EXPECT_LT(meanBrightness(shot, hud), 0.8f * meanBrightness(before, hud)) << "the battle behind is dimmed";
    EXPECT_GT(meanBrightness(shot, hud), 0.2f * meanBrightness(before, hud)) << "and still shows";
}

TEST_F(BattleShotsTest, TheStarLineSitsBetweenTheHudPlatesAndTheFighters) {
    enter();
    ASSERT_TRUE(dragBotMove(board));
    ASSERT_TRUE(settle(board));
    seconds(2); // the hero back to waiting, the score counted
    eng::ui::Widget* root = BattleView(board).getUiRoot();
    eng::ui::Widget* line = eng::ui::seekWidgetByName(root, "scoreLine");
    ASSERT_TRUE(line && line->isVisible());
    const OffscreenShot shot("star_line");
    showFighters(false);
    const OffscreenShot alone("star_line-alone", false);
    line->setVisible(false);
    const OffscreenShot bare("star_line-bare", false);
    ASSERT_TRUE(shot.ok() && alone.ok() && bare.ok());
    const eng::Vec2 c = eng::worldCenterOf(line);
    const eng::Size size = line->getContentSize();
    const float bottom = c.y - size.height / 2, top = c.y + size.height / 2;
    const Box plate{c.x - size.width / 2 + 6, bottom + 6, c.x + size.width / 2 - 6, top - 6};
    EXPECT_GT(changedShare(alone, bare, plate), 0.5f) << "the line is drawn";
    EXPECT_EQ(changedShare(alone, bare, {0, top + 2, 539, 959}), 0.0f) << "nothing of it above its plate";
    EXPECT_EQ(changedShare(alone, bare, {0, 0, 539, bottom - 2}), 0.0f) << "nothing of it below its plate";
    EXPECT_EQ(changedShare(shot, alone, plate), 0.0f) << "the waiting fighters leave it clear";
    for (const char* name : {"role_plate", "monster_plate"}) {
        eng::ui::Widget* hud = eng::ui::seekWidgetByName(root, name);
        ASSERT_TRUE(hud) << name;
        EXPECT_LE(top, eng::worldCenterOf(hud).y - hud->getContentSize().height / 2) << "under " << name;
    }
}

TEST_F(BattleShotsTest, ABoardWithoutAMoveSaysItIsDealtAgain) {
    enter();
    lay(board, std::vector<std::string>(8, "......."));
    board->startTipsUpdate();
    seconds(0.6f); // the new deal has landed under the banner
    eng::Node* word = board->getChildByTag(MainClearScene::kRedealWordTag);
    eng::Node* plate = board->getChildByTag(MainClearScene::kRedealBgTag);
    ASSERT_TRUE(word && plate);
    const OffscreenShot shot("redeal");
    word->setVisible(false);
    const OffscreenShot wordless("redeal-wordless", false);
    plate->setVisible(false);
    const OffscreenShot bare("redeal-bare", false);
    ASSERT_TRUE(shot.ok() && wordless.ok() && bare.ok());
    const eng::Vec2 c = eng::worldCenterOf(plate);
    const eng::Size size{plate->getContentSize().width * plate->getScale(),
                         plate->getContentSize().height * plate->getScale()};
    const Box inner{c.x - size.width / 2 + 40, c.y - size.height / 2 + 30, c.x + size.width / 2 - 40,
                    c.y + size.height / 2 - 30};
    EXPECT_GT(changedShare(shot, bare, inner), 0.9f) << "the plate covers the board behind it";
    EXPECT_GT(changedShare(shot, wordless, inner), 0.3f) << "its two lines of words are drawn on it";
    EXPECT_EQ(changedShare(shot, bare, {0, 0, 539, c.y - size.height / 2 - 4}), 0.0f) << "nothing below it";
    EXPECT_EQ(changedShare(shot, bare, {0, c.y + size.height / 2 + 4, 539, 959}), 0.0f) << "nothing above it";
}

} // namespace
