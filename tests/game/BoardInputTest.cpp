/*
 * Drives the board through touches, from picking a gem to the swap and its check. A drag or two
 * taps exchange two gems at once, and about 0.15 s later the board either counts a step or puts
 * them back. The tests therefore read the step count after at least that long, and take it as the
 * sign that a move was accepted. Others cover refused moves, the guided first stage and the
 * recolouring skill, where a tap changes a gem instead of moving it.
 */
#include "BoardFixture.h"
#include "TolvaData/CSkillInfo.h"
#include "TolvaScene/BattleView.h"

namespace {

class BoardInputTest : public PlainBoardFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because it provides the board that is laid out here.
        PlainBoardFixture::SetUp();
        // Kind 4 at (1,3) can join the pair (2,4)-(3,4) by moving up; (4,1)-(5,1) are a plain same-kind pair.
        lay(board, {".......", ".......", ".......", "..44...", ".4.....", ".......", "....55.", "......."});
        frames(2);
    }
};

TEST_F(BoardInputTest, ATouchAnywhereOnAGemsPicturePicksThatGem) {
    auto& input = eng::EventDispatcher::instance();
    // Cells are 66 wide, so 30 from the centre is 3 short of the edge at 33 and still belongs to
    // this gem.
    for (const eng::Vec2 offset :
         {eng::Vec2{-30, 0}, eng::Vec2{30, 0}, eng::Vec2{0, 30}, eng::Vec2{0, -30}}) {
        const eng::Vec2 at = drawnCentre(board, 3, 4) + offset;
        input.touchBegan(0, at);
        frames(1);
        EXPECT_TRUE(board->gemAt(3, 4)->getClickFlag()) << offset.x << "," << offset.y;
        for (const auto& [x, y] : {std::pair{2, 4}, std::pair{4, 4}, std::pair{3, 5}, std::pair{3, 3}})
            EXPECT_FALSE(board->gemAt(x, y)->getClickFlag()) << offset.x << "," << offset.y;
        input.touchEnded(0, at);
        frames(1);
        // A gem stays picked after a tap, so the flag is cleared by hand; otherwise the next touch
        // would meet a gem that is already selected.
        board->gemAt(3, 4)->setClickFlag(false);
    }
}

TEST_F(BoardInputTest, DragNeedsMoreThanHalfACell) {
    // Exactly half a cell, 33 of 66, is not enough, while 34 swaps.
    drag(board, 1, 3, 0, 33);
    seconds(0.5f);
    EXPECT_EQ(kindAt(board, 1, 3), 4);
    EXPECT_EQ(BattleView(board).getStepCount(), 0);
    drag(board, 1, 3, 0, 34);
    seconds(0.2f);
    EXPECT_EQ(BattleView(board).getStepCount(), 1);
    EXPECT_TRUE(settle(board));
    expectSettled(board);
    EXPECT_FALSE(hasLine(board));
}

TEST_F(BoardInputTest, TiesGoVertical) {
    // (+40, +40) is up: (1,3) joins the row above; a move to the right would join nothing.
    drag(board, 1, 3, 40, 40);
    seconds(0.2f);
    EXPECT_EQ(BattleView(board).getStepCount(), 1);
}

TEST_F(BoardInputTest, SameKindSwapGoesBackWithoutAStep) {
    // Both gems are of kind 5, so comparing kinds would not show the exchange. The pointers tell
    // the two apart.
    DiamondNode* a = board->gemAt(4, 1);
    DiamondNode* b = board->gemAt(5, 1);
    drag(board, 4, 1, 66, 0);
    // The check runs 0.15 s after the swap: until then the two stand exchanged.
    EXPECT_EQ(board->gemAt(5, 1), a);
    seconds(0.15f);
    EXPECT_EQ(board->gemAt(4, 1), a);
    EXPECT_EQ(board->gemAt(5, 1), b);
    EXPECT_EQ(BattleView(board).getStepCount(), 0);
    // Input has to be open again once the gems are back, or the player could make no further move.
    EXPECT_TRUE(BattleView(board).getCanSwap());
    seconds(0.5f);
    expectSettled(board);
}

TEST_F(BoardInputTest, SwapThatMakesNoLineGoesBack) {
    DiamondNode* a = board->gemAt(0, 0);
    drag(board, 0, 0, 0, 66);
    seconds(0.5f);
    EXPECT_EQ(board->gemAt(0, 0), a);
    EXPECT_EQ(BattleView(board).getStepCount(), 0);
}

