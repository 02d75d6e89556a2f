/*
 * Checks three in-memory game tables row by row: monsters with their running values, monster
 * skeleton paths, and shop entries. The monster tests share a fixture that adds the same two rows
 * before each test, so a change made in one does not reach the next; the other tests build their
 * own tables. Lookups outside a table are expected to give neutral answers (null, 0, false or -1)
 * instead of failing. Two tests swap the global log sink for a capturing lambda and put the old
 * one back before they read what was captured.
 */
#include "TolvaData/CMonsterInfo.h"
#include "TolvaData/CMonsterPathInfo.h"
#include "TolvaData/CShopInfo.h"
#include "engine/base/Log.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// One value fills both current and full health, so the two start equal and a test can see them
// part. Level and the death flag keep the struct's defaults, which the tests expect to be 0 and
// false.
std::unique_ptr<_MonsterInfo> monster(int id, int hp, int atk, int atkTime) {
    auto m = std::make_unique<_MonsterInfo>();
    m->id = id;
    m->hp = hp;
    m->maxHP = hp;
    m->atk = atk;
    m->atkTime = atkTime;
    return m;
}

class MonsterTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_model.addMonsterInfo(monster(0, 10, 5, 20));
        m_model.addMonsterInfo(monster(1, 800, 40, 35));
    }
    CMonsterInfo m_model;
};

// The two ways to change health treat bad values differently: adding clamps the result (10 - 1000
// gives 0, not -990), while setting ignores 0 and negatives, so the 7 stays.
TEST_F(MonsterTest, HealthNeverFallsBelowZeroAndOnlyPositiveValuesAreSet) {
    m_model.addMonsterHP(0, -1000);
    EXPECT_EQ(m_model.getMonsterHP(0), 0);
    m_model.addMonsterHP(0, 7);
    EXPECT_EQ(m_model.getMonsterHP(0), 7);
    m_model.setMonsterHP(0, 0);
    EXPECT_EQ(m_model.getMonsterHP(0), 7);
    m_model.setMonsterHP(0, -3);
    EXPECT_EQ(m_model.getMonsterHP(0), 7);
    m_model.setMonsterHP(0, 25);
    EXPECT_EQ(m_model.getMonsterHP(0), 25);
    // Full health is the table's and a heal may pass it.
    m_model.addMonsterHP(0, 100);
    EXPECT_EQ(m_model.getMonsterHP(0), 125);
    EXPECT_EQ(m_model.getMonsterAllHP(0), 10);
    // Row 1 still has its 800, so none of the changes above leaked into the neighbouring row.
    EXPECT_EQ(m_model.getMonsterHP(1), 800);
}

TEST_F(MonsterTest, AttackAndLevelTakeOnlyValuesInTheirRange) {
    m_model.setMonsterAtk(1, 0);
    m_model.setMonsterAtk(1, -5);
    EXPECT_EQ(m_model.getMonsterAtk(1), 40);
    m_model.setMonsterAtk(1, 55);
    // Only the setter guards the range. Adding may take attack below zero: 55 - 60 = -5.
    m_model.addMonsterAtk(1, -60);
    EXPECT_EQ(m_model.getMonsterAtk(1), -5);

    m_model.setLevel(1, -1);
    EXPECT_EQ(m_model.getLevel(1), 0);
    // The level setter accepts 0, unlike the ones for health and attack: 3 goes back to 0, and
    // only -1 was refused. Adding has no floor here either, so 0 - 2 = -2.
    m_model.setLevel(1, 3);
    m_model.setLevel(1, 0);
    EXPECT_EQ(m_model.getLevel(1), 0);
    m_model.addLevel(1, -2);
    EXPECT_EQ(m_model.getLevel(1), -2);
}

