// The battle screen's layouts and pictures: every widget the battle, its results panel and its pause
// panel look up is there with its kind and parent, the board panel sits where the tutorial's board
// spots expect it, each goal panel carries exactly its counters, and the HUD drawn over every stage
// background shows the checkered board.

#include "engine/base/FileUtils.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLookup.h"

#include "OffscreenShot.h"
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kLayout = "Res/UI/ui_fighting.json";
// Side of a board cell in points.
constexpr float kCell = 66;

// Subclasses of T count as T, and a null widget gives false.
template <class T> bool is(eng::ui::Widget* w) {
    return dynamic_cast<T*>(w) != nullptr;
}

struct Lookup {
    const char* name;
    const char* parent; // the widget it must be found under; "root" for the layout's root
    std::function<bool(eng::ui::Widget*)> kind;
};

class BattleLayoutTest : public ::testing::Test {
protected:
    // The asset root is set first, since the layout is read from it. The ASSERT ends a test here
    // when the layout is missing, so the test bodies can use m_root without a check.
    void SetUp() override {
        eng::FileUtils::instance().setAssetRoot(TOLVA_TEST_ASSETS);
        eng::Director::instance().reset();
        m_root = eng::ui::LayoutReader::load(kLayout);
        ASSERT_TRUE(m_root) << kLayout << " did not load";
    }
    // The scene goes first, then the reader's caches, so the next test starts without anything
    // this one loaded.
    void TearDown() override {
        eng::Director::instance().reset();
        eng::ui::LayoutReader::releaseCaches();
    }
    // Searches the whole layout unless a widget to start from is given. The narrower search is
    // needed for names that repeat: "number1" is in each of the four goal panels. Answers nullptr
    // when nothing has the name.
    eng::ui::Widget* find(const std::string& name, eng::ui::Widget* under = nullptr) {
        return eng::ui::seekWidgetByName(under ? under : m_root.get(), name);
    }

    eng::Ptr<eng::ui::Widget> m_root;
};

// Checks one row after another. A missing parent or widget stops the list at that row, because
// there is nothing left to ask for its kind; a wrong kind is only noted and the rest is still
// checked. The search goes to any depth, so a row holds when the widget is somewhere below its
// parent, not just directly under it. The ASSERTs leave only this function, and the calling test
// goes on.
void expectWidgets(eng::ui::Widget* root, const std::vector<Lookup>& lookups) {
    for (const Lookup& l : lookups) {
        // "root" means the widget passed in, whatever its own name is.
        eng::ui::Widget* parent =
            std::string(l.parent) == "root" ? root : eng::ui::seekWidgetByName(root, l.parent);
        ASSERT_TRUE(parent) << l.parent;
        eng::ui::Widget* w = eng::ui::seekWidgetByName(parent, l.name);
        ASSERT_TRUE(w) << l.name << " not under " << l.parent;
        EXPECT_TRUE(l.kind(w)) << l.name << " is a " << w->describe();
    }
}

// Plain function pointers to the checks above, which convert to the std::function in a Lookup row.
const auto kPanel = is<eng::ui::Layout>;
const auto kButton = is<eng::ui::Button>;
const auto kImage = is<eng::ui::ImageView>;
const auto kText = is<eng::ui::Text>;

TEST_F(BattleLayoutTest, EveryWidgetTheBattleLooksUpIsThereWithItsKindUnderItsParent) {
    const auto panel = kPanel;
    const std::vector<Lookup> lookups = {
        {"background", "root", panel},
        {"fightArea", "background", panel},
        {"role_hp", "background", is<eng::ui::ProgressBar>},
        {"role_mp", "background", is<eng::ui::ProgressBar>},
        {"monster_name", "background", is<eng::ui::ImageView>},
        {"monster_hp", "background", is<eng::ui::ProgressBar>},
        {"pause", "root", is<eng::ui::Button>},
        {"role_icon", "root", is<eng::ui::Button>},
        {"fightBg", "root", panel},
        {"condition1", "root", panel},
        {"condition2", "root", panel},
        {"condition3", "root", panel},
        {"condition4", "root", panel},
        {"tishi", "root", panel},
        {"info", "tishi", is<eng::ui::Text>},
        {"scoreLine", "root", panel},
        {"score", "scoreLine", is<eng::ui::Text>},
        {"score_bar", "scoreLine", is<eng::ui::ProgressBar>},
        {"star_mark1", "scoreLine", is<eng::ui::ImageView>},
        {"star_mark2", "scoreLine", is<eng::ui::ImageView>},
    };
    expectWidgets(m_root.get(), lookups);
    // The skill button takes touches; the board panel takes them for the swaps.
    EXPECT_TRUE(find("role_icon")->isTouchEnabled());
    // Without this the panel would let a touch through and no swap could start.
    EXPECT_TRUE(find("fightArea")->isTouchEnabled());
}

