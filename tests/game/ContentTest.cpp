// The shipped tables under Resources/Info, read by the game's own loaders, against what the code relies on:
// row numbering, the fixed ids, the skill top levels, boards that can always be dealt, rising thresholds,
// growing monsters, a level table that holds every reachable level, and every file the tables name.

#include "FreshStoreTest.h"
#include "TolvaData/CItemInfoManager.h"
#include "TolvaData/CMonsterInfoManager.h"
#include "TolvaData/CMonsterPathInfoManager.h"
#include "TolvaData/CMusicInfo.h"
#include "TolvaData/CMusicInfoManager.h"
#include "TolvaData/CPlayerGuideManager.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/CPlayerInfoManager.h"
#include "TolvaData/CShopInfo.h"
#include "TolvaData/CShopInfoManager.h"
#include "TolvaData/CSkillInfoManager.h"
#include "TolvaData/CStageInfoManager.h"
#include "TolvaData/CTalentTreeInfoManager.h"
#include "engine/anim/Atlas.h"
#include "engine/anim/SkeletonData.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "layers/RoleLayer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>

namespace {

// Tables are kept as owned records in file order, so a position in the vector is the row number.
template <class Record> using Rows = std::vector<std::unique_ptr<Record>>;

// Raw records as the loaders fill them, without the info classes the game wraps around them; log
// holds what was reported while they were read.
struct Tables {
    Rows<_ItemInfo> items;
    Rows<_PlayerInfo> levels;
    Rows<_MonsterInfo> monsters;
    Rows<_MonsterPathInfo> paths;
    Rows<_MusicInfo> music;
    Rows<_PlayerGuideInfo> guide;
    Rows<_StageInfo> stages;
    Rows<_Reward> rewards;
    Rows<_SkillInfo> skills;
    Rows<_TalentTreeInfo> talents;
    Rows<_ShopInfo> shop;
    std::vector<std::string> log;
};

// Row numbers and limits the checks below share. The item numbers are positions in the item table,
// so moving a row there breaks the checks that index by them.
constexpr int kBlood = 2;
constexpr int kReviveHalf = 10;
constexpr int kReviveFull = 11;
constexpr int kStages = 100;
constexpr int kBoardCells = 56;
constexpr int kScreenW = 540;
constexpr int kScreenH = 960;
constexpr int kEnergyCapacity = 100;
constexpr std::size_t kLongestSoundPath = 31;

// Reads every table once, on first use, and hands out the same constant copy to all tests; a test
// that needs an info object copies the rows into it.
const Tables& tables() {
    static const Tables loaded = [] {
        Tables t;
        auto& files = eng::FileUtils::instance();
        // The asset root and the log sink are global, so both are put back before returning and
        // other suites see them unchanged.
        const std::string oldRoot = files.assetRoot();
        files.setAssetRoot(TOLVA_TEST_ASSETS);
        // The sink writes into the local t by reference, so it must be replaced before this lambda
        // ends.
        const auto oldSink = eng::setLogSink([&t](const std::string& line) { t.log.push_back(line); });
        t.items = CsvTable::read(CItemInfoManager::kTableFile, CItemInfoManager::kColumnCount)
                      .makeRecords(&CItemInfoManager::fillRecord);
        t.levels = CsvTable::read(CPlayerInfoManager::kTableFile, CPlayerInfoManager::kColumnCount)
                       .makeRecords(&CPlayerInfoManager::fillRecord);
        t.monsters = CsvTable::read(CMonsterInfoManager::kTableFile, CMonsterInfoManager::kColumnCount)
                         .makeRecords(&CMonsterInfoManager::fillRecord);
        t.paths = CsvTable::read(CMonsterPathInfoManager::kTableFile, CMonsterPathInfoManager::kColumnCount)
                      .makeRecords(&CMonsterPathInfoManager::fillRecord);
        t.music = CsvTable::read(CMusicInfoManager::kTableFile, CMusicInfoManager::kColumnCount)
                      .makeRecords(&CMusicInfoManager::fillRecord);
        t.guide = CsvTable::read(CPlayerGuideManager::kTableFile, CPlayerGuideManager::kColumnCount)
                      .makeRecords(&CPlayerGuideManager::fillRecord);
        t.stages = CsvTable::read(CStageInfoManager::kStageTableFile, CStageInfoManager::kStageColumnCount)
                       .makeRecords(&CStageInfoManager::fillStageRecord);
        t.rewards = CsvTable::read(CStageInfoManager::kRewardTableFile, CStageInfoManager::kRewardColumnCount)
                        .makeRecords(&CStageInfoManager::fillRewardRecord);
        t.skills = CsvTable::read(CSkillInfoManager::kTableFile, CSkillInfoManager::kColumnCount)
                       .makeRecords(&CSkillInfoManager::fillRecord);
        t.talents = CsvTable::read(CTalentTreeInfoManager::kTableFile, CTalentTreeInfoManager::kColumnCount)
                        .makeRecords(&CTalentTreeInfoManager::fillRecord);
        t.shop = CsvTable::read(CShopInfoManager::kTableFile, CShopInfoManager::kColumnCount)
                     .makeRecords(&CShopInfoManager::fillRecord);
        eng::setLogSink(oldSink);
        files.setAssetRoot(oldRoot);
        return t;
    }();
    return loaded;
}

template <class Record> std::vector<int> idsOf(const Rows<Record>& rows) {
    std::vector<int> ids;
    for (const auto& r : rows)
        ids.push_back(r->id);
    return ids;
}

// An id is valid when it is a row of the item table, which holds because the numbering test
// requires id and row to be equal.
bool hasItem(int id) {
    return id >= 0 && id < static_cast<int>(tables().items.size());
}

std::filesystem::path asset(const std::string& path) {
    return std::filesystem::path(TOLVA_TEST_ASSETS) / path;
}

// Accepts a file that opens with an ID3 tag or with an MPEG frame header, whose first eleven bits
// are all set: FF, then a byte with its top three bits on.
bool isMp3(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[3] = {};
    in.read(reinterpret_cast<char*>(head), 3);
    const bool tagged = head[0] == 'I' && head[1] == 'D' && head[2] == '3';
    const bool frame = head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;
    // A missing file or one shorter than three bytes leaves the stream failed, and that is tested
    // first, so file_size, which throws for a missing file, is not reached.
    return in && (tagged || frame) && std::filesystem::file_size(file) > 1000;
}

// Gem colours removed by the strongest colour item the preparation screen offers for this count.
int strongestColourCut(int gemKinds) {
    // Five colours bring item 18, six bring 19 and seven bring 20, and fewer than five bring none.
    // With the cuts of 1, 2 and 3 that the fixed items test demands, each of these boards keeps
    // four colours.
    const int offered = gemKinds >= 7 ? 20 : gemKinds == 6 ? 19 : gemKinds == 5 ? 18 : -1;
    if (offered < 0)
        return 0;
    // The key of the first parameter is the number of colours taken; the items check requires key
    // and value to be equal.
    const auto& params = tables().items[offered]->params;
    return params.empty() ? 0 : params.begin()->first;
}

// Every other check indexes the fixed rows; this one reports what is missing.
TEST(ContentTables, EveryTableIsCompleteAndNumberedByRow) {
    // Uses plain TEST and not the ContentTest fixture, whose set-up stops on short tables before
    // it could say which one is short.
    const Tables& t = tables();
    struct Table {
        const char* name;
        std::vector<int> ids;
        std::size_t least;
    };
    // Items run to the carried goal items (24), the guide to the recolouring steps the battle opens (25).
    const Table all[] = {
        {"items", idsOf(t.items), 25},
        {"levels", idsOf(t.levels), 1},
        {"monsters", idsOf(t.monsters), 1},
        {"monster paths", idsOf(t.paths), 1},
        {"music", idsOf(t.music), kSoundRedeal + 1},
        {"guide", idsOf(t.guide), 26},
        {"stages", idsOf(t.stages), kStages},
        {"rewards", idsOf(t.rewards), 1},
        {"skills", idsOf(t.skills), 25},
        {"talents", idsOf(t.talents), 20},
        {"shop", idsOf(t.shop), 6},
    };
    // least is a count, so it is one more than the highest row used: 25 items means rows 0 to 24.
    // Longer tables pass, except for the stages, which are pinned to exactly 100 below.
    for (const auto& table : all) {
        EXPECT_GE(table.ids.size(), table.least) << table.name;
        for (std::size_t i = 0; i < table.ids.size(); ++i)
            EXPECT_EQ(table.ids[i], static_cast<int>(i)) << table.name << " row " << i;
    }
    EXPECT_EQ(t.stages.size(), static_cast<std::size_t>(kStages)) << "the map shows exactly 100 stages";
    // Whatever the loaders reported while reading counts as a failure, even if the rows themselves
    // look right.
    EXPECT_TRUE(t.log.empty()) << "first complaint: " << (t.log.empty() ? "" : t.log.front());
}

// Base for the content checks. A failed ASSERT in SetUp keeps the test body from running, so tests
// may index the fixed rows directly. The monster, music and reward tables are not covered here, so
// a check that indexes one must guard itself.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        const Tables& t = tables();
        ASSERT_TRUE(t.items.size() >= 25 && t.levels.size() >= 1 && t.stages.size() >= 1 &&
                    t.skills.size() >= 25 && t.talents.size() >= 20 && t.guide.size() >= 26 &&
                    t.shop.size() >= 6 && !t.paths.empty())
            << "the tables are incomplete (see ContentTables)";
    }
};

