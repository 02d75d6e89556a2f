// The fight around the board, on real stages headless on virtual time: the first damage and the
// monster's clock, the damage formulas with their talents, goals counting down, the monster's attacks
// and the move limit, the end with its score and stars, revive and restart, and the skills.

#include "BoardFixture.h"
#include "TolvaData/CMonsterInfo.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/CSkillInfo.h"
#include "TolvaData/CTalentTreeInfo.h"
#include "TolvaManager/CLayerManager.h"
#include "TolvaManager/GameManager.h"
#include "TolvaScene/BattleView.h"
#include "engine/ui/WidgetLookup.h"
#include "layers/GameOverLayer.h"

#include <gtest/gtest.h>

namespace {

// Runs whole battles on real stage records and checks the rules around the board. A test starts a
// stage through the fixture, then acts on it either by calling the board's damage entry directly
// or by drags, taps and skill presses, and steps virtual time until the effect is due. Results are
// read back from BattleView, the hero, monster and skill singletons, and the results panel. Those
// singletons outlive a battle, so table edits go through tweak, and tests that loop over cases
// reset the Director before the next start, calling restoreTables too where they changed a record.
constexpr int kPlain = 1;     // no goals, no move limit, the monster attacks every 50 ticks
constexpr int kLimited = 5;   // a move limit of 16, no goals
constexpr int kGoalStage = 6; // 14 gems of kind 3 within 22 moves
// Its record has mode 1, in which a blood drop in the top row loses the battle.
constexpr int kBloodStage = 11;

class BattleTest : public BoardFixture {
protected:
    // The base set-up goes first so that these settings hold over it. The five stamina points
    // matter because the first damage of a battle takes one, and the restart test pays twice.
    void SetUp() override {
        BoardFixture::SetUp();
        m_sparring = false;
        CSingleton<CPlayerInfo>::getInstance()->setPlayerTili(5);
    }
    // Overwrites both effects in the talent's record and switches it on. Leaving out effect2
    // writes 0 over the table's own value, so a talent that needs both must be given both. The on
    // flag isn't a tweak, so its old state goes onto m_restore by hand.
    _TalentTreeInfo* lightTalent(_TalentID id, int effect1, int effect2 = 0) {
        CTalentTreeInfo* talents = CSingleton<CTalentTreeInfo>::getInstance();
        _TalentTreeInfo* t = talents->getTalentTreeInfoById(id);
        tweak(t->effect1, effect1);
        tweak(t->effect2, effect2);
        const bool was = talents->getTalentOn(id);
        talents->setTalentOn(id, true);
        m_restore.push_back([talents, id, was] { talents->setTalentOn(id, was); });
        return t;
    }
    static _StageInfo* stageRecord(int stage) {
        return CSingleton<CStageInfo>::getInstance()->getStageInfoById(stage);
    }
    static CMonsterInfo* monsters() { return CSingleton<CMonsterInfo>::getInstance(); }
    // A monster that outlives what the test's clears and skills deal.
    static constexpr int kToughHP = 50000;
    // Changes the record of the monster now being fought, so it is called after start has chosen
    // that monster.
    void toughMonster() {
        tweak(monsters()->getMonsterInfoById(monsters()->getNowMonsterID())->hp, kToughHP);
    }
    static int monsterHP() { return monsters()->getMonsterHP(monsters()->getNowMonsterID()); }
    static CPlayerInfo* hero() { return CSingleton<CPlayerInfo>::getInstance(); }
    // Null both when no child carries the results tag and when that child is of another type,
    // which lets waitForResults poll it frame by frame.
    static GameOverLayer* results(MainClearScene* board) {
        return dynamic_cast<GameOverLayer*>(board->getChildByTag(MainClearScene::kResultsTag));
    }
    // Counts gems of one kind as cleared, the way the board's removal reports them, and applies the step.
    static void clearKind(MainClearScene* board, KBallType kind, int n) {
        // The board is emptied first so that the gems placed here are the only ones on it. They
        // fill rows from the bottom left: 12 gems take all of row 0 and the first five cells of
        // row 1. More than 56 would run off the 7 by 8 board.
        board->clearBoard();
        for (int i = 0; i < n; ++i)
            board->clearNum_special(board->placeGem(i % 7, i / 7, kind));
        // The step deals no damage of its own, so whatever the monster loses comes from the goal
        // count.
        board->playerHurtCount(0, 1, board->RecordClearDiamondNum());
    }
    // Runs until the results are shown, at most `limit` seconds.
    static GameOverLayer* waitForResults(MainClearScene* board, float limit = 10) {
        // Sixty frames make one second of virtual time. The loop stops on the frame the panel
        // appears, and a timeout returns null, so callers assert on the result before using it.
        for (int i = 0; i < static_cast<int>(limit * 60) && !results(board); ++i)
            frames(1);
        return results(board);
    }
};

TEST_F(BattleTest, TheMonsterWaitsForTheFirstDamageThenAttacksOnItsClock) {
    MainClearScene* board = start(kPlain);
    ASSERT_TRUE(board);
    const int full = hero()->getPlayerHP();
    const int stamina = hero()->getPlayerTili();
    const int atk = monsters()->getMonsterAtk(monsters()->getNowMonsterID());
    // Twelve seconds is more than two attack periods, so a clock that ran from the start of the
    // battle would show up as lost HP.
    seconds(12);
    EXPECT_EQ(hero()->getPlayerHP(), full) << "no attack before the first damage";
    EXPECT_EQ(BattleView(board).getActionTick(), -1);

    board->playerHurtCount(10, 1, {});
    EXPECT_EQ(hero()->getPlayerTili(), stamina - 1) << "the first damage takes one stamina point";
    board->playerHurtCount(10, 1, {});
    EXPECT_EQ(hero()->getPlayerTili(), stamina - 1) << "later damage takes none";
    // Every 50 ticks of 0.1 s counted from the first damage.
    seconds(4.9f);
    EXPECT_EQ(hero()->getPlayerHP(), full);
    // The first attack is due at 5 s. The check at 4.9 s falls just short of it and the one at 5.3
    // s just past it. Five more seconds reach 10.3 s, beyond the second attack at 10 s and well
    // before a third at 15 s.
    seconds(0.4f);
    EXPECT_EQ(hero()->getPlayerHP(), full - atk);
    seconds(5);
    EXPECT_EQ(hero()->getPlayerHP(), full - 2 * atk);
}

// With talent 0 lit, steps 1 and 2 deal the plain attack and later steps add (step - 2) shares of
// ten percent, so step 12 adds ten. Talent 1 replaces the share past step ten: step 12 then has
// eight small shares for steps 3 to 10 and two of twenty percent. Shares are cut to whole numbers
// before they are multiplied, so the expected values are built in the same order. Special gems
// scale the base attack instead.
TEST_F(BattleTest, ComboTalentsRaiseTheLaterStepsAndSpecialsAddTheirBonus) {
    MainClearScene* board = start(kPlain);
    ASSERT_TRUE(board);
    const int atk = hero()->getPlayerAtk(0, 0);
    const int base = hero()->getPlayerBaseAtk();
    EXPECT_EQ(board->calculateHurt(5), atk) << "no combo bonus without talent 0";
    lightTalent(kTalentComboDamage, 10);
    const int p0 = atk * 10 / 100;
    for (auto [comb, want] : std::vector<std::pair<int, int>>{
             {1, atk}, {2, atk}, {3, atk + p0}, {4, atk + 2 * p0}, {12, atk + 10 * p0}})
        EXPECT_EQ(board->calculateHurt(comb), want) << "step " << comb;
    lightTalent(kTalentLongCombo, 20);
    EXPECT_EQ(board->calculateHurt(12), atk + 8 * p0 + 2 * (atk * 20 / 100))
        << "talent 1 past the tenth step";
    EXPECT_EQ(board->calculateHurtSpecial(kSpecialBomb), 3 * base);
    EXPECT_EQ(board->calculateHurtSpecial(kSpecialCross), 9 * base);
    EXPECT_EQ(board->calculateHurtSpecial(kSpecialRowLine), 0);
}

TEST_F(BattleTest, DamageLowersTheMonsterAndItsFallEndsTheBattleInAWin) {
    MainClearScene* board = start(kPlain);
    ASSERT_TRUE(board);
    const int hp = monsterHP();
    board->playerHurtCount(100, 1, {});
    EXPECT_EQ(monsterHP(), hp - 100);
    EXPECT_EQ(BattleView(board).getGradeNum(), 100);
    EXPECT_EQ(BattleView(board).getEndReason(), -1);
    // The monster has only hp - 100 left, so this blow is larger than needed and its HP has to
    // stop at 0. The end reason is set at once, while the results panel comes some frames later.
    board->playerHurtCount(hp, 2, {});
    EXPECT_EQ(monsterHP(), 0);
    EXPECT_EQ(BattleView(board).getEndReason(), 0);
    GameOverLayer* panel = waitForResults(board);
    ASSERT_TRUE(panel) << "the results follow the end check";
    EXPECT_TRUE(hero()->getWinGame());
    EXPECT_TRUE(BattleView(board).getGameOver());
    EXPECT_FALSE(board->getMyTouchEnabled());
    EXPECT_EQ(panel->reportState()["won"], true);
}

// The monster's HP is set to the wanted score, so a single blow of that size both wins and gives
// exactly that score. The two thresholds differ at the edge: 1000 is enough for the first star,
// but 2000 still gives one and only 2001 gives the second.
TEST_F(BattleTest, TheScoreAgainstTheTwoThresholdsGivesTheStars) {
    for (auto [score, stars] : std::vector<std::pair<int, int>>{{999, 0}, {1000, 1}, {2000, 1}, {2001, 2}}) {
        SCOPED_TRACE("score " + std::to_string(score));
        _StageInfo* stage = stageRecord(kPlain);
        tweak(stage->scoreGrade, std::vector<int>{1000, 2000});
        MainClearScene* board = start(kPlain);
        ASSERT_TRUE(board);
        _MonsterInfo* monster = monsters()->getMonsterInfoById(monsters()->getNowMonsterID());
        tweak(monster->hp, score);
        board->playerHurtCount(score, 1, {});
        ASSERT_TRUE(waitForResults(board));
        EXPECT_EQ(GameManager::getInstance()->getPendingResults().at("star"), stars);
        EXPECT_EQ(results(board)->reportState()["stars"], stars);
        // The battle is dropped first and the records put back after it, so the next case starts
        // from the table's own values and not from the last case's edits.
        eng::Director::instance().reset();
        restoreTables();
    }
}

TEST_F(BattleTest, GoalsCountDownAndTheirProgressMovesTheMonstersBar) {
    MainClearScene* board = start(kGoalStage);
    ASSERT_TRUE(board);
    const _StageInfo* stage = BattleView(board).getStage();
    ASSERT_EQ(stage->goals.front(), (std::vector<int>{1003, 14}));
    const std::vector<eng::ui::Text*>& labels = BattleView(board).getGoalLabels();
    ASSERT_EQ(labels.size(), 2u) << "the moves left, then the goal";
    EXPECT_EQ(labels[0]->getString(), "22");
    EXPECT_EQ(labels[1]->getString(), "14");
    // The bar is split into 14 whole shares, one per goal gem, and the division may leave a
    // remainder. Twelve gems take twelve shares.
    const int full = monsterHP(), per = full / 14;
    clearKind(board, static_cast<KBallType>(3), 12);
    EXPECT_EQ(labels[1]->getString(), "2");
    EXPECT_EQ(monsterHP(), full - 12 * per);
    clearKind(board, static_cast<KBallType>(2), 4);
    EXPECT_EQ(monsterHP(), full - 12 * per - 1) << "a step with no goal gem still scratches the monster";
    // Only two gems are still wanted, so five overshoot. The counter stops at 0, and the monster
    // falls to 0 HP whatever the rounding of the shares left over.
    clearKind(board, static_cast<KBallType>(3), 5);
    EXPECT_EQ(labels[1]->getString(), "0");
    EXPECT_EQ(monsterHP(), 0) << "the goal met: the monster falls";
    EXPECT_EQ(BattleView(board).getEndReason(), 3);
    ASSERT_TRUE(waitForResults(board));
}

// With a limit of two, an attack takes half the full HP plus one. At 100 HP that is 51: the first
// move leaves 49 and the second takes the rest. Cutting an odd HP to its half still leaves the two
// attacks one point above the total. After the loss the hero's HP reads 1, not 0.
TEST_F(BattleTest, OnAMoveLimitTheMonsterHitsOncePerMoveAndTheLastMoveLoses) {
    tweak(stageRecord(kLimited)->stepLimit, 2);
    MainClearScene* board = start(kLimited);
    ASSERT_TRUE(board);
    const int full = hero()->getPlayerAllHP();
    EXPECT_EQ(board->monsterHurtCount(), full / 2 + 1) << "the moves and the HP run out together";
    seconds(1.5f); // the deal lands
    for (int move = 1; move <= 2; ++move) {
        SCOPED_TRACE("move " + std::to_string(move));
        // Rows are written from the top down, so the last string is y = 0. Dragging the 1 at (2,1)
        // down swaps it with the 0 at (2,0) and completes 1 1 1 at the foot of the board. The dots
        // stand for filler gems that offer no line themselves.
        lay(board, {".......", ".......", ".......", ".......", ".......", ".......", "..1....", "110...."});
        drag(board, 2, 1, 0, -40);
        seconds(0.3f);
        ASSERT_EQ(BattleView(board).getStepCount(), move);
        // Only the first move is followed by a settle, so that the next layout goes onto a board
        // at rest. The second move ends the battle, and the wait for the results takes over.
        if (move == 1) {
            EXPECT_EQ(hero()->getPlayerHP(), full - (full / 2 + 1)) << "one attack for the move";
            ASSERT_TRUE(settle(board));
        }
    }
    GameOverLayer* panel = waitForResults(board);
    ASSERT_TRUE(panel) << "the last move's attack ends the battle";
    EXPECT_EQ(BattleView(board).getEndReason(), 1);
    EXPECT_EQ(panel->reportState()["won"], false);
    EXPECT_EQ(hero()->getPlayerHP(), 1);
}

// The swap's partner lands in (1,3), above the hole at (1,0), and the fall takes it down a cell
// before the swap is checked. A swap without a line can then no longer be undone by exchanging the
// two cells. The gem stays at (2,3), and neither the move count nor the monster reacts unless a
// line was made.
TEST_F(BattleTest, ASwapThatAFallMovesOnBeforeItsCheckIsAMoveOnlyWhenItMadeALine) {
    struct Case {
        const char* name;
        std::string row3; // (1,3) swaps right: its kind 3 joins (3,3) and (4,3) only when (4,3) is a 3
        int moves;
    };
    for (const Case& c : {Case{"no line", ".......", 0}, Case{"a line", "....30.", 1}}) {
        SCOPED_TRACE(c.name);
        MainClearScene* board = start(kLimited);
        ASSERT_TRUE(board);
        seconds(1.5f);
        board->playerHurtCount(0, 1, {}); // the fight's clock runs, so the monster answers every move
        // Read after the zero-damage hit has started the clock, so that the comparison below sees
        // only the answer to the swap.
        const int hp = hero()->getPlayerHP();
        // A hole at the foot of column 1, which a running fall is about to close.
        lay(board, {".......", ".......", ".......", ".......", c.row3, ".......", ".......", ". ....."});
        DiamondNode* moved = board->gemAt(1, 3);
        auto& input = eng::EventDispatcher::instance();
        const eng::Vec2 from = drawnCentre(board, 1, 3);
        input.touchBegan(0, from);
        input.touchMoved(0, from + eng::Vec2{40, 0});
        frames(1);
        input.touchEnded(0, from + eng::Vec2{40, 0});
        ASSERT_EQ(board->gemAt(2, 3), moved) << "the swap is on its way";
        board->autoDownDiamond(); // the fall moves the partner down before the check
        seconds(0.3f);
        EXPECT_EQ(BattleView(board).getStepCount(), c.moves);
        EXPECT_EQ(BattleView(board).getMovesLeft(), 16 - c.moves);
        EXPECT_EQ(hero()->getPlayerHP(), c.moves ? hp - board->monsterHurtCount() : hp)
            << "the monster answers a move only";
        EXPECT_EQ(board->gemAt(2, 3), moved) << "nothing is swapped back into cells other gems hold";
        ASSERT_TRUE(settle(board));
        expectSettled(board);
        eng::Director::instance().reset();
    }
}

// Clearing the bottom 1 1 1 drops columns 0 to 2 by one cell. The 5s at (1,2) and (2,2) land on
// (1,1) and (2,1) beside the 5 at (3,1), which makes the second pass. With a limit of one the
// moves are already spent when the first pass hits, so the end has to wait for that second pass:
// it decides between a win with reason 0 and a loss with reason 1.
TEST_F(BattleTest, TheLastMovesCascadeCountsEveryPassBeforeTheFightEnds) {
    struct Case {
        const char* name;
        bool secondPassKills; // the monster has one HP left after the first pass, or many
        int endReason;
    };
    for (const Case& c :
         {Case{"the second pass kills", true, 0}, Case{"the monster outlives it", false, 1}}) {
        SCOPED_TRACE(c.name);
        tweak(stageRecord(kLimited)->stepLimit, 1);
        MainClearScene* board = start(kLimited);
        ASSERT_TRUE(board);
        seconds(1.5f);
        const int id = monsters()->getNowMonsterID();
        // The first pass deals the plain attack, so an HP one above it survives that pass and
        // falls to the next. This sets the running monster's HP directly instead of its record.
        monsters()->setMonsterHP(id, c.secondPassKills ? hero()->getPlayerAtk(0, 0) + 1 : kToughHP);
        // (2,1) down makes 1 1 1 in the bottom row; the fall then brings 5 5 beside the 5 at (3,1).
        lay(board, {".......", ".......", ".......", ".......", ".......", ".55....", "..15...", "1102..."});
        drag(board, 2, 1, 0, -40);
        seconds(0.4f);
        ASSERT_EQ(BattleView(board).getStepCount(), 1);
        ASSERT_GT(BattleView(board).getHurtCount(), -1) << "the first pass hit";
        EXPECT_EQ(BattleView(board).getEndReason(), -1) << "the end waits for the board";
        GameOverLayer* panel = waitForResults(board);
        ASSERT_TRUE(panel);
        EXPECT_GE(BattleView(board).getMaxComb(), 2);
        EXPECT_EQ(BattleView(board).getEndReason(), c.endReason);
        EXPECT_EQ(panel->reportState()["won"], c.secondPassKills);
        eng::Director::instance().reset();
        restoreTables();
    }
}

// hpShare divides the full HP: choice 0 gives half and choice 1 gives all of it. The moves are
// set, not added. No move has been made here, yet choice 0 puts the step count at 8 of 16, while
// choice 1 puts it at 0.
TEST_F(BattleTest, ARevivePutsBackHalfOrAllOfTheHpAndTheMoves) {
    for (auto [choice, hpShare, movesLeft] : std::vector<std::tuple<int, int, int>>{{0, 2, 8}, {1, 1, 16}}) {
        SCOPED_TRACE("revive " + std::to_string(choice));
        MainClearScene* board = start(kLimited);
        ASSERT_TRUE(board);
        hero()->setPlayerHP(1);
        // The choice is only left here for the battle to find. The next frame carries it out and
        // sets the index back to -1, so one choice revives once.
        CLayerManager::getInstance()->setFuHuoIndex(choice);
        frames(1);
        EXPECT_EQ(CLayerManager::getInstance()->getFuHuoIndex(), -1);
        EXPECT_EQ(hero()->getPlayerHP(), hero()->getPlayerAllHP() / hpShare);
        EXPECT_EQ(BattleView(board).getStepCount(), 16 - movesLeft);
        EXPECT_EQ(BattleView(board).getGoalLabels().at(0)->getString(), std::to_string(movesLeft));
        EXPECT_FALSE(hero()->getPlayerDie());
        eng::Director::instance().reset();
    }
}

// The restart flag is picked up on the following frame. The fight returns to its state before the
// first damage, with a hurt count of -1, so the next hit counts as a first one and takes stamina
// again.
TEST_F(BattleTest, ARestartAfterTheResultsDealsAFreshBattle) {
    MainClearScene* board = start(kPlain);
    ASSERT_TRUE(board);
    board->playerHurtCount(monsterHP(), 1, {});
    ASSERT_TRUE(waitForResults(board));
    hero()->setRestartGame(true);
    frames(1);
    EXPECT_EQ(monsterHP(), monsters()->getMonsterAllHP(monsters()->getNowMonsterID()));
    EXPECT_FALSE(monsters()->getMonsterDie(monsters()->getNowMonsterID()));
    EXPECT_EQ(BattleView(board).getHurtCount(), -1) << "the first damage is to come again";
    EXPECT_EQ(BattleView(board).getEndReason(), -1);
    EXPECT_FALSE(BattleView(board).getGameOver());
    EXPECT_FALSE(hero()->getWinGame());
    const int stamina = hero()->getPlayerTili();
    board->playerHurtCount(5, 1, {});
    EXPECT_EQ(hero()->getPlayerTili(), stamina - 1) << "and it costs stamina again";
}

// The skill button with a full energy bar, as a player presses it.
void pressSkill(MainClearScene* board, int kind) {
    CSingleton<CSkillInfo>::getInstance()->setNowUseSkillType(kind);
    CPlayerInfo* h = CSingleton<CPlayerInfo>::getInstance();
    // The bar is filled first because a press without enough energy only brings up a prompt. It
    // also gives callers a known start for checking what the skill cost.
    h->setPlayerMP(h->getPlayerAllMP());
    eng::ui::Widget* button = eng::ui::seekWidgetByName(BattleView(board).getUiRoot(), "role_icon");
    // A failed ASSERT leaves this helper only. The calling test carries on, so it needs its own
    // check that the skill came on.
    ASSERT_TRUE(button);
    board->ClickButtonBackmjc(button, eng::ui::TouchEventType::BEGAN);
    board->ClickButtonBackmjc(button, eng::ui::TouchEventType::ENDED);
}

// Children of the battle's HUD at the cut-in's depth.
int cutIns(MainClearScene* board) {
    int n = 0;
    for (const auto& child : BattleView(board).getUiRoot()->getChildren())
        n += child->getLocalZOrder() == 3000;
    return n;
}

// The picks go along the top row from x = 0. Once they are all made, the next damage counts three
// times, 5 becoming 15, and that one hit uses the bonus up. The skill's end must not hang on the
// bonus still being there, so the test spends it early and then waits 1.2 s, just past the second
// the skill has left.
TEST_F(BattleTest, TheRecolouringEndsASecondAfterItsLastPickEvenWhenAPassSpendsItsTripledDamage) {
    MainClearScene* board = start(kPlain);
    ASSERT_TRUE(board);
    toughMonster();
    seconds(1.5f);
    pressSkill(board, 0);
    CSkillInfo* skills = CSingleton<CSkillInfo>::getInstance();
    ASSERT_TRUE(skills->getSkillOn_3());
    EXPECT_EQ(cutIns(board), 1) << "the cut-in sweeps in";
    const int picks = skills->getSkillInfoById(skills->getSkillID(0))->recolourCount;
    ASSERT_GT(picks, 0);
    for (int x = 0; x < picks; ++x) {
        const int kind = board->gemAt(x, 7)->getType();
        tap(board, x, 7);
        EXPECT_NE(board->gemAt(x, 7)->getType(), kind) << "a pick changes the colour of gem " << x;
    }
    EXPECT_TRUE(BattleView(board).getSkillDone());
    // A pass that clears a line the picks made spends the tripled damage before the skill ends.
    const int hp = monsterHP();
    board->playerHurtCount(5, 1, {});
    EXPECT_EQ(hp - monsterHP(), 15);
    EXPECT_FALSE(BattleView(board).getSkillDone());
    seconds(1.2f);
    EXPECT_FALSE(skills->getSkillOn_3()) << "the skill ends all the same";
    EXPECT_FALSE(BattleView(board).getSkillBusy());
    EXPECT_EQ(cutIns(board), 0) << "and the cut-in has swept out and gone";
    ASSERT_TRUE(settle(board));
    expectSettled(board);
}

TEST_F(BattleTest, ARestartInTheMiddleOfAColourClearDealsABoardThatLands) {
    MainClearScene* board = start(kPlain);
    ASSERT_TRUE(board);
    seconds(1.5f);
    // Sixteen gems of kind 0: the clear's glows take 1.6 s, longer than the results take to come.
    lay(board, std::vector<std::string>(8, "......."));
    board->setClearColor(0);
    board->clearByColor(board->gemAt(3, 3));
    board->playerHurtCount(monsterHP(), 1, {});
    ASSERT_TRUE(waitForResults(board));
    // Makes sure the clear is still running when the restart comes. Without this the test could
    // pass with nothing left over to disturb the new board.
    ASSERT_TRUE(board->getColorClearLock()) << "the colour clear still runs behind the results";
    hero()->setRestartGame(true);
    frames(1);
    EXPECT_FALSE(board->getColorClearLock());
    // Longer than the whole 1.6 s of glows, so any step of the old clear still pending would have
    // acted on the new board by now.
    seconds(2.5f);
    // Nothing of the old board's clear acts on the new one or holds it up.
    EXPECT_TRUE(boardStill(*board));
    EXPECT_FALSE(boardAwaitsRefill(*board));
    EXPECT_TRUE(board->getMyTouchEnabled());
    expectSettled(board);
}

// The last row begins with a space, which leaves (0,0) empty. A skill that took its starting gem
// from that corner would find none there.
TEST_F(BattleTest, TheBoardWideSkillStartsFromAnyGemWhenTheCornerIsEmpty) {
    MainClearScene* board = start(kPlain);
    ASSERT_TRUE(board);
    toughMonster();
    seconds(1.5f);
    lay(board, {".......", ".......", ".......", ".......", ".......", ".......", ".......", " ......"});
    const int hp = monsterHP();
    pressSkill(board, 1);
    CSkillInfo* skills = CSingleton<CSkillInfo>::getInstance();
    EXPECT_TRUE(skills->getSkillOn_1());
    // The press filled the bar, so what is missing from it now is exactly the skill's cost.
    EXPECT_EQ(hero()->getPlayerMP(), hero()->getPlayerAllMP() - skills->getSkillExpMP(skills->getSkillID(1)));
    EXPECT_LT(monsterHP(), hp) << "every gem of the board hurts";
    seconds(3);
    EXPECT_FALSE(skills->getSkillOn_1()) << "the skill ends with its refill";
    ASSERT_TRUE(settle(board));
    expectSettled(board);
    EXPECT_FALSE(BattleView(board).getSkillBusy());
}

TEST_F(BattleTest, TheBoardWideSkillCountsTheIceItSweepsAsBroken) {
    constexpr int kIceStage = 20; // break 5 ice blocks within the moves
    MainClearScene* board = start(kIceStage);
    ASSERT_TRUE(board);
    seconds(1.5f);
    int ice = 0;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 8; ++y)
            ice += kindAt(board, x, y) == kBallIce;
    // The deal holds just as many ice blocks as the goal asks for, so one sweep that counts them
    // all must meet it. The goal is label 1 because label 0 shows the moves left.
    ASSERT_EQ(ice, stageRecord(kIceStage)->goals[0][1]);
    pressSkill(board, 1);
    EXPECT_EQ(BattleView(board).getIceTotalNum(), ice);
    EXPECT_EQ(BattleView(board).getGoalLabels()[1]->getString(), "0") << "the ice goal is met";
    seconds(5);
    EXPECT_TRUE(hero()->getWinGame());
}

