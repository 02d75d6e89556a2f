/*
 * Pins down the random draws of CGameTools: plain, excluding and weighted draws, and lists of
 * distinct values. Several tests seed the generator, compute the expected steps with lrand48()
 * themselves, seed again and compare, so both the values and the number of generator steps per
 * draw are fixed. Weighted draws build a weight list once and keep it in the shared CGameTools
 * instance, which is why clearing that list recurs throughout. Draws that cannot succeed must
 * still return, and are recognised by the assertion lines they log.
 */
#include "FreshStoreTest.h"

#include "TolvaData/CItemInfo.h"
#include "TolvaTools/CGameTools.h"
#include "engine/base/Log.h"

#include <cstdlib>
#include <functional>
#include <set>

namespace {

// Both the weight list and the srand48 state outlive a single test, so SetUp clears the one and
// seeds the other. The fixed seed makes each run repeat the same draws.
class RandomDrawsTest : public ::testing::Test {
protected:
    void SetUp() override {
        tools()->clearAddRiskList();
        srand48(4242);
    }
    void TearDown() override { tools()->clearAddRiskList(); }

    static CGameTools* tools() { return CGameTools::getInstance(); }

    // Collects the different values seen. With 7 equally likely values, the chance of missing a
    // given one in 400 draws is (6/7)^400, practically zero, so the result can be compared with
    // the exact set.
    std::set<int> drawMany(int min, int max, const RandemTable& table, RandemType mode, int n = 400) {
        std::set<int> seen;
        for (int i = 0; i < n; ++i)
            seen.insert(tools()->getMyRandem(min, max, table, mode));
        return seen;
    }

    // The assertion reports logged while fn runs.
    template <class Fn> static std::vector<std::string> reportsOf(Fn fn) {
        std::vector<std::string> reports;
        // rfind with position 0 matches only at the start of the line, so other log output is not
        // counted. The sink refers to the local vector, so the old sink has to be back in place
        // before this function returns.
        const auto old = eng::setLogSink([&reports](const std::string& line) {
            if (line.rfind("Assert failed", 0) == 0)
                reports.push_back(line);
        });
        fn();
        eng::setLogSink(old);
        return reports;
    }
};

TEST_F(RandomDrawsTest, PlainDrawCoversTheHalfOpenRange) {
    struct Case {
        int min, max;
        std::set<int> values;
    };
    const Case cases[] = {
        {0, 2, {0, 1}},
        {0, 7, {0, 1, 2, 3, 4, 5, 6}},
        {5, 9, {5, 6, 7, 8}},
        {-3, 0, {-3, -2, -1}},
    };
    // Both lists would change the outcome if plain mode read them: values 0 and 1 would be
    // excluded and a weight list would be built.
    const RandemTable ignored{{0, {{0, 0}, {1, 0}}}, {1, {{2, 9}}}};
    for (const auto& c : cases)
        EXPECT_EQ(drawMany(c.min, c.max, ignored, kRandemPlain), c.values) << c.min << ".." << c.max;
    EXPECT_TRUE(tools()->getAddRiskList().empty());
}

// Each draw takes exactly one generator step: min plus the step modulo the range size, here 3 +
// step % 5 for 3..7. An extra step anywhere would shift the values that follow.
TEST_F(RandomDrawsTest, PlainDrawIsOneRangeStepOfTheGenerator) {
    srand48(7);
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i)
        expected.push_back(3 + static_cast<int>(lrand48() % 5));
    srand48(7);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(tools()->getMyRandem(3, 8, {}, kRandemPlain), expected[i]) << i;
}

TEST_F(RandomDrawsTest, ExclusionSkipsTheListedKeysInBothExclusionModes) {
    // List 0 holds the excluded values as keys. The number beside a key has no effect: 2 with 0
    // and 4 with 99 are both left out.
    const RandemTable table{{0, {{2, 0}, {4, 99}}}, {1, {{0, 50}}}};
    for (RandemType mode : {kRandemExclude, kRandemExcludeBoth})
        EXPECT_EQ(drawMany(0, 7, table, mode), (std::set<int>{0, 1, 3, 5, 6})) << mode;
    // Mode 3 never builds weights, even with a weight entry in the table.
    EXPECT_TRUE(tools()->getAddRiskList().empty());
}