TEST_F(ContentTest, FixedItemsPlayTheirParts) {
    const Tables& t = tables();
    // Ties row 2, which the shop check counts as blood, to its item by name.
    EXPECT_EQ(t.items[kBlood]->name, "吸血鬼之血");

    // The shop object takes ownership of its rows, so it gets copies and the shared tables stay as
    // they are.
    CShopInfo shop;
    for (const auto& row : t.shop)
        shop.addShopInfo(std::make_unique<_ShopInfo>(*row));
    for (int revive : {kReviveHalf, kReviveFull}) {
        EXPECT_EQ(t.items[revive]->showOrder, -1) << "revive " << revive << " is never spent before a stage";
        const int entry = shop.getShopIDByItemID(revive);
        // Fatal, because entry indexes the shop table right below and a failed lookup must not
        // reach it.
        ASSERT_GE(entry, 4) << "the results screen buys revive " << revive << " from the shop";
        EXPECT_EQ(t.shop[entry]->tab, 1) << "revive " << revive << " is listed by the shop";
        EXPECT_GT(t.shop[entry]->price, 0);
    }

    // Starting at -1 makes the first grade at least 0, and each later one must be strictly higher,
    // so the item that takes more colours also has the higher grade.
    int lastGrade = -1;
    for (int k = 1; k <= 3; ++k) {
        // k = 1, 2, 3 gives items 18, 19 and 20, the same ones strongestColourCut picks by colour
        // count.
        const _ItemInfo& fewer = *t.items[17 + k];
        EXPECT_EQ(fewer.itemType, 7) << fewer.id;
        EXPECT_EQ(fewer.params, (std::map<int, int>{{k, k}}))
            << "item " << fewer.id << " takes " << k << " colours";
        EXPECT_GE(fewer.showOrder, 0) << fewer.id;
        EXPECT_GT(fewer.grade, lastGrade) << fewer.id;
        lastGrade = fewer.grade;
    }

    for (const auto& item : t.items) {
        EXPECT_FALSE(item->name.empty() || item->icon.empty()) << "item " << item->id;
        // Items with a negative order are not offered before a stage and may have any parameters;
        // type 7 was checked above.
        if (item->showOrder < 0 || item->itemType == 7)
            continue;
        const auto& p = item->params;
        // Fatal, as the cases below read the first parameter through begin(), which an empty map
        // does not have.
        ASSERT_FALSE(p.empty()) << "item " << item->id;
        switch (item->itemType) {
        case 1: // extra experience under key 0
            EXPECT_GT(p.count(0) ? p.at(0) : 0, 0) << "item " << item->id;
            break;
        case 2: // automatic revive: health share, then the move divisor (never more moves than the limit)
            EXPECT_TRUE(p.begin()->first > 0 && p.begin()->first <= 100) << "item " << item->id;
            EXPECT_GE(p.begin()->second, 100) << "item " << item->id;
            break;
        case 8: // colour weights: a colour or the wildcard 7, and a weight above the others' 1
            EXPECT_TRUE(p.begin()->first >= 0 && p.begin()->first <= 7) << "item " << item->id;
            EXPECT_GT(p.begin()->second, 1) << "item " << item->id;
            break;
        // A new item type offered before a stage fails here until it gets a case of its own with
        // the values it needs.
        default:
            ADD_FAILURE() << "item " << item->id << " is offered before a stage but type " << item->itemType
                          << " does nothing in battle";
        }
    }
}

