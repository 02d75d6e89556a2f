/*
 * Tests the hero model CPlayerInfo: what it loads from the key store, how its setters bound their
 * values, which keys a change stages for saving, and how level-ups and attack are worked out. A
 * test puts stored keys or talents in place where it needs them, builds a hero over a fixed
 * three-row level table, acts on it, then reads the getters, the store or the captured log lines.
 * Stored values must be set before the hero is built, because building it ends with the load.
 * Talents and the layer manager are shared state, so the fixture resets them before a test.
 */
#include "FreshStoreTest.h"

#include "TolvaData/CPlayerInfo.h"
#include "TolvaManager/CLayerManager.h"
#include "engine/base/Log.h"

#include <functional>

namespace {

// The nine keys a full save is expected to stage. The full-save case compares exact sets, so a
// newly saved field needs its key added here.
const std::vector<std::string> kHeroKeys = {"PlayerHP",    "PlayerAllMP", "PlayerExp",
                                            "playerNowID", "playerTiLi",  "skill_id0",
                                            "skill_id1",   "skill_id2",   "wujinOn"};

class HeroModelTest : public FreshStoreTest {
protected:
    void SetUp() override {
        FreshStoreTest::SetUp();
        resetTalents();
        CLayerManager::getInstance()->reset();
        // The sink holds this fixture and appends to its m_log, so the previous sink is kept for
        // TearDown to put back.
        m_oldSink = eng::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override {
        // The lambda points at this fixture, which is destroyed after TearDown; a line logged
        // later would be written into a dead m_log.
        eng::setLogSink(m_oldSink);
        resetTalents();
        FreshStoreTest::TearDown();
    }

    // Three levels: full health 500, 600, 700; base attack 100, 120, 150.
    static std::unique_ptr<CPlayerInfo> makeHero() {
        auto hero = std::make_unique<CPlayerInfo>();
        const int rows[][4] = {{1, 500, 100, 50}, {2, 600, 120, 80}, {3, 700, 150, 120}};
        // Row ids count from 0 and levels from 1, so row id 2 is level 3. setPlayerNowID takes the
        // id, setPlayerLevel the level.
        int id = 0;
        for (const auto& r : rows) {
            auto level = std::make_unique<_PlayerInfo>();
            level->id = id++;
            level->level = r[0];
            level->maxHP = r[1];
            level->baseAtk = r[2];
            level->expToNext = r[3];
            hero->addPlayerInfo(std::move(level));
        }
        // The rows must be added before the load: the default health is the first row's 500, and a
        // saved row id is checked against the last row.
        hero->load();
        return hero;
    }

    bool logged(const std::string& text) const {
        for (const auto& line : m_log)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    std::vector<std::string> m_log;
    eng::LogSink m_oldSink;
};

TEST_F(HeroModelTest, FirstStartWithAnEmptyStore) {
    auto hero = makeHero();
    EXPECT_EQ(hero->getPlayerTili(), 10);
    // Slots and skill rows do not run in the same order: slot 1 starts at row 0, slot 2 at row 10
    // and slot 0 at row 20.
    EXPECT_EQ(hero->getSkillID(1), 0);
    EXPECT_EQ(hero->getSkillID(2), 10);
    EXPECT_EQ(hero->getSkillID(0), 20);
    EXPECT_EQ(hero->getPlayerAllMP(), 100);
    EXPECT_EQ(hero->getPlayerHP(), 500);
    EXPECT_EQ(hero->getPlayerExp(), 0);
    EXPECT_EQ(hero->getPlayerLevel(), 1);
    EXPECT_FALSE(hero->getWuJinOn());
}

TEST_F(HeroModelTest, LoadReadsEveryKeyIntoItsField) {
    // The key numbers are shifted against the slots: skill_id0 holds slot 1, skill_id1 slot 2 and
    // skill_id2 slot 0. The values all differ from each other and from the first-start defaults,
    // so both an unread key and two swapped keys show up.
    for (const auto& [key, value] : std::vector<std::pair<std::string, int>>{{"skill_id0", 3},
                                                                             {"skill_id1", 14},
                                                                             {"skill_id2", 23},
                                                                             {"PlayerAllMP", 90},
                                                                             {"PlayerExp", 7},
                                                                             {"playerNowID", 2},
                                                                             {"playerTiLi", 4},
                                                                             {"wujinOn", 1}})
        store().setIntegerForKey(key, value);
    auto hero = makeHero();
    EXPECT_EQ(hero->getSkillID(1), 3);
    EXPECT_EQ(hero->getSkillID(2), 14);
    EXPECT_EQ(hero->getSkillID(0), 23);
    EXPECT_EQ(hero->getPlayerAllMP(), 90);
    EXPECT_EQ(hero->getPlayerExp(), 7);
    EXPECT_EQ(hero->getPlayerLevel(), 3);
    EXPECT_EQ(hero->getPlayerTili(), 4);
    EXPECT_TRUE(hero->getWuJinOn());
    // Health is read before the level row, so its default is the first row's full health.
    EXPECT_EQ(hero->getPlayerHP(), 500);
}

TEST_F(HeroModelTest, ASavedLevelRowPastTheTableIsLoweredToTheLastRow) {
    // The table ends at id 2, so 9 has no row. The load lowers it to 2 and logs the number it
    // found.
    store().setIntegerForKey("playerNowID", 9);
    auto hero = makeHero();
    EXPECT_EQ(hero->getPlayerNowID(), 2);
    EXPECT_TRUE(logged("saved hero level row 9"));
}

TEST_F(HeroModelTest, FullSaveSurvivesARestart) {
    {
        auto hero = makeHero();
        // 321 lies below the full health of row 0 and of row 1, so no clamp alters it before or
        // after the row changes.
        hero->setPlayerHP(321);
        hero->setPlayerAllMP(80);
        hero->setPlayerExp(12);
        hero->setPlayerNowID(1);
        hero->setPlayerTili(6);
        hero->setSkillID(0, 22);
        hero->setSkillID(1, 4);
        hero->setSkillID(2, 13);
        hero->setWuJinOn(true);
        hero->save();
    }
    restart();
    // The raw keys are read too, because a save and a load that mixed up the slots in the same way
    // would still pass the round trip. The default -1 stands for a key that was not written.
    EXPECT_EQ(store().getIntegerForKey("PlayerHP", -1), 321);
    EXPECT_EQ(store().getIntegerForKey("skill_id2", -1), 22);
    EXPECT_EQ(store().getIntegerForKey("skill_id0", -1), 4);
    auto hero = makeHero();
    EXPECT_EQ(hero->getPlayerHP(), 321);
    EXPECT_EQ(hero->getPlayerAllMP(), 80);
    EXPECT_EQ(hero->getPlayerExp(), 12);
    EXPECT_EQ(hero->getPlayerLevel(), 2);
    EXPECT_EQ(hero->getPlayerTili(), 6);
    EXPECT_EQ(hero->getSkillID(0), 22);
    EXPECT_EQ(hero->getSkillID(1), 4);
    EXPECT_EQ(hero->getSkillID(2), 13);
    EXPECT_TRUE(hero->getWuJinOn());
}

// One rule: act changes a new hero, read fetches the single number to compare, and what names the
// case in a failure.
struct RuleCase {
    const char* what;
    std::function<void(CPlayerInfo&)> act;
    std::function<int(const CPlayerInfo&)> read;
    int expected;
};

// Expected numbers count from a first start at row 0: health 500, energy capacity 100, experience
// 0, stamina 10.
TEST_F(HeroModelTest, CountersClampOnlyWhereTheRulesSay) {
    const auto hp = [](const CPlayerInfo& h) { return h.getPlayerHP(); };
    const auto mp = [](const CPlayerInfo& h) { return h.getPlayerMP(); };
    const auto row = [](const CPlayerInfo& h) { return h.getPlayerNowID(); };
    const RuleCase cases[] = {
        {"setPlayerHP above the maximum", [](CPlayerInfo& h) { h.setPlayerHP(900); }, hp, 500},
        {"addPlayerHP(-1000) on 50",
         [](CPlayerInfo& h) {
             h.setPlayerHP(50);
             // A loss stops at zero: 50 - 1000 gives 0, not -950.
             h.addPlayerHP(-1000);
         },
         hp, 0},
        {"addPlayerHP(-49) on 50",
         [](CPlayerInfo& h) {
             h.setPlayerHP(50);
             // 50 - 49 leaves 1, so the floor does not take effect early.
             h.addPlayerHP(-49);
         },
         hp, 1},
        {"addPlayerHP(0) on 0",
         [](CPlayerInfo& h) {
             h.setPlayerHP(0);
             h.addPlayerHP(0);
         },
         hp, 0},
        {"addPlayerHP past the maximum",
         [](CPlayerInfo& h) {
             h.setPlayerHP(450);
             // 450 + 80 would be 530 and is cut to the full 500.
             h.addPlayerHP(80);
         },
         hp, 500},
        {"setPlayerHP(-1) on 50",
         [](CPlayerInfo& h) {
             h.setPlayerHP(50);
             // The setter ignores a negative number and keeps 50; it does not turn it into 0 as a
             // large loss through addPlayerHP does.
             h.setPlayerHP(-1);
         },
         hp, 50},
        {"setPlayerMP above the capacity", [](CPlayerInfo& h) { h.setPlayerMP(150); }, mp, 100},
        {"setPlayerMP(-1) on 10",
         [](CPlayerInfo& h) {
             h.setPlayerMP(10);
             h.setPlayerMP(-1);
         },
         mp, 10},
        {"addPlayerMP past the capacity",
         [](CPlayerInfo& h) {
             h.setPlayerMP(90);
             h.addPlayerMP(30);
         },
         mp, 100},
        {"addPlayerMP has no lower bound",
         [](CPlayerInfo& h) {
             h.setPlayerMP(10);
             // Only the upper end is bounded here: 10 - 30 leaves -20, so a caller that must not
             // overspend has to compare first.
             h.addPlayerMP(-30);
         },
         mp, -20},
        {"setPlayerAllMP(-1)", [](CPlayerInfo& h) { h.setPlayerAllMP(-1); },
         [](const CPlayerInfo& h) { return h.getPlayerAllMP(); }, 100},
        {"addPlayerAllMP has no bound", [](CPlayerInfo& h) { h.addPlayerAllMP(25); },
         [](const CPlayerInfo& h) { return h.getPlayerAllMP(); }, 125},
        {"addPlayerExp has no bounds", [](CPlayerInfo& h) { h.addPlayerExp(-5); },
         [](const CPlayerInfo& h) { return h.getPlayerExp(); }, -5},
        {"setPlayerExp(-1) on 8",
         [](CPlayerInfo& h) {
             h.setPlayerExp(8);
             // The setter refuses -1 and keeps 8, whereas addPlayerExp in the case above goes from
             // 0 down to -5.
             h.setPlayerExp(-1);
         },
         [](const CPlayerInfo& h) { return h.getPlayerExp(); }, 8},
        {"addPlayerTili has no bounds", [](CPlayerInfo& h) { h.addPlayerTili(15); },
         [](const CPlayerInfo& h) { return h.getPlayerTili(); }, 25},
        {"setPlayerTili(-1)", [](CPlayerInfo& h) { h.setPlayerTili(-1); },
         [](const CPlayerInfo& h) { return h.getPlayerTili(); }, 10},
        {"setPlayerNowID(-1)",
         [](CPlayerInfo& h) {
             h.setPlayerNowID(1);
             h.setPlayerNowID(-1);
         },
         row, 1},
        {"setPlayerLevel(3)", [](CPlayerInfo& h) { h.setPlayerLevel(3); }, row, 2},
        {"setPlayerLevel(-1)",
         [](CPlayerInfo& h) {
             // Level 2 is row 1, the row that must still stand after the refused level.
             h.setPlayerLevel(2);
             h.setPlayerLevel(-1);
         },
         row, 1},
        {"setPlayerLevel(0) has no row",
         [](CPlayerInfo& h) {
             h.setPlayerLevel(2);
             // Zero is not negative, but no row has level 0, so the lookup finds nothing and row 1
             // stays.
             h.setPlayerLevel(0);
         },
         row, 1},
    };
    for (const auto& c : cases) {
        auto hero = makeHero();
        c.act(*hero);
        EXPECT_EQ(c.read(*hero), c.expected) << c.what;
    }
}

TEST_F(HeroModelTest, EnergyIsClampedToTheCapacityBeforeTalents) {
    talent(kTalentEnergyCapacity).on = true;
    // The talent lifts the reported capacity from 100 to 130, yet current energy still stops at
    // 100: both 200 added and 120 set end there, although 120 would fit under 130.
    talent(kTalentEnergyCapacity).effect1 = 30;
    auto hero = makeHero();
    EXPECT_EQ(hero->getPlayerAllMP(), 130);
    hero->addPlayerMP(200);
    EXPECT_EQ(hero->getPlayerMP(), 100);
    hero->setPlayerMP(120);
    EXPECT_EQ(hero->getPlayerMP(), 100);
}

// One change and the exact set of keys it may stage; an empty set means the change must write
// nothing.
struct StagingCase {
    const char* what;
    std::function<void(CPlayerInfo&)> act;
    std::set<std::string> keys;
};

TEST_F(HeroModelTest, EveryChangeStagesExactlyItsKeys) {
    // Changing one slot stages all three skill keys, and so does a slot number that does not
    // exist.
    const std::set<std::string> skills = {"skill_id0", "skill_id1", "skill_id2"};
    const StagingCase cases[] = {
        {"setPlayerHP", [](CPlayerInfo& h) { h.setPlayerHP(40); }, {"PlayerHP"}},
        {"addPlayerHP", [](CPlayerInfo& h) { h.addPlayerHP(-5); }, {"PlayerHP"}},
        {"setPlayerAllMP", [](CPlayerInfo& h) { h.setPlayerAllMP(90); }, {"PlayerAllMP"}},
        {"addPlayerAllMP", [](CPlayerInfo& h) { h.addPlayerAllMP(1); }, {"PlayerAllMP"}},
        {"setPlayerExp", [](CPlayerInfo& h) { h.setPlayerExp(9); }, {"PlayerExp"}},
        {"setPlayerExp(-1) still stages", [](CPlayerInfo& h) { h.setPlayerExp(-1); }, {"PlayerExp"}},
        {"addPlayerExp", [](CPlayerInfo& h) { h.addPlayerExp(2); }, {"PlayerExp"}},
        {"setPlayerNowID", [](CPlayerInfo& h) { h.setPlayerNowID(2); }, {"playerNowID"}},
        {"setPlayerLevel", [](CPlayerInfo& h) { h.setPlayerLevel(2); }, {"playerNowID"}},
        {"addPlayerLevel", [](CPlayerInfo& h) { h.addPlayerLevel(1); }, {"PlayerHP", "playerNowID"}},
        {"addPlayerLevel past the table", [](CPlayerInfo& h) { h.addPlayerLevel(5); }, {"playerNowID"}},
        {"setPlayerTili", [](CPlayerInfo& h) { h.setPlayerTili(4); }, {"playerTiLi"}},
        {"addPlayerTili", [](CPlayerInfo& h) { h.addPlayerTili(1); }, {"playerTiLi"}},
        {"setSkillID", [](CPlayerInfo& h) { h.setSkillID(1, 5); }, skills},
        {"setSkillID of no slot", [](CPlayerInfo& h) { h.setSkillID(7, 5); }, skills},
        {"setWuJinOn", [](CPlayerInfo& h) { h.setWuJinOn(true); }, {"wujinOn"}},
        {"energy is not saved",
         [](CPlayerInfo& h) {
             // Energy has no key, so neither the setter nor the adder stages anything.
             h.setPlayerMP(30);
             h.addPlayerMP(3);
         },
         {}},
        {"save of unused numbers",
         [](CPlayerInfo& h) {
             // save with a number writes one part of the hero; these four numbers have no part,
             // while save without a number stages all nine keys.
             h.save(2);
             h.save(6);
             h.save(7);
             h.save(10);
         },
         {}},
        {"setPlayerHP(-1)", [](CPlayerInfo& h) { h.setPlayerHP(-1); }, {}},
        {"setPlayerNowID(-1)", [](CPlayerInfo& h) { h.setPlayerNowID(-1); }, {}},
        {"setPlayerLevel(-1)", [](CPlayerInfo& h) { h.setPlayerLevel(-1); }, {}},
        {"setPlayerAllMP(-1)", [](CPlayerInfo& h) { h.setPlayerAllMP(-1); }, {}},
        {"setPlayerTili(-1)", [](CPlayerInfo& h) { h.setPlayerTili(-1); }, {}},
        {"addPlayerLevel(0)", [](CPlayerInfo& h) { h.addPlayerLevel(0); }, {}},
        {"addPlayerLevel(-2)", [](CPlayerInfo& h) { h.addPlayerLevel(-2); }, {}},
        {"full save", [](CPlayerInfo& h) { h.save(); }, {kHeroKeys.begin(), kHeroKeys.end()}},
    };
    for (const auto& c : cases) {
        auto hero = makeHero();
        // The mark comes after the hero is built, so that whatever building it does to the store
        // is not counted as the work of act.
        mark(kHeroKeys);
        c.act(*hero);
        EXPECT_EQ(restaged(), c.keys) << c.what;
    }
}

TEST_F(HeroModelTest, LevelUpRaisesHealthByTheDifferenceOfFullHealth) {
    auto hero = makeHero();
    // The gain is the difference between the rows, not a refill: 600 - 500 = 100, so 450 becomes
    // 550 and the hero stays 50 short of full.
    hero->setPlayerHP(450);
    hero->addPlayerLevel(1);
    EXPECT_EQ(hero->getPlayerLevel(), 2);
    EXPECT_EQ(hero->getPlayerHP(), 550);
    EXPECT_TRUE(logged("升级增加了多少HP--->100"));

    hero->setPlayerNowID(0);
    // Row 0 must be set first, since health is bounded by the current row. Two levels at once then
    // add 700 - 500 = 200.
    hero->setPlayerHP(500);
    hero->addPlayerLevel(2);
    EXPECT_EQ(hero->getPlayerLevel(), 3);
    EXPECT_EQ(hero->getPlayerHP(), 700);

    hero->setPlayerHP(650);
    // Level 4 has no row, so both level and health stay. The staging cases show that such a call
    // still stages playerNowID.
    hero->addPlayerLevel(1);
    EXPECT_EQ(hero->getPlayerLevel(), 3);
    EXPECT_EQ(hero->getPlayerHP(), 650);
}

struct TalentSetting {
    _TalentID id;
    bool on;
    int effect1;
    int effect2;
    int effect3;
};

// One attack: the talents to set, the energy held, and the type and bloodCount passed to
// getPlayerAtk. A null log means that the log is not looked at, not that it must be empty.
struct AttackCase {
    const char* what;
    std::vector<TalentSetting> talents;
    int mp;
    int type;
    int bloodCount;
    int expected;
    const char* log;
};

TEST_F(HeroModelTest, AttackAppliesItsTalents) {
    // Base attack is 100 and health 500, so a 10 % health share makes 150. The other percentages
    // shown here are taken from that sum and added, not compounded: in the last case 150 + 45 + 30
    // + 15 = 240. Divisions truncate at the end: 150 * 7 * 3 / 100 adds 31, where dividing before
    // the 3 would add 30. Blood sacrifice, bravery and overflow work with on left false;
    // bloodCount and type switch them in.
    const AttackCase cases[] = {
        {"no talents", {}, 0, 0, 0, 100, nullptr},
        {"health share lit", {{kTalentHealthAttack, true, 10, 0, 0}}, 0, 0, 0, 150, nullptr},
        {"health share unlit", {{kTalentHealthAttack, false, 10, 0, 0}}, 0, 0, 0, 100, nullptr},
        {"blood count capped",
         {{kTalentBloodSacrifice, false, 10, 0, 3}},
         0,
         0,
         5,
         130,
         "血祭效果进行中......"},
        {"blood count under the cap", {{kTalentBloodSacrifice, false, 10, 0, 3}}, 0, 0, 2, 120, nullptr},
        {"blood product divided last",
         {{kTalentHealthAttack, true, 10, 0, 0}, {kTalentBloodSacrifice, false, 7, 0, 3}},
         0,
         0,
         3,
         181,
         nullptr},
        {"bravery", {{kTalentBravery, false, 30, 0, 0}}, 0, 1, 0, 130, "勇猛效果进行中......"},
        {"bravery truncated",
         {{kTalentHealthAttack, true, 10, 0, 0}, {kTalentBravery, false, 33, 0, 0}},
         0,
         1,
         0,
         199,
         nullptr},
        {"full energy at the mark", {{kTalentFullEnergy, true, 50, 20, 0}}, 50, 0, 0, 120, nullptr},
        {"full energy under the mark", {{kTalentFullEnergy, true, 50, 20, 0}}, 49, 0, 0, 100, nullptr},
        {"full energy unlit", {{kTalentFullEnergy, false, 50, 20, 0}}, 100, 0, 0, 100, nullptr},
        {"energy overflow",
         {{kTalentEnergyOverflow, false, 0, 150, 0}},
         0,
         2,
         0,
         249,
         "能量溢出效果进行中......"},
        {"other types add nothing",
         {{kTalentBravery, false, 30, 0, 0}, {kTalentEnergyOverflow, false, 0, 150, 0}},
         0,
         3,
         0,
         100,
         nullptr},
        {"all at once",
         {{kTalentHealthAttack, true, 10, 0, 0},
          {kTalentBloodSacrifice, false, 10, 0, 3},
          {kTalentBravery, false, 20, 0, 0},
          {kTalentFullEnergy, true, 50, 10, 0},
          {kTalentEnergyOverflow, false, 0, 101, 0}},
         100,
         1,
         4,
         240,
         nullptr},
    };
    for (const auto& c : cases) {
        // Talents outlive a hero, so one case's settings would otherwise leak into the next.
        resetTalents();
        for (const auto& t : c.talents) {
            talent(t.id).on = t.on;
            talent(t.id).effect1 = t.effect1;
            talent(t.id).effect2 = t.effect2;
            talent(t.id).effect3 = t.effect3;
        }
        auto hero = makeHero();
        hero->setPlayerMP(c.mp);
        // Drops lines from building this hero and from earlier cases, so the text found below
        // comes from this attack.
        m_log.clear();
        EXPECT_EQ(hero->getPlayerAtk(c.type, c.bloodCount), c.expected) << c.what;
        if (c.log != nullptr) {
            EXPECT_TRUE(logged(c.log)) << c.what;
        }
    }
}

TEST_F(HeroModelTest, StaminaChangesAskTheMenuToRedraw) {
    auto hero = makeHero();
    auto* layers = CLayerManager::getInstance();
    hero->setPlayerTili(5);
    EXPECT_TRUE(layers->getMainSceneUpdate());
    // The flag is lowered by hand so that the next check proves the next call raised it.
    layers->setMainSceneUpdate(false);
    hero->addPlayerTili(-1);
    EXPECT_TRUE(layers->getMainSceneUpdate());
    layers->setMainSceneUpdate(false);
    // A refused value changes nothing and must not ask for a redraw either.
    hero->setPlayerTili(-1);
    EXPECT_FALSE(layers->getMainSceneUpdate());
}

} // namespace
