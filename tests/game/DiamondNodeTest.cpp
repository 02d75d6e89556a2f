/*
 * Exercises the gem node of the board by itself: its creation, entry, swaps, falls, removal and
 * the looks of special gems. A fake board stands in for the real one and records what the gem
 * reports, while a silent audio backend records the sounds it asks for. Gems are built either
 * through gem, which starts them above the board with their entry move, or through placed, which
 * sets them straight on their cell. The tests then run the director's main loop frame by frame and
 * compare position, scale, actions, children and the two records. Skeletons are compared by the
 * address of their shared data, so the skeleton cache has to stay filled while a test runs.
 */
#include "FreshStoreTest.h"

#include "TolvaData/CItemInfo.h"
#include "TolvaData/CItemInfoManager.h"
#include "TolvaData/CMusicInfo.h"
#include "TolvaData/CMusicInfoManager.h"
#include "TolvaScene/board/DiamondNode.h"
#include "TolvaTools/SpineHelper.h"
#include "effects/RemoveEffect.h"
#include "effects/SkillEffect_LianZhan.h"
#include "effects/StaticEffectFiinO.h"
#include "effects/StaticEffectFinO.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>

namespace {

// The board as a gem sees it: a logic map, the fall moves and the removals it was told of.
struct FakeBoard : DiamondListener {
    // Overwrites the cell, so the map holds the last mark written. Cells that nobody wrote are
    // absent, which lets a test see that no mark was made at all.
    void setLogicMap(int x, int y, int value) override { logic[{x, y}] = value; }
    void changeDiamondMapPos(int fromX, int fromY, int toX, int toY) override {
        mapMoves.push_back({fromX, fromY, toX, toY});
    }
    // Stores just the address. The tests compare it with a gem they hold themselves.
    void onDiamondRemoved(DiamondNode* node) override { removed.push_back(node); }

    std::map<std::pair<int, int>, int> logic;
    std::vector<std::vector<int>> mapMoves;
    std::vector<DiamondNode*> removed;
};

// Looks at direct children and not deeper, and a class derived from T counts as well.
template <class T> int countChildren(const eng::Node& node) {
    const auto& children = node.getChildren();
    return static_cast<int>(std::count_if(children.begin(), children.end(),
                                          [](const auto& c) { return dynamic_cast<T*>(c.get()); }));
}

class DiamondNodeTest : public FreshStoreTest {
protected:
    void SetUp() override {
        FreshStoreTest::SetUp();
        eng::FileUtils::instance().setAssetRoot(TOLVA_TEST_ASSETS);
        // From here on sounds become text requests that sounds() reads, and nothing is played.
        m_audio = useSilentAudioAndMusic();
        auto scene = eng::Scene::create();
        m_layer = eng::Node::create();
        scene->addChild(m_layer.get());
        eng::Director::instance().runWithScene(scene);
    }
    // Taken down from the users to what they use: first the gems with the layer and scene, then
    // the skeleton data they share, then the audio backend, and last the base fixture's store.
    void TearDown() override {
        m_layer.reset();
        eng::Director::instance().reset();
        SpineHelper::clearCache();
        eng::AudioEngine::instance().setBackend(nullptr);
        FreshStoreTest::TearDown();
    }

    // Creates a gem as the board does when filling: it waits above its column and then falls to
    // cell (x, y). The result is null for a kind that cannot be built, so it is tested before it
    // joins the layer.
    eng::Ptr<DiamondNode> gem(KBallType type, int x, int y, int downType = 0, int delayIndex = 0) {
        auto node = DiamondNode::createDiamond(&m_board, DiamondNode::cellNumber(x, y), type, x, y, downType,
                                               delayIndex);
        if (node)
            m_layer->addChild(node.get(), node->getLocalZOrder());
        return node;
    }
    // Creates a gem without the entry move and puts it on the centre of its cell, so a test that
    // counts running actions starts from none.
    eng::Ptr<DiamondNode> placed(KBallType type, int x, int y) {
        auto node = DiamondNode::createDiamond_s(&m_board, DiamondNode::cellNumber(x, y), type, x, y);
        node->setPosition(DiamondNode::cellCentre(x, y));
        m_layer->addChild(node.get());
        return node;
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            eng::Director::instance().mainLoop();
    }
    // Rounds to the nearest frame, as a delay need not fall on one: 0.58 s is 34.8 frames and
    // gives 35, 0.64 s is 38.4 and gives 38. A half rounds up, so 0.075 s, 4.5 frames, gives 5.
    static int framesOf(float seconds) { return static_cast<int>(std::lround(seconds * 60)); }