TEST_F(BoardInputTest, ASwapWhoseLineARunningCascadeClearsFirstCountsAndIsNotSwappedBack) {
    auto& input = eng::EventDispatcher::instance();
    const eng::Vec2 from = drawnCentre(board, 1, 3);
    input.touchBegan(0, from);
    // A shift of 40 is more than half a cell, so the swap starts while the finger is still down.
    input.touchMoved(0, from + eng::Vec2{0, 40});
    frames(1);
    ASSERT_EQ(kindAt(board, 1, 4), 4) << "the swap is on its way";
    // The cascade's next pass comes before the swap's check and clears the line the swap made.
    ASSERT_TRUE(board->removeCard(nullptr, kMoveNone));
    input.touchEnded(0, from + eng::Vec2{0, 40});
    seconds(0.2f);
    EXPECT_EQ(BattleView(board).getStepCount(), 1) << "the board took the move";
    ASSERT_TRUE(settle(board));
    expectSettled(board);
}

TEST_F(BoardInputTest, TapThenNeighbourSwapsTowardsTheFirst) {
    // Tap (1,4), then (1,3) below it: (1,3) moves up into the row.
    tap(board, 1, 4);
    tap(board, 1, 3);
    seconds(0.2f);
    EXPECT_EQ(BattleView(board).getStepCount(), 1);
}

TEST_F(BoardInputTest, DragsOffTheBoardOrOntoIceSpendNothing) {
    lay(board, {".......", ".......", ".......", "..44...", "I4.....", ".......", ".......", "......."});
    // Two refused drags share the final count: this one pushes the 4 onto the ice at (0,3), the
    // next pushes (6,0) over the right edge.
    drag(board, 1, 3, -66, 0);
    seconds(0.3f);
    EXPECT_EQ(kindAt(board, 0, 3), kBallIce);
    drag(board, 6, 0, 66, 0);
    seconds(0.3f);
    EXPECT_EQ(BattleView(board).getStepCount(), 0);
    EXPECT_TRUE(BattleView(board).getCanSwap());
}

TEST_F(BoardInputTest, FirstStageTakesOnlyTheGuidedMove) {
    eng::Director::instance().reset();
    MainClearScene* first = start(0);
    ASSERT_TRUE(first);
    seconds(2);
    const int before = kindAt(first, 5, 2);
    // Both drags would exchange the same two cells, (5,2) and (6,2). What differs is the gem that
    // is held and the direction, and the guide accepts only one of them.
    drag(first, 5, 2, 66, 0); // right: refused
    seconds(0.3f);
    EXPECT_EQ(kindAt(first, 5, 2), before);
    EXPECT_EQ(BattleView(first).getStepCount(), 0);
    drag(first, 6, 2, -66, 0); // left: the guided five
    seconds(0.3f);
    EXPECT_EQ(BattleView(first).getStepCount(), 1);
    EXPECT_TRUE(settle(first));
    expectSettled(first);
}

TEST_F(BoardInputTest, TwoSpecialsSwappedTogetherAreValidWithoutALine) {
    // No line arises from this swap; being two specials is enough to make it count.
    board->gemAt(5, 6)->setDiamondSType(true, kSpecialBomb);
    board->gemAt(6, 6)->setDiamondSType(true, kSpecialRowLine);
    drag(board, 5, 6, 66, 0);
    seconds(0.2f);
    EXPECT_EQ(BattleView(board).getStepCount(), 1);
    EXPECT_TRUE(settle(board, 30));
    expectSettled(board);
}

TEST_F(BoardInputTest, RecolouringSkillRecoloursUpToItsCount) {
    CSkillInfo* skills = CSingleton<CSkillInfo>::getInstance();
    _SkillInfo* skill = skills->getSkillInfoById(skills->getSkillID(skills->getNowUseSkillType()));
    ASSERT_TRUE(skill);
    // The skill record is shared, so its count is saved here and restored at the end. The checks
    // in between use EXPECT, which lets the test go on to the restore even when one fails.
    const int count = skill->recolourCount;
    skill->recolourCount = 2;
    skills->setSkillOn_3(true);
    board->setSkillArmed(true);
    const int n = BattleView(board).getColorCount();
    const int first = kindAt(board, 0, 0), second = kindAt(board, 2, 0), third = kindAt(board, 4, 0);
    tap(board, 0, 0);
    // The kind goes up by one and wraps at the number of colours: with n = 5, kind 4 becomes 0.
    EXPECT_EQ(kindAt(board, 0, 0), (first + 1) % n);
    EXPECT_FALSE(BattleView(board).getSkillDone());
    tap(board, 2, 0);
    tap(board, 4, 0); // the list is full: refused
    EXPECT_EQ(kindAt(board, 2, 0), (second + 1) % n);
    EXPECT_EQ(kindAt(board, 4, 0), third);
    EXPECT_TRUE(BattleView(board).getSkillDone());
    // In the bottom row cells are numbered from 1, so x = 0 gives 1 and x = 2 gives 3. The refused
    // third gem is absent.
    EXPECT_EQ(BattleView(board).getSkillCells(), (std::vector<int>{1, 3}));
    tap(board, 0, 0); // a picked gem turns once more
    EXPECT_EQ(kindAt(board, 0, 0), (first + 2) % n);
    EXPECT_EQ(BattleView(board).getStepCount(), 0);
    skills->setSkillOn_3(false);
    skill->recolourCount = count;
}

} // namespace
