// Every saved value is read with its range: a store edited by hand or damaged gives the key's default,
// with one log line naming the key, and never a value the game cannot play with.

#include "FreshStoreTest.h"

#include "TolvaData/CItemInfo.h"
#include "TolvaData/CPlayerGuideInfo.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/CSkillInfo.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaData/RewardInfo.h"
#include "TolvaData/SavedValue.h"
#include "TolvaData/SettingsKeys.h"
#include "engine/base/Log.h"

#include <climits>
#include <functional>

namespace {

// Only the id is set here; the other fields keep what make_unique leaves in a new record, so a
// builder that needs more, such as hero() or skills(), fills it in afterwards.
template <class Record> std::unique_ptr<Record> row(int id) {
    auto record = std::make_unique<Record>();
    record->id = id;
    return record;
}

// Three hero levels with full health 500, 600 and 700.
std::unique_ptr<CPlayerInfo> hero() {
    auto h = std::make_unique<CPlayerInfo>();
    for (int i = 0; i < 3; ++i) {
        auto level = row<_PlayerInfo>(i);
        level->level = i + 1;
        // The first row's 500 is what the PlayerHP cases expect as the default, and the damaged
        // 9999 lies above all three values.
        level->maxHP = 500 + 100 * i;
        h->addPlayerInfo(std::move(level));
    }
    // The rows go in first so that the table is complete when the saved values are read. Each call
    // makes a new model, so it sees the store as it stands at that moment.
    h->load();
    return h;
}

// Three skills of ten, ten and five levels, as the game's table has them.
std::unique_ptr<CSkillInfo> skills() {
    auto s = std::make_unique<CSkillInfo>();
    for (int i = 0; i < 25; ++i) {
        auto skill = row<_SkillInfo>(i);
        // Ids 0 to 9, 10 to 19 and 20 to 24 form the three groups. Their first ids, 0, 10 and 20,
        // are the defaults the skill_id cases expect.
        skill->name = i < 10 ? "clear" : i < 20 ? "slash" : "recolour";
        s->addItemInfo(std::move(skill));
    }
    // This is the shared player, not one from hero(). It is loaded again so that it matches the
    // store as the case has just written it.
    CSingleton<CPlayerInfo>::getInstance()->load();
    s->load();
    return s;
}

// Both types are deduced from the member pointer, so a caller names only the add method:
// &CStageInfo::addStageInfo gives CStageInfo and its record. The ids run from 0 to n - 1.
template <class Model, class Record>
std::unique_ptr<Model> rows(int n, void (Model::*add)(std::unique_ptr<Record>)) {
    auto model = std::make_unique<Model>();
    for (int i = 0; i < n; ++i)
        (model.get()->*add)(row<Record>(i));
    model->load();
    return model;
}

std::unique_ptr<CStageInfo> stages() {
    return rows(5, &CStageInfo::addStageInfo);
}
std::unique_ptr<CItemInfo> items() {
    return rows(5, &CItemInfo::addItemInfo);
}
// Ids 0 to 5, so a saved guide index of 5 is the last one kept and 6 the first one refused.
std::unique_ptr<CPlayerGuideInfo> guides() {
    return rows(6, &CPlayerGuideInfo::addPlayerGuideInfo);
}
std::unique_ptr<CTalentTreeInfo> talents() {
    return rows(20, &CTalentTreeInfo::addTalentTreeInfo);
}
std::unique_ptr<RewardInfo> rewards() {
    return rows(3, &RewardInfo::addRewardInfo);
}

// One damaged or kept value: the integer written under the key, and what the read must then
// return. Flags come back as 1 or 0 so that one int fits every key. In the second test expected
// holds the kept value instead of a default.
struct Case {
    const char* key;
    int saved;
    int expected; // the key's default
    // Called only after the store has been written, so the model built inside it loads the case's
    // value. Nothing is loaded while the table itself is initialised.
    std::function<int()> read;
};

// The stamina clock's keys are read by the main menu: MenuStaminaTest gives it a damaged clock.
const Case kCases[] = {
    {"iCount3", -5, 0, [] { return items()->getItemCount(3); }},
    {"iCount3", INT_MAX, 0, [] { return items()->getItemCount(3); }},
    {"PlayerHP", 9999, 500, [] { return hero()->getPlayerHP(); }},
    {"PlayerHP", -1, 500, [] { return hero()->getPlayerHP(); }},
    {"PlayerAllMP", 0, 100, [] { return hero()->getPlayerAllMP(); }},
    {"PlayerAllMP", INT_MAX, 100, [] { return hero()->getPlayerAllMP(); }},
    {"PlayerExp", -3, 0, [] { return hero()->getPlayerExp(); }},
    {"PlayerExp", INT_MAX, 0, [] { return hero()->getPlayerExp(); }},
    {"playerNowID", -7, 0, [] { return hero()->getPlayerNowID(); }},
    {"playerTiLi", INT_MIN, 10, [] { return hero()->getPlayerTili(); }},
    {"playerTiLi", -24, 10, [] { return hero()->getPlayerTili(); }},
    {"playerTiLi", INT_MAX, 10, [] { return hero()->getPlayerTili(); }},
    {"wujinOn", 5, 0, [] { return hero()->getWuJinOn() ? 1 : 0; }},
    {"skill_id0", 15, 0, [] { return skills()->getSkillID(1); }},
    {"skill_id1", 99, 10, [] { return skills()->getSkillID(2); }},
    {"skill_id2", -3, 20, [] { return skills()->getSkillID(0); }},
    {"NowUseSkill", 25, 20,
     [] {
         skills()->save(); // the model keeps it for its saves only
         // 25 is one past the last skill id, so the default 20 must be staged. A key that save()
         // left out makes at() throw, which fails the test.
         return CGameData::getInstance()->staged().at(SettingsKeys::kNowUseSkill).getInt();
     }},
    {"NowUseSkillType", -7, 0, [] { return skills()->getNowUseSkillType(); }},
    {"NowUseSkillType", 3, 0, [] { return skills()->getNowUseSkillType(); }},
    {"iCurrentStage", -2, 0, [] { return stages()->getCurrnetStage(); }},
    {"StageStar2", 3, -1, [] { return stages()->getStageStar(2); }},
    {"StageStar2", -9, -1, [] { return stages()->getStageStar(2); }},
    {"WeiXinOn3", 2, 0, [] { return stages()->getShareRewardOn(3) ? 1 : 0; }},
    {"TalentOn4", -1, 0, [] { return talents()->getTalentOn(static_cast<_TalentID>(4)) ? 1 : 0; }},
    {"TalentPaid4", 7, 0,
     [] { return talents()->getTalentTreeInfoById(static_cast<_TalentID>(4))->paid ? 1 : 0; }},
    {"rewardOpenOn1", 9, 0, [] { return rewards()->getOpenOn(1) ? 1 : 0; }},
    {"sonudOn", 2, 1,
     [] {
         CMusicInfo music;
         music.loadType();
         return music.getIsSoundOn() ? 1 : 0;
     }},
    {"musicOn", -1, 1,
     [] {
         CMusicInfo music;
         music.loadType();
         return music.getIsMusicOn() ? 1 : 0;
     }},
    {"isHavePlot", 3, 0,
     [] {
         return SavedValue::readBool(SettingsKeys::kIsHavePlot, SettingsKeys::kIsHavePlotDefault) ? 1 : 0;
     }},
    {"playAnimation", 4, 0, [] { return guides()->getPlayAnimation() ? 1 : 0; }},
    {"playerGuideFinish3", 2, 0, [] { return guides()->getGuideOn(3) ? 1 : 0; }},
    {"m_GuideIndex", -5, 0, [] { return guides()->getGuideIndex(); }},
    {"m_GuideIndex", 6, 0, [] { return guides()->getGuideIndex(); }},
    {"m_GuideOnType", 8, 0, [] { return guides()->getGuideOnType() ? 1 : 0; }},
};

class SavedRangesTest : public FreshStoreTest {
protected:
    void SetUp() override {
        FreshStoreTest::SetUp();
        // The sink captures this, so it must be taken out before the fixture is destroyed;
        // setLogSink hands back the previous one for that.
        m_oldSink = eng::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override {
        eng::setLogSink(m_oldSink);
        FreshStoreTest::TearDown();
    }
    std::vector<std::string> m_log;
    eng::LogSink m_oldSink;
};

TEST_F(SavedRangesTest, AValueOutOfRangeReadsAsItsDefaultWithOneLine) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.saved));
        ASSERT_TRUE(store().setIntegerForKey(c.key, c.saved));
        // Cleared after the write, so only lines logged by the read itself are counted.
        m_log.clear();
        EXPECT_EQ(c.read(), c.expected);
        const auto naming = std::count_if(m_log.begin(), m_log.end(), [&c](const std::string& line) {
            // The line must hold both key and value, as in "saved iCount3 = -5"; a line about
            // another key does not count.
            return line.find(std::string("saved ") + c.key + " = " + std::to_string(c.saved)) !=
                   std::string::npos;
        });
        EXPECT_EQ(naming, 1) << "log lines naming the key";
        // All cases share one store, since SetUp runs once for the whole loop. Without the default
        // put back, the damaged value would be read and logged again by later cases that load the
        // same model.
        ASSERT_TRUE(store().setIntegerForKey(c.key, c.expected));
    }
}