    // Builds a throwaway skeleton to learn which data the helper hands out for these files. The
    // skeleton goes when this returns, so the address is of use because the helper's cache keeps
    // the data and gives the same one to the gems.
    static eng::SkeletonData* data(const std::string& folder, const std::string& atlas) {
        auto made = SpineHelper::createWithHelper("Diamond/" + folder + "/skeleton.json",
                                                  "Diamond/" + folder + "/" + atlas);
        return made ? made->getData() : nullptr;
    }
    // For 2 this asks for Diamond/stone2_iphone/skeleton.json with stone2_iphone.atlas beside it.
    static eng::SkeletonData* stone(int n) {
        const std::string name = "stone" + std::to_string(n) + "_iphone";
        return data(name, name + ".atlas");
    }
    // Puts name and looping of track 0 into one string, such as "action1 loop". "none" stands for
    // a gem without a skeleton as well as for one with an empty track.
    static std::string playing(const DiamondNode& node) {
        const eng::TrackEntry* entry = node.getSkeleton() ? node.getSkeleton()->getCurrent(0) : nullptr;
        if (entry == nullptr)
            return "none";
        return entry->getAnimationName() + (entry->isLoop() ? " loop" : " once");
    }
    // The effects asked for since the last call.
    std::vector<std::string> sounds() {
        std::vector<std::string> list;
        // rfind with position 0 can match only at the start, so this keeps requests that begin
        // with "effect play" and leaves out other audio calls.
        for (const auto& request : m_audio->requests())
            if (request.rfind("effect play", 0) == 0)
                list.push_back(request);
        // Reading empties the record. A bare call to sounds() is therefore how the tests throw
        // away noise from earlier steps.
        m_audio->clearRequests();
        return list;
    }
    static std::string effectOf(MusicId id) {
        return "effect play " + CSingleton<CMusicInfo>::getInstance()->getRealUrlWithId(id, 0);
    }
    // Moves end on computed floats, so points are compared with a hundredth of a point of slack on
    // each axis.
    static bool near(eng::Vec2 a, eng::Vec2 b) {
        return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f;
    }

    FakeBoard m_board;
    eng::Ptr<eng::Node> m_layer;
    eng::SilentAudioBackend* m_audio = nullptr;
};

// Fixes the numbering that the other tests rely on: x is the row, y is the column, and the cell
// number is 7 * y + x + 1. For (3, 5) this gives 35 + 3 + 1 = 39.
TEST_F(DiamondNodeTest, NewGemStartsAboveItsCellAndFillsTheLogicMap) {
    auto a = gem(kBallColour2, 3, 5);
    auto b = gem(kBallColour4, 0, 0);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getId(), 39);
    EXPECT_EQ(a->getRow(), 3);
    EXPECT_EQ(a->getCol(), 5);
    EXPECT_EQ(a->getType(), kBallColour2);
    EXPECT_EQ(a->getDiamondSType(), kSpecialNone);
    // The running number goes on from gem to gem, so two neighbours are compared and no fixed
    // value is expected.
    EXPECT_EQ(b->getOnlyId(), a->getOnlyId() + 1);
    // The start lies over the gem's own column of cells, 66 * 3 + 48 = 246, at the height of 594
    // that the entry test also uses.
    EXPECT_TRUE(near(a->getPosition(), {246, 594}));
    EXPECT_EQ(a->getTag(), 6);
    EXPECT_EQ(a->getLocalZOrder(), 0);
    // A 1 marks a taken cell. It is written on creation, long before the gem arrives there;
    // removal writes a 0.
    EXPECT_EQ(m_board.logic, (std::map<std::pair<int, int>, int>{{{3, 5}, 1}, {{0, 0}, 1}}));

    ASSERT_TRUE(a->getClickIcon());
    EXPECT_TRUE(a->getClickIcon()->hasImage());
    EXPECT_FALSE(a->getClickIcon()->isVisible());
    EXPECT_EQ(a->getClickIcon()->getAnchorPoint().x, 0.5f);
    ASSERT_TRUE(a->getSkeleton());
    EXPECT_EQ(a->getSkeleton()->getData(), stone(2));
    EXPECT_FLOAT_EQ(a->getSkeleton()->getScale(), 0.9f);
    EXPECT_EQ(a->getSkeleton()->getLocalZOrder(), 1);
    EXPECT_EQ(playing(*a), "action1 loop");
}

// Plain colours use the folder of their own number, ice uses folder 8, and the colourless kind is
// a valid gem that has no skeleton yet.
TEST_F(DiamondNodeTest, KindsBuildTheirSkeletons) {
    struct Case {
        KBallType type;
        int folder; // -1: no skeleton
    };
    const Case cases[] = {
        {kBallColour0, 0}, {kBallColour3, 3}, {kBallColour6, 6}, {kBallIce, 8}, {kBallColourless, -1}};
    for (const auto& c : cases) {
        auto node = gem(c.type, 1, 1);
        ASSERT_TRUE(node) << c.type;
        EXPECT_EQ(node->getSkeleton() ? node->getSkeleton()->getData() : nullptr,
                  c.folder < 0 ? nullptr : stone(c.folder))
            << c.type;
    }
}

