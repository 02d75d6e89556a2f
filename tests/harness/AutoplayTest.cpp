#include "BoardFixture.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/CSkillInfo.h"
#include "TolvaScene/BattleView.h"

#include <functional>
#include <sstream>

namespace {

class AutoplayTest : public PlainBoardFixture {
protected:
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }
    // The cells of a move, lower-left first, so that a drag from either gem of a pair compares equal.
    static std::pair<std::pair<int, int>, std::pair<int, int>> pairOf(const AutoplayMove& m) {
        const int tx = m.x + (m.dir == kMoveRight) - (m.dir == kMoveLeft);
        const int ty = m.y + (m.dir == kMoveUp) - (m.dir == kMoveDown);
        std::pair<int, int> a{m.x, m.y}, b{tx, ty};
        return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
    }
};

TEST_F(AutoplayTest, BoardCheckNamesEachFault) {
    struct Case {
        const char* name;
        std::function<void(MainClearScene*)> spoil;
        bool full;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"logic map off", [](MainClearScene* b) { b->setLogicMap(3, 3, 0); }, false, "cell 3,3: logic map 0"},
        {"gem drawn away",
         [](MainClearScene* b) { b->gemAt(2, 5)->setPositionY(b->gemAt(2, 5)->getPositionY() + 20); }, false,
         "the gem of cell 2,5 is drawn at"},
        {"gem being removed", [](MainClearScene* b) { b->gemAt(4, 1)->setIsRemove(true); }, false,
         "cell 4,1 holds a gem being removed"},
        {"gem in the wrong cell", [](MainClearScene* b) { b->gemAt(6, 7)->setRow(5); }, false,
         "cell 6,7 holds the gem of cell 5,7"},
        {"gem off the board layer", [](MainClearScene* b) { b->gemAt(0, 0)->removeFromParent(); }, false,
         "the gem of cell 0,0 is not on the board layer"},
        {"hole in a full board", [](MainClearScene* b) { b->removeCardDo(b->gemAt(1, 6), false, false); },
         true, "cell 1,6 is empty"},
        {"hole with nothing fixed above",
         [](MainClearScene* b) { b->removeCardDo(b->gemAt(1, 2), false, false); }, false,
         "cell 1,2 is empty with no fixed block above it"},
        {"effects piling up",
         [](MainClearScene* b) {
             for (int i = 0; i < 80; ++i)
                 b->getBoardLayer()->addChild(eng::Node::create().get());
         },
         false, "the board layer holds"},
    };
    for (const Case& c : cases) {
        // A fresh battle each time: the nodes a case adds stay on the board layer it spoilt.
        eng::Director::instance().reset();
        board = start(1);
        ASSERT_TRUE(board);
        lay(board, {".......", ".......", ".......", ".......", ".......", ".......", ".......", "......."});
        ASSERT_TRUE(checkBoard(*board, true).empty()) << c.name;
        c.spoil(board);
        const std::vector<std::string> problems = checkBoard(*board, c.full);
        ASSERT_FALSE(problems.empty()) << c.name;
        EXPECT_NE(problems.front().find(c.says), std::string::npos) << c.name << ": " << problems.front();
    }
    // A hole under ice that no fall path reaches is allowed where holes are.
    eng::Director::instance().reset();
    board = start(20);
    ASSERT_TRUE(board);
    lay(board, {".......", ".......", ".......", "..III..", "... ...", ".......", ".......", "......."});
    EXPECT_TRUE(checkBoard(*board, false).empty());
    EXPECT_FALSE(checkBoard(*board, true).empty());
}