// The skill runs in two stages: it first picks gems one by one and turns them into line gems, then
// sets them off until none is left. The monster is made tough so that the battle doesn't end in
// between.
TEST_F(BattleTest, TheMultiSlashTurnsItsCountOfGemsIntoLinesAndFiresThemAll) {
    MainClearScene* board = start(kPlain);
    ASSERT_TRUE(board);
    toughMonster();
    seconds(1.5f);
    CSkillInfo* skills = CSingleton<CSkillInfo>::getInstance();
    const int amount = skills->getSkillInfoById(skills->getSkillID(2))->amount;
    ASSERT_GT(amount, 0);
    pressSkill(board, 2);
    EXPECT_TRUE(BattleView(board).getSkillBusy());
    // Three ticks of 0.1 s make 0.3 s a pick. Allowing 0.4 s each and half a second more gives 2.5
    // s for five picks that need 1.5 s.
    seconds(0.4f * amount + 0.5f);
    EXPECT_EQ(static_cast<int>(BattleView(board).getLineSkillCells().size()), amount)
        << "one pick every third tick";
    EXPECT_TRUE(skills->getSkillOn_2());
    for (int i = 0; i < 60 * 30 && BattleView(board).getSkillBusy(); ++i)
        frames(1);
    EXPECT_FALSE(BattleView(board).getSkillBusy()) << "the skill ends when no line gem is left";
    EXPECT_FALSE(skills->getSkillOn_2());
    ASSERT_TRUE(settle(board));
    expectSettled(board);
}