TEST_F(RandomDrawsTest, ExclusionModesDrawTheSameSequenceAndWithoutKeysAsPlain) {
    const RandemTable both{{0, {{1, 0}, {5, 0}}}, {1, {{3, 8}}}};
    // Seeding inside the lambda starts each sequence from the same state, so two equal sequences
    // also mean equal use of the generator.
    auto sequence = [&](const RandemTable& table, RandemType mode) {
        srand48(99);
        std::vector<int> values;
        for (int i = 0; i < 50; ++i)
            values.push_back(tools()->getMyRandem(0, 7, table, mode));
        return values;
    };
    EXPECT_EQ(sequence(both, kRandemExcludeBoth), sequence(both, kRandemExclude));
    EXPECT_EQ(sequence({{0, {}}}, kRandemExclude), sequence({}, kRandemPlain));
    EXPECT_EQ(sequence({}, kRandemExclude), sequence({}, kRandemPlain));
}

// The weight 5 of the first entry goes to both listed values, and the 9 beside value 3 is not
// used. The five other values get 1 each, so the total is 5 + 5 + 5 = 15, the modulus used below.
// Building the list on the first draw must not take a generator step, or the comparison would slip
// by one.
TEST_F(RandomDrawsTest, WeightedDrawGivesEveryListedValueTheFirstWeight) {
    const RandemTable table{{1, {{1, 5}, {3, 9}}}};
    srand48(5);
    std::vector<long> steps;
    for (int i = 0; i < 60; ++i)
        steps.push_back(lrand48() % 15);
    srand48(5);
    std::vector<int> drawn;
    for (int i = 0; i < 60; ++i)
        drawn.push_back(tools()->getMyRandem(0, 7, table, kRandemWeighted));

    EXPECT_EQ(tools()->getAddRiskList(),
              (std::map<int, int>{{0, 1}, {1, 5}, {2, 1}, {3, 5}, {4, 1}, {5, 1}, {6, 1}}));
    // Total 15: c 0 is value 0, 1..5 value 1, 6 value 2, 7..11 value 3, then one each for 4, 5, 6.
    const int byStep[15] = {0, 1, 1, 1, 1, 1, 2, 3, 3, 3, 3, 3, 4, 5, 6};
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(drawn[i], byStep[steps[i]]) << i;
}

// Key 7 lies outside 0..5 and passes its weight 4 to one drawn value, so the test counts heavy and
// light entries instead of naming them. The second table reaches up to 6, a value the kept list
// does not contain, so drawing a 6 would reveal a rebuilt list.
TEST_F(RandomDrawsTest, WeightCacheOutlivesOtherTablesUntilCleared) {
    tools()->getMyRandem(0, 6, {{1, {{7, 4}}}}, kRandemWeighted);
    const std::map<int, int> first = tools()->getAddRiskList();
    ASSERT_EQ(first.size(), 6u);
    int heavy = 0, light = 0;
    for (const auto& [value, weight] : first) {
        heavy += weight == 4;
        light += weight == 1;
    }
    EXPECT_EQ(heavy, 1);
    EXPECT_EQ(light, 5);

    // Another table and range, no clearing: the first weights (and wildcard value) stay.
    for (int i = 0; i < 30; ++i)
        EXPECT_LT(tools()->getMyRandem(0, 7, {{1, {{2, 50}}}}, kRandemWeighted), 6);
    EXPECT_EQ(tools()->getAddRiskList(), first);

    tools()->clearAddRiskList();
    EXPECT_TRUE(tools()->getAddRiskList().empty());
    tools()->getMyRandem(0, 7, {{1, {{2, 50}}}}, kRandemWeighted);
    EXPECT_EQ(tools()->getAddRiskList(),
              (std::map<int, int>{{0, 1}, {1, 1}, {2, 50}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}));
}

TEST_F(RandomDrawsTest, WildcardDrawsAsManyValuesAsTheTableHasEntries) {
    // Reading entry 1 adds it to the copy: entries 0 and 1 make two wildcard values.
    tools()->getMyRandem(0, 6, {{0, {}}, {1, {{7, 3}}}}, kRandemWeighted);
    int heavy = 0;
    for (const auto& entry : tools()->getAddRiskList())
        heavy += entry.second == 3;
    EXPECT_EQ(heavy, 2);
}

// Without listed weights each value gets 1, so the total is 4 and the draw is even. The list is
// still built and kept.
TEST_F(RandomDrawsTest, EmptyWeightListWeighsAllAlike) {
    const std::set<int> seen = drawMany(0, 4, {}, kRandemWeighted);
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(tools()->getAddRiskList(), (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
}

// The result -1 lies outside the requested range 0..6, so it cannot be mistaken for a drawn value.
TEST_F(RandomDrawsTest, ModeOutsideTheFourGivesMinusOne) {
    for (int mode : {-1, 4, 100})
        EXPECT_EQ(tools()->getMyRandem(0, 7, {}, static_cast<RandemType>(mode)), -1) << mode;
}

TEST_F(RandomDrawsTest, DistinctValuesInTheOrderDrawn) {
    srand48(31);
    const std::vector<int> three = tools()->getMyRandemVect(0, 7, 3);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(std::set<int>(three.begin(), three.end()).size(), 3u);
    for (int v : three) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 7);
    }
    // The first value is the first range step; repeats are drawn again, not skipped in place.
    srand48(31);
    EXPECT_EQ(three.front(), static_cast<int>(lrand48() % 7));

    // Asking for as many values as the range holds must still finish, with each value appearing
    // once.
    const std::vector<int> all = tools()->getMyRandemVect(10, 17, 7);
    EXPECT_EQ(std::set<int>(all.begin(), all.end()), (std::set<int>{10, 11, 12, 13, 14, 15, 16}));
    EXPECT_TRUE(tools()->getMyRandemVect(0, 7, 0).empty());
}