// A gem whose art cannot be built is drawn plainly in its colour and shape, and the board plays on.
TEST_F(DiamondNodeTest, BrokenGemArtGivesAPlainGemAndOneLine) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const fs::path assets = fs::temp_directory_path() / ("tolva-broken-gem-" + std::to_string(getpid()));
    fs::create_directories(assets / "Diamond");
    // Whole folders are copied first and one file in each is then spoiled, so a gem kind fails for
    // a single reason: one at its atlas, the other at its skeleton.
    for (const char* folder : {"stone1_iphone", "stone4_iphone"})
        fs::copy(fs::path(TOLVA_TEST_ASSETS) / "Diamond" / folder, assets / "Diamond" / folder);
    fs::copy(fs::path(TOLVA_TEST_ASSETS) / "Diamond/click.png", assets / "Diamond/click.png");
    std::ofstream(assets / "Diamond/stone1_iphone/stone1_iphone.atlas") << "garbage\n";
    std::ofstream(assets / "Diamond/stone4_iphone/skeleton.json") << "{\"bones\":";
    // Clears the cached result for just these two kinds. It runs before the test so that the
    // spoiled files are really read, and again afterwards so that the failed load does not stay
    // behind for later tests.
    const auto forget = [] {
        for (const char* folder : {"stone1_iphone", "stone4_iphone"})
            SpineHelper::clearWithHelper(std::string("Diamond/") + folder + "/skeleton.json",
                                         std::string("Diamond/") + folder + "/" + folder + ".atlas");
    };
    forget(); // earlier tests may have read the whole art
    eng::FileUtils::instance().setAssetRoot(assets.string());
    std::vector<std::string> log;
    const auto old = eng::setLogSink([&](const std::string& line) { log.push_back(line); });
    std::vector<eng::Ptr<DiamondNode>> gems;
    // Three gems of each kind, with the first kind in row 0 and the second in row 1. Several gems
    // per kind are needed to tell one line per file from one line per gem.
    for (int x = 0; x < 3; ++x)
        for (KBallType type : {kBallColour1, kBallColour4})
            gems.push_back(gem(type, x, type == kBallColour1 ? 0 : 1));
    // The old sink, the asset root and the cache are restored before the checks. A failing ASSERT
    // leaves the function at once, and the sink refers to the local log, which must not be written
    // after that.
    eng::setLogSink(old);
    eng::FileUtils::instance().setAssetRoot(TOLVA_TEST_ASSETS);
    forget();
    fs::remove_all(assets);

    for (const auto& node : gems) {
        ASSERT_TRUE(node) << "every cell has its gem";
        EXPECT_EQ(node->getSkeleton(), nullptr);
        EXPECT_EQ(countChildren<eng::DrawNode>(*node), 1) << "drawn plainly instead";
    }
    // Looks for the path inside quotation marks, so a line counts when it names exactly this file.
    const auto naming = [&log](const std::string& file) {
        return std::count_if(log.begin(), log.end(), [&file](const std::string& l) {
            return l.find("\"" + file + "\"") != std::string::npos;
        });
    };
    EXPECT_EQ(naming("Diamond/stone1_iphone/stone1_iphone.atlas"), 1) << "one line, not one per gem";
    EXPECT_EQ(naming("Diamond/stone4_iphone/skeleton.json"), 1);
}

TEST_F(DiamondNodeTest, KindWithoutSkeletonFilesMakesNoGem) {
    int reports = 0;
    // Adds one for each line that starts with "Assert". The two failed creations must report at
    // least once each.
    const auto old = eng::setLogSink([&](const std::string& line) { reports += line.find("Assert") == 0; });
    EXPECT_FALSE(gem(kBallItem, 2, 2));
    EXPECT_FALSE(gem(kBallNone, 2, 2));
    eng::setLogSink(old);
    EXPECT_GE(reports, 2);
}

TEST_F(DiamondNodeTest, ChangeDiamondSwapsTheSkeleton) {
    auto node = placed(kBallColour1, 2, 2);
    // Kept to look for this address among the children later. It is not dereferenced after the
    // change, since the gem may have destroyed the skeleton by then.
    eng::SkeletonAnimation* old = node->getSkeleton();
    node->changeDiamond(kBallColour5);
    EXPECT_EQ(node->getType(), kBallColour5);
    ASSERT_TRUE(node->getSkeleton());
    EXPECT_EQ(node->getSkeleton()->getData(), stone(5));
    EXPECT_EQ(playing(*node), "action1 loop");
    EXPECT_FLOAT_EQ(node->getSkeleton()->getScale(), 0.9f);
    const auto& children = node->getChildren();
    EXPECT_EQ(std::count_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == old; }),
              0);
}