TEST_F(BattleLayoutTest, TheBoardPanelIsSevenByEightCellsWithItsLowerLeftCornerAt24And40) {
    eng::ui::Widget* board = find("fightArea");
    ASSERT_TRUE(board);
    // 7 x 66 = 462 points wide and 8 x 66 = 528 high.
    EXPECT_EQ(board->getContentSize().width, 7 * kCell);
    EXPECT_EQ(board->getContentSize().height, 8 * kCell);
    // Converting to world space takes in the position of each ancestor, so a shift anywhere above
    // the board in the tree shows up here as well.
    const eng::Vec2 corner = board->convertToWorldSpace({0, 0});
    EXPECT_EQ(corner.x, 24);
    EXPECT_EQ(corner.y, 40);
}

TEST_F(BattleLayoutTest, EachGoalPanelHoldsExactlyItsCountersInsideItsPlateAndStartsHidden) {
    // Panel n must hold number1..n and icon1..n and no more: in condition2 the rounds k = 1 and 2
    // look for counters, while 3 and 4 make sure there are none.
    for (int n = 1; n <= 4; ++n) {
        eng::ui::Widget* goal = find("condition" + std::to_string(n));
        ASSERT_TRUE(goal) << n;
        EXPECT_FALSE(goal->isVisible()) << "the battle shows only the panel it needs: " << n;
        // Collects the places of the counters; a set keeps equal values once, so two counters at
        // the same x leave it smaller than n.
        std::set<float> xs;
        for (int k = 1; k <= 4; ++k) {
            eng::ui::Widget* number = find("number" + std::to_string(k), goal);
            eng::ui::Widget* icon = find("icon" + std::to_string(k), goal);
            if (k > n) {
                // Either half of a surplus counter is enough to fail, so a forgotten icon without
                // its number is found too.
                EXPECT_FALSE(number || icon) << "condition" << n << " has counter " << k;
                continue;
            }
            ASSERT_TRUE(number && icon) << "condition" << n << " lacks counter " << k;
            EXPECT_TRUE(is<eng::ui::Text>(number)) << number->describe();
            // The goal icon goes 20 points left of its number; both stay on the plate.
            const float x = number->getPositionX();
            // A number at x = 36 just passes, as 36 - 20 - 16 = 0; on the right, 30 points must
            // remain between x and the edge of the plate.
            EXPECT_GE(x - 20 - 16, 0) << "condition" << n << " counter " << k;
            EXPECT_LE(x + 30, goal->getContentSize().width) << "condition" << n << " counter " << k;
            xs.insert(x);
        }
        EXPECT_EQ(xs.size(), static_cast<size_t>(n)) << "counters of condition" << n << " overlap";
    }
}

