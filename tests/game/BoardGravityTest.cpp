/*
 * Exercises how gems fall and how holes are refilled from above. A test opens a stage with start,
 * usually overwrites the grid with lay, triggers a pass and then looks at the cells. In a layout
 * the first string is the top row, y = 7, and a space is an empty cell. The grid changes during
 * the call itself while the pictures follow over time, so checks straight after the call read the
 * grid, and checks after seconds or settle read the finished movement.
 */
#include "BoardFixture.h"
#include "TolvaScene/BattleView.h"
#include "layers/PromptBoxLayer.h"
#include "platform/AndroidCallBack.h"

namespace {

class BoardGravityTest : public BoardFixture {};

TEST_F(BoardGravityTest, ColumnGapFallsAndRefillsFromTheTop) {
    MainClearScene* board = start(1);
    ASSERT_TRUE(board);
    lay(board, {".......", ".......", ".......", ".......", ".......", ".......", "..  ...", "..  ..."});
    // Column 2 is empty at y = 0 and y = 1, so this gem drops two cells to (2,0) and the one at y
    // = 7 ends at y = 5.
    DiamondNode* above = board->gemAt(2, 2);
    const int topKind = kindAt(board, 2, 7);
    board->autoDownDiamond();
    // The grid moves at once: a gap of two takes two passes, then two new gems are made on top.
    EXPECT_EQ(board->gemAt(2, 0), above);
    EXPECT_EQ(kindAt(board, 2, 5), topKind);
    EXPECT_TRUE(board->gemAt(2, 6) && board->gemAt(2, 7));
    // The grid already holds this gem at row 6, but its picture still starts above the centre of
    // the top row.
    const float startY6 = board->gemAt(2, 6)->getPositionY();
    EXPECT_GT(startY6, DiamondNode::cellCentre(2, 7).y);
    // The lower new gem enters first: its delay row is smaller (six rows moved in the last pass).
    seconds(0.65f);
    EXPECT_LT(board->gemAt(2, 6)->getPositionY(), board->gemAt(2, 7)->getPositionY());
    EXPECT_TRUE(settle(board));
    expectSettled(board);
    EXPECT_FALSE(hasLine(board));
}

TEST_F(BoardGravityTest, CascadesEndAndLeaveAConsistentBoard) {
    for (long seed = 1; seed <= 12; ++seed) {
        // Seeding before the deal makes a round repeatable, so the seed named in a failure message
        // can be run again by itself.
        srand48(seed);
        // Odd seeds play an ice stage: its falls follow paths around the blocks.
        MainClearScene* board = start(seed % 2 ? 20 : 2 + seed % 5);
        ASSERT_TRUE(board);
        seconds(2);
        // Empty the bottom three rows: everything falls, the refill may cascade.
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 3; ++y)
                if (DiamondNode* g = board->gemAt(x, y); g && g->getType() != kBallIce)
                    board->removeCardDo(g, false, false);
        board->autoDownCallBack(0);
        ASSERT_TRUE(settle(board, 40)) << "seed " << seed;
        if (seed % 2)
            expectConsistent(board);
        else
            expectSettled(board);
        EXPECT_FALSE(hasLine(board)) << "seed " << seed;
        eng::Director::instance().reset();
    }
}

TEST_F(BoardGravityTest, IcePathSlidesAroundTheBlock) {
    MainClearScene* board = start(20);
    ASSERT_TRUE(board);
    seconds(2);
    // The ice at (3,4) sits right on top of the hole at (3,3), so the hole can only be filled
    // diagonally, here by the gem at (4,4).
    lay(board, {".......", ".......", ".......", "...I...", "... ...", ".......", ".......", "......."});
    DiamondNode* beside = board->gemAt(4, 4);
    board->autoDownDiamond();
    EXPECT_EQ(board->gemAt(3, 3), beside);
    // The logic grid has to follow the gem grid: 1 for a filled cell, 0 for an empty one.
    EXPECT_EQ(board->logicAt(3, 3), 1);
    EXPECT_TRUE(settle(board));
    EXPECT_EQ(kindAt(board, 3, 4), kBallIce);
    expectSettled(board);
}