// The second press comes while the first prompt may still be showing, and it must not stack
// another on top. A refused press also leaves the skill off and the battle not busy.
TEST_F(BattleTest, TooLittleEnergyRefusesTheSkillWithOnePrompt) {
    MainClearScene* board = start(kPlain);
    ASSERT_TRUE(board);
    CSingleton<CSkillInfo>::getInstance()->setNowUseSkillType(1);
    hero()->setPlayerMP(0);
    eng::ui::Widget* button = eng::ui::seekWidgetByName(BattleView(board).getUiRoot(), "role_icon");
    for (int press = 0; press < 2; ++press) {
        board->ClickButtonBackmjc(button, eng::ui::TouchEventType::ENDED);
        frames(1);
    }
    int prompts = 0;
    for (const auto& child : board->getChildren())
        prompts += child->describe() == "PromptBoxLayer";
    EXPECT_EQ(prompts, 1);
    EXPECT_FALSE(BattleView(board).getSkillBusy());
    EXPECT_FALSE(CSingleton<CSkillInfo>::getInstance()->getSkillOn_1());
}

TEST_F(BattleTest, ABloodDropReachingTheTopEndsTheBattleInALoss) {
    MainClearScene* board = start(kBloodStage);
    ASSERT_TRUE(board);
    ASSERT_EQ(BattleView(board).getStage()->mode, 1);
    seconds(1.5f);
    DiamondNode* drop = board->gemAt(3, 7);
    ASSERT_TRUE(drop);
    // The drop is made out of a gem already in the top row, so the test needn't wait for one to
    // climb there. The bloodDiamondUp call that follows then finds it and ends the battle.
    drop->setDiamondSType(true, kSpecialBlood);
    board->bloodDiamondUp();
    EXPECT_EQ(BattleView(board).getEndReason(), 4);
    GameOverLayer* panel = waitForResults(board);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->reportState()["won"], false);
    EXPECT_EQ(hero()->getPlayerHP(), 1);
}