// Watches an entry at four moments: the last frame of the wait, half way, one frame before the end
// and just after it. The fall itself takes half a second for each down type; the delay, the easing
// and the landing sound differ.
TEST_F(DiamondNodeTest, EntryMovesByDownType) {
    struct Case {
        int downType, x, y, delayIndex;
        float delay;
        bool eased, sound;
    };
    // In the rows of type 0 the delay is a tenth of a second per y. In those of type 1 it is 0.1 *
    // y plus 0.02 per gem along a zigzag: at y 4 from the left, so x 6 gives 0.4 + 0.12 = 0.52,
    // and at y 5 from the right, so x 3 gives 0.5 + 0.08 = 0.58. The row of type -1 waits 0.1 s
    // per delay index.
    const Case cases[] = {
        {0, 3, 5, 0, 0.5f, true, false}, {0, 6, 2, 0, 0.2f, true, true},   {1, 3, 5, 0, 0.58f, true, false},
        {1, 0, 5, 0, 0.64f, true, true}, {1, 6, 4, 0, 0.52f, true, true},  {1, 0, 4, 0, 0.4f, true, false},
        {2, 3, 1, 0, 0.1f, false, true}, {-1, 4, 3, 2, 0.2f, true, false},
    };
    for (const auto& c : cases) {
        sounds();
        auto node = gem(kBallColour0, c.x, c.y, c.downType, c.delayIndex);
        ASSERT_TRUE(node);
        const eng::Vec2 start{66.0f * c.x + 48, 594}, end = DiamondNode::cellCentre(c.x, c.y);
        frames(framesOf(c.delay) - 1);
        EXPECT_TRUE(near(node->getPosition(), start)) << c.downType << " " << c.x << "," << c.y;
        // Brings the total to the middle of the fall. With a delay of 0.5 s, 29 frames have run
        // and 16 more make 45, which is 0.75 s.
        frames(framesOf(c.delay + 0.25f) - framesOf(c.delay) + 1);
        if (!c.eased) { // half way on a straight line, within a frame's travel
            EXPECT_NEAR(node->getPositionY(), (start.y + end.y) / 2, 20.0f) << c.downType;
        }
        // Stops one frame before the end, at frame 59 for the same example, where the move must
        // still be running. The three frames after it give rounding some room.
        frames(framesOf(c.delay + 0.5f) - 1 - framesOf(c.delay + 0.25f));
        EXPECT_GT(node->getNumberOfRunningActions(), 0) << c.downType << " " << c.x << "," << c.y;
        frames(3);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0) << c.downType << " " << c.x << "," << c.y;
        EXPECT_TRUE(near(node->getPosition(), end)) << c.downType;
        // The whole list is compared, so a landing sound played twice or by a gem that should stay
        // silent fails as well.
        const std::vector<std::string> expected =
            c.sound ? std::vector<std::string>{effectOf(kSoundGemsLand)} : std::vector<std::string>{};
        EXPECT_EQ(sounds(), expected) << c.downType << " " << c.x << "," << c.y;
        node->removeFromParent();
    }
}

// A selected gem swells to 1.2 and its partner shrinks to 0.8 before both return to 1. The gem
// takes its new row and number as soon as the move is asked for, not on arrival.
TEST_F(DiamondNodeTest, SwapMoveTakesPointTwoSecondsWithAScalePulse) {
    for (bool selected : {true, false}) {
        auto node = placed(kBallColour0, 2, 2);
        node->setClickFlag(selected);
        // The ring is shown on purpose, so that its disappearing is the work of the move. The
        // rebound below is started for the same reason.
        node->getClickIcon()->setVisible(true);
        node->diamondRebound(kMoveUp);
        node->diamondMove(3, 2);
        EXPECT_EQ(node->getId(), 18);
        EXPECT_EQ(node->getRow(), 3);
        EXPECT_FALSE(node->getClickIcon()->isVisible());
        ASSERT_TRUE(node->getActionByTag(DiamondNode::kMoveActionTag));
        EXPECT_EQ(node->getNumberOfRunningActions(), 1) << "the rebound was stopped";
        // Four frames in, just short of the turning point at 0.075 s, so the scale is near its
        // extreme but not exactly on it.
        frames(framesOf(0.075f) - 1);
        EXPECT_NEAR(node->getScale(), selected ? 1.2f : 0.8f, 0.05f) << selected;
        // Seven more frames make eleven of the twelve that 0.2 s takes, so the move must still be
        // running; two more carry it past the end.
        frames(framesOf(0.2f) - framesOf(0.075f));
        EXPECT_TRUE(node->getActionByTag(DiamondNode::kMoveActionTag));
        frames(2);
        EXPECT_FALSE(node->getActionByTag(DiamondNode::kMoveActionTag));
        EXPECT_TRUE(near(node->getPosition(), {246, 166}));
        EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
        node->removeFromParent();
    }
}

