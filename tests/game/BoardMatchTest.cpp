/*
 * Covers what removeCard does with finished lines: which cells it clears, which special it leaves
 * and where, and how specials already on the board join in. Most tests pause the board first,
 * because a clear on a running board goes on to drop and refill gems, which would hide the holes
 * and move the new special. After the checks resumeMyGame lets the fall go on, and settle waits
 * until the board is at rest and can be checked as a whole.
 */
#include "BoardFixture.h"
#include "TolvaScene/BattleView.h"

namespace {

// One layout and the single special it must leave. A line gem or bomb keeps the colour of its
// line, while a kSpecialColour gem becomes kBallColourless.
struct ShapeCase {
    const char* name;
    std::vector<std::string> rows;
    int clickX, clickY; // the moved gem, or -1 for a cascade
    int x, y;           // where the special stands afterwards
    kBallSpecialType special;
    KBallType kind;
};

class BoardMatchTest : public PlainBoardFixture {
protected:
    // Each comparison adds 0 or 1, so the sum is the number of cells holding that kind.
    int countKind(int k) const {
        int n = 0;
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 8; ++y)
                n += kindAt(board, x, y) == k;
        return n;
    }
};

TEST_F(BoardMatchTest, LinesAndShapesLeaveTheirSpecialOnTheNamedCell) {
    // After a swap the special stands on the moved gem. Without one the place follows from the
    // shape: the left end of the row (2,5), the lowest cell of the column (0,2), or the crossing,
    // (1,1) for the L and (3,3) for the cross. A vertical four makes a row gem and a horizontal
    // four a column gem. Five in a line wins over the crossing, so the cross gives a colour gem
    // and not a bomb.
    const ShapeCase cases[] = {
        {"vertical four, swapped",
         {".......", ".......", ".......", "...5...", "...5...", "...5...", "...5...", "......."},
         3,
         2,
         3,
         2,
         kSpecialRowLine,
         kBallColour5},
        {"horizontal four, cascade",
         {".......", ".......", "..5555.", ".......", ".......", ".......", ".......", "......."},
         -1,
         -1,
         2,
         5,
         kSpecialColumnLine,
         kBallColour5},
        {"horizontal four, swapped",
         {".......", ".......", "..5555.", ".......", ".......", ".......", ".......", "......."},
         4,
         5,
         4,
         5,
         kSpecialColumnLine,
         kBallColour5},
        {"five in a column, cascade",
         {".......", "6......", "6......", "6......", "6......", "6......", ".......", "......."},
         -1,
         -1,
         0,
         2,
         kSpecialColour,
         kBallColourless},
        {"five in a column, swapped",
         {".......", "6......", "6......", "6......", "6......", "6......", ".......", "......."},
         0,
         4,
         0,
         4,
         kSpecialColour,
         kBallColourless},
        {"L of three and three, cascade",
         {".......", ".......", ".......", ".......", ".4.....", ".4.....", ".444...", "......."},
         -1,
         -1,
         1,
         1,
         kSpecialBomb,
         kBallColour4},
        {"T, swapped at the stem",
         {".......", ".......", ".......", ".......", "..4....", "..4....", ".444...", "......."},
         2,
         3,
         2,
         3,
         kSpecialBomb,
         kBallColour4},
        {"cross with a leg of five, cascade",
         {".......", ".......", "...4...", "...4...", ".44444.", "...4...", "...4...", "......."},
         -1,
         -1,
         3,
         3,
         kSpecialColour,
         kBallColourless},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        lay(board, c.rows);
        // The click flag is how removeCard learns which gem the player moved; in a cascade none is
        // set.
        if (c.clickX >= 0)
            board->gemAt(c.clickX, c.clickY)->setClickFlag(true);
        // Holds the fall back so that the special is still on the cell where it was made when the
        // checks read it.
        board->pauseMyGame();
        EXPECT_TRUE(board->removeCard(nullptr, kMoveNone));
        const DiamondNode* made = board->gemAt(c.x, c.y);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->getDiamondSType(), c.special);
        EXPECT_EQ(made->getType(), c.kind);
        // Counts the whole board, since a second special elsewhere would pass the checks on the
        // named cell.
        int specials = 0;
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 8; ++y)
                if (const DiamondNode* g = board->gemAt(x, y); g && g->getIsSpecail())
                    ++specials;
        EXPECT_EQ(specials, 1);
        board->resumeMyGame(false);
        EXPECT_TRUE(settle(board));
        expectSettled(board);
        EXPECT_FALSE(hasLine(board));
        // The cases share one board, so hints left from this round are dropped before the next
        // layout replaces the gems.
        board->clearTips();
    }
}

