/*
 * Starts real battles on chosen stages and checks the board as it was dealt: gem ids, the logic
 * map, absence of lines, fixed layouts, ice, items and colour tables, plus a few board queries. A
 * test first prepares what the deal reads (the seed, used items, a stage row), then calls start(),
 * which builds the scene and runs one frame. Results are read from the returned board and through
 * BattleView. Tests that deal several battles reset the director after each one, so the next
 * starts without the old scene.
 */
#include "BoardFixture.h"
#include "TolvaScene/BattleView.h"

#include <map>
#include <set>

namespace {

class BoardDealTest : public BoardFixture {
protected:
    // Ids count from 1 along the bottom row and then upwards, so the gem at (3, 2) must have id 3
    // + 14 + 1 = 18. A failed ASSERT here leaves only this helper; the calling test goes on.
    static void expectFullAndMarked(const MainClearScene* board) {
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 8; ++y) {
                const DiamondNode* g = board->gemAt(x, y);
                ASSERT_TRUE(g);
                EXPECT_EQ(g->getId(), x + 7 * y + 1);
                EXPECT_EQ(board->logicAt(x, y), 1);
            }
    }
};

TEST_F(BoardDealTest, RandomDealsNeverHoldALine) {
    for (long seed = 1; seed <= 40; ++seed) {
        srand48(seed);
        // The remainder keeps the stage within 1 to 9: seed 8 gives stage 9, seed 9 gives stage 1.
        // Stage 0 has its own test because its layout is fixed.
        MainClearScene* board = start(1 + seed % 9);
        ASSERT_TRUE(board);
        expectFullAndMarked(board);
        EXPECT_FALSE(hasLine(board)) << "seed " << seed;
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 8; ++y)
                EXPECT_LT(kindAt(board, x, y), BattleView(board).getColorCount());
        eng::Director::instance().reset();
    }
}

TEST_F(BoardDealTest, FirstStageHasItsFixedLayout) {
    // Maps a cell number to a group, not to a kind: which kind a group gets may differ between
    // seeds. Cell 16, for instance, is (1, 2) and belongs to group 0.
    const std::map<int, int> fixed = {{1, 0},  {3, 0},  {4, 0},  {9, 0},  {16, 0}, {7, 1},
                                      {14, 1}, {20, 1}, {28, 1}, {35, 1}, {50, 2}, {51, 2},
                                      {53, 2}, {46, 0}, {47, 0}, {55, 0}, {49, 0}};
    for (long seed : {3L, 11L, 97L}) {
        srand48(seed);
        MainClearScene* board = start(0);
        ASSERT_TRUE(board);
        expectFullAndMarked(board);
        // One sample cell per group: these corners are cells 1, 7 and 50, listed above under
        // groups 0, 1 and 2.
        int abc[3] = {kindAt(board, 0, 0), kindAt(board, 6, 0), kindAt(board, 0, 7)};
        EXPECT_NE(abc[0], abc[1]);
        EXPECT_NE(abc[0], abc[2]);
        EXPECT_NE(abc[1], abc[2]);
        for (int n = 1; n <= 56; ++n) {
            const DiamondPos p = MainClearScene::getDiamondPosByNum(n);
            const int k = kindAt(board, p.x, p.y);
            const auto it = fixed.find(n);
            if (it != fixed.end())
                EXPECT_EQ(k, abc[it->second]) << "cell " << n;
            else
                EXPECT_TRUE(k != abc[0] && k != abc[1] && k != abc[2]) << "cell " << n;
        }
        EXPECT_FALSE(BattleView(board).getMoveLimit().free);
        EXPECT_EQ(BattleView(board).getMoveLimit().dir, kMoveLeft);
        eng::Director::instance().reset();
    }
}

TEST_F(BoardDealTest, IceStageHasIceInEveryListedCellOnly) {
    MainClearScene* board = start(20);
    ASSERT_TRUE(board);
    const std::vector<int> ice = BattleView(board).getStage()->iceCells;
    // With an empty list the loop would pass without having checked any ice.
    ASSERT_FALSE(ice.empty());
    for (int n = 1; n <= 56; ++n) {
        const DiamondPos p = MainClearScene::getDiamondPosByNum(n);
        const DiamondNode* g = board->gemAt(p.x, p.y);
        ASSERT_TRUE(g);
        const bool listed = std::find(ice.begin(), ice.end(), n) != ice.end();
        // Comparing the two booleans catches both a listed cell without ice and ice in a cell that
        // is not listed.
        EXPECT_EQ(g->getType() == kBallIce, listed) << "cell " << n;
        if (listed) {
            EXPECT_FALSE(g->getDiamCanMove());
            EXPECT_FALSE(g->getDiamCanDown());
            EXPECT_FALSE(g->getRemoveFlag());
        }
    }
    EXPECT_FALSE(hasLine(board));
}

TEST_F(BoardDealTest, ItemStageHasOneItemInTheTopRow) {
    for (long seed : {1L, 2L, 3L, 4L}) {
        srand48(seed);
        MainClearScene* board = start(30);
        ASSERT_TRUE(board);
        int items = 0;
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 8; ++y)
                if (const DiamondNode* g = board->gemAt(x, y); g && g->getDiamondSType() == kSpecialItem) {
                    ++items;
                    EXPECT_EQ(y, 7);
                    EXPECT_EQ(g->getType(), kBallItem);
                    EXPECT_EQ(g->getItemId(), 21);
                }
        EXPECT_EQ(items, 1);
        // The board's own count must agree with the one made by hand.
        EXPECT_EQ(board->getDiamondNumWithType(kBallItem), 1);
        eng::Director::instance().reset();
    }
}