// The drops standing in the top row.
int topDrops(const MainClearScene* board) {
    // Empty cells in the row give a null gem and are passed over.
    int n = 0;
    for (int x = 0; x < MainClearScene::kWidth; ++x)
        if (const DiamondNode* g = board->gemAt(x, MainClearScene::kHeight - 1))
            n += g->getDiamondSType() == kSpecialBlood;
    return n;
}

// Both top drops lose their special type and keep their gem, and new ones are planted low in the
// same columns. Column 3 takes its drop at (3,0). Column 5 has a bomb at (5,0), which must
// survive, so its drop goes to (5,1). A second pass straight after checks that the revive removed
// the cause of the loss; otherwise the battle would end at once, with the item already spent.
TEST_F(BattleTest, TheReviveItemUsedOnABloodDropAtTheTopBringsTheDropsDown) {
    CItemInfo* items = CSingleton<CItemInfo>::getInstance();
    items->usedItem(6); // revives once with half the HP
    MainClearScene* board = start(kBloodStage);
    ASSERT_TRUE(board);
    seconds(1.5f);
    lay(board, std::vector<std::string>(8, "......."));
    const int kind = kindAt(board, 3, 7);
    board->gemAt(3, 7)->setDiamondSType(true, kSpecialBlood);
    board->gemAt(5, 7)->setDiamondSType(true, kSpecialBlood);
    board->gemAt(5, 0)->setDiamondSType(true, kSpecialBomb);
    board->bloodDiamondUp();
    EXPECT_EQ(BattleView(board).getEndReason(), -1) << "the item revives";
    EXPECT_EQ(hero()->getPlayerHP(), hero()->getPlayerAllHP() * 50 / 100);
    EXPECT_EQ(items->getItemByType(kItemTypeRevive), nullptr) << "and is spent";
    EXPECT_EQ(topDrops(board), 0);
    EXPECT_EQ(kindAt(board, 3, 7), kind) << "the gem there keeps its colour";
    EXPECT_EQ(board->gemAt(3, 0)->getDiamondSType(), kSpecialBlood) << "where a new drop is planted";
    EXPECT_EQ(board->gemAt(5, 0)->getDiamondSType(), kSpecialBomb);
    EXPECT_EQ(board->gemAt(5, 1)->getDiamondSType(), kSpecialBlood) << "above a special gem";
    board->bloodDiamondUp();
    EXPECT_EQ(BattleView(board).getEndReason(), -1) << "the next pass finds no drop at the top";
    seconds(2);
    EXPECT_FALSE(results(board));
    EXPECT_FALSE(hero()->getPlayerDie());
}

