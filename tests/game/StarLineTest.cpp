// The star line over the battle: the score a win would bring now, on a bar with the stage's two star
// thresholds marked, each mark lit as the results would count that star.
#include "BoardFixture.h"
#include "TolvaScene/BattleView.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLookup.h"

#include <algorithm>

namespace {

constexpr int kFirst = 400, kSecond = 800;
constexpr int kTop = kSecond + kSecond / 4; // the score at the bar's right end

class StarLineTest : public BoardFixture {
protected:
    // The plain stage with the thresholds above, its deal landed.
    void enter(std::vector<int> grade) {
        _StageInfo* stage = CSingleton<CStageInfo>::getInstance()->getStageInfoById(1);
        ASSERT_TRUE(stage);
        tweak(stage->scoreGrade, std::move(grade));
        board = start(1);
        ASSERT_TRUE(board);
        seconds(MainClearScene::kDealLandedDelay);
        line = eng::ui::seekWidgetByName(BattleView(board).getUiRoot(), "scoreLine");
        ASSERT_TRUE(line);
    }
    template <class T> T* part(const char* name) const { return eng::ui::seekWidget<T>(line, name); }
    bool lit(int k) const {
        return part<eng::ui::ImageView>(k == 0 ? "star_mark1" : "star_mark2")->getTextureName() ==
               "star_mark_on.png";
    }

    MainClearScene* board = nullptr;
    eng::ui::Widget* line = nullptr;
};

TEST_F(StarLineTest, FollowsTheScoreAWinWouldBringAndLightsEachStarAsTheResultsCountIt) {
    enter({kFirst, kSecond});
    ASSERT_TRUE(line->isVisible());
    auto* bar = part<eng::ui::ProgressBar>("score_bar");
    ASSERT_TRUE(bar && part<eng::ui::Text>("score"));
    const float left = bar->getPositionX() - bar->getContentSize().width / 2;
    const float width = bar->getContentSize().width;
    EXPECT_FLOAT_EQ(part<eng::ui::ImageView>("star_mark1")->getPositionX(), left + width * kFirst / kTop);
    EXPECT_FLOAT_EQ(part<eng::ui::ImageView>("star_mark2")->getPositionX(), left + width * kSecond / kTop);
    EXPECT_EQ(part<eng::ui::Text>("score")->getString(), "0");
    EXPECT_FALSE(lit(0) || lit(1));

    // One move starts the battle clock; without a move limit a win adds ten points a second.
    ASSERT_TRUE(dragBotMove(board));
    ASSERT_TRUE(settle(board));
    ASSERT_GT(BattleView(board).getGradeNum(), 0) << "the move's clears scored";
    bool seen[3] = {};
    for (int s = 0; s < 150 && !(seen[2] && bar->getPercent() == 100); ++s) {
        seconds(1);
        board->UIUpdate();
        const int score = BattleView(board).getGradeNum() + BattleView(board).getBattleSeconds() * 10;
        SCOPED_TRACE(score);
        EXPECT_EQ(part<eng::ui::Text>("score")->getString(), std::to_string(score));
        EXPECT_FLOAT_EQ(bar->getPercent(), std::min(100, score * 100 / kTop));
        EXPECT_EQ(lit(0), score >= kFirst);
        EXPECT_EQ(lit(1), score > kSecond);
        seen[(score >= kFirst) + (score > kSecond)] = true;
    }
    EXPECT_TRUE(seen[1] && seen[2]) << "the score passed both thresholds";
    EXPECT_FLOAT_EQ(bar->getPercent(), 100) << "and the bar's end";
}

TEST_F(StarLineTest, AStageWithoutTwoThresholdsShowsNoStarLine) {
    for (const std::vector<int>& grade :
         {std::vector<int>{}, std::vector<int>{500}, std::vector<int>{900, 300}}) {
        SCOPED_TRACE(grade.size());
        enter(grade);
        EXPECT_FALSE(line->isVisible());
        restoreTables();
        eng::Director::instance().reset();
    }
}

} // namespace
