/*
 * Fires special gems by calling the board's clear methods directly and checks which cells, locks
 * and counters change. Tests start from a paused board laid with a known pattern, so the immediate
 * result of a call can be read off the grid before a gem falls into the holes. Where the aftermath
 * matters, a test goes on to run frames, removes the source gem if it started a colour clear, and
 * then lets the board settle and checks it. The double colour gem test is the one that goes
 * through a player's drag, so it resumes the game first.
 */
#include "BoardFixture.h"
#include "TolvaScene/BattleView.h"

namespace {

class BoardSpecialsTest : public PlainBoardFixture {
protected:
    // The all-dot layout is the neutral pattern the colour tests count on: it holds kinds 0 to 3
    // only, with twelve gems of kind 1. Pausing comes after laying, and a test that needs play to
    // go on has to resume it.
    void SetUp() override {
        PlainBoardFixture::SetUp();
        lay(board, {".......", ".......", ".......", ".......", ".......", ".......", ".......", "......."});
        board->pauseMyGame();
    }
    // Cells left empty by a clear, as rows from the top: '#' empty, '.' a gem.
    std::vector<std::string> holes() const {
        // Rows run from y = 7 down to y = 0, the same order lay() takes, so an expected picture
        // can be compared with a layout line by line: the last string is the bottom row.
        std::vector<std::string> rows;
        for (int y = 7; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < 7; ++x)
                row += board->gemAt(x, y) ? '.' : '#';
            rows.push_back(row);
        }
        return rows;
    }
    // Resumes the board paused in SetUp before waiting, then checks that the refilled board is a
    // legal resting one.
    void finish() {
        board->resumeMyGame(false);
        EXPECT_TRUE(settle(board, 30));
        expectSettled(board);
    }
};

