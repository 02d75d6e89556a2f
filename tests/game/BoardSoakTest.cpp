// Long runs of the board bot on one stage of every board mode: every settled board must pass the bot's
// checks, and each run must have met what its mode adds to the board. The stages have no step limit
// where one is to be had (every item stage has one), so a battle that ends when its steps run out does
// not cut a run short; the ice stage is the one with the most blocks, spread over the board. Each run
// casts another of the hero's skills.
#include "BoardFixture.h"
#include "TolvaData/CSkillInfo.h"
#include "TolvaScene/BattleView.h"

#include <cstdio>
#include <sstream>

namespace {

// Under AddressSanitizer a move costs several times as much: 3,000 moves there keep the sanitizer run
// on a two-core machine well inside CI's time, and the plain build still plays 10,000.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSoakMoves = 3000;
#else
constexpr int kSoakMoves = 10000;
#endif

struct SoakStage {
    const char* name;
    int stage;
    int mode;
    int skill; // the hero's skill, cast whenever the energy pays for it
};

void PrintTo(const SoakStage& s, std::ostream* os) {
    *os << s.name << " (stage " << s.stage << ", mode " << s.mode << ", skill " << s.skill << ")";
}

class BoardSoakTest : public BoardFixture, public testing::WithParamInterface<SoakStage> {};

TEST_P(BoardSoakTest, ThousandsOfMovesKeepTheBoardSound) {
    const SoakStage& s = GetParam();
    CSingleton<CSkillInfo>::getInstance()->setNowUseSkillType(s.skill);
    MainClearScene* board = start(s.stage);
    ASSERT_TRUE(board);
    ASSERT_EQ(BattleView(board).getStage()->mode, s.mode);
    std::ostringstream out;
    Autoplay bot(*board, kSeed, out);
    int settled = 0, mostBlood = 0;
    bot.setOnSettled([&](const MainClearScene& b) {
        ++settled;
        if (s.mode == 3)
            expectConsistent(&b);
        else
            expectSettled(&b);
        mostBlood = std::max(mostBlood, b.getDiamondNumWithType(kBallNone));
    });
    const int code = bot.play(kSoakMoves);
    const std::string text = out.str();
    ASSERT_EQ(code, 0) << bot.failure() << "\n... "
                       << text.substr(text.size() > 4000 ? text.size() - 4000 : 0);
    // The bot's summary: what the run met, for the log.
    std::printf("%s", text.substr(text.rfind('\n', text.size() - 2) + 1).c_str());
    EXPECT_EQ(bot.movesPlayed(), kSoakMoves);
    // The dealt board, the board after every move but those that end a battle, the board dealt for every
    // battle started again, and every board dealt again for want of a move.
    EXPECT_GE(settled, kSoakMoves + 1);
    EXPECT_EQ(settled, bot.boardsChecked());
    EXPECT_GT(bot.cleared(), kSoakMoves * 3);
    EXPECT_GT(bot.specialsMade(), 0);
    EXPECT_GT(bot.skillsCast(), 0);
    if (s.mode == 3) {
        EXPECT_GT(BattleView(board).getIceTotalNum(), 0);
    } else if (s.mode == 2) {
        EXPECT_GT(bot.itemsDelivered(), 0);
    } else if (s.mode == 1) {
        EXPECT_GT(mostBlood, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, BoardSoakTest,
                         testing::Values(SoakStage{"plain", 3, 0, 0}, SoakStage{"blood", 14, 1, 1},
                                         SoakStage{"items", 30, 2, 2}, SoakStage{"ice", 68, 3, 1}),
                         [](const testing::TestParamInfo<SoakStage>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