TEST_F(ContentTest, SkillSlotsEndExactlyAtTheirTopLevels) {
    const Tables& t = tables();
    struct Slot {
        int first;
        int top;
    };
    // Slot 1 (board-wide clear) starts on row 0, slot 2 (multi-slash) on 10, slot 0 (recolouring) on 20.
    for (const Slot slot : {Slot{0, 10}, Slot{10, 10}, Slot{20, 5}}) {
        // Reset for each slot, so the first level of one skill is not compared with the last level
        // of another.
        const _SkillInfo* previous = nullptr;
        for (int level = 1; level <= slot.top; ++level) {
            // Levels count from 1 and rows from 0: level 10 of the slot that starts on row 10 is
            // row 19.
            const int row = slot.first + level - 1;
            ASSERT_LT(row, static_cast<int>(t.skills.size()));
            const _SkillInfo& s = *t.skills[row];
            EXPECT_EQ(s.level, level) << "row " << row;
            // The row arithmetic finds the top only because each slot starts on a multiple of its
            // length: row 19 gives 20 % 10 = 0 and row 24 gives 25 % 5 = 0, while row 20 gives 1.
            // A row inserted before or within a skill shifts this.
            EXPECT_EQ((row + 1) % slot.top == 0, level == slot.top)
                << "row " << row << " and the top-level test";
            // A cost above the full energy of 100 could never be paid, so the skill could not be
            // cast.
            EXPECT_TRUE(s.energyCost > 0 && s.energyCost <= kEnergyCapacity) << "row " << row;
            EXPECT_TRUE(hasItem(s.upgradeItem)) << "row " << row;
            // The top level has nothing to upgrade to, so its upgrade cost is left unchecked.
            if (level < slot.top) {
                EXPECT_GT(s.upgradeCost, 0) << "row " << row;
            }
            // The amount must stay below the 56 cells of the board, so 55 is the most a level may
            // ask for.
            if (slot.first == 10) {
                EXPECT_TRUE(s.amount > 0 && s.amount < kBoardCells) << "row " << row << " picks plain gems";
            }
            if (slot.first == 20) {
                EXPECT_GT(s.recolourCount, 0) << "row " << row;
            }
            // A higher level may cost the same or less energy, and none of its other values may
            // drop; equal neighbours pass.
            if (previous != nullptr) {
                EXPECT_LE(s.energyCost, previous->energyCost) << "row " << row;
                EXPECT_GE(s.power, previous->power) << "row " << row;
                EXPECT_GE(s.amount, previous->amount) << "row " << row;
                EXPECT_GE(s.recolourCount, previous->recolourCount) << "row " << row;
            }
            previous = &s;
        }
    }
}

