/*
 * Checks the search for a possible move, the markers that show it, and the new deal that follows
 * when there is none. getGameTipsVect only fills the tips map, while startTipsUpdate searches,
 * deals again at once if nothing is found, and otherwise lets the markers appear after an idle
 * time. Layouts made of dots alone have no move, so digits, ice or specials added to them decide
 * what the search can find. A fresh deal runs a search of its own after kDealLandedDelay, and
 * tests that lay a board wait for it first when it would disturb them.
 */
#include "BoardFixture.h"
#include "TolvaScene/BattleView.h"
#include "engine/sprite/Sprite.h"

#include <algorithm>

namespace {

class BoardHintsTest : public PlainBoardFixture {
protected:
    // Lists the gems of the first hint in their stored order, or nothing when the map is empty.
    // getRow is the x and getCol the y of gemAt, so {2, 3} means gemAt(2, 3).
    std::vector<std::pair<int, int>> hinted() const {
        std::vector<std::pair<int, int>> cells;
        if (!BattleView(board).getTipsMap().empty())
            for (const auto& g : BattleView(board).getTipsMap().begin()->second)
                cells.push_back({g->getRow(), g->getCol()});
        return cells;
    }
};

TEST_F(BoardHintsTest, PairWithAMoverBesideTheTarget) {
    // Pair (3,4)-(3,5), a 5 at (2,3), another kind at (3,3).
    lay(board, {".......", ".......", "...5...", "...5...", "..5....", ".......", ".......", "......."});
    board->getGameTipsVect();
    ASSERT_EQ(BattleView(board).getTipsMap().size(), 1u);
    // A hint for a line of three is filed under key 0; the line of five in the next test comes
    // under key 2.
    EXPECT_EQ(BattleView(board).getTipsMap().begin()->first, 0);
    EXPECT_EQ(hinted(), (std::vector<std::pair<int, int>>{{3, 5}, {3, 4}, {2, 3}}));
    // Only the gem that has to move carries the direction: (2,3) goes right into (3,3), below the
    // pair.
    const DiamondMoveFlag flag = board->gemAt(2, 3)->getDiaMoveFlag();
    EXPECT_TRUE(flag.flag);
    EXPECT_EQ(flag.dir, kMoveRight);
}

TEST_F(BoardHintsTest, SecondPairBeyondTheTargetMakesAFive) {
    // The mover (2,3) fills (3,3) between the pair at y = 4 and 5 and the pair at y = 1 and 2, so
    // all five gems belong to one hint.
    lay(board, {".......", ".......", "...5...", "...5...", "..5....", "...5...", "...5...", "......."});
    board->getGameTipsVect();
    ASSERT_EQ(BattleView(board).getTipsMap().size(), 1u);
    EXPECT_EQ(BattleView(board).getTipsMap().begin()->first, 2);
    EXPECT_EQ(hinted(), (std::vector<std::pair<int, int>>{{3, 1}, {3, 2}, {2, 3}, {3, 4}, {3, 5}}));
}

TEST_F(BoardHintsTest, IceTargetGivesNoHint) {
    // The same pair and mover as in the first test, but the target (3,3) is ice and cannot be
    // swapped away.
    lay(board, {".......", ".......", "...5...", "...5...", "..5I...", ".......", ".......", "......."});
    board->getGameTipsVect();
    EXPECT_TRUE(BattleView(board).getTipsMap().empty());
}

TEST_F(BoardHintsTest, MarkersShowOnTheTenthIdleSecondAndATouchHidesThem) {
    seconds(MainClearScene::kDealLandedDelay); // past the search that follows the deal
    lay(board, {".......", ".......", "...5...", "...5...", "..5....", ".......", ".......", "......."});
    board->startTipsUpdate();
    // The two waits stand on either side of the tenth second: nothing at 9.5 s, markers at 10.1 s.
    seconds(9.5f);
    EXPECT_TRUE(BattleView(board).getTipsEffects().empty());
    seconds(0.6f);
    EXPECT_TRUE(BattleView(board).getTipsShown());
    ASSERT_EQ(BattleView(board).getTipsEffects().size(), 3u);
    // Markers follow the order of the hinted gems, so the third belongs to the mover (2,3). With
    // cells 66 wide it stands at (132, 198).
    EXPECT_FLOAT_EQ(BattleView(board).getTipsEffects()[2]->getPositionX(), 66 * 2);
    EXPECT_FLOAT_EQ(BattleView(board).getTipsEffects()[2]->getPositionY(), 66 * 3);
    // The tap lands on a gem outside the hint, which shows that touching any of the hinted gems is
    // not required.
    tap(board, 0, 0);
    EXPECT_FALSE(BattleView(board).getTipsShown());
    EXPECT_TRUE(BattleView(board).getTipsEffects().empty());
    EXPECT_FALSE(board->gemAt(2, 3)->getDiaMoveFlag().flag);
    // The touch stopped nothing but the hint: it stays hidden until the next search.
    seconds(12);
    EXPECT_TRUE(BattleView(board).getTipsEffects().empty());
}

// A board whose only move is of one kind: the search finds it, the board is not dealt again, and the
// move it hints at is one the board takes.
struct OnlyMove {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::pair<int, int>> specials; // bombs, or a colour gem when there is one cell
    // The gem that the search must flag as the mover, and the direction it must give for it.
    int x, y;
    MOVEDIR dir;
};

// GoogleTest finds this function by its name and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const OnlyMove& c, std::ostream* os) {
    *os << c.name;
}