TEST_F(MonsterTest, HugeChangesSaturateInsteadOfWrapping) {
    // 800 + INT_MAX does not fit an int, and signed overflow is undefined in C++, so the sum has
    // to be limited before it is stored.
    m_model.addMonsterHP(1, INT_MAX);
    EXPECT_EQ(m_model.getMonsterHP(1), INT_MAX);
    // The first call gives INT_MAX + INT_MIN = -1, which clamps to 0; the second starts from 0 and
    // must clamp as well.
    m_model.addMonsterHP(1, INT_MIN);
    m_model.addMonsterHP(1, INT_MIN);
    EXPECT_EQ(m_model.getMonsterHP(1), 0);
    // 5 + INT_MIN still fits an int; the second call would pass the lower end and has to stay at
    // INT_MIN.
    m_model.addMonsterAtk(0, INT_MIN);
    m_model.addMonsterAtk(0, INT_MIN);
    EXPECT_EQ(m_model.getMonsterAtk(0), INT_MIN);
}

TEST_F(MonsterTest, DeathAndAttackTimeFollowTheRunningMonster) {
    EXPECT_FALSE(m_model.getMonsterDie(1));
    m_model.setMonsterDie(1, true);
    EXPECT_TRUE(m_model.getMonsterDie(1));
    EXPECT_FALSE(m_model.getMonsterDie(0));

    // The attack time is asked for without a row. Row 0 is the running monster until
    // setNowMonsterID changes it, hence 20 first and 35 after.
    EXPECT_EQ(m_model.getMonsterAtkTime(), 20);
    m_model.setNowMonsterID(1);
    EXPECT_EQ(m_model.getNowMonsterID(), 1);
    EXPECT_EQ(m_model.getMonsterAtkTime(), 35);
    m_model.setMonsterAtkType(2);
    EXPECT_EQ(m_model.getMonsterAtkType(), 2);
}

TEST_F(MonsterTest, RowsTheTableLacksAnswerNeutrallyAndChangeNothing) {
    std::vector<std::string> log;
    const auto oldSink = eng::setLogSink([&log](const std::string& line) { log.push_back(line); });
    ASSERT_NE(m_model.getMonsterInfoById(1), nullptr);
    EXPECT_EQ(m_model.getMonsterInfoById(1)->maxHP, 800);
    // One row before the table, the first one past its two rows, and the largest int. The values
    // written are positive, so a real row would accept them and the zeros read back can only come
    // from the row being missing.
    for (int row : {-1, 2, INT_MAX}) {
        EXPECT_EQ(m_model.getMonsterInfoById(row), nullptr) << row;
        m_model.setMonsterHP(row, 50);
        m_model.addMonsterHP(row, 50);
        m_model.setMonsterAtk(row, 50);
        m_model.addMonsterAtk(row, 50);
        m_model.setLevel(row, 5);
        m_model.addLevel(row, 5);
        m_model.setMonsterDie(row, true);
        EXPECT_EQ(m_model.getMonsterHP(row), 0) << row;
        EXPECT_EQ(m_model.getMonsterAllHP(row), 0) << row;
        EXPECT_EQ(m_model.getMonsterAtk(row), 0) << row;
        EXPECT_EQ(m_model.getLevel(row), 0) << row;
        EXPECT_FALSE(m_model.getMonsterDie(row)) << row;
    }
    // A running monster that has no row is accepted here; it shows only when its attack time is
    // looked up, which answers 0 and logs the row.
    m_model.setNowMonsterID(9);
    EXPECT_EQ(m_model.getMonsterAtkTime(), 0);
    eng::setLogSink(oldSink);
    EXPECT_EQ(m_model.getMonsterInfo().size(), 2u);
    EXPECT_EQ(m_model.getMonsterHP(0), 10);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("no row 9 in the monster table"), std::string::npos) << log.back();
}

// A battle over an empty monster table asks for its monster every frame: one line says the row is missing.
TEST(MonsterTable, AMissingRowIsReportedOnceNotEveryTimeItIsAskedFor) {
    CMonsterInfo empty;
    std::vector<std::string> log;
    const auto oldSink = eng::setLogSink([&log](const std::string& line) { log.push_back(line); });
    empty.setNowMonsterID(4242);
    for (int frame = 0; frame < 1000; ++frame) {
        // Both getters ask for the same missing row, 2000 times in all, and share one log line;
        // row 4243 then gets a line of its own.
        empty.getMonsterHP(4242);
        empty.getMonsterAtkTime();
    }
    empty.getMonsterHP(4243);
    eng::setLogSink(oldSink);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("no row 4242 in the monster table"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("no row 4243 in the monster table"), std::string::npos) << log[1];
}