TEST_F(ContentTest, TalentsCanBeLitAndCarryTheValuesTheBattleReads) {
    const Tables& t = tables();
    for (const auto& talent : t.talents) {
        // Three stars on each of the 100 stages make 300 the most a player can own.
        EXPECT_LE(talent->starNeed, 3 * kStages)
            << "talent " << talent->id << " asks for more stars than exist";
        ASSERT_FALSE(talent->itemNeed.empty());
        // A negative first entry means that no item is needed; otherwise the list is an item and a
        // positive count.
        if (talent->itemNeed[0] >= 0) {
            ASSERT_EQ(talent->itemNeed.size(), 2u) << "talent " << talent->id;
            EXPECT_TRUE(hasItem(talent->itemNeed[0]) && talent->itemNeed[1] > 0) << "talent " << talent->id;
        }
        EXPECT_FALSE(talent->image.empty() || talent->icon.empty()) << "talent " << talent->id;
    }
    EXPECT_GT(t.talents[8]->effect3, 0) << "blood sacrifice needs its stack cap";
    EXPECT_GT(t.talents[8]->effect1, 0) << "blood sacrifice stacks on every loss of this share";
    EXPECT_LE(t.talents[17]->effect1, 100) << "full fury must be reachable below full energy";
    // Talent 19's share is taken of the capacity raised by talent 16, in whole numbers. If talent
    // 16 added 20, a share of 80 would need 80 * 120 / 100 = 96 energy and pass, while 90 would
    // need 108 and never be reached.
    EXPECT_LE(t.talents[19]->effect1 * (kEnergyCapacity + t.talents[16]->effect1) / 100, kEnergyCapacity)
        << "energy overflow must be reachable with the larger capacity, as energy never passes 100";
    EXPECT_GT(t.talents[19]->effect2, 1);
    EXPECT_LE(t.talents[15]->effect1, kEnergyCapacity);
}

TEST_F(ContentTest, StagesFitTheBoardAndTheirRules) {
    const Tables& t = tables();
    for (const auto& stage : t.stages) {
        const int id = stage->id;
        SCOPED_TRACE("stage " + std::to_string(id + 1));
        EXPECT_FALSE(stage->desc.empty());
        // Fatal, so a stage with a bad monster stops the test here.
        ASSERT_TRUE(stage->monsterId >= 0 && stage->monsterId < static_cast<int>(t.monsters.size()));

        // Every deal must end: a board without ready-made lines needs three colours wherever it is drawn.
        EXPECT_TRUE(stage->gemKinds >= 5 && stage->gemKinds <= 7);
        // Models the worst case: the player brings the item that removes the most colours, and at
        // least three must be left.
        const int cut = strongestColourCut(stage->gemKinds);
        EXPECT_GE(stage->gemKinds - cut, 3) << "after the strongest colour item";
        // The first stage therefore needs six or seven colours, although other stages may have
        // five.
        if (id == 0) {
            EXPECT_GE(stage->gemKinds - 3, 3) << "the guided deal keeps three colours for its fixed cells";
        }

        ASSERT_FALSE(stage->goals.empty());
        // A stage without goals still has one goal entry, which is empty or starts with a negative
        // key.
        const bool hasGoals = !stage->goals[0].empty() && stage->goals[0][0] >= 0;
        int protectedColours = 0;
        // Putting the cells in a set drops repeats, so the ice goal is compared with distinct
        // cells, and a difference in size further down reveals a cell listed twice.
        std::set<int> iceCells(stage->iceCells.begin(), stage->iceCells.end());
        if (hasGoals) {
            EXPECT_LE(stage->goals.size(), 3u) << "the preparation screen shows three goals";
            for (const auto& goal : stage->goals) {
                ASSERT_EQ(goal.size(), 2u);
                // The key's range tells the kind of goal: 1000 plus a colour number, 1008 for
                // blood drops, 1009 for ice, and below 1000 an item id. With at most seven colours
                // the colour keys end at 1006, so they do not run into the other two; 1007 fails
                // as an unknown item.
                const int key = goal[0];
                EXPECT_GT(goal[1], 0) << "goal " << key;
                if (key >= 1000 && key < 1000 + stage->gemKinds) {
                    // Counted for the check after the goals. With six colours and a cut of two, at
                    // most three may be goal colours: 6 - 3 = 3 is more than 2, but 6 - 4 = 2 is
                    // not.
                    ++protectedColours;
                    EXPECT_NE(stage->mode, 2) << "an item stage makes an item of every goal key";
                } else if (key == 1008) {
                    EXPECT_EQ(stage->mode, 1) << "blood drops only climb in blood-drop stages";
                } else if (key == 1009) {
                    EXPECT_EQ(stage->mode, 3);
                    EXPECT_LE(goal[1], static_cast<int>(iceCells.size())) << "more ice asked than dealt";
                } else {
                    EXPECT_TRUE(key > 0 && key < 1000 && hasItem(key)) << "goal key " << key;
                    EXPECT_EQ(stage->mode, 2) << "items only come down in item stages";
                }
            }
        }
        if (stage->mode == 2) {
            EXPECT_TRUE(hasGoals) << "an item stage draws its items from the goals";
        }
        // A goal colour is never removed, so the items must leave more colours than they take.
        EXPECT_GT(stage->gemKinds - protectedColours, cut);

        if (stage->mode == 3) {
            // Ice cells are numbered from 1 to 56, not from 0, so code that turns one into a
            // column and row has to take off one first.
            EXPECT_FALSE(iceCells.empty());
            EXPECT_EQ(iceCells.size(), stage->iceCells.size()) << "ice cells listed twice";
            for (int cell : iceCells)
                EXPECT_TRUE(cell >= 1 && cell <= kBoardCells) << "ice cell " << cell;
        }
        EXPECT_NE(stage->stepLimit, 0) << "a limit of exactly 0 is neither timed nor counted";

        ASSERT_EQ(stage->rewards.size(), 3u) << "one reward per star result";
        for (std::size_t s = 0; s < 3; ++s) {
            ASSERT_EQ(stage->rewards[s].size(), 2u);
            EXPECT_TRUE(hasItem(stage->rewards[s][0]) && stage->rewards[s][1] > 0);
            // Amounts can be compared only when two neighbouring results pay the same item; a
            // different item is not ranked.
            if (s > 0 && stage->rewards[s][0] == stage->rewards[s - 1][0]) {
                EXPECT_GE(stage->rewards[s][1], stage->rewards[s - 1][1]) << "more stars never pay less";
            }
        }
        // The first part names the item and the second the least and the greatest amount; equal
        // bounds are allowed, but the least must be 1 or more.
        ASSERT_EQ(stage->starReward.size(), 2u);
        ASSERT_EQ(stage->starReward[1].size(), 2u);
        EXPECT_TRUE(hasItem(stage->starReward[0][0]));
        EXPECT_TRUE(stage->starReward[1][0] >= 1 && stage->starReward[1][0] <= stage->starReward[1][1]);
        ASSERT_EQ(stage->expByStar.size(), 3u);
        // Experience may stay equal from one star result to the next, whereas the two score
        // thresholds below must differ.
        EXPECT_TRUE(stage->expByStar[0] > 0 && stage->expByStar[0] <= stage->expByStar[1] &&
                    stage->expByStar[1] <= stage->expByStar[2]);
        ASSERT_EQ(stage->scoreGrade.size(), 2u);
        EXPECT_TRUE(stage->scoreGrade[0] > 0 && stage->scoreGrade[0] < stage->scoreGrade[1])
            << "thresholds rise";
        ASSERT_EQ(stage->shareReward.size(), 2u);
        EXPECT_TRUE(hasItem(stage->shareReward[0]) && stage->shareReward[1] > 0);
        EXPECT_TRUE(stage->expMaxLevel >= 1 && stage->expMaxLevel <= t.levels.back()->level);
    }
}