class OnlyMoveTest : public PlainBoardFixture, public ::testing::WithParamInterface<OnlyMove> {};

TEST_P(OnlyMoveTest, IsHintedAndTaken) {
    const OnlyMove& c = GetParam();
    seconds(MainClearScene::kDealLandedDelay); // past the search that follows the deal
    lay(board, c.rows);
    for (const auto& [x, y] : c.specials)
        board->gemAt(x, y)->setDiamondSType(true, c.specials.size() == 1 ? kSpecialColour : kSpecialBomb);
    // Remembers the gem objects, not their kinds: a new deal could repeat a kind in a cell, but
    // the pointers show whether the gems are the same.
    std::vector<const DiamondNode*> before;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 8; ++y)
            before.push_back(board->gemAt(x, y));
    // Searches during the call and would deal again at once if it found no move, so the comparison
    // below needs no waiting.
    board->startTipsUpdate();
    ASSERT_EQ(BattleView(board).getTipsMap().size(), 1u) << "the board has a move";
    std::vector<const DiamondNode*> after;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 8; ++y)
            after.push_back(board->gemAt(x, y));
    EXPECT_EQ(after, before) << "a board with a move is not dealt again";
    // Among the gems of the hint, the mover is the one whose move flag is set.
    const DiamondNode* mover = nullptr;
    for (const auto& g : BattleView(board).getTipsMap().begin()->second)
        if (g->getDiaMoveFlag().flag)
            mover = g.get();
    ASSERT_TRUE(mover);
    EXPECT_EQ(std::make_pair(mover->getRow(), mover->getCol()), std::make_pair(c.x, c.y));
    EXPECT_EQ(mover->getDiaMoveFlag().dir, c.dir);
    // The offset is one cell long, so multiplying by 66 turns it into a drag of a full cell;
    // kMoveRight gives (66, 0).
    const eng::Vec2 d = MainClearScene::dirOffset(c.dir);
    drag(board, c.x, c.y, 66 * d.x, 66 * d.y);
    EXPECT_TRUE(settle(board, 30));
    // A swap that is taken back does not count as a step, so a count of 1 proves that the board
    // accepted the hint.
    EXPECT_EQ(BattleView(board).getStepCount(), 1) << "the hinted swap was swapped back";
    expectSettled(board);
}