// Zero means no limit, not a battle that is lost at the start. The attack then comes from the
// monster's record instead of being worked out from the hero's HP and the moves, and the score is
// just the damage dealt.
TEST_F(BattleTest, AMoveLimitOfZeroCountsNoMoves) {
    tweak(stageRecord(kLimited)->stepLimit, 0);
    MainClearScene* board = start(kLimited);
    ASSERT_TRUE(board);
    EXPECT_TRUE(BattleView(board).getGoalLabels().empty()) << "no moves counter";
    const int atk = monsters()->getMonsterAtk(monsters()->getNowMonsterID());
    EXPECT_EQ(board->monsterHurtCount(), atk) << "the attack is the monster's own";
    board->playerHurtCount(monsterHP(), 1, {});
    ASSERT_TRUE(waitForResults(board));
    EXPECT_EQ(BattleView(board).getGradeNum(), monsters()->getMonsterAllHP(monsters()->getNowMonsterID()))
        << "no bonus for moves never counted";
}

TEST_F(BattleTest, AStageWithMovesAndTwoGoalsShowsThreeCountersWithTheirIcons) {
    MainClearScene* board = start(7);
    ASSERT_TRUE(board);
    ASSERT_EQ(BattleView(board).getStage()->stepLimit, 24);
    const std::vector<eng::ui::Text*>& labels = BattleView(board).getGoalLabels();
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0]->getString(), "24");
    EXPECT_EQ(labels[1]->getString(), "13");
    EXPECT_EQ(labels[2]->getString(), "13");
    eng::Node* panel = labels[0]->getParent();
    for (eng::ui::Text* label : labels) {
        // Positions are compared exactly: a label passes only if a visible sibling sits at its own
        // height and precisely 20 points to its left.
        const bool iconBeside =
            std::any_of(panel->getChildren().begin(), panel->getChildren().end(), [&](const auto& c) {
                return c->isVisible() && c->getPositionX() == label->getPositionX() - 20 &&
                       c->getPositionY() == label->getPositionY();
            });
        EXPECT_TRUE(iconBeside) << "an icon 20 points left of " << label->getString();
    }
    EXPECT_FALSE(eng::ui::seekWidgetByName(BattleView(board).getUiRoot(), "condition2")->isVisible());
}