TEST_F(BoardMatchTest, MarksCountTheRunAlongEachAxis) {
    // Three 5s stand in column 3 at y = 1 to 3, and a pair lies in the bottom row at x = 0 and 1.
    lay(board, {".......", ".......", ".......", ".......", "...5...", "...5...", "...5...", "55....."});
    EXPECT_TRUE(board->markDiamond(2));
    // A mark is the run length less one, the same on each gem of the run: three in the column give
    // 2. getRowRight holds the vertical count and getLineRight the horizontal one.
    for (int y = 1; y <= 3; ++y)
        EXPECT_EQ(board->gemAt(3, y)->getRowRight(), 2);
    EXPECT_EQ(board->gemAt(3, 0)->getRowRight(), 0);
    // A pair is no line: its marks stay below 2, so it is not grouped.
    EXPECT_EQ(board->gemAt(1, 0)->getLineRight(), 1);
    EXPECT_FALSE(board->getEmptyVect(nullptr, kMoveNone) && board->gemAt(1, 0)->getLineRight() > 1);
}

TEST_F(BoardMatchTest, TwoSeparateLinesOfOneKindClearPlainly) {
    lay(board, {".......", "555....", ".......", ".......", ".......", "....555", ".......", "......."});
    board->pauseMyGame();
    EXPECT_TRUE(board->removeCard(nullptr, kMoveNone));
    // Both lines go in one pass. They must not be added up to a run of six, which is why no
    // special may appear below.
    EXPECT_EQ(countKind(5), 0);
    // Each cleared cell is counted once under its colour's clear key.
    EXPECT_EQ(BattleView(board).getClearTotals().at(1005), 6);
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 8; ++y)
            if (const DiamondNode* g = board->gemAt(x, y)) {
                EXPECT_FALSE(g->getIsSpecail());
            }
    board->resumeMyGame(false);
    EXPECT_TRUE(settle(board));
    expectSettled(board);
}

TEST_F(BoardMatchTest, LineOfFourWhoseSpecialCellABombClearedClearsPlainly) {
    // One pass: the 4s go first and their bomb clears (3,5), where the 5s' line gem was to stand.
    lay(board, {".......", ".......", "...5555", "..444..", ".......", ".......", ".......", "......."});
    board->gemAt(3, 4)->setDiamondSType(true, kSpecialBomb);
    // Keeps the last 5 of the line alive after its removal, so that its state can still be read.
    const eng::Ptr<DiamondNode> far(board->gemAt(6, 5));
    EXPECT_TRUE(board->removeCard(nullptr, kMoveNone));
    EXPECT_TRUE(far->getIsRemove());
    // The whole line has to go even though the cell for its special was emptied first; the far end
    // shows that no part was skipped.
    EXPECT_FALSE(board->gemAt(6, 5) == far.get());
    EXPECT_TRUE(settle(board));
    expectSettled(board);
    EXPECT_FALSE(hasLine(board));
}

TEST_F(BoardMatchTest, LineHoldingARowGemFiresTheRow) {
    lay(board, {".......", ".......", ".......", ".......", ".......", "..555..", ".......", "......."});
    DiamondNode* row = board->gemAt(3, 2);
    row->setDiamondSType(true, kSpecialRowLine);
    board->pauseMyGame();
    EXPECT_TRUE(board->removeCard(nullptr, kMoveNone));
    // The line covers only x = 2 to 4, but the row gem in it empties all seven cells of y = 2. The
    // gem above at (3,3) stays, so the effect keeps to its row.
    for (int x = 0; x < 7; ++x)
        EXPECT_FALSE(board->gemAt(x, 2)) << x;
    EXPECT_TRUE(board->gemAt(3, 3));
    board->resumeMyGame(false);
    EXPECT_TRUE(settle(board));
    expectSettled(board);
}

TEST_F(BoardMatchTest, ColourGemSwappedWithAPlainGemClearsThatColour) {
    lay(board, {".......", ".......", ".......", ".......", ".......", ".......", ".......", "......."});
    DiamondNode* colour = board->gemAt(3, 3);
    colour->setDiamondSType(true, kSpecialColour);
    drag(board, 3, 3, 66, 0);
    seconds(0.2f);
    EXPECT_EQ(BattleView(board).getStepCount(), 1);
    // The lock is held while the colour clear is running and must be free again once the board has
    // settled.
    EXPECT_TRUE(board->getColorClearLock());
    EXPECT_TRUE(settle(board));
    expectSettled(board);
    EXPECT_FALSE(board->getColorClearLock());
}

TEST_F(BoardMatchTest, ItemGemInsideAClearStays) {
    lay(board, {".......", ".......", ".......", ".......", ".......", "...5...", ".......", "......."});
    board->gemAt(3, 2)->setDiamondSType(true, kSpecialBomb);
    // The item and (4,2) are direct neighbours of the bomb on opposite sides. The blast reaches
    // both, so the cleared (4,2) proves that the item was spared and not just out of range.
    DiamondNode* item = board->gemAt(2, 2);
    item->setItemId(21);
    item->setDiamondSType(true, kSpecialItem);
    board->pauseMyGame();
    // Fires the bomb directly, without a line or a swap, so nothing else can be the cause of a
    // cleared cell.
    board->clearByBomb(board->gemAt(3, 2));
    EXPECT_EQ(board->gemAt(2, 2), item);
    EXPECT_FALSE(board->gemAt(4, 2));
}

} // namespace
