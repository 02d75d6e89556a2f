/*
 * Checks the way game events take to the analytics sink. Static calls on the DC classes hand an
 * operation name and a JSON array of arguments to the one sink set on Analytics. The first test
 * reads them back from memory, the second from a file with one JSON object per line. The sink is
 * shared by the whole process, so each test takes its own off again with a null one.
 */
#include "platform/analytics/Analytics.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(Analytics, EveryOperationReachesTheSinkWithItsArguments) {
    auto recording = std::make_unique<RecordingSink>();
    // Taken before the move, because Analytics owns the sink afterwards. The pointer is good only
    // until the next setSink.
    RecordingSink* sink = recording.get();
    Analytics::setSink(std::move(recording));
    DCLevels::begin("4");
    DCLevels::complete("5");
    DCLevels::fail("5", "步数不足");
    DCCoin::gain("通关奖励", "吸血鬼之血", 30, 130);
    DCCoin::lost("技能升级", "吸血鬼之血", 20, 110);
    DCItem::get("3", "冰冻药剂", 2, "三星通关奖励");
    DCItem::buy("10", "复活十字架", 1, 50, "吸血鬼之血", "商城购买");
    DCItem::consume("18", "暗影石", 1, "关卡开始前使用");
    DCAccount::setLevel(7);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"DCLevels::begin", R"(["4"])"},
        {"DCLevels::complete", R"(["5"])"},
        {"DCLevels::fail", R"(["5","步数不足"])"},
        {"DCCoin::gain", R"(["通关奖励","吸血鬼之血",30,130])"},
        {"DCCoin::lost", R"(["技能升级","吸血鬼之血",20,110])"},
        {"DCItem::get", R"(["3","冰冻药剂",2,"三星通关奖励"])"},
        {"DCItem::buy", R"(["10","复活十字架",1,50,"吸血鬼之血","商城购买"])"},
        {"DCItem::consume", R"(["18","暗影石",1,"关卡开始前使用"])"},
        {"DCAccount::setLevel", "[7]"},
    };
    ASSERT_EQ(sink->reports().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(sink->reports()[i].operation, expected[i].first);
        // Comparing the dumped text also pins down order and type: a level sent as "7" instead of
        // 7 would fail.
        EXPECT_EQ(sink->reports()[i].arguments.dump(), expected[i].second);
    }
    Analytics::setSink(nullptr);
    DCAccount::setLevel(8); // no sink: dropped, no crash
}

TEST(Analytics, DesktopSinkAppendsOneJsonLinePerReport) {
    const auto path =
        std::filesystem::temp_directory_path() / ("tolva-analytics-" + std::to_string(getpid()));
    // The sink appends, so lines left by an earlier run would spoil the count of two.
    std::filesystem::remove(path);
    Analytics::setSink(std::make_unique<JsonLinesSink>(path.string()));
    DCLevels::begin("0");
    DCAccount::setLevel(2);
    Analytics::setSink(nullptr);
    std::ifstream in(path);
    std::string line;
    std::vector<nlohmann::json> lines;
    while (std::getline(in, line))
        lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["op"], "DCLevels::begin");
    EXPECT_EQ(lines[1]["args"][0], 2);
    EXPECT_TRUE(lines[1]["at"].is_string());
    std::filesystem::remove(path);
}

} // namespace