// In each case the expected x, y and direction name the one move on the board. In
// RowGapFilledFromBelow the 5s stand at (2,3) and (4,3), and the 5 at (3,2) goes up between them.
// The last two cases use a layout of dots, which has no move of its own, so only the specials can
// supply one. The closing lambda turns the case name into the test name, so names must be unique
// and contain only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    BoardHintsTest, OnlyMoveTest,
    ::testing::Values(
        OnlyMove{"PairAndASideMover",
                 {".......", ".......", "...5...", "...5...", "..5....", ".......", ".......", "......."},
                 {},
                 2,
                 3,
                 kMoveRight},
        OnlyMove{"PairAndAMoverBeyond",
                 {".......", ".......", "...5...", "...5...", ".......", "...5...", ".......", "......."},
                 {},
                 3,
                 2,
                 kMoveUp},
        OnlyMove{"RowGapFilledFromBelow",
                 {".......", ".......", ".......", ".......", "..5.5..", "...5...", ".......", "......."},
                 {},
                 3,
                 2,
                 kMoveUp},
        OnlyMove{"ColumnGapFilledFromTheRight",
                 {".......", ".......", "...5...", "....5..", "...5...", ".......", ".......", "......."},
                 {},
                 4,
                 4,
                 kMoveLeft},
        OnlyMove{"GapInTheTopRowFilledFromBelow",
                 {"5.5....", ".5.....", ".......", ".......", ".......", ".......", ".......", "......."},
                 {},
                 1,
                 6,
                 kMoveUp},
        OnlyMove{"GapInTheLeftColumnFilledFromTheRight",
                 {".......", ".......", ".......", "5......", ".5.....", "5......", ".......", "......."},
                 {},
                 1,
                 3,
                 kMoveLeft},
        OnlyMove{"ColourGemBesideAnyGem", std::vector<std::string>(8, "......."), {{3, 3}}, 3, 3, kMoveUp},
        OnlyMove{"TwoBombsSideBySide",
                 std::vector<std::string>(8, "......."),
                 {{3, 3}, {4, 3}},
                 3,
                 3,
                 kMoveRight}),
    [](const ::testing::TestParamInfo<OnlyMove>& info) { return std::string(info.param.name); });

TEST_F(BoardHintsTest, ABoardWithoutAMoveReshufflesAroundSpecialsAndIce) {
    lay(board, {".......", ".......", ".......", "I......", ".......", ".......", ".......", "......."});
    DiamondNode* ice = board->gemAt(0, 4);
    DiamondNode* special = board->gemAt(6, 0);
    special->setDiamondSType(true, kSpecialBomb);
    // Confirms first that the layout has no move even with the bomb on it; otherwise the call
    // below would have no reason to reshuffle.
    board->getGameTipsVect();
    ASSERT_TRUE(BattleView(board).getTipsMap().empty()) << "the laid board has no move";
    board->startTipsUpdate();
    // Ice and specials must be the same objects in the same cells; the reshuffle works around
    // them.
    EXPECT_EQ(board->gemAt(0, 4), ice);
    EXPECT_EQ(board->gemAt(6, 0), special);
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 8; ++y)
            ASSERT_TRUE(board->gemAt(x, y));
    // The reshuffle must not produce a finished line, which would clear without the player doing
    // anything.
    EXPECT_FALSE(hasLine(board));
    seconds(1.5f);
    expectSettled(board);
}

TEST_F(BoardHintsTest, ADealForWantOfMovesIsAnnouncedWithItsOwnSound) {
    auto backend = std::make_unique<eng::SilentAudioBackend>();
    // Ownership passes to the audio engine below, so this plain pointer is kept for reading the
    // requests and is valid only while the engine holds the backend.
    eng::SilentAudioBackend* audio = backend.get();
    eng::AudioEngine::instance().setBackend(std::move(backend));
    const std::string sound =
        "effect play " + CSingleton<CMusicInfo>::getInstance()->getRealUrlWithId(kSoundRedeal, -1);
    // Counts how often the sound was asked for since the previous call, then empties the list so
    // that each check covers only its own step.
    auto announced = [&] {
        const auto& asked = audio->requests();
        const long plays = std::count(asked.begin(), asked.end(), sound);
        audio->clearRequests();
        return plays;
    };
    seconds(MainClearScene::kDealLandedDelay); // past the search that follows the deal
    // The result is dropped on purpose: this only throws away the requests made during the opening
    // deal.
    announced();
    // The 5 at (3,2) can go up between (2,3) and (4,3), so the search succeeds and must stay
    // silent.
    lay(board, {".......", ".......", ".......", ".......", "..5.5..", "...5...", ".......", "......."});
    board->startTipsUpdate();
    EXPECT_FALSE(board->getChildByTag(MainClearScene::kRedealWordTag)) << "a board with a move says nothing";
    EXPECT_EQ(announced(), 0);

    // Dots alone leave no move, so this time the same call deals again and announces it once.
    lay(board, std::vector<std::string>(8, "......."));
    board->startTipsUpdate();
    EXPECT_EQ(announced(), 1);
    const eng::Node* word = board->getChildByTag(MainClearScene::kRedealWordTag);
    const eng::Node* plate = board->getChildByTag(MainClearScene::kRedealBgTag);
    ASSERT_TRUE(word && plate);
    EXPECT_GT(word->getContentSize().width, 0) << "drawn from a frame that was loaded";
    EXPECT_EQ(word->getContentSize(),
              eng::Sprite::createWithSpriteFrameName("word_cxfp.png")->getContentSize());
    EXPECT_EQ(plate->getContentSize(),
              eng::Sprite::createWithSpriteFrameName("Congratulation_BG.png")->getContentSize());
    const eng::Size win = eng::Director::instance().getWinSize();
    EXPECT_EQ(word->getPosition(), eng::Vec2(win.width / 2, win.height / 3));
    // The banner stays while the new deal falls in and is gone by the deal's own search.
    seconds(0.5f);
    EXPECT_TRUE(board->getChildByTag(MainClearScene::kRedealWordTag));
    seconds(MainClearScene::kDealLandedDelay);
    EXPECT_FALSE(board->getChildByTag(MainClearScene::kRedealWordTag));
    EXPECT_FALSE(board->getChildByTag(MainClearScene::kRedealBgTag));
    EXPECT_FALSE(BattleView(board).getTipsMap().empty());
    EXPECT_EQ(announced(), 0) << "the new deal has a move";
}

