/*
 * Checks how saved progress travels between the store and the in-memory models for stages,
 * talents, rewards and skills. Many tests build a model from bare rows, let load() bring in stored
 * values, call a setter, then compare the getter's answer and the set of keys written since
 * mark(). The order seed, build, mark, act matters, because seeding and some setters write the
 * same keys that are being watched. The skill tests have their own fixture with a filled table and
 * reach the hero through a shared singleton.
 */
#include "FreshStoreTest.h"

#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/CSkillInfo.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaData/RewardInfo.h"

#include <functional>

namespace {

// Sets nothing but the id, so progress seen later in a test comes from load() or a setter, not
// from the row itself.
template <class Record> std::unique_ptr<Record> row(int id) {
    auto record = std::make_unique<Record>();
    record->id = id;
    return record;
}

constexpr int kStages = 5;

// Rows are added before load(), since the per-stage keys and the upper limit of the unlocked stage
// both depend on which rows exist. Ids run from 0 to 4, so 4 is the highest stage a test may
// expect.
std::unique_ptr<CStageInfo> makeStages() {
    auto stages = std::make_unique<CStageInfo>();
    for (int i = 0; i < kStages; ++i)
        stages->addStageInfo(row<_StageInfo>(i));
    stages->load();
    return stages;
}

std::unique_ptr<CTalentTreeInfo> makeTalentTree() {
    auto tree = std::make_unique<CTalentTreeInfo>();
    for (int i = 0; i < 20; ++i)
        tree->addTalentTreeInfo(row<_TalentTreeInfo>(i));
    tree->load();
    return tree;
}

std::unique_ptr<RewardInfo> makeRewards() {
    auto rewards = std::make_unique<RewardInfo>();
    for (int i = 0; i < 3; ++i)
        rewards->addRewardInfo(row<_Reward>(i));
    rewards->load();
    return rewards;
}

// Names the 11 keys a full stage save writes: the unlocked stage plus two keys for each of the 5
// stages. A further saved field per stage has to be added here too, or the full-save test will not
// watch it.
std::vector<std::string> stageKeys() {
    std::vector<std::string> keys = {"iCurrentStage"};
    for (int i = 0; i < kStages; ++i) {
        keys.push_back("StageStar" + std::to_string(i));
        keys.push_back("WeiXinOn" + std::to_string(i));
    }
    return keys;
}

using ProgressModelsTest = FreshStoreTest;

// A stage that was not cleared has grade -1, which differs from 0, a real grade. That is why five
// untouched stages add up to 0 stars.
TEST_F(ProgressModelsTest, FirstStartWithAnEmptyStore) {
    auto stages = makeStages();
    EXPECT_EQ(stages->getCurrnetStage(), 0);
    for (int i = 0; i < kStages; ++i) {
        EXPECT_EQ(stages->getStageStar(i), -1) << i;
        EXPECT_FALSE(stages->getShareRewardOn(i)) << i;
    }
    EXPECT_EQ(stages->getStageAllStar(), 0);

    auto tree = makeTalentTree();
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(tree->getTalentOn(static_cast<_TalentID>(i))) << i;

    auto rewards = makeRewards();
    EXPECT_FALSE(rewards->getOpenOn(1));

    CSkillInfo skills;
    skills.load();
    EXPECT_EQ(skills.getNowUseSkillType(), 0);
}

TEST_F(ProgressModelsTest, LoadReadsTheSavedKeys) {
    // Seeding comes before the models are built, because the helpers call load() at once. The
    // indices differ between StageStar and WeiXinOn, so mixing up the two families would show.
    for (const auto& [key, value] : std::vector<std::pair<std::string, int>>{{"iCurrentStage", 3},
                                                                             {"StageStar2", 1},
                                                                             {"WeiXinOn3", 1},
                                                                             {"TalentOn4", 1},
                                                                             {"rewardOpenOn1", 1},
                                                                             {"NowUseSkillType", 2}})
        store().setIntegerForKey(key, value);
    auto stages = makeStages();
    EXPECT_EQ(stages->getCurrnetStage(), 3);
    EXPECT_EQ(stages->getStageStar(2), 1);
    EXPECT_TRUE(stages->getShareRewardOn(3));
    // The enum value has to match the row id inside the key: TalentOn4 was seeded, and
    // kTalentHealthAttack reads it back.
    EXPECT_TRUE(makeTalentTree()->getTalentOn(kTalentHealthAttack));
    EXPECT_TRUE(makeRewards()->getOpenOn(1));
    CSkillInfo skills;
    skills.load();
    EXPECT_EQ(skills.getNowUseSkillType(), 2);
}

// A set outside 0..4 is refused and leaves the stage alone, while an add that overshoots is
// lowered to the last stage: 1 + 7 = 8 ends as 4. An add on stage 4 changes nothing yet still
// writes the key, whereas an add of 0 or less writes nothing.
TEST_F(ProgressModelsTest, UnlockedStageStaysInsideTheTable) {
    struct Case {
        const char* what;
        int start;
        std::function<void(CStageInfo&)> act;
        int expected;
        bool staged;
    };
    const Case cases[] = {
        {"set inside", 1, [](CStageInfo& s) { s.setCurrnetStage(4); }, 4, true},
        {"set past the end", 1, [](CStageInfo& s) { s.setCurrnetStage(5); }, 1, false},
        {"set below 0", 1, [](CStageInfo& s) { s.setCurrnetStage(-1); }, 1, false},
        {"add on the last stage", 4, [](CStageInfo& s) { s.addCurrnetStage(1); }, 4, true},
        {"add past the end", 1, [](CStageInfo& s) { s.addCurrnetStage(7); }, 4, true},
        {"add inside", 1, [](CStageInfo& s) { s.addCurrnetStage(2); }, 3, true},
        {"add 0", 1, [](CStageInfo& s) { s.addCurrnetStage(0); }, 1, false},
        {"add a negative", 1, [](CStageInfo& s) { s.addCurrnetStage(-1); }, 1, false},
    };
    for (const auto& c : cases) {
        store().setIntegerForKey("iCurrentStage", c.start);
        auto stages = makeStages();
        // Marked after the seed and the build, so that just the write made by the case's action
        // counts.
        mark({"iCurrentStage"});
        c.act(*stages);
        EXPECT_EQ(stages->getCurrnetStage(), c.expected) << c.what;
        EXPECT_EQ(restaged().count("iCurrentStage") == 1, c.staged) << c.what;
    }
}

// The lowering happens during load(), without any setter: 40 becomes 4.
TEST_F(ProgressModelsTest, ASavedUnlockedStagePastTheTableIsLowered) {
    store().setIntegerForKey("iCurrentStage", 40);
    EXPECT_EQ(makeStages()->getCurrnetStage(), kStages - 1);
}

// setStageNowStar acts on the stage chosen by setClickStage, here 3. The result replaces the saved
// grade when it is at least as good: 1 after 1 is written again, 0 after 2 is not.
TEST_F(ProgressModelsTest, AFinishedStageKeepsItsBestGrade) {
    struct Case {
        int best;
        int result;
        int star;
        bool staged;
    };
    const Case cases[] = {{-1, 0, 0, true}, {1, 1, 1, true}, {0, 2, 2, true}, {2, 0, 2, false}};
    for (const auto& c : cases) {
        auto stages = makeStages();
        stages->setClickStage(3);
        // This setter writes the keys of stage 3 itself, so mark() has to follow it.
        stages->setStageStar(3, c.best);
        mark(stageKeys());
        stages->setStageNowStar(c.result);
        // The latest result is kept even when it loses to the best: with best 2 and result 0 the
        // two getters disagree.
        EXPECT_EQ(stages->getStageNowStar(), c.result);
        EXPECT_EQ(stages->getStageStar(3), c.star) << "best " << c.best << " result " << c.result;
        const std::set<std::string> keys =
            c.staged ? std::set<std::string>{"iCurrentStage", "StageStar3", "WeiXinOn3"}
                     : std::set<std::string>{};
        EXPECT_EQ(restaged(), keys) << "best " << c.best << " result " << c.result;
    }
}

// A grade counts one star more than its number, and -1 counts none: 0 + 1 + 3 = 4. Stages 3 and 4
// are still at -1 from the empty store and add nothing.
TEST_F(ProgressModelsTest, AllStarsCountOnlyClearedStages) {
    auto stages = makeStages();
    stages->setStageStar(0, -1);
    stages->setStageStar(1, 0);
    stages->setStageStar(2, 2);
    EXPECT_EQ(stages->getStageAllStar(), 4);
}

TEST_F(ProgressModelsTest, SingleSavesStageOnlyTheirKeys) {
    struct Case {
        const char* what;
        std::function<void()> act;
        std::set<std::string> keys;
    };
    auto stages = makeStages();
    auto tree = makeTalentTree();
    auto rewards = makeRewards();
    CSkillInfo skills;
    const std::vector<std::string> stageOnly = stageKeys();
    // Neighbours such as TalentOn4 and rewardOpenOn0 are watched although no case expects them;
    // without them, a setter that saved its whole table would still pass.
    std::vector<std::string> keys = stageOnly;
    for (const char* key :
         {"TalentOn4", "TalentOn5", "rewardOpenOn0", "rewardOpenOn1", "NowUseSkill", "NowUseSkillType"})
        keys.push_back(key);
    // The lambdas hold references to the models above, so those must stay alive until the loop
    // ends.
    const Case cases[] = {
        {"share reward",
         [&] { stages->setShareRewardOn(3, true); },
         {"iCurrentStage", "StageStar3", "WeiXinOn3"}},
        {"stage star", [&] { stages->setStageStar(1, 2); }, {"iCurrentStage", "StageStar1", "WeiXinOn1"}},
        {"talent", [&] { tree->setTalentOn(kTalentBravery, true); }, {"TalentOn5"}},
        {"reward", [&] { rewards->setOpenOn(1, true); }, {"rewardOpenOn1"}},
        {"skill choice", [&] { skills.setNowUseSkillType(1); }, {"NowUseSkill", "NowUseSkillType"}},
        {"full stage save", [&] { stages->save(); }, {stageOnly.begin(), stageOnly.end()}},
    };
    for (const auto& c : cases) {
        mark(keys);
        c.act();
        EXPECT_EQ(restaged(), c.keys) << c.what;
    }
}

// No save() is called, so the setters alone must have put the values in the store. The inner scope
// destroys the models before restart(), which leaves the store as the source of what is read
// afterwards.
TEST_F(ProgressModelsTest, ProgressSurvivesARestart) {
    {
        auto stages = makeStages();
        stages->setCurrnetStage(2);
        stages->setStageStar(1, 2);
        stages->setShareRewardOn(4, true);
        makeTalentTree()->setTalentOn(kTalentStartEnergy, true);
        makeRewards()->setOpenOn(2, true);
    }
    restart();
    auto stages = makeStages();
    EXPECT_EQ(stages->getCurrnetStage(), 2);
    EXPECT_EQ(stages->getStageStar(1), 2);
    EXPECT_TRUE(stages->getShareRewardOn(4));
    EXPECT_TRUE(makeTalentTree()->getTalentOn(kTalentStartEnergy));
    EXPECT_TRUE(makeRewards()->getOpenOn(2));
}

class SkillModelTest : public FreshStoreTest {
protected:
    void SetUp() override {
        FreshStoreTest::SetUp();
        // Tests here change talent values, so they are reset on both sides of each test to keep
        // one test's settings out of the next.
        resetTalents();
        // Levels 1 to 10 per skill, as the table's rows climb.
        for (int id = 0; id < 25; ++id) {
            auto skill = row<_SkillInfo>(id);
            // The level follows from the last digit of the id: 12 gives 3, 20 gives 1 and 21 gives
            // 2. The upgrade test relies on these values.
            skill->level = id % 10 + 1;
            m_skills.addItemInfo(std::move(skill));
        }
    }
    void TearDown() override {
        resetTalents();
        FreshStoreTest::TearDown();
    }
    CSkillInfo m_skills;
};

// The percentage applies only while the talent is lit, and a fraction ends on the higher cost: 50
// less 15% is 42.5 and costs 43, 7 less 50% is 3.5 and costs 4.
TEST_F(SkillModelTest, EnergyCostFallsWithItsTalent) {
    struct Case {
        int cost;
        bool lit;
        int percent;
        int expected;
    };
    const Case cases[] = {
        {50, false, 15, 50}, {50, true, 15, 43}, {50, true, 0, 50}, {7, true, 50, 4}, {0, true, 15, 0}};
    for (const auto& c : cases) {
        m_skills.getSkillInfoById(3)->energyCost = c.cost;
        talent(kTalentCheapSkills).on = c.lit;
        talent(kTalentCheapSkills).effect1 = c.percent;
        EXPECT_EQ(m_skills.getSkillExpMP(3), c.expected) << c.cost << " " << c.lit << " " << c.percent;
    }
}

// The slots live in the shared CPlayerInfo, and m_skills reads and changes them there. Adding 1
// level to slot 0 moves its id from 20 to 21, and the keys of all three slots are written although
// one slot changed.
TEST_F(SkillModelTest, UpgradeMovesTheHerosSlotAndStagesAllThree) {
    auto* hero = CSingleton<CPlayerInfo>::getInstance();
    hero->setSkillID(0, 20);
    hero->setSkillID(1, 0);
    hero->setSkillID(2, 12);
    EXPECT_EQ(m_skills.getSkillLevel(2), 3);
    mark({"skill_id0", "skill_id1", "skill_id2"});
    m_skills.addLevelUPSkill(0, 1);
    EXPECT_EQ(m_skills.getSkillID(0), 21);
    EXPECT_EQ(m_skills.getSkillLevel(0), 2);
    EXPECT_EQ(restaged(), (std::set<std::string>{"skill_id0", "skill_id1", "skill_id2"}));
    // The number in the key is not the slot number: the upgraded skill sits in slot 0, yet its id
    // 21 is expected under skill_id2.
    EXPECT_EQ(stagedInt("skill_id2"), 21);
}

} // namespace