// The shield is given two moves and comes up at half HP; once they are used, the strike lands. The
// first hit starts the monster's clock while the hero is still at full HP, and 5.5 s later the
// attack due at 5 s has fallen on the shield.
TEST_F(BattleTest, TheShieldTakesNoHpForItsMovesOncePerLifeThenStrikes) {
    lightTalent(kTalentShield, 50, 2);
    lightTalent(kTalentShieldStrike, 100000); // a strike of a thousand base attacks, to tell it apart
    MainClearScene* board = start(kPlain);
    ASSERT_TRUE(board);
    toughMonster();
    seconds(1.5f);
    board->playerHurtCount(1, 1, {});
    hero()->setPlayerHP(hero()->getPlayerAllHP() / 2);
    const int low = hero()->getPlayerHP();
    seconds(5.5f); // the first attack falls on the shield
    EXPECT_EQ(hero()->getPlayerHP(), low) << "the shield is up";
    // These two bounds put the base attack between 50 and 100. One strike of a thousand times that
    // is more than the monster's 50000 HP, while the lines cleared by the two moves come nowhere
    // near it. Its fall can therefore only be the strike's work.
    ASSERT_LT(hero()->getPlayerBaseAtk() * 1000, 2 * kToughHP);
    ASSERT_GT(hero()->getPlayerBaseAtk() * 1000, kToughHP);
    for (int move = 0; move < 2; ++move) {
        lay(board, {".......", ".......", ".......", ".......", ".......", ".......", "..1....", "110...."});
        drag(board, 2, 1, 0, -40);
        ASSERT_TRUE(settle(board));
    }
    seconds(0.2f);
    EXPECT_EQ(monsterHP(), 0) << "two moves under the shield, then its strike";
    seconds(5);
    EXPECT_LT(hero()->getPlayerHP(), low) << "the shield is down for good in this life";
}