TEST_F(BoardSpecialsTest, AreaClearsCoverTheirCells) {
    struct Case {
        const char* name;
        int x, y;
        kBallSpecialType special;
        std::vector<std::string> holes;
    };
    // Areas are clipped at the edge: the bomb at (0, 0) leaves four holes of its nine cells, the
    // one at (3, 4) clears x 2 to 4 and y 3 to 5. The big bomb's reach depends on its place: from
    // (2, 2) it takes x and y 1 to 4, from (4, 5) x 2 to 6 and y 3 to 7.
    const Case cases[] = {
        {"bomb in the corner",
         0,
         0,
         kSpecialBomb,
         {".......", ".......", ".......", ".......", ".......", ".......", "##.....", "##....."}},
        {"bomb in the middle",
         3,
         4,
         kSpecialBomb,
         {".......", ".......", "..###..", "..###..", "..###..", ".......", ".......", "......."}},
        {"big bomb at (2, 2)",
         2,
         2,
         kSpecialBigBomb,
         {".......", ".......", ".......", ".####..", ".####..", ".####..", ".####..", "......."}},
        {"big bomb at (4, 5)",
         4,
         5,
         kSpecialBigBomb,
         {"..#####", "..#####", "..#####", "..#####", "..#####", ".......", ".......", "......."}},
        {"row gem",
         2,
         6,
         kSpecialRowLine,
         {".......", "#######", ".......", ".......", ".......", ".......", ".......", "......."}},
        {"column gem",
         5,
         1,
         kSpecialColumnLine,
         {".....#.", ".....#.", ".....#.", ".....#.", ".....#.", ".....#.", ".....#.", ".....#."}},
        {"cross",
         1,
         2,
         kSpecialCross,
         {".#.....", ".#.....", ".#.....", ".#.....", ".#.....", "#######", ".#.....", ".#....."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Laid afresh for each case, as the holes of the case before would otherwise show up in
        // this one's picture.
        lay(board, {".......", ".......", ".......", ".......", ".......", ".......", ".......", "......."});
        DiamondNode* g = board->gemAt(c.x, c.y);
        g->setDiamondSType(true, c.special);
        board->clearDiamondSpecial(0, g, c.special);
        EXPECT_EQ(holes(), c.holes);
    }
}

TEST_F(BoardSpecialsTest, BombHopsTheRowAboveAndChainsALineGem) {
    board->gemAt(3, 4)->setDiamondSType(true, kSpecialBomb);
    board->gemAt(2, 3)->setDiamondSType(true, kSpecialRowLine);
    // The bomb at (3, 4) reaches up to y = 5, so (3, 6) is the first gem above the blast: it must
    // survive and run an action. The row gem at (2, 3) lies inside the blast.
    DiamondNode* hop = board->gemAt(3, 6);
    board->clearDiamondSpecial(0, board->gemAt(3, 4), kSpecialBomb);
    for (int x = 0; x < 7; ++x)
        EXPECT_FALSE(board->gemAt(x, 3)) << x; // the row gem fired its row
    EXPECT_GT(hop->getNumberOfRunningActions(), 0);
    finish();
}

TEST_F(BoardSpecialsTest, SwappedPairsCombine) {
    struct Case {
        kBallSpecialType p, q, fired;
    };
    const Case cases[] = {{kSpecialBomb, kSpecialBomb, kSpecialBigBomb},
                          {kSpecialBomb, kSpecialRowLine, kSpecialBombLine},
                          {kSpecialRowLine, kSpecialColumnLine, kSpecialCross}};
    for (const Case& c : cases) {
        lay(board, {".......", ".......", ".......", ".......", ".......", ".......", ".......", "......."});
        DiamondNode* p = board->gemAt(3, 3);
        DiamondNode* q = board->gemAt(4, 3);
        p->setDiamondSType(true, c.p);
        q->setDiamondSType(true, c.q);
        // The board drops p during the clear, as the empty cell below shows, so this reference
        // keeps it alive for reading its type afterwards.
        const eng::Ptr<DiamondNode> keep(p);
        // The pair has to be set before the clear: p is fired with its own special, and it is the
        // partner that turns it into the combined one.
        board->setSwapPair(p, q);
        board->clearDiamondSpecial(0, p, c.p);
        EXPECT_EQ(p->getDiamondSType(), c.fired);
        EXPECT_FALSE(board->gemAt(3, 3));
    }
}

TEST_F(BoardSpecialsTest, ColourClearOfAMissingColourStillFinishes) {
    DiamondNode* source = board->gemAt(3, 3);
    source->setDiamondSType(true, kSpecialColour);
    // With no target to reveal, the clear must still release its lock and give touch back within
    // two frames, or the player could not move again.
    board->setClearColor(6); // the pattern holds kinds 0..3 only
    board->clearByColor(source);
    frames(2);
    EXPECT_FALSE(board->getColorClearLock());
    EXPECT_TRUE(board->getMyTouchEnabled());
    board->removeCardDo(source, false, true);
    EXPECT_TRUE(settle(board));
    expectSettled(board);
}

TEST_F(BoardSpecialsTest, ColourClearTakesEveryGemOfTheColourStepByStep) {
    DiamondNode* source = board->gemAt(3, 3);
    source->setDiamondSType(true, kSpecialColour);
    // Held by reference so the removed flag can be read after the board has let the gems go.
    std::vector<eng::Ptr<DiamondNode>> targets;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 8; ++y)
            if (kindAt(board, x, y) == 1)
                targets.push_back(board->gemAt(x, y));
    ASSERT_EQ(targets.size(), 12u);
    board->setClearColor(1);
    board->clearByColor(source);
    EXPECT_TRUE(board->getColorClearLock());
    EXPECT_FALSE(board->getMyTouchEnabled());
    // One reveal step every 0.1 s, the thirteenth finishes.
    seconds(1.15f);
    // The finish must fall between 1.15 s and 1.25 s. Until then even the first target revealed is
    // not yet removed; all twelve go together at the end.
    EXPECT_TRUE(board->getColorClearLock());
    EXPECT_FALSE(targets.front()->getIsRemove());
    seconds(0.1f);
    EXPECT_FALSE(board->getColorClearLock());
    for (const auto& t : targets)
        EXPECT_TRUE(t->getIsRemove());
    EXPECT_TRUE(board->getMyTouchEnabled());
    board->removeCardDo(source, false, true);
    EXPECT_TRUE(settle(board));
    expectSettled(board);
}

TEST_F(BoardSpecialsTest, ColourBombWithTheColourMissingUnlocks) {
    DiamondNode* g = board->gemAt(2, 2);
    board->setClearColor(6);
    board->clearByColorBomb(g);
    // Read without running a frame, so the lock must already be free when the call returns.
    EXPECT_FALSE(board->getColorClearLock());
}

TEST_F(BoardSpecialsTest, IceNextToAClearBreaksAndCountsOnce) {
    lay(board, {".......", ".......", ".......", ".......", "..I....", "..5I...", ".......", "......."});
    board->removeCardDo(board->gemAt(2, 2), false, true);
    EXPECT_FALSE(board->gemAt(2, 3));
    EXPECT_FALSE(board->gemAt(3, 2));
    // The count runs on across layouts: two blocks beside the cleared (2, 2) make 2, and the block
    // at (0, 2) makes 3. That last block lies in the fired row and also touches the cleared (1,
    // 2), yet adds only one.
    EXPECT_EQ(BattleView(board).getIceTotalNum(), 2);
    lay(board, {".......", ".......", ".......", ".......", ".......", "I......", ".......", "......."});
    board->gemAt(4, 2)->setDiamondSType(true, kSpecialRowLine);
    board->clearDiamondSpecial(0, board->gemAt(4, 2), kSpecialRowLine);
    EXPECT_FALSE(board->gemAt(0, 2));
    EXPECT_EQ(BattleView(board).getIceTotalNum(), 3);
}

TEST_F(BoardSpecialsTest, TwoColourGemsClearTheWholeBoardAndRefill) {
    board->resumeMyGame(true);
    DiamondNode* p = board->gemAt(3, 3);
    DiamondNode* q = board->gemAt(3, 4);
    p->setDiamondSType(true, kSpecialColour);
    q->setDiamondSType(true, kSpecialColour);
    drag(board, 3, 3, 0, 40); // swapped by the player: the clear comes through the resolution step
    seconds(0.3f);
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 8; ++y) {
            EXPECT_FALSE(board->gemAt(x, y));
            EXPECT_EQ(board->logicAt(x, y), 0);
        }
    // The board must still be empty 2.7 s after the drag and refilled by 3.3 s.
    seconds(2.4f);
    EXPECT_FALSE(board->gemAt(0, 0)) << "the sweep is not refilled while it runs";
    seconds(0.6f);
    EXPECT_TRUE(board->gemAt(0, 0));
    EXPECT_TRUE(settle(board, 30));
    expectSettled(board);
}

} // namespace