TEST_F(AutoplayTest, PrefersWhatAMoveMakesAndTakesTheHintOnATie) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::function<void(MainClearScene*)> extra;
        std::pair<std::pair<int, int>, std::pair<int, int>> cells;
        bool hint;
        const char* why;
    };
    const std::vector<Case> cases = {
        // The hint finds the pair at x 0 first (a line of three); four 6s in row 5 make a line gem.
        {"line gem over the hint",
         {".......", ".....6.", "...66.6", ".......", ".......", ".5.....", "5......", "5......"},
         nullptr,
         {{5, 5}, {5, 6}},
         false,
         "makes a line gem (over the hint: line of 3)"},
        // The hint's own move makes a line gem: nothing beats it, so the hint is played.
        {"the hint when nothing is better",
         {".......", ".......", ".......", "..5....", "55.5...", ".......", ".......", "......."},
         nullptr,
         {{2, 3}, {2, 4}},
         true,
         "hint: makes a line gem"},
        {"five in a row",
         {".......", ".......", ".......", "..5....", "55.55..", ".......", ".......", "......."},
         nullptr,
         {{2, 3}, {2, 4}},
         true,
         "makes a colour gem"},
        // A line of three beside ice beats the hint's line of three: the ice is the goal or in the way.
        {"ice broken",
         {".......", ".......", "....I..", "..66...", "....6..", ".5.....", "5......", "5......"},
         nullptr,
         {{4, 3}, {4, 4}},
         false,
         "line of 3, breaks 1 ice"},
        // An ice block in the corner of an L touches a cell of each line: it breaks once.
        {"ice beside both lines",
         {".......", ".......", ".......", ".......", ".5.....", ".5I....", "5.55...", "......."},
         nullptr,
         {{0, 1}, {1, 1}},
         true,
         "makes a bomb, breaks 1 ice"},
        {"two specials",
         {".......", ".......", ".......", ".......", ".......", ".......", ".......", "......."},
         [](MainClearScene* b) {
             b->gemAt(3, 3)->setDiamondSType(true, kSpecialBomb);
             b->gemAt(4, 3)->setDiamondSType(true, kSpecialRowLine);
         },
         {{3, 3}, {4, 3}},
         false,
         "two specials together"},
    };
    for (const Case& c : cases) {
        lay(board, c.rows);
        if (c.extra)
            c.extra(board);
        board->getGameTipsVect();
        std::ostringstream out;
        const AutoplayMove m = Autoplay(*board, 7, out).chooseMove();
        ASSERT_TRUE(m.found()) << c.name;
        EXPECT_EQ(pairOf(m), c.cells) << c.name << ": " << m.x << "," << m.y << " " << m.dir;
        EXPECT_EQ(m.hint, c.hint) << c.name;
        EXPECT_NE(m.why.find(c.why), std::string::npos) << c.name << ": " << m.why;
    }
    // No pair and no special: no move at all.
    lay(board, {".......", ".......", ".......", ".......", ".......", ".......", ".......", "......."});
    std::ostringstream out;
    EXPECT_FALSE(Autoplay(*board, 7, out).chooseMove().found());
}

TEST_F(AutoplayTest, PlaysThroughTouchesAndChecksEverySettledBoard) {
    std::ostringstream out;
    Autoplay bot(*board, 7, out);
    int seen = 0;
    bot.setOnSettled([&](const MainClearScene& b) {
        ++seen;
        expectSettled(&b);
    });
    ASSERT_EQ(bot.play(20), 0) << bot.failure() << "\n" << out.str();
    EXPECT_EQ(bot.movesPlayed(), 20);
    // The dealt board and the board after every move.
    EXPECT_EQ(seen, 21);
    EXPECT_EQ(bot.boardsChecked(), 21);
    EXPECT_EQ(BattleView(board).getStepCount(), 20);
    EXPECT_GE(bot.cleared(), 20 * 3);
    const std::vector<std::string> text = lines(out.str());
    ASSERT_EQ(text.size(), 21u) << out.str();
    EXPECT_EQ(text.front().rfind("move 1: ", 0), 0u) << text.front();
    EXPECT_NE(text.front().find("passes "), std::string::npos);
    EXPECT_NE(text.front().find("cleared "), std::string::npos);
    EXPECT_EQ(text.back().rfind("autoplay: 20 moves on stage 1", 0), 0u) << text.back();
    EXPECT_NE(text.back().find("every check held"), std::string::npos);
}