// Two map kinds mark a boss stage; every other kind counts as ordinary in the growth checks.
bool isBoss(const _StageInfo& stage) {
    return stage.mapKind == 1 || stage.mapKind == 2;
}

TEST_F(ContentTest, MonstersGrowAlongTheStages) {
    const Tables& t = tables();
    for (const auto& m : t.monsters) {
        EXPECT_TRUE(m->maxHP > 0 && m->atk > 0 && m->atkTime >= 1) << "monster " << m->id;
        EXPECT_TRUE(m->pathId >= 0 && m->pathId < static_cast<int>(t.paths.size())) << "monster " << m->id;
        EXPECT_FALSE(m->name.empty() || m->icon.empty()) << "monster " << m->id;
    }
    // Checked for all stages before the loops that follow, which index the monster table without a
    // guard of their own.
    for (const auto& stage : t.stages)
        ASSERT_TRUE(stage->monsterId >= 0 && stage->monsterId < static_cast<int>(t.monsters.size()))
            << "stage " << stage->id + 1;
    // Ordinary monsters and bosses each grow along the map; a boss outclasses its own ten stages.
    for (bool boss : {false, true}) {
        // Bosses and ordinary monsters are walked as two separate rows, since the stage after a
        // boss may well have a weaker monster. Neighbours may be equal, so several stages can
        // share a monster.
        const _MonsterInfo* previous = nullptr;
        for (const auto& stage : t.stages) {
            if (isBoss(*stage) != boss)
                continue;
            const _MonsterInfo& m = *t.monsters[stage->monsterId];
            if (previous != nullptr) {
                EXPECT_GE(m.maxHP, previous->maxHP) << "stage " << stage->id + 1;
                EXPECT_GE(m.atk, previous->atk) << "stage " << stage->id + 1;
            }
            previous = &m;
        }
    }
    // Whole-number division groups the stages by ten: a boss with id 39 is held against ids 30 to
    // 38. Here equality is not enough, the boss must have strictly more health; attack is not
    // compared.
    for (const auto& bossStage : t.stages) {
        if (!isBoss(*bossStage))
            continue;
        const _MonsterInfo& boss = *t.monsters[bossStage->monsterId];
        for (const auto& stage : t.stages) {
            if (isBoss(*stage) || stage->id / 10 != bossStage->id / 10)
                continue;
            EXPECT_GT(boss.maxHP, t.monsters[stage->monsterId]->maxHP)
                << "boss of stage " << bossStage->id + 1;
        }
    }
}