TEST_F(SavedRangesTest, ValuesInsideTheirRangeAreKeptWithoutALine) {
    // Mostly the edges of the ranges: 9 is the last id of the first skill group and 24 the last of
    // the third, while 25 stamina shows that a value above the default of 10 is still accepted.
    const Case kept[] = {
        {"iCount3", SavedValue::kMaxCount, SavedValue::kMaxCount, [] { return items()->getItemCount(3); }},
        {"PlayerHP", 0, 0, [] { return hero()->getPlayerHP(); }},
        {"playerTiLi", 0, 0, [] { return hero()->getPlayerTili(); }},
        {"playerTiLi", 25, 25, [] { return hero()->getPlayerTili(); }},
        {"skill_id0", 9, 9, [] { return skills()->getSkillID(1); }},
        {"skill_id2", 24, 24, [] { return skills()->getSkillID(0); }},
        {"NowUseSkillType", 2, 2, [] { return skills()->getNowUseSkillType(); }},
        {"StageStar2", 2, 2, [] { return stages()->getStageStar(2); }},
        {"m_GuideIndex", 5, 5, [] { return guides()->getGuideIndex(); }},
    };
    for (const Case& c : kept) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(store().setIntegerForKey(c.key, c.saved));
        m_log.clear();
        EXPECT_EQ(c.read(), c.expected);
        // Stricter than the test above: a complaint about any saved key fails, not just one about
        // the key under test.
        for (const auto& line : m_log)
            EXPECT_EQ(line.find("saved "), std::string::npos) << line;
    }
}

TEST_F(SavedRangesTest, UsedItemsTheTableLacksAreLeftOutWithOneLine) {
    // The table from items() has ids 0 to 4. The 2 is among them and stays, under key 0; -4 and 40
    // are not and are dropped, with one line for both.
    store().setStringForKey(SettingsKeys::kUsedItem, "2:-4:40");
    auto inventory = items();
    inventory->loadUsedItemArchive();
    const std::map<_ItemType, int> expected = {{static_cast<_ItemType>(0), 2}};
    EXPECT_EQ(inventory->getUseItemList(), expected);
    EXPECT_EQ(
        std::count_if(m_log.begin(), m_log.end(),
                      [](const std::string& l) { return l.find("saved UsedItem") != std::string::npos; }),
        1);
}

} // namespace