// The killing blow comes before any move, so all four moves are left for the bonus. The row line
// and the bomb already on the board go off first, then four gems become lines and are set off too.
// Only after that may the results appear.
TEST_F(BattleTest, TheEndBonusSetsOffTheSpecialsThenTurnsTheMovesLeftIntoLines) {
    lightTalent(kTalentEndBonus, 0);
    tweak(stageRecord(kLimited)->stepLimit, 4);
    MainClearScene* board = start(kLimited);
    ASSERT_TRUE(board);
    seconds(1.5f);
    lay(board, {".......", ".......", ".......", ".......", ".......", ".......", ".......", "......."});
    board->gemAt(1, 4)->setDiamondSType(true, kSpecialRowLine);
    board->gemAt(5, 2)->setDiamondSType(true, kSpecialBomb);
    const int hp = monsterHP();
    board->playerHurtCount(hp, 1, {});
    seconds(2.5f);
    EXPECT_FALSE(results(board)) << "the bonus comes first";
    // The bonus plays out its clears and falls before the panel comes, so this wait gets 30 s
    // instead of the usual 10.
    GameOverLayer* panel = waitForResults(board, 30);
    ASSERT_TRUE(panel);
    EXPECT_EQ(BattleView(board).getLineSkillCells().size(), 4u) << "one line gem per move left";
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 8; ++y)
            if (const DiamondNode* g = board->gemAt(x, y)) {
                EXPECT_TRUE(g->getDiamondSType() != kSpecialRowLine &&
                            g->getDiamondSType() != kSpecialColumnLine)
                    << "every line gem was set off: " << x << "," << y;
            }
    // The blow itself scored hp. Four moves left at 100 each add 400, and the gems cleared by the
    // bonus must bring the total above that.
    EXPECT_GT(BattleView(board).getGradeNum(), hp + 4 * 100)
        << "the bonus clears and the moves left add to the score";
}

} // namespace