TEST_F(BoardHintsTest, ColourClearOnAnIceStageResumesWithoutSweepingItsHoles) {
    // The colour clear takes every 2 and resumes the battle with sixteen holes and no pair left. A sweep
    // then would refill without paths, and no finished path would run the ice stage's next pass.
    eng::Director::instance().reset();
    // Replaces the fixture's own pointer, so the helpers and checks below work on the ice stage
    // instead of the stage from SetUp.
    board = start(20);
    ASSERT_TRUE(board);
    lay(board, {".......", ".......", ".......", ".......", ".......", ".......", ".......", "......."});
    board->gemAt(3, 3)->setDiamondSType(true, kSpecialColour);
    // The colour gem takes the kind of the gem it is swapped with, here its right neighbour at
    // (4,3).
    drag(board, 3, 3, 66, 0);
    EXPECT_TRUE(settle(board, 30));
    EXPECT_EQ(BattleView(board).getStepCount(), 1);
    EXPECT_TRUE(board->getBoardStable());
    expectSettled(board);
}

TEST_F(BoardHintsTest, ReshuffleWithTwoColoursLeftEnds) {
    CSingleton<CItemInfo>::getInstance()->usedItem(20);
    eng::Director::instance().reset();
    _StageInfo* stage = CSingleton<CStageInfo>::getInstance()->getStageInfoById(1);
    // Stage data is shared between tests. It is lowered only while the board is created and
    // restored before the assertion, so a failed start cannot leave the smaller number behind.
    const int kinds = stage->gemKinds;
    stage->gemKinds = 3;
    board = start(1);
    stage->gemKinds = kinds;
    ASSERT_TRUE(board);
    lay(board, {".......", ".......", ".......", ".......", ".......", ".......", ".......", "......."});
    // The layout has no move, so this has to reshuffle with very few colours. The test passes only
    // if the call returns and leaves a gem in every cell.
    board->startTipsUpdate();
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 8; ++y)
            EXPECT_TRUE(board->gemAt(x, y));
}

TEST_F(PlainBoardFixture, ADealWithoutAMoveIsDealtAgainOnceItHasLanded) {
    lay(board, {".......", ".......", ".......", ".......", ".......", ".......", ".......", "......."});
    // This call only searches and leaves the board alone, so the layout is still there for the
    // board's own search.
    board->getGameTipsVect();
    ASSERT_TRUE(BattleView(board).getTipsMap().empty()) << "the laid board has no move";
    // Nothing here asks for a new deal: the search scheduled after the opening deal has to notice
    // the missing move. The extra time lets the second deal come in.
    seconds(MainClearScene::kDealLandedDelay + 1.5f);
    board->getGameTipsVect();
    EXPECT_FALSE(BattleView(board).getTipsMap().empty())
        << "a board without a move must not be left to the player";
    expectSettled(board);
}

TEST_F(PlainBoardFixture, AReshuffleWithoutAMoveIsDealtAgainToo) {
    const std::vector<std::string> noMove(8, ".......");
    // Waits until the opening deal's search is over, so that only the search following the
    // reshuffle can rescue the board below.
    seconds(MainClearScene::kDealLandedDelay + 0.5f);
    lay(board, noMove);
    board->startTipsUpdate();
    lay(board, noMove); // as if the reshuffle had drawn a board without a move again
    seconds(MainClearScene::kDealLandedDelay + 1.5f);
    board->getGameTipsVect();
    EXPECT_FALSE(BattleView(board).getTipsMap().empty());
    expectSettled(board);
}

} // namespace