TEST_F(BoardGravityTest, IceWithEmptySidesWaitsForAGemToReachThem) {
    MainClearScene* board = start(20);
    ASSERT_TRUE(board);
    seconds(2);
    // Ice on both sides of the block: nothing can slide under it.
    lay(board, {".......", ".......", ".......", "..III..", "... ...", ".......", ".......", "......."});
    // The hole at (3,3) could take a gem from (2,4) or (4,4), but both hold ice, which does not
    // slide.
    board->autoDownDiamond();
    EXPECT_FALSE(board->gemAt(3, 3));
    EXPECT_EQ(board->logicAt(3, 3), 0);
}

TEST_F(BoardGravityTest, PausedBoardDoesNotFall) {
    MainClearScene* board = start(1);
    ASSERT_TRUE(board);
    lay(board, {".......", ".......", ".......", ".......", ".......", ".......", ".......", "   ...."});
    board->pauseMyGame();
    board->autoDownDiamond();
    EXPECT_FALSE(board->gemAt(0, 0));
    // Resuming makes up for the fall that the pause held back. No time passes before the next
    // check, so the gems must move inside this call.
    board->resumeMyGame(false);
    EXPECT_TRUE(board->gemAt(0, 0));
    EXPECT_TRUE(settle(board));
    expectSettled(board);
}

TEST_F(BoardGravityTest, ItemReachingTheBottomIsCountedAndANewOneComes) {
    MainClearScene* board = start(30);
    ASSERT_TRUE(board);
    seconds(2);
    lay(board, {".......", ".......", ".......", ".......", ".......", ".......", ".. ....", ".. ...."});
    // The item goes into the upper of the two empty cells, so a single step down brings it to the
    // bottom row.
    DiamondNode* item = board->placeGem(2, 1, kBallColour0, kSpecialNone);
    item->setItemId(21);
    item->setDiamondSType(true, kSpecialItem);
    // Holds a reference of its own, because the item is still read after the board has removed it.
    const eng::Ptr<DiamondNode> keep(item);
    board->autoDownDiamond();
    EXPECT_EQ(board->gemAt(2, 0), item);
    EXPECT_EQ(board->getDiamondNumWithType(kBallItem), 1); // no second item while one is on the board
    seconds(0.55f);
    EXPECT_TRUE(item->getIsRemove());
    EXPECT_NE(board->gemAt(2, 0), item);
    EXPECT_GE(BattleView(board).getClearTotals().at(21), 1);
    int items = 0;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 8; ++y)
            if (const DiamondNode* g = board->gemAt(x, y); g && g->getType() == kBallItem) {
                ++items;
                // The replacement item comes in by the refill, so it must stand in the top row.
                EXPECT_EQ(y, 7);
            }
    EXPECT_EQ(items, 1);
}

TEST_F(BoardGravityTest, FullOfBloodDropsShowsTheLimitOnce) {
    MainClearScene* board = start(11);
    ASSERT_TRUE(board);
    seconds(2);
    // Moving the 4 at (1,2) up one cell completes the row (1,3), (2,3), (3,3), which makes the
    // drag a valid step.
    lay(board, {".......", ".......", ".......", ".......", "..44...", ".4.....", ".......", "......."});
    // Fourteen drops fill rows 5 to 7 of columns 0 to 3, which is twelve, and then (4,5) and
    // (4,6).
    int planted = 0;
    for (int x = 0; x < 7 && planted < 14; ++x)
        for (int y = 5; y < 8 && planted < 14; ++y, ++planted)
            board->gemAt(x, y)->setDiamondSType(true, kSpecialBlood);
    AndroidCallBack::getInstance()->setCanPrompt(true);
    drag(board, 1, 2, 0, 66);
    seconds(0.3f);
    EXPECT_EQ(BattleView(board).getStepCount(), 1);
    int prompts = 0;
    for (const auto& child : board->getChildren())
        prompts += dynamic_cast<PromptBoxLayer*>(child.get()) != nullptr;
    EXPECT_EQ(prompts, 1);
    EXPECT_FALSE(AndroidCallBack::getInstance()->getCanPrompt());
    EXPECT_EQ(board->getDiamondNumWithType(kBallNone), 14);
    // The callback object is shared by the whole process, so the flag that the prompt switched off
    // is put back for later tests.
    AndroidCallBack::getInstance()->setCanPrompt(true);
}

} // namespace