TEST_F(BoardDealTest, ColourItemsBuildTheColourTables) {
    struct Case {
        std::vector<int> items;
        int type;
        std::size_t excluded;
        bool weights;
    };
    // Key 0 of the table holds the excluded colours and key 1 appears only with weights. Item 19
    // gives type 1 with two exclusions, item 12 gives type 2 with weights, and both together give
    // type 3.
    const Case cases[] = {{{}, 0, 0, false}, {{19}, 1, 2, false}, {{12}, 2, 0, true}, {{19, 12}, 3, 2, true}};
    for (const Case& c : cases) {
        // Items must be used before start(), since the deal reads and then clears them.
        for (int item : c.items)
            CSingleton<CItemInfo>::getInstance()->usedItem(item);
        MainClearScene* board = start(5);
        ASSERT_TRUE(board);
        EXPECT_EQ(BattleView(board).getRandType(), c.type);
        const RandTable& table = BattleView(board).getRandTable();
        // The count comes first because at() throws on a missing key.
        EXPECT_EQ(table.count(0) ? table.at(0).size() : 0u, c.excluded);
        EXPECT_EQ(table.count(1) > 0, c.weights);
        if (c.excluded) {
            for (int x = 0; x < 7; ++x)
                for (int y = 0; y < 8; ++y)
                    EXPECT_EQ(table.at(0).count(kindAt(board, x, y)), 0u);
        }
        EXPECT_FALSE(hasLine(board));
        // The deal clears the chosen items: the next battle draws plainly.
        EXPECT_TRUE(CSingleton<CItemInfo>::getInstance()->getUseItemList().empty());
        eng::Director::instance().reset();
    }
}

TEST_F(BoardDealTest, TooFewColoursLeftStillEndTheDeal) {
    // Three colours less on a three-colour stage would leave none; the deal must still finish.
    _StageInfo* stage = CSingleton<CStageInfo>::getInstance()->getStageInfoById(5);
    const int kinds = stage->gemKinds;
    stage->gemKinds = 3;
    CSingleton<CItemInfo>::getInstance()->usedItem(20);
    MainClearScene* board = start(5);
    // Put back before the ASSERT, which would otherwise leave the test early with the shared stage
    // row still changed.
    stage->gemKinds = kinds;
    ASSERT_TRUE(board);
    // Only one of the three colours is excluded, which leaves the two kinds counted below.
    EXPECT_EQ(BattleView(board).getRandTable().at(0).size(), 1u);
    expectFullAndMarked(board);
    std::set<int> dealt;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 8; ++y)
            dealt.insert(kindAt(board, x, y));
    EXPECT_EQ(dealt.size(), 2u);
}

TEST_F(BoardDealTest, CellNumbersLogicMapAndRecolourCursor) {
    EXPECT_EQ(MainClearScene::getDiamondPosByNum(56).x, 6);
    EXPECT_EQ(MainClearScene::getDiamondPosByNum(56).y, 7);
    EXPECT_EQ(MainClearScene::getDiamondPosByNum(8).x, 0);
    EXPECT_EQ(MainClearScene::getDiamondPosByNum(8).y, 1);
    MainClearScene* board = start(1);
    ASSERT_TRUE(board);
    board->clearBoard();
    // Columns 7 and -1 lie just outside the board, so neither write may show up in a real cell.
    board->setLogicMap(7, 0, 1);
    board->setLogicMap(-1, 3, 1);
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 8; ++y)
            EXPECT_EQ(board->logicAt(x, y), 0);
    EXPECT_EQ(board->logicAt(7, 0), -1);
}

TEST_F(BoardDealTest, RecolourCursorSkipsExcludedColours) {
    CSingleton<CItemInfo>::getInstance()->usedItem(18);
    MainClearScene* board = start(5);
    ASSERT_TRUE(board);
    const int excluded = BattleView(board).getRandTable().at(0).begin()->first;
    const int n = BattleView(board).getColorCount();
    // Starts the cursor on the excluded colour itself, so the first step has to leave it.
    board->setRecolorIndex(excluded);
    // Twice the colour count makes the cursor wrap past the end and meet the excluded colour more
    // than once.
    for (int step = 0; step < 2 * n; ++step) {
        const int from = BattleView(board).getRecolorIndex();
        int want = (from + 1) % n;
        // With n = 5 and colour 4 excluded, a cursor at 3 goes to 4 and then on to 0. A single
        // skip is enough only while one colour is excluded.
        if (want == excluded)
            want = (want + 1) % n;
        // Called for its side effect of advancing the cursor; the returned kind is not needed.
        board->getDimdType();
        EXPECT_EQ(BattleView(board).getRecolorIndex(), want);
        EXPECT_NE(BattleView(board).getRecolorIndex(), excluded);
    }
}

TEST_F(BoardDealTest, CheckBoxSeesEveryWindow) {
    MainClearScene* board = start(1);
    ASSERT_TRUE(board);
    // The first string is y = 7, so the split pair lies at y = 4 with a hole at x = 3, and the
    // column pair at y = 2 and 1. The filler pattern uses kinds 0 to 3 and cannot add a 5.
    lay(board, {".......", ".......", ".......", "..5 5..", ".......", "...5...", "...5...", "......."});
    EXPECT_TRUE(board->checkBox(3, 4, kBallColour5));  // between two in the row
    EXPECT_TRUE(board->checkBox(3, 3, kBallColour5));  // on top of two in the column
    EXPECT_FALSE(board->checkBox(3, 4, kBallColour6)); // another kind
    EXPECT_FALSE(board->checkBox(1, 4, kBallColour5)); // the cell beside is empty
}

} // namespace