TEST_F(AutoplayTest, CastsTheSkillWhenTheBarPaysForItAndRecoloursGemsIntoLines) {
    CSkillInfo* skills = CSingleton<CSkillInfo>::getInstance();
    skills->setNowUseSkillType(0);
    CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    hero->setPlayerMP(hero->getPlayerAllMP());
    const int cost = skills->getSkillExpMP(skills->getSkillID(0));
    std::ostringstream out;
    Autoplay bot(*board, 7, out);
    // The dealt board, then the board after the cast, then the board after the move.
    std::vector<std::size_t> cleared;
    bot.setOnSettled(
        [&](const MainClearScene& b) { cleared.push_back(BattleView(b).getClearTotals().size()); });
    ASSERT_EQ(bot.play(1), 0) << bot.failure() << "\n" << out.str();
    EXPECT_EQ(bot.skillsCast(), 1);
    EXPECT_EQ(hero->getPlayerMP(), hero->getPlayerAllMP() - cost) << "this stage gives no energy back";
    EXPECT_EQ(lines(out.str()).front(), "skill 0 cast");
    ASSERT_EQ(cleared.size(), 3u);
    EXPECT_EQ(cleared[0], 0u);
    EXPECT_GT(cleared[1], 0u) << "the picks lined gems up and cleared them";
    EXPECT_FALSE(skills->getSkillOn_3());
    EXPECT_EQ(bot.movesPlayed(), 1);
}

TEST_F(AutoplayTest, SameSeedPlaysTheSameGame) {
    auto game = [this](std::uint32_t seed) {
        eng::Director::instance().reset();
        srand48(kSeed);
        board = start(1);
        std::ostringstream out;
        Autoplay bot(*board, seed, out);
        EXPECT_EQ(bot.play(8), 0) << bot.failure();
        return out.str();
    };
    const std::string first = game(3);
    EXPECT_EQ(game(3), first);
    EXPECT_NE(game(4), first);
}

TEST_F(AutoplayTest, ABattleThatEndsIsStartedAgainAndPlayedOn) {
    // A monster one hit from its end: the first clear wins the battle.
    CMonsterInfo* monsters = CSingleton<CMonsterInfo>::getInstance();
    monsters->setMonsterHP(monsters->getNowMonsterID(), 1);
    CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    hero->setPlayerTili(3);
    std::ostringstream out;
    Autoplay bot(*board, 7, out);
    ASSERT_EQ(bot.play(6), 0) << bot.failure() << "\n" << out.str();
    EXPECT_EQ(bot.movesPlayed(), 6);
    EXPECT_GE(bot.battlesWon(), 1) << out.str();
    // Each battle takes its point at the first clear and, won, gives it back through the results screen
    // the bot retried from: only the battle under way still holds one.
    EXPECT_GE(hero->getPlayerTili(), 2) << out.str();
    EXPECT_EQ(out.str().rfind("move 1: ", 0), 0u) << out.str();
    EXPECT_NE(out.str().find("battle won: the stage starts again\nmove 2: "), std::string::npos) << out.str();
    // The new deal is checked as well: one board for every move.
    EXPECT_EQ(bot.boardsChecked(), 7);
    EXPECT_FALSE(BattleView(board).getGameOver());
    EXPECT_LT(BattleView(board).getStepCount(), 6);
}

TEST_F(AutoplayTest, AResolutionThatNeverSettlesFails) {
    std::ostringstream out;
    Autoplay bot(*board, 7, out);
    ASSERT_EQ(bot.play(1), 0) << bot.failure();
    // With falls held back, the clear of the next move never ends in a refill and a last pass.
    board->pauseMyGame();
    board->setMyTouchEnabled(true);
    EXPECT_EQ(bot.play(2), 1);
    EXPECT_NE(bot.failure().find("move 2: "), std::string::npos) << bot.failure();
    EXPECT_NE(bot.failure().find("did not settle within 60.0 s"), std::string::npos) << bot.failure();
    EXPECT_NE(out.str().find("autoplay: FAILED at move 2"), std::string::npos);
}

// A scene change already on its way when the bot starts (a button pressed just before): the bot stops
// with the reason, and the battle it was given stays alive until it has (the sanitizer suite catches a
// read of the gone battle).
TEST_F(AutoplayTest, ABattleSentAwayWhilePlayingStopsTheBot) {
    for (const float after : {0.0f, 0.5f}) {
        MainClearScene* battle = start(1);
        ASSERT_TRUE(battle);
        battle->scheduleOnce([](float) { eng::Director::instance().replaceScene(eng::Scene::create()); },
                             after, "send away");
        std::ostringstream out;
        Autoplay bot(*battle, 7, out);
        EXPECT_EQ(bot.playBattle(20, 600), 1) << out.str();
        EXPECT_NE(bot.failure().find("the battle is no longer on show"), std::string::npos) << bot.failure();
        EXPECT_NE(battle->getParent(), eng::Director::instance().getRunningScene());
    }
}

} // namespace