TEST(MonsterPathInfo, LooksSkeletonsUpByRow) {
    CMonsterPathInfo paths;
    auto p = std::make_unique<_MonsterPathInfo>();
    p->skeletonFile = "bat.json";
    paths.addMonsterPathInfo(std::move(p));
    // A null entry is dropped and takes up no row, so the size stays 1 and row 1 is past the end.
    paths.addMonsterPathInfo(nullptr);
    ASSERT_EQ(paths.getMonsterPathInfo().size(), 1u);
    ASSERT_NE(paths.getMonsterPathInfoById(0), nullptr);
    EXPECT_EQ(paths.getMonsterPathInfoById(0)->skeletonFile, "bat.json");
    EXPECT_EQ(paths.getMonsterPathInfoById(1), nullptr);
    EXPECT_EQ(paths.getMonsterPathInfoById(-1), nullptr);
}

// Each inner list is an item followed by its amount: {{7, 1}, {10, 3}} grants one of item 7 and
// three of item 10.
std::unique_ptr<_ShopInfo> entry(int id, std::vector<std::vector<int>> contents) {
    auto e = std::make_unique<_ShopInfo>();
    e->id = id;
    e->contents = std::move(contents);
    return e;
}

TEST(ShopInfo, OffersAMissingItemFromRowFourOn) {
    CShopInfo shop;
    shop.addShopInfo(entry(0, {{10, 1}}));
    shop.addShopInfo(entry(1, {{11, 1}}));
    shop.addShopInfo(entry(2, {{3, 10}}));
    shop.addShopInfo(entry(3, {{12, 1}}));
    // Rows 0 to 3 are never searched, even for an item only they grant.
    EXPECT_EQ(shop.getShopIDByItemID(10), -1);

    shop.addShopInfo(entry(4, {{2, 10}}));
    shop.addShopInfo(entry(5, {{7, 1}, {10, 3}}));
    shop.addShopInfo(entry(6, {{10, 5}}));
    shop.addShopInfo(entry(7, {{0}}));
    // Item 10 is in rows 0, 5 and 6. Row 0 is skipped and the first match after it wins, although
    // in row 5 it is only the second item granted.
    EXPECT_EQ(shop.getShopIDByItemID(10), 5);
    EXPECT_EQ(shop.getShopIDByItemID(2), 4);
    // Entry 7 names an item without an amount and is still found by that item.
    EXPECT_EQ(shop.getShopIDByItemID(0), 7);
    EXPECT_EQ(shop.getShopIDByItemID(3), -1);
    EXPECT_EQ(shop.getShopIDByItemID(12), -1);
    // An amount is not an item.
    EXPECT_EQ(shop.getShopIDByItemID(1), -1);
}

TEST(ShopInfo, AnswersWithTheEntryIdAndNeutralLookups) {
    CShopInfo shop;
    EXPECT_EQ(shop.getShopIDByItemID(2), -1);
    // Four empty entries fill the rows the search skips, so the next entry lands in row 4, the
    // first one searched.
    for (int i = 0; i < 4; ++i)
        shop.addShopInfo(entry(i, {}));
    // The id is returned, not the row, when the table's ids are off.
    shop.addShopInfo(entry(40, {{2, 1}}));
    EXPECT_EQ(shop.getShopIDByItemID(2), 40);
    EXPECT_EQ(shop.getShopInfoById(4)->id, 40);
    EXPECT_EQ(shop.getShopInfoById(5), nullptr);
    EXPECT_EQ(shop.getShopInfoById(-1), nullptr);
    EXPECT_EQ(shop.getShopInfo().size(), 5u);
}

} // namespace