// Only the picture travels here. The gem goes to the centre of (2, 3) while its number stays 17
// and its column 2, so the board's record of the cell is not changed by this move.
TEST_F(DiamondNodeTest, SwapBackKeepsTheCell) {
    auto node = placed(kBallColour0, 2, 2);
    node->getClickIcon()->setVisible(true);
    node->diamondMoveOnle(2, 3);
    EXPECT_EQ(node->getId(), 17);
    EXPECT_EQ(node->getCol(), 2);
    EXPECT_FALSE(node->getClickIcon()->isVisible());
    ASSERT_TRUE(node->getActionByTag(DiamondNode::kMoveBackActionTag));
    frames(framesOf(0.15f) - 1);
    EXPECT_TRUE(node->getActionByTag(DiamondNode::kMoveBackActionTag));
    frames(2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    EXPECT_TRUE(near(node->getPosition(), DiamondNode::cellCentre(2, 3)));
}

// Twelve frames out and twelve back. Up adds to y, so the origin is at the bottom of the board.
TEST_F(DiamondNodeTest, ReboundGoesTwentyPointsAndBack) {
    const std::pair<MOVEDIR, eng::Vec2> cases[] = {
        {kMoveUp, {0, 20}}, {kMoveLeft, {-20, 0}}, {kMoveRight, {20, 0}}, {kMoveDown, {0, -20}}};
    for (const auto& [dir, offset] : cases) {
        auto node = placed(kBallColour0, 3, 3);
        const eng::Vec2 start = node->getPosition();
        node->diamondRebound(dir);
        frames(framesOf(0.2f));
        EXPECT_TRUE(near(node->getPosition(), {start.x + offset.x, start.y + offset.y})) << dir;
        frames(framesOf(0.2f));
        EXPECT_TRUE(near(node->getPosition(), start)) << dir;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0) << dir;
        node->removeFromParent();
    }
    auto still = placed(kBallColour0, 3, 3);
    // Starts another move first. A rebound without a direction must return before it stops what is
    // running.
    still->diamondMoveOnle(4, 3);
    still->diamondRebound(kMoveNone);
    EXPECT_TRUE(still->getActionByTag(DiamondNode::kMoveBackActionTag)) << "no direction, no move";
}

TEST_F(DiamondNodeTest, FallWithDelayAndAlongAPath) {
    auto node = placed(kBallColour0, 3, 6);
    // The third argument delays the fall by a tenth of a second per unit, here 0.3 s. The gem
    // takes its new number at once, although it has not started to move.
    node->diamondMoveDown(3, 4, 3);
    EXPECT_EQ(node->getId(), 32);
    frames(framesOf(0.3f) - 1);
    EXPECT_TRUE(near(node->getPosition(), DiamondNode::cellCentre(3, 6)));
    // 17 frames have passed, and 32 more reach 49, one beyond the 18 frames of waiting and 30 of
    // falling.
    frames(framesOf(0.5f) + 2);
    EXPECT_TRUE(near(node->getPosition(), DiamondNode::cellCentre(3, 4)));

    node->setLogicPos(2, 3);
    EXPECT_EQ(node->getLogicRow(), 2);
    EXPECT_EQ(node->getLogicCol(), 3);
    // The caller builds the path, here two legs of 0.1 s, and the gem runs it as it is. The cells
    // given next to it must describe the same journey, since the gem takes its row, column and
    // number from them.
    auto path = eng::Sequence::create({eng::MoveTo::create(0.1f, DiamondNode::cellCentre(3, 3)),
                                       eng::MoveTo::create(0.1f, DiamondNode::cellCentre(2, 3))});
    node->diamondMoveDown(path, 3, 4, 2, 3);
    EXPECT_EQ(node->getRow(), 2);
    EXPECT_EQ(node->getCol(), 3);
    EXPECT_EQ(node->getId(), 24);
    // There is a single entry, so the fall along a path tells the board about its change of cell
    // and the straight fall above did not.
    EXPECT_EQ(m_board.mapMoves, (std::vector<std::vector<int>>{{3, 4, 2, 3}}));
    frames(framesOf(0.2f) + 2);
    EXPECT_TRUE(near(node->getPosition(), DiamondNode::cellCentre(2, 3)));
}

// The flag decides whether the board hears of the removal. The cell is freed in the logic map at
// once in both cases, while the gem itself stays for about 0.1 s to grow and then leaves.
TEST_F(DiamondNodeTest, RemovalScalesUpLeavesAndReportsOnce) {
    auto told = placed(kBallColour0, 4, 2);
    auto silent = placed(kBallColour1, 5, 2);
    told->diamondRemove(true);
    silent->diamondRemove(false);
    EXPECT_TRUE(told->getIsRemove());
    EXPECT_EQ(m_board.logic[std::make_pair(4, 2)], 0);
    EXPECT_EQ(m_board.logic[std::make_pair(5, 2)], 0);
    // A move asked for while the removal runs must not stop it.
    told->diamondMove(4, 3);
    // Three frames are half of the removal: the gem has grown visibly but still has its parent.
    frames(framesOf(0.05f));
    EXPECT_GT(silent->getScale(), 1.1f);
    EXPECT_TRUE(told->getParent());
    frames(framesOf(0.05f) + 2);
    EXPECT_FALSE(told->getParent());
    EXPECT_FALSE(silent->getParent());
    EXPECT_FALSE(told->isVisible());
    EXPECT_EQ(m_board.removed, std::vector<DiamondNode*>{told.get()});
    // Off the board the gem is still usable through the grid's pointer, with its look dropped.
    EXPECT_FALSE(told->getSkeleton());
    EXPECT_FALSE(told->getClickIcon());
    EXPECT_TRUE(told->getChildren().empty());
    // The ring is gone by now, so this call has to cope with a gem that has none.
    told->setClickIconVisibal(true);
    EXPECT_EQ(told->getType(), kBallColour0);
}