TEST_F(ContentTest, HeroLevelsHoldEveryReachableLevel) {
    const Tables& t = tables();
    // Row i holds level i + 1, and the climb below relies on this when it moves up a level by
    // going one row further.
    for (std::size_t i = 0; i < t.levels.size(); ++i) {
        const _PlayerInfo& row = *t.levels[i];
        EXPECT_EQ(row.level, static_cast<int>(i) + 1);
        EXPECT_TRUE(row.maxHP > 0 && row.baseAtk > 0 && row.expToNext > 0) << "level " << row.level;
        if (i > 0) {
            EXPECT_GE(row.maxHP, t.levels[i - 1]->maxHP) << "level " << row.level;
            EXPECT_GE(row.baseAtk, t.levels[i - 1]->baseAtk) << "level " << row.level;
        }
    }
    // The fastest climb: stages are won in map order, each with its best star result and the strongest
    // experience item, and before each new stage the best stage that still pays is replayed until none
    // does. A battle pays while the hero's level is at most the stage's cap; its results screen levels up
    // once from the experience saved before it, and the menu then adds the battle's experience.
    int bonus = 0;
    // Takes the strongest experience item in the whole table, whether or not it is offered before
    // a stage, so the simulated climb is never slower than a real one.
    for (const auto& item : t.items) {
        if (item->itemType == 1 && item->params.count(0))
            bonus = std::max(bonus, item->params.at(0));
    }
    std::size_t row = 0;
    long long exp = 0;
    bool leftTheTable = false;
    // One battle lifts the hero by one level at most, and before its own pay is added. With 100
    // needed, 90 saved and a pay of 50, the first battle ends at 140 without a new level; the next
    // takes off 100, moves up a row and ends at 40 plus its pay.
    const auto battle = [&](int pay) {
        if (exp >= t.levels[row]->expToNext) {
            // On the last row there is no next level to go to, so the climb is marked as having
            // left the table and every loop below stops.
            if (row + 1 == t.levels.size()) {
                leftTheTable = true;
                return;
            }
            exp -= t.levels[row]->expToNext;
            ++row;
        }
        exp += pay;
    };
    // The pay depends on the level held before the battle, because callers work it out before
    // battle() moves the row.
    const auto pay = [&](const _StageInfo& stage) {
        const int best = *std::max_element(stage.expByStar.begin(), stage.expByStar.end());
        return t.levels[row]->level <= stage.expMaxLevel ? best + bonus : 0;
    };
    // Looks at the first unlocked stages only; with none unlocked the result is 0, and the climb
    // starts by winning the first stage.
    const auto bestReplay = [&](std::size_t unlocked) {
        int best = 0;
        for (std::size_t s = 0; s < unlocked; ++s)
            best = std::max(best, pay(*t.stages[s]));
        return best;
    };
    // Runs one round more than there are stages: the last round has no new stage to win and only
    // replays the full map until nothing pays.
    for (std::size_t next = 0; next <= t.stages.size() && !leftTheTable; ++next) {
        // This ends because every paying battle adds experience, so the hero either rises above
        // all the caps of the unlocked stages or leaves the table.
        while (bestReplay(next) > 0 && !leftTheTable)
            battle(bestReplay(next));
        if (next < t.stages.size())
            battle(pay(*t.stages[next]));
    }
    // Experience can be left over for several levels, but a battle uses up only one of them, so
    // battles that pay nothing are fought until it is spent.
    while (exp >= t.levels[row]->expToNext && !leftTheTable)
        battle(0);
    // The last level must therefore lie above every stage's cap. If a cap equalled it, replays
    // would go on paying on the last row until the table is left.
    EXPECT_FALSE(leftTheTable) << "level " << t.levels.back()->level
                               << " is reached with experience to spare";
}