// A failing draw falls back to min, even where min itself is excluded, and logs one report per
// call; the first case makes two calls and so expects two. A request for too many distinct values
// returns those that exist: 6 wanted from 2..4 gives 3.
TEST_F(RandomDrawsTest, DrawsThatCannotSucceedEndWithAReport) {
    struct Case {
        const char* what;
        size_t reports;
        std::function<void()> draw;
    };
    const RandemTable allExcluded{{0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}}};
    const Case cases[] = {
        {"every colour excluded", 2,
         [&] {
             EXPECT_EQ(tools()->getMyRandem(0, 4, allExcluded, kRandemExclude), 0);
             EXPECT_EQ(tools()->getMyRandem(0, 4, allExcluded, kRandemExcludeBoth), 0);
         }},
        {"more distinct values than the range holds", 1,
         [&] {
             const std::vector<int> v = tools()->getMyRandemVect(2, 5, 6);
             EXPECT_EQ(std::set<int>(v.begin(), v.end()), (std::set<int>{2, 3, 4}));
             EXPECT_EQ(v.size(), 3u);
         }},
        {"empty range", 1, [&] { EXPECT_EQ(tools()->getMyRandem(3, 3, {}, kRandemPlain), 3); }},
        {"reversed range", 1, [&] { EXPECT_EQ(tools()->getMyRandem(5, 2, {}, kRandemWeighted), 5); }},
        {"zero weight total", 1,
         [&] {
             // Without this, a list kept from an earlier draw would be used in place of the table,
             // and the total would not be 0.
             tools()->clearAddRiskList();
             EXPECT_EQ(tools()->getMyRandem(0, 1, {{1, {{0, 0}}}}, kRandemWeighted), 0);
         }},
        {"more wildcard values than the range holds", 1,
         [&] {
             tools()->clearAddRiskList();
             // Three table entries ask for three wildcard values, but 0..1 holds two. Both get
             // weight 6, and the third is reported instead of being searched for without end.
             const RandemTable table{{0, {}}, {1, {{7, 6}}}, {2, {}}};
             const int v = tools()->getMyRandem(0, 2, table, kRandemWeighted);
             EXPECT_TRUE(v == 0 || v == 1);
             EXPECT_EQ(tools()->getAddRiskList(), (std::map<int, int>{{0, 6}, {1, 6}}));
         }},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reportsOf(c.draw).size(), c.reports) << c.what;
}

TEST_F(RandomDrawsTest, ExclusionKeysOutsideTheRangeLeaveItDrawable) {
    // Five keys are listed for a range of four values, but -1 and 9 lie outside it. Comparing the
    // number of keys with the range size would wrongly report a failure, although 2 can still be
    // drawn.
    const RandemTable table{{0, {{-1, 0}, {0, 0}, {1, 0}, {3, 0}, {9, 0}}}};
    const std::vector<std::string> reports =
        reportsOf([&] { EXPECT_EQ(drawMany(0, 4, table, kRandemExclude, 50), (std::set<int>{2})); });
    EXPECT_TRUE(reports.empty());
}

// Clearing the item list with 0 also drops the weight list held by CGameTools, while clearing with
// 1 leaves it. The check between the two calls shows that the weights were still there, so the
// second call must be what removed them.
class WeightCacheClearingTest : public FreshStoreTest {};

TEST_F(WeightCacheClearingTest, ClearingTheWholeItemListForgetsTheWeights) {
    auto* tools = CGameTools::getInstance();
    auto* items = CSingleton<CItemInfo>::getInstance();
    tools->getMyRandem(0, 7, {{1, {{2, 5}}}}, kRandemWeighted);
    items->clearUsedItemList(1);
    EXPECT_FALSE(tools->getAddRiskList().empty()) << "only the revive slot was cleared";
    items->clearUsedItemList(0);
    EXPECT_TRUE(tools->getAddRiskList().empty());
}

} // namespace