TEST_F(DiamondNodeTest, SweepRemovalRunsFromTheTopRowBackAndForth) {
    struct Case {
        int x, y;
        float delay;
    };
    // A gem waits 0.05 s per place in the sweep, which starts at (0, 7), runs right along y 7 and
    // comes back along y 6. So (6, 7) is place 6 and waits 0.3 s, (6, 6) is place 7 and (0, 6) is
    // place 13. The row y 0 is the eighth and runs leftwards, so (6, 0) is place 49 and waits 2.45
    // s.
    const Case cases[] = {{0, 7, 0.0f}, {6, 7, 0.3f}, {6, 6, 0.35f}, {0, 6, 0.65f}, {6, 0, 2.45f}};
    for (const auto& c : cases) {
        m_board.removed.clear();
        auto node = placed(kBallColour0, c.x, c.y);
        node->clearAllRemove(c.x, c.y);
        // Stops a frame before the effect is due. Without the lower bound the first gem, which has
        // no delay, would ask for -1 frames.
        frames(std::max(0, framesOf(c.delay) - 1));
        EXPECT_EQ(countChildren<RemoveEffect>(*node), 0) << c.x << "," << c.y;
        frames(2);
        ASSERT_EQ(countChildren<RemoveEffect>(*node), 1) << c.x << "," << c.y;
        for (const auto& child : node->getChildren()) {
            if (dynamic_cast<RemoveEffect*>(child.get())) {
                EXPECT_EQ(child->getLocalZOrder(), 20);
            }
        }
        // The gem stays about half a second after its effect starts; the next three frames take it
        // over that edge.
        frames(framesOf(0.5f) - 3);
        EXPECT_TRUE(node->getParent()) << c.x << "," << c.y;
        frames(3);
        EXPECT_FALSE(node->getParent()) << c.x << "," << c.y;
        EXPECT_EQ(m_board.removed, std::vector<DiamondNode*>{node.get()});
    }
}

TEST_F(DiamondNodeTest, SpecialLooksCarryTheirEffects) {
    struct Case {
        kBallSpecialType s;
        // A test and not a type, because the looks are built from different classes and the cross
        // also has its colour checked.
        std::function<bool(eng::Node*)> isLook;
        int depth;
        float rotation;
        MusicId sound;
    };
    // Checks the class and the colour. The gems below are all made in kBallColour4, so a look that
    // ignores the gem's colour is caught.
    const auto cross = [](eng::Node* n) {
        auto* look = dynamic_cast<StaticEffectFiinO*>(n);
        return look && look->getEffectColor() == kBallColour4;
    };
    const auto line = [](eng::Node* n) { return dynamic_cast<SkillEffect_LianZhan*>(n) != nullptr; };
    // The bomb line shares look and sound with the cross, and the column line is the row line
    // turned by 90 degrees.
    const Case cases[] = {
        {kSpecialBomb, [](eng::Node* n) { return dynamic_cast<StaticEffectFinO*>(n) != nullptr; }, 0, 0,
         kSoundBombMade},
        {kSpecialCross, cross, 2, 0, kSoundCrossMade},
        {kSpecialBombLine, cross, 2, 0, kSoundCrossMade},
        {kSpecialRowLine, line, 9, 0, kSoundLineGemMade},
        {kSpecialColumnLine, line, 9, 90, kSoundLineGemMade},
    };
    for (const auto& c : cases) {
        sounds();
        auto node = placed(kBallColour4, 1, 1);
        // Marked as being removed first, to show that becoming special takes the gem back out of
        // its removal.
        node->setIsRemove(true);
        node->setDiamondSType(true, c.s);
        EXPECT_TRUE(node->getIsSpecail());
        EXPECT_FALSE(node->getIsRemove());
        EXPECT_EQ(node->getDiamondSType(), c.s);
        EXPECT_EQ(node->getType(), kBallColour4);
        eng::Node* look = node->getLookEffect();
        ASSERT_TRUE(look) << c.s;
        EXPECT_TRUE(c.isLook(look)) << c.s;
        EXPECT_EQ(look->getParent(), node.get());
        EXPECT_EQ(look->getLocalZOrder(), c.depth) << c.s;
        EXPECT_FLOAT_EQ(look->getRotation(), c.rotation) << c.s;
        EXPECT_EQ(playing(*node), "action1 loop") << c.s;
        EXPECT_EQ(sounds(), std::vector<std::string>{effectOf(c.sound)}) << c.s;
    }
}