TEST_F(BattleLayoutTest, TheResultsAndPausePanelsCarryEveryWidgetTheirScreensLookUp) {
    eng::Ptr<eng::ui::Widget> results = eng::ui::LayoutReader::load("Res/UI/ui_jiesuan.json");
    ASSERT_TRUE(results);
    // The names "kuang" and "number" each appear under two buttons, so the parent column is what
    // tells them apart. A search from the root would meet the same one both times and miss that
    // the other is gone.
    expectWidgets(results.get(), {
                                     {"title", "root", kImage},
                                     {"get", "root", kPanel},
                                     {"close", "get", kButton},
                                     {"share_WeChat", "root", kButton},
                                     {"share_CircleOfFriends", "root", kButton},
                                     {"Label_66", "get", kText},
                                     {"Label_0", "get", kText},
                                     {"shiDiao", "get", kButton},
                                     {"tiNengJiSu", "get", kButton},
                                     {"kuang", "shiDiao", kImage},
                                     {"number", "shiDiao", kText},
                                     {"kuang", "tiNengJiSu", kImage},
                                     {"number", "tiNengJiSu", kText},
                                     {"share", "get", kText},
                                     {"tishi", "root", kPanel},
                                     {"info", "tishi", kText},
                                     {"yes", "tishi", kButton},
                                     {"no", "tishi", kButton},
                                     {"star_11", "get", kImage},
                                     {"star_12", "get", kImage},
                                     {"star_13", "get", kImage},
                                     {"button_0", "get", kButton},
                                     {"button_1", "get", kButton},
                                     {"xiayiguan", "button_1", kImage},
                                     {"fuhuo", "button_1", kImage},
                                 });
    EXPECT_TRUE(eng::ui::seekWidgetByName(results.get(), "tishi")->isTouchEnabled());
    EXPECT_TRUE(results->isTouchEnabled()) << "the dimmed results panel keeps touches from the battle below";
    // The level-up picture the results panel shows at the window's centre.
    auto levelUp = eng::Sprite::create("Image/level-up.png");
    ASSERT_TRUE(levelUp->getTexture());
    // The window is 540 x 960, so a larger picture shown at its centre would be cut off.
    EXPECT_LE(levelUp->getContentSize().width, 540);
    EXPECT_LE(levelUp->getContentSize().height, 960);

    eng::Ptr<eng::ui::Widget> pause = eng::ui::LayoutReader::load("Res/UI/ui_pause.json");
    ASSERT_TRUE(pause);
    // The panel has two sets of buttons, one for use in battle and one for outside it. They share
    // names such as "countinue" and "yinxiao", so each is looked up under its own group.
    expectWidgets(pause.get(), {
                                   {"bg", "root", kImage},
                                   {"inFighting", "bg", kImage},
                                   {"outFighting", "bg", kImage},
                                   {"countinue", "inFighting", kButton},
                                   {"exit", "inFighting", kButton},
                                   {"yinxiao", "inFighting", kButton},
                                   {"yinyue", "inFighting", kButton},
                                   {"countinue", "outFighting", kButton},
                                   {"yinxiao", "outFighting", kButton},
                                   {"yinyue", "outFighting", kButton},
                                   {"about", "outFighting", kButton},
                                   {"help", "outFighting", kButton},
                               });
    // The search is kept to "outFighting", because "inFighting" has an "exit" of its own that a
    // search from the root would find.
    EXPECT_FALSE(eng::ui::seekWidgetByName(eng::ui::seekWidgetByName(pause.get(), "outFighting"), "exit"))
        << "outside the battle there is no way back to the menu";
    // The switches' pictures the pause screen swaps in come with the layout's frame set.
    for (const char* frame : {"yinxiao1.png", "yinxiao2.png", "yingyue1.png", "yingyue2.png"})
        EXPECT_TRUE(eng::Sprite::createWithSpriteFrameName(frame)->getTexture()) << frame;
    // No frame file is loaded by hand in this test, so these names resolve only through what the
    // two layouts brought in. That is why the checks come after both loads.
    for (const char* frame : {"js_sl.png", "js_sb.png", "other_star_1.png", "other_star_2.png"})
        EXPECT_TRUE(eng::Sprite::createWithSpriteFrameName(frame)->getTexture()) << frame;
}

// As the battle builds its screen: the stage picture in "fightBg", the 56 tiles on the board panel.
void dressBattle(eng::ui::Widget* root, const std::string& background) {
    auto bg = eng::Sprite::create("Image/" + background + ".jpg");
    // A failed ASSERT leaves only this function: the test goes on with a screen that is not fully
    // dressed, and the failure is already on record.
    ASSERT_TRUE(bg->getTexture()) << background;
    const eng::Size size = bg->getContentSize();
    EXPECT_EQ(size.width, 540) << background;
    EXPECT_EQ(size.height, 960) << background;
    // For a picture 960 high this is 480 - 480 = 0, so it lands on the origin of "fightBg".
    bg->setPosition({0, 960.0f / 2 - size.height / 2});
    eng::ui::seekWidgetByName(root, "fightBg")->addChild(bg.get());
    eng::ui::Widget* board = eng::ui::seekWidgetByName(root, "fightArea");
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 7; ++x) {
            // Neighbours differ by one in x + y, so the two pictures alternate along rows and
            // columns alike; (0, 0) gets the first one.
            auto tile =
                eng::Sprite::create((x + y) % 2 == 0 ? "Image/BackGround0.png" : "Image/BackGround1.png");
            ASSERT_TRUE(tile->getTexture());
            // Tile (0, 0) has its centre at (48, 33) and tile (6, 7) at (444, 495), measured from
            // the lower-left corner of the board panel.
            tile->setPosition({kCell * x + 48, kCell * y + 33});
            board->addChild(tile.get(), 0);
        }
}