// Each monster skeleton the path table names, and the hero, with every animation the battle plays on it
// and the named events its listener acts on: the monster's "atk1" and the hero's "hit" time their sword
// lights, the hero's "atk3-n" sound the skill's three cuts and "win" starts the skill's chain of lights.
TEST_F(ContentTest, EveryFighterSkeletonHoldsTheBattlesAnimations) {
    // Several events can be expected of one animation, and a name listed twice needs two separate
    // events.
    struct Cue {
        std::string animation;
        std::vector<std::string> events; // in this order, each within the animation's length
    };
    struct Fighter {
        std::string skeleton, atlas;
        std::vector<std::string> animations;
        std::vector<Cue> cues;
    };
    // tables() puts the former asset root back after loading, so it has to be set here for the
    // skeleton and atlas paths to resolve.
    eng::FileUtils::instance().setAssetRoot(TOLVA_TEST_ASSETS);
    std::vector<Fighter> fighters{{"Res/Spine/saya/skeleton.json",
                                   "Res/Spine/saya/saya.atlas",
                                   {"wait", "atk1", "atk2", "atk3", "atk4", "Beht", "shan", "win", "die"},
                                   {{"atk1", {"hit"}},
                                    {"atk2", {"hit"}},
                                    {"atk4", {"hit", "hit"}}, // the flurry's loop cuts twice
                                    {"atk3", {"atk3-1", "atk3-2", "atk3-3"}},
                                    {"win", {"win"}}}}};
    // Monster skeletons come from the path table, so a newly listed one is checked without
    // touching this test. Their animation names start with a capital, unlike most of the hero's.
    for (const auto& path : tables().paths)
        fighters.push_back(
            {path->skeletonFile, path->atlasFile, {"Wait", "Atk1", "Beht", "Die"}, {{"Atk1", {"atk1"}}}});
    for (const Fighter& f : fighters) {
        SCOPED_TRACE(f.skeleton);
        std::string error;
        eng::Ptr<eng::Atlas> atlas = eng::Atlas::read(f.atlas, &error);
        ASSERT_TRUE(atlas) << error;
        eng::Ptr<eng::SkeletonData> data = eng::SkeletonData::read(f.skeleton, atlas.get(), 1.0f, &error);
        ASSERT_TRUE(data) << error;
        // The product is zero when either side is, so one check covers width and height.
        EXPECT_GT(data->getSize().width * data->getSize().height, 0.0f);
        for (const std::string& name : f.animations) {
            const eng::Animation* a = data->findAnimation(name);
            ASSERT_TRUE(a) << name;
            EXPECT_GT(a->duration(), 0.0f) << name;
        }
        for (const Cue& cue : f.cues) {
            const eng::Animation* a = data->findAnimation(cue.animation);
            ASSERT_TRUE(a) << cue.animation;
            // The events come sorted by time; an event past the end never fires.
            std::size_t found = 0;
            // Looks for the expected names in order and passes over other events in between. If
            // "atk3" held its cuts in the order 1, 3, 2, found would stop at 2 and the message
            // would name "atk3-3".
            for (const eng::AnimationEvent& e : a->events())
                if (found < cue.events.size() && e.name == cue.events[found] && e.time <= a->duration())
                    ++found;
            EXPECT_EQ(found, cue.events.size()) << '"' << cue.animation << "\" never says \""
                                                << cue.events[std::min(found, cue.events.size() - 1)]
                                                << "\" (after the events before it, within its length)";
        }
    }
}

// Every picture, layout, skeleton and effect file the game's code names in a string of its own.
TEST(ContentFiles, EveryAssetTheCodeNamesExists) {
    // Matches a whole string literal that starts with one of the four folders. A name with a
    // percent sign is left out, as it is a format whose real file name is known only at run time.
    static const std::regex named(
        R"re("((?:Image|Res|Diamond|Effect)/[^"%<>]+\.(?:png|jpg|json|plist|atlas))")re");
    // A set, so a file named several times in the same source is listed once; the source's name is
    // part of the entry.
    std::set<std::string> missing;
    int seen = 0;
    for (const char* folder : {"Classes", "layers", "effects"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(
                 std::filesystem::path(TOLVA_SOURCE_ROOT) / folder)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h")
                continue;
            std::ifstream in(entry.path());
            const std::string text{std::istreambuf_iterator<char>(in), {}};
            // The iterator points into text, which therefore has to live as long as the loop.
            for (std::sregex_iterator m(text.begin(), text.end(), named), end; m != end; ++m, ++seen)
                if (!std::filesystem::exists(asset((*m)[1].str())))
                    missing.insert((*m)[1].str() + " (" + entry.path().filename().string() + ")");
        }
    // Without this, a pattern that no longer matches anything would let the test pass without
    // checking a single file.
    EXPECT_GT(seen, 0) << "the scan found no file names in the code";
    std::string list;
    for (const auto& m : missing)
        list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << "named in the code but not in Resources:" << list;
}

// Every sound the audio manager can ask for.
TEST_F(ContentTest, EverySoundIsARealMp3) {
    const Tables& t = tables();
    std::set<std::string> missing;
    // Paths are asked of the game's own music object, filled with copies of the rows, so the test
    // follows the same naming as the code that plays them.
    CMusicInfo music;
    for (const auto& row : t.music)
        music.addMusicInfo(std::make_unique<_MusicInfo>(*row));
    for (const auto& row : t.music) {
        const auto id = static_cast<MusicId>(row->id);
        // Battle music has three variants and the combo sound eight, and each variant is a file of
        // its own; other sounds are asked for with -1.
        const std::vector<int> variants = id == kMusicBattle  ? std::vector<int>{1, 2, 3}
                                          : id == kSoundCombo ? std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}
                                                              : std::vector<int>{-1};
        for (int variant : variants) {
            const std::string path = music.getRealUrlWithId(id, variant);
            EXPECT_LE(path.size(), kLongestSoundPath) << path;
            // A path that does not exist fails here too, so missing and broken files end up in one
            // list.
            if (!isMp3(asset(path)))
                missing.insert(path);
        }
    }
    std::string list;
    for (const auto& m : missing)
        list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << "missing or not an MP3:" << list;
}

TEST_F(ContentTest, TutorialChainEndsAndItsSpotsLieOnScreen) {
    const Tables& t = tables();
    const int steps = static_cast<int>(t.guide.size());
    for (const auto& step : t.guide) {
        SCOPED_TRACE("guide step " + std::to_string(step->id));
        EXPECT_TRUE(step->nextIndex == -1 || (step->nextIndex >= 0 && step->nextIndex < steps));
        // Follows the chain from this step until it leaves the table. A chain without a loop ends
        // after at most as many hops as there are steps, so one still inside after steps + 1 hops
        // must be going round.
        int at = step->id;
        for (int hops = 0; at >= 0 && at < steps && hops <= steps; ++hops)
            at = t.guide[at]->nextIndex;
        // An end by any other number than -1 fails as well, such as a next step past the last row.
        EXPECT_EQ(at, -1) << "the chain loops";
        EXPECT_TRUE(step->side == 0 || step->side == 1);
        EXPECT_TRUE(step->shape >= 0 && step->shape <= 4);
        // Shape 4 has no spot, so its position and size are not checked.
        if (step->shape == 4)
            continue;
        EXPECT_TRUE(step->focusX >= 0 && step->focusX <= kScreenW && step->focusY >= 0 &&
                    step->focusY <= kScreenH);
        // Shapes 0 and 2 are measured by their diameter, 1 and 3 by width and height, where the
        // smaller side has to be positive.
        const bool circle = step->shape == 0 || step->shape == 2;
        EXPECT_GT(circle ? step->diameter : std::min(step->width, step->height), 0)
            << "a spot without a size";
    }
    // The steps the screens open by number, and the two the game reads as message texts (9 and 10).
    for (int shown : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 12, 18, 24, 25})
        EXPECT_FALSE(t.guide[shown]->text.empty()) << "guide step " << shown;
    EXPECT_GE(t.guide[1]->nextIndex, 0) << "closing step 1 opens the next menu step";
}

TEST_F(ContentTest, ShopAndRewardsNeverMintBlood) {
    const Tables& t = tables();
    // Entries 4 and 5 are the stamina packs, which must be listed in the shop and cost something.
    for (int pack : {4, 5}) {
        EXPECT_EQ(t.shop[pack]->tab, 1) << "stamina pack " << pack << " is listed";
        EXPECT_GT(t.shop[pack]->price, 0);
    }
    for (const auto& entry : t.shop) {
        int blood = 0;
        for (const auto& pair : entry->contents) {
            ASSERT_EQ(pair.size(), 2u) << "shop entry " << entry->id;
            // The skip comes after the size check, so even a stamina pack needs well-formed pairs.
            if (entry->id == 4 || entry->id == 5)
                continue; // stamina: the contents are not read
            EXPECT_TRUE(hasItem(pair[0]) && pair[1] > 0) << "shop entry " << entry->id;
            if (pair[0] == kBlood)
                blood += pair[1];
        }
        // Blood is added up over all pairs of an entry. An entry priced at 10 may hold 10 blood
        // but not 11, or buying it again and again would make blood out of nothing.
        EXPECT_LE(blood, entry->price) << "shop entry " << entry->id << " sells blood below its price";
        if (entry->tab == 1) {
            EXPECT_GT(entry->price, 0) << "shop entry " << entry->id;
        }
    }
    // Rewards must name real items in positive amounts; unlike shop entries they may hold blood,
    // as nothing here limits it.
    for (const auto& reward : t.rewards) {
        for (const auto& pair : reward->items)
            EXPECT_TRUE(pair.size() == 2 && hasItem(pair[0]) && pair[1] > 0) << "reward " << reward->id;
    }
}

} // namespace