TEST_F(DiamondNodeTest, WithoutItsEffectFilesALineGemStillPulses) {
    auto node = placed(kBallColour2, 1, 1);
    // The gem already has its art, so only the effect fails to load. The root now points at the
    // folder of the test's store file, which has no effect files in it.
    eng::FileUtils::instance().setAssetRoot(std::filesystem::path(storePath()).parent_path().string());
    int reports = 0;
    const auto old = eng::setLogSink([&](const std::string& line) { reports += line.find("Assert") == 0; });
    node->setDiamondSType(true, kSpecialRowLine);
    eng::setLogSink(old);
    eng::FileUtils::instance().setAssetRoot(TOLVA_TEST_ASSETS);
    EXPECT_GT(reports, 0);
    EXPECT_FALSE(node->getLookEffect());
    // With no effect to show that the gem is special, the livelier animation takes over that part.
    EXPECT_EQ(playing(*node), "action2 loop");
    EXPECT_EQ(node->getChildren().size(), 2u) << "ring and skeleton only";
}

TEST_F(DiamondNodeTest, ANewLookReplacesTheOldEffect) {
    auto node = placed(kBallColour2, 1, 1);
    node->setDiamondSType(true, kSpecialRowLine);
    // Holding the first look keeps it alive after the gem lets go of it, so that its parent can
    // still be read.
    eng::Ptr<eng::Node> first(node->getLookEffect());
    ASSERT_TRUE(first);
    node->setDiamondSType(true, kSpecialCross);
    EXPECT_FALSE(first->getParent());
    EXPECT_EQ(countChildren<SkillEffect_LianZhan>(*node), 0);
    EXPECT_EQ(countChildren<StaticEffectFiinO>(*node), 1);
}

// Here the gem's kind changes as well as its look: it gives up its colour, takes skeleton 7 and
// gains a second skeleton as a glow from a folder of its own.
TEST_F(DiamondNodeTest, ColourGemBecomesColourlessWithAGlow) {
    auto node = placed(kBallColour0, 2, 4);
    node->setDiamondSType(true, kSpecialColour);
    EXPECT_EQ(node->getType(), kBallColourless);
    ASSERT_TRUE(node->getSkeleton());
    EXPECT_EQ(node->getSkeleton()->getData(), stone(7));
    EXPECT_EQ(playing(*node), "action2 loop");
    ASSERT_TRUE(node->getGlow());
    EXPECT_EQ(node->getGlow()->getData(), data("stone7_Effect", "stone7_guang.atlas"));
    EXPECT_EQ(node->getGlow()->getCurrent(0)->getAnimationName(), "action2");
    EXPECT_EQ(sounds(), std::vector<std::string>{effectOf(kSoundColourGemMade)});

    node->setClickIconVisibal(true);
    EXPECT_TRUE(node->getClickIcon()->isVisible());
    EXPECT_EQ(playing(*node), "action2 loop");
    // An ordinary gem goes back to action1 when it is deselected; a colourless one keeps action2
    // whether selected or not.
    node->setClickIconVisibal(false);
    EXPECT_EQ(playing(*node), "action2 loop");
}

// The drops share skeleton 9, and the gem's colour picks the animation by name, so colour 3 plays
// "stone3_iphone". Selecting the gem must not replace that with action2, which would lose the
// colour.
TEST_F(DiamondNodeTest, BloodDropPlaysItsColoursAnimation) {
    auto node = placed(kBallColour3, 2, 0);
    node->setDiamondSType(true, kSpecialBlood);
    ASSERT_TRUE(node->getSkeleton());
    EXPECT_EQ(node->getSkeleton()->getData(), stone(9));
    EXPECT_EQ(playing(*node), "stone3_iphone loop");
    EXPECT_EQ(node->getType(), kBallColour3);
    node->setClickIconVisibal(true);
    EXPECT_EQ(playing(*node), "stone3_iphone loop");
    EXPECT_TRUE(sounds().empty());
    // A line through the drop can make it a line gem: it looks like a gem of its colour again.
    node->setDiamondSType(true, kSpecialRowLine);
    ASSERT_TRUE(node->getSkeleton());
    EXPECT_EQ(node->getSkeleton()->getData(), stone(3));
    node->setClickIconVisibal(true);
    EXPECT_EQ(playing(*node), "action2 loop");
}

// The all-clear gem uses the same skeleton data and animation as the colour gem above.
TEST_F(DiamondNodeTest, AllClearUsesTheColourSkeleton) {
    auto node = placed(kBallColour5, 2, 0);
    node->setDiamondSType(true, kSpecialAllClear);
    ASSERT_TRUE(node->getSkeleton());
    EXPECT_EQ(node->getSkeleton()->getData(), stone(7));
    EXPECT_EQ(playing(*node), "action2 loop");
}

