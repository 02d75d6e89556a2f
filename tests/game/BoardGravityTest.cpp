#include "BoardFixture.h"

namespace {

class BoardGravityTest : public BoardFixture {};

TEST_F(BoardGravityTest, ColumnGapFallsAndRefillsFromTheTop) {
    MainClearScene* board = start(1);
    ASSERT_TRUE(board);
    lay(board, {".......", ".......", ".......", ".......", ".......", ".......", "..  ...", "..  ..."});
    DiamondNode* above = board->gemAt(2, 2);
    const int topKind = kindAt(board, 2, 7);
    board->autoDownDiamond();
    // The grid moves at once: a gap of two takes two passes, then two new gems are made on top.
    EXPECT_EQ(board->gemAt(2, 0), above);
    EXPECT_EQ(kindAt(board, 2, 5), topKind);
    EXPECT_TRUE(board->gemAt(2, 6) && board->gemAt(2, 7));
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
        srand48(seed);
        MainClearScene* board = start(2 + seed % 5);
        ASSERT_TRUE(board);
        seconds(2);
        // Empty the bottom three rows: everything falls, the refill may cascade.
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 3; ++y)
                board->removeCardDo(board->gemAt(x, y), false, true);
        board->autoDownCallBack(0);
        ASSERT_TRUE(settle(board, 40)) << "seed " << seed;
        expectSettled(board);
        EXPECT_FALSE(hasLine(board)) << "seed " << seed;
        eng::Director::instance().reset();
    }
}

TEST_F(BoardGravityTest, IcePathSlidesAroundTheBlock) {
    MainClearScene* board = start(20);
    ASSERT_TRUE(board);
    seconds(2);
    lay(board, {".......", ".......", ".......", "...I...", "... ...", ".......", ".......", "......."});
    DiamondNode* beside = board->gemAt(4, 4);
    board->autoDownDiamond();
    EXPECT_EQ(board->gemAt(3, 3), beside);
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
    board->resumeMyGame(false);
    EXPECT_TRUE(board->gemAt(0, 0));
    EXPECT_TRUE(settle(board));
    expectSettled(board);
}

} // namespace