// The hero screen decides the top level twice: by the shown level (5 for slot 0, 10 for the others) and,
// for the upgrade, by the row number. From each slot's first row, as a new player holds it, both must stop
// on the same row, and that row must be the skill's last, so an upgrade never walks into another skill.
class ContentSkillSlotTest : public FreshStoreTest {};

TEST_F(ContentSkillSlotTest, BothTopLevelTestsStopOnTheSkillsLastRow) {
    const Tables& t = tables();
    CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    // The fresh store has no saved hero, so loading gives the skill rows a new player starts with.
    hero->load();
    for (int slot = 0; slot < RoleLayer::kSlotCount; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        int row = hero->getSkillID(slot);
        // Fatal, since the row is used as an index at once and in the loop below.
        ASSERT_TRUE(row >= 0 && row < static_cast<int>(t.skills.size()));
        EXPECT_EQ(t.skills[row]->level, 1) << "a new player's slot holds the first level";
        const std::string name = t.skills[row]->name;
        // Walks up by the row test and holds each step against the level test. Slot 0 going from
        // row 20 to row 24 must show levels 1 to 4 on the way and 5 where it stops.
        while (!RoleLayer::isTopRow(slot, row)) {
            EXPECT_LT(t.skills[row]->level, RoleLayer::topLevelOf(slot)) << "row " << row;
            // Checked before the step, so the walk ends with a failure and does not read past the
            // table if the row test never says stop.
            ASSERT_LT(row + 1, static_cast<int>(t.skills.size())) << "row " << row << " has no next level";
            ++row;
            EXPECT_EQ(t.skills[row]->name, name) << "row " << row << " belongs to another skill";
        }
        EXPECT_EQ(t.skills[row]->level, RoleLayer::topLevelOf(slot)) << "row " << row;
        // The skill at the end of the table has no row after it, so there is nothing to compare.
        if (row + 1 < static_cast<int>(t.skills.size())) {
            EXPECT_NE(t.skills[row + 1]->name, name) << "the skill goes on past its top level";
        }
    }
}