TEST_F(DiamondNodeTest, ItemGemShowsTheItemIcon) {
    auto* items = CSingleton<CItemInfo>::getInstance();
    // The item table is a singleton that may still be filled by an earlier test, so it is loaded
    // only when it is empty.
    if (items->getItemInfo().empty())
        CSingleton<CItemInfoManager>::getInstance()->LoadAllTheItemsInfo();
    ASSERT_TRUE(eng::SpriteFrameCache::instance().addSpriteFramesWithFile("Res/UI/icon.plist"));
    const _ItemInfo* item = items->getInfoById(2);
    ASSERT_TRUE(item);
    auto node = placed(kBallColour1, 4, 7);
    // The id goes in before the kind is set, because the icon is chosen while the gem turns into
    // an item.
    node->setItemId(2);
    node->setDiamondSType(true, kSpecialItem);
    EXPECT_EQ(node->getType(), kBallItem);
    EXPECT_FALSE(node->getRemoveFlag());
    EXPECT_FALSE(node->getSkeleton());
    ASSERT_TRUE(node->getItemIcon());
    EXPECT_TRUE(node->getItemIcon()->hasImage());
    EXPECT_EQ(node->getItemIcon()->getSpriteFrame(),
              eng::SpriteFrameCache::instance().getSpriteFrameByName(item->icon + ".png"));
}

// These kinds are stored and nothing else happens: the skeleton keeps its address, so it was not
// even rebuilt, no effect is added and no sound is asked for. The last value is a plain number
// cast to the type and must be treated the same way.
TEST_F(DiamondNodeTest, PairKindsOnlyStoreTheKind) {
    for (kBallSpecialType s :
         {kSpecialBigBomb, kSpecialColourBomb, kSpecialColourLine, static_cast<kBallSpecialType>(12)}) {
        auto node = placed(kBallColour2, 1, 1);
        eng::SkeletonAnimation* skeleton = node->getSkeleton();
        sounds();
        node->setDiamondSType(true, s);
        EXPECT_EQ(node->getDiamondSType(), s);
        EXPECT_EQ(node->getSkeleton(), skeleton) << s;
        EXPECT_EQ(playing(*node), "action1 loop") << s;
        EXPECT_EQ(node->getType(), kBallColour2) << s;
        EXPECT_FALSE(node->getLookEffect()) << s;
        EXPECT_EQ(node->getChildren().size(), 2u) << s;
        EXPECT_TRUE(sounds().empty()) << s;
    }
}

// The click flag and the ring are two separate things. The flag moves the gem between depth 111
// and 100, while showing the ring also switches the animation.
TEST_F(DiamondNodeTest, SelectionRaisesTheGemAndPlaysItsSelectedAnimation) {
    auto node = placed(kBallColour1, 1, 1);
    node->setClickFlag(true);
    EXPECT_EQ(node->getLocalZOrder(), 111);
    node->diamondClickActoin();
    EXPECT_FALSE(node->getClickFlag());
    EXPECT_EQ(node->getLocalZOrder(), 100);
    node->diamondClickActoin();
    EXPECT_TRUE(node->getClickFlag());
    node->setMyZorder(7);
    EXPECT_EQ(node->getLocalZOrder(), 7);

    node->setClickIconVisibal(true);
    EXPECT_TRUE(node->getClickIcon()->isVisible());
    EXPECT_EQ(playing(*node), "action2 loop");
    node->setClickIconVisibal(false);
    EXPECT_FALSE(node->getClickIcon()->isVisible());
    EXPECT_EQ(playing(*node), "action1 loop");

    // A gem that cannot move still gets its ring, so the ring and the animation must not be tied
    // to one condition.
    node->setDiamCanMove(false);
    node->setClickIconVisibal(true);
    EXPECT_TRUE(node->getClickIcon()->isVisible());
    EXPECT_EQ(playing(*node), "action1 loop") << "a gem that cannot move keeps its idle animation";
}

TEST_F(DiamondNodeTest, LogicMarksSkipMissingCellsAndHintMarkTakesTheCell) {
    auto node = placed(kBallColour1, 5, 6);
    // Creating the gem may have marked cells, so the record is emptied first. A negative row or
    // column must then write nothing, while leaving a real cell writes a 0.
    m_board.logic.clear();
    node->inLogicPos(-1, 3);
    node->outLogicPos(2, -1);
    EXPECT_TRUE(m_board.logic.empty());
    node->outLogicPos(5, 6);
    EXPECT_EQ(m_board.logic, (std::map<std::pair<int, int>, int>{{{5, 6}, 0}}));

    // The caller gives just direction and flag; the cell in the mark comes from the gem's own
    // position.
    node->setDiaMoveFlag(kMoveLeft, true);
    const DiamondMoveFlag mark = node->getDiaMoveFlag();
    EXPECT_TRUE(mark.flag);
    EXPECT_EQ(mark.row, 5);
    EXPECT_EQ(mark.col, 6);
    EXPECT_EQ(mark.dir, kMoveLeft);
}

} // namespace