TEST_F(BattleLayoutTest, TheHudOverEveryStageBackgroundShowsTheSceneAndTheCheckeredBoard) {
    for (const char* background : {"bg_village", "bg_forest", "bg_graveyard", "bg_marsh", "bg_castle_gate",
                                   "bg_catacomb", "bg_spire", "bg_cathedral", "bg_abyss", "bg_throne"}) {
        // Adds the background's name to each failure of this round, also to those reported from
        // inside dressBattle.
        SCOPED_TRACE(background);
        eng::ui::LayoutReader::releaseCaches();
        // Each round needs a tree of its own, since dressBattle adds the stage picture and 56
        // tiles to it; a second dressing of the same tree would pile them up. The m_root of the
        // fixture isn't used here.
        eng::Ptr<eng::ui::Widget> root = eng::ui::LayoutReader::load(kLayout);
        ASSERT_TRUE(root);
        dressBattle(root.get(), background);
        eng::ui::Widget* goals = eng::ui::seekWidgetByName(root.get(), "condition4");
        // The goal panels start hidden. The one with four counters is shown, as it fills the most
        // room, and gets the numbers 7, 14, 21 and 28.
        goals->setVisible(true);
        for (int k = 1; k <= 4; ++k) {
            auto* number = eng::ui::seekWidget<eng::ui::Text>(goals, "number" + std::to_string(k));
            number->setString(std::to_string(k * 7));
            number->setVisible(true);
        }
        eng::ui::Widget* tip = eng::ui::seekWidgetByName(root.get(), "tishi");
        // The tip is shown for the first background only, so the screen is drawn both with and
        // without it.
        tip->setVisible(std::string(background) == "bg_village");
        eng::ui::seekWidget<eng::ui::Text>(tip, "info")->setString("跟着指引滑动宝石，击败迷雾蝙蝠！");
        auto scene = eng::Scene::create();
        scene->addChild(root.get());
        eng::Director::instance().runWithScene(scene);
        eng::Director::instance().mainLoop();
        // The background's name is part of the shot's name, which keeps the ten shots apart.
        OffscreenShot shot(std::string("battle-") + background);
        ASSERT_TRUE(shot.ok());
        // Tile centres in the world: board corner (24, 40) plus (66x + 48, 66y + 33).
        const auto tile = [&](int x, int y) {
            return shot.brightness(24 + kCell * x + 48, 40 + kCell * y + 33);
        };
        // Tiles are compared with their neighbours and not with fixed values, so the check doesn't
        // depend on how light the pictures are as a whole.
        EXPECT_GT(tile(0, 0), tile(1, 0)) << "the lower-left tile is the lighter one";
        // One row up the order is turned round, which plain vertical stripes would not pass.
        EXPECT_GT(tile(1, 1), tile(0, 1));
        // The last tile of the top row: 6 + 7 = 13 is odd, 5 + 7 = 12 even. The pattern must hold
        // up to the far corner of the board.
        EXPECT_LT(tile(6, 7), tile(5, 7)) << "x + y odd: the darker tile";
        // The board ends at y = 40 + 528 = 568, so this point lies well above it and must not be
        // black.
        EXPECT_GT(shot.brightness(270, 800), 0) << "the stage picture shows above the board";
        // Lets go of this round's scene before the next one is loaded and run.
        eng::Director::instance().reset();
    }
}

TEST_F(BattleLayoutTest, TheResultsAndPausePanelsDrawOverTheMiddleOfTheScreen) {
    for (const char* layout : {"ui_jiesuan", "ui_pause"}) {
        SCOPED_TRACE(layout);
        eng::Ptr<eng::ui::Widget> root =
            eng::ui::LayoutReader::load(std::string("Res/UI/") + layout + ".json");
        ASSERT_TRUE(root);
        auto scene = eng::Scene::create();
        scene->addChild(root.get());
        eng::Director::instance().runWithScene(scene);
        eng::Director::instance().mainLoop();
        OffscreenShot shot(layout);
        ASSERT_TRUE(shot.ok());
        // (270, 480) is the centre of the 540 x 960 window. A panel that missed the middle would
        // fail here, and one that filled the window to its corner would fail the next check.
        EXPECT_GT(shot.brightness(270, 480), 150) << "the panel shows in the middle";
        EXPECT_LT(shot.brightness(10, 10), 40) << "the rest is dimmed";
        // The second layout must be shot in a scene of its own, without the first one still
        // running.
        eng::Director::instance().reset();
    }
}

} // namespace
