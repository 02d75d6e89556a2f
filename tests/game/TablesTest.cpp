/*
 * Feeds small hand-written CSV tables to the record fillers and load steps of the game data and
 * checks what arrives. The fixture points the asset root at a private directory and collects the
 * log, so a test writes a table, loads it and asks what was reported. The first tests go through
 * readTable, which hands the records straight back; the later ones run the loaders, whose rows
 * land in singletons that outlive a test. A table has to be written before the load that reads it.
 */
#include "TolvaData/CGameData.h"
#include "TolvaData/CItemInfoManager.h"
#include "TolvaData/CMonsterInfo.h"
#include "TolvaData/CMonsterInfoManager.h"
#include "TolvaData/CMonsterPathInfo.h"
#include "TolvaData/CMonsterPathInfoManager.h"
#include "TolvaData/CMusicInfoManager.h"
#include "TolvaData/CPlayerGuideManager.h"
#include "TolvaData/CPlayerInfoManager.h"
#include "TolvaData/CShopInfo.h"
#include "TolvaData/CShopInfoManager.h"
#include "TolvaData/CSkillInfoManager.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaData/CStageInfoManager.h"
#include "TolvaData/CTalentTreeInfoManager.h"
#include "TolvaData/TableRecordKind.h"
#include "TolvaTools/CSingleton.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/storage/UserDefault.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using Pairs = std::vector<std::vector<int>>;
using Ints = std::vector<int>;

// A private asset root holding the fixture tables of one test.
class TablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of one another's tables.
        // Within one process the same path comes back for the next test, which is why TearDown
        // removes the directory with its contents.
        m_dir = std::filesystem::temp_directory_path() / ("tolva-tables-" + std::to_string(getpid()));
        // Makes the root as well as Info below it, where tables such as Info/ShopInfo.csv lie.
        // writeTable relies on this, as an ofstream creates no directories.
        std::filesystem::create_directories(m_dir / "Info");
        m_oldRoot = eng::FileUtils::instance().assetRoot();
        eng::FileUtils::instance().setAssetRoot(m_dir.string());
        // The sink captures this and appends to m_log, so it must not stay installed once the
        // fixture is gone. setLogSink hands back the sink it replaces, which TearDown needs.
        m_oldSink = eng::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override {
        // The log sink and the asset root are process-wide, so both go back before the directory
        // is deleted; nothing then points into it.
        eng::setLogSink(m_oldSink);
        eng::FileUtils::instance().setAssetRoot(m_oldRoot);
        std::filesystem::remove_all(m_dir);
    }
    void writeTable(const char* path, const std::string& text) {
        // Binary mode keeps the bytes as given, so the \r\n line ends of the sound table reach the
        // reader on any platform. The temporary stream closes at the end of the statement, which
        // puts the text on disk before the next read.
        std::ofstream(m_dir / path, std::ios::binary) << text;
    }
    // Takes a table the whole way: the text goes to a file, CsvTable reads it back with the
    // expected column count, and fill turns each data row into a record. The header line yields
    // none, so a text of three lines gives two records. The caller owns them.
    template <class Record>
    std::vector<std::unique_ptr<Record>> readTable(const char* path, std::size_t columns,
                                                   const std::string& text,
                                                   void (*fill)(Record&, const CVSRow&)) {
        writeTable(path, text);
        return CsvTable::read(path, columns).makeRecords(fill);
    }
    // Looks for part anywhere within a captured line, so a test need not know the words around it.
    // Lines count from SetUp on, unless the test clears m_log in between.
    bool logged(const std::string& part) const {
        for (const auto& line : m_log) {
            if (line.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    std::filesystem::path m_dir;
    std::string m_oldRoot;
    std::vector<std::string> m_log;
    eng::LogSink m_oldSink;
};

TEST_F(TablesTest, ItemRowsFillEveryColumn) {
    auto items = readTable(CItemInfoManager::kTableFile, CItemInfoManager::kColumnCount,
                           "id,name,text,type,params,v1,v2,icon,text2,order,grade\n"
                           "0,血瓶,恢复生命,3,3:5|7,11,12,item_0,备注,4,2\n"
                           "1,复活,,7,,0,0,item_1,,-1,0\n",
                           &CItemInfoManager::fillRecord);
    ASSERT_EQ(items.size(), 2u);
    const _ItemInfo& a = *items[0];
    EXPECT_EQ(a.id, 0);
    EXPECT_EQ(a.kind, kRecordKindItem);
    EXPECT_EQ(a.name, "血瓶");
    EXPECT_EQ(a.text, "恢复生命");
    EXPECT_EQ(a.itemType, 3);
    // Entries are parted by | and a key from its value by a colon. In 3:5|7 the second entry has
    // no value and gets -1.
    EXPECT_EQ(a.params, (std::map<int, int>{{3, 5}, {7, -1}}));
    EXPECT_EQ(a.value1, 11);
    EXPECT_EQ(a.value2, 12);
    EXPECT_EQ(a.icon, "item_0");
    EXPECT_EQ(a.text2, "备注");
    EXPECT_EQ(a.showOrder, 4);
    EXPECT_EQ(a.grade, 2);
    // No column feeds flag and count, so they must show the record's starting values.
    EXPECT_FALSE(a.flag);
    EXPECT_EQ(a.count, 0);
    const _ItemInfo& b = *items[1];
    EXPECT_EQ(b.id, 1);
    EXPECT_EQ(b.text, "");
    // An empty cell does not give an empty map: it still counts as one entry, whose missing key
    // reads as 0 and whose missing value as -1.
    EXPECT_EQ(b.params, (std::map<int, int>{{0, -1}}));
    EXPECT_EQ(b.showOrder, -1);
}

TEST_F(TablesTest, HeroLevelRowsFillEveryColumn) {
    auto levels =
        readTable(CPlayerInfoManager::kTableFile, CPlayerInfoManager::kColumnCount,
                  "id,level,hp,atk,exp\n0,1,500,30,100\n1,2,560,34,180\n", &CPlayerInfoManager::fillRecord);
    ASSERT_EQ(levels.size(), 2u);
    // The id counts from 0 and the level from 1, so the row with id 1 describes level 2.
    EXPECT_EQ(levels[1]->id, 1);
    EXPECT_EQ(levels[1]->kind, kRecordKindNone);
    EXPECT_EQ(levels[1]->level, 2);
    EXPECT_EQ(levels[1]->maxHP, 560);
    EXPECT_EQ(levels[1]->baseAtk, 34);
    EXPECT_EQ(levels[1]->expToNext, 180);
}

TEST_F(TablesTest, MonsterRowsFillBothHealthFieldsFromOneColumn) {
    auto monsters = readTable(CMonsterInfoManager::kTableFile, CMonsterInfoManager::kColumnCount,
                              "id,name,v1,hp,atk,v2,v3,v4,v5,path,icon,time\n"
                              "0,蝙蝠,9,1200,45,1,2,3,4,6,m_bat,30\n",
                              &CMonsterInfoManager::fillRecord);
    ASSERT_EQ(monsters.size(), 1u);
    const _MonsterInfo& m = *monsters[0];
    EXPECT_EQ(m.kind, kRecordKindMonster);
    EXPECT_EQ(m.name, "蝙蝠");
    EXPECT_EQ(m.value1, 9);
    // The one hp cell sets both current and full health, so a freshly read monster is unhurt.
    EXPECT_EQ(m.hp, 1200);
    EXPECT_EQ(m.maxHP, 1200);
    EXPECT_EQ(m.atk, 45);
    EXPECT_EQ((Ints{m.value2, m.value3, m.value4, m.value5}), (Ints{1, 2, 3, 4}));
    EXPECT_EQ(m.pathId, 6);
    EXPECT_EQ(m.icon, "m_bat");
    EXPECT_EQ(m.atkTime, 30);
    // Neither level nor dead has a column; both keep their starting values.
    EXPECT_EQ(m.level, 0);
    EXPECT_FALSE(m.dead);
}

TEST_F(TablesTest, SkeletonAndSoundRowsKeepTheirFileNamesAsWritten) {
    auto paths = readTable(CMonsterPathInfoManager::kTableFile, CMonsterPathInfoManager::kColumnCount,
                           "id,skeleton,atlas\n0,Res/Spine/bat/bat.json,Res/Spine/bat/bat.atlas\n",
                           &CMonsterPathInfoManager::fillRecord);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0]->kind, kRecordKindMonsterPath);
    // Folder and extension come from the cell itself; the filler adds nothing to them.
    EXPECT_EQ(paths[0]->skeletonFile, "Res/Spine/bat/bat.json");
    EXPECT_EQ(paths[0]->atlasFile, "Res/Spine/bat/bat.atlas");

    // Saved with Windows line ends: the number still reads, the last text keeps its carriage return.
    auto sounds = readTable(CMusicInfoManager::kTableFile, CMusicInfoManager::kColumnCount,
                            "id,file\r\n0,bgm_menu\r\n1,hit\r\n", &CMusicInfoManager::fillRecord);
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[1]->id, 1);
    EXPECT_EQ(sounds[1]->kind, kRecordKindMusic);
    EXPECT_EQ(sounds[0]->file, "bgm_menu\r");
}

TEST_F(TablesTest, TutorialRowsFillEveryColumn) {
    auto steps = readTable(CPlayerGuideManager::kTableFile, CPlayerGuideManager::kColumnCount,
                           "id,next,kind,portrait,side,text,x,y,d,w,h,shape,shield\n"
                           "0,1,3,2,1,交换两颗宝石,270,480,90,120,60,3,-1\n",
                           &CPlayerGuideManager::fillRecord);
    ASSERT_EQ(steps.size(), 1u);
    const _PlayerGuideInfo& s = *steps[0];
    EXPECT_EQ(s.kind, kRecordKindPlayerGuide);
    // Comparing several fields as one list checks their order too: if the kind 3 and the portrait
    // 2 were swapped, the lists would differ.
    EXPECT_EQ((Ints{s.nextIndex, s.guideKind, s.portrait, s.side}), (Ints{1, 3, 2, 1}));
    EXPECT_EQ(s.text, "交换两颗宝石");
    EXPECT_EQ((Ints{s.focusX, s.focusY, s.diameter, s.width, s.height, s.shape, s.shield}),
              (Ints{270, 480, 90, 120, 60, 3, -1}));
    EXPECT_FALSE(s.guideOn);
    EXPECT_FALSE(s.guideStart);
}

TEST_F(TablesTest, StageRowsFillEveryColumnAndNameThemselves) {
    auto stages = readTable(CStageInfoManager::kStageTableFile, CStageInfoManager::kStageColumnCount,
                            "id,desc,v1,mode,goals,ice,monster,steps,list2,rewards,star,exp,v2,map,score,"
                            "maxlv,kinds,share,bg,v3\n"
                            "0,击败蝙蝠,5,3,1001:10|1009:4,9|10|,2,25,1:1,2:10|2:20|2:30,2|3:5,10|20|30,6,1,"
                            "1000|2000,12,6,2:50,bg_forest,8\n"
                            "1,收集,0,0,-1:0\n",
                            &CStageInfoManager::fillStageRecord);
    ASSERT_EQ(stages.size(), 2u);
    const _StageInfo& s = *stages[0];
    EXPECT_EQ(s.id, 0);
    EXPECT_EQ(s.kind, kRecordKindStage);
    // The table has no name column. The name is built from the id plus one, so id 0 becomes 第1关
    // and id 1 further down becomes 第2关.
    EXPECT_EQ(s.name, "第1关");
    EXPECT_EQ(s.desc, "击败蝙蝠");
    EXPECT_EQ(s.value1, 5);
    EXPECT_EQ(s.mode, 3);
    // A list of lists: | parts the entries and a colon the numbers within one.
    EXPECT_EQ(s.goals, (Pairs{{1001, 10}, {1009, 4}}));
    // The | at the end of 9|10| opens a third, empty entry, which reads as 0. A trailing separator
    // in the table therefore adds a cell 0 to the list.
    EXPECT_EQ(s.iceCells, (Ints{9, 10, 0}));
    EXPECT_EQ(s.monsterId, 2);
    EXPECT_EQ(s.stepLimit, 25);
    EXPECT_EQ(s.list2, (Pairs{{1, 1}}));
    EXPECT_EQ(s.rewards, (Pairs{{2, 10}, {2, 20}, {2, 30}}));
    // Inner lists keep the length they were written with. In 2|3:5 the lone 2 is the bonus item
    // and 3:5 the range its count is drawn from.
    EXPECT_EQ(s.starReward, (Pairs{{2}, {3, 5}}));
    EXPECT_EQ(s.expByStar, (Ints{10, 20, 30}));
    EXPECT_EQ(s.value2, 6);
    EXPECT_EQ(s.mapKind, 1);
    EXPECT_EQ(s.scoreGrade, (Ints{1000, 2000}));
    EXPECT_EQ(s.expMaxLevel, 12);
    EXPECT_EQ(s.gemKinds, 6);
    // One flat pair, without the outer list that rewards has.
    EXPECT_EQ(s.shareReward, (Ints{2, 50}));
    EXPECT_EQ(s.background, "bg_forest");
    EXPECT_EQ(s.value3, 8);
    // The star comes from no column: it is saved progress, kept under the StageStar keys.
    EXPECT_EQ(s.star, 0);

    // The short second row reads its missing cells as empty, and says so.
    const _StageInfo& t = *stages[1];
    EXPECT_EQ(t.name, "第2关");
    EXPECT_EQ(t.goals, (Pairs{{-1, 0}}));
    // An empty cell splits into one empty entry, not none, so a list becomes {0} and a list of
    // lists {{0}}. An empty list is therefore no sign of a blank cell.
    EXPECT_EQ(t.iceCells, (Ints{0}));
    EXPECT_EQ(t.rewards, (Pairs{{0}}));
    EXPECT_EQ(t.shareReward, (Ints{0}));
    EXPECT_EQ(t.background, "");
    // The message counts rows from 0 after the header, so row 1 is the second data row. Its five
    // cells run from id to goals.
    EXPECT_TRUE(logged("\"Info/StageInfo.csv\": row 1 has 5 of 20 cells"));
}

TEST_F(TablesTest, RewardSkillTalentAndShopRowsFillEveryColumn) {
    auto rewards = readTable(CStageInfoManager::kRewardTableFile, CStageInfoManager::kRewardColumnCount,
                             "id,v1,items\n0,3,2:100|10:1\n", &CStageInfoManager::fillRewardRecord);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]->kind, kRecordKindReward);
    EXPECT_EQ(rewards[0]->value1, 3);
    EXPECT_EQ(rewards[0]->items, (Pairs{{2, 100}, {10, 1}}));
    EXPECT_FALSE(rewards[0]->openOn);

    auto skills =
        readTable(CSkillInfoManager::kTableFile, CSkillInfoManager::kColumnCount,
                  "id,name,desc,text2,level,power,amount,mp,item,cost,small,v1,v2,recolour,icon,v3\n"
                  "0,雷击,全屏伤害,备注,1,300,12,80,2,50,s_small,7,8,3,s_icon,9\n",
                  &CSkillInfoManager::fillRecord);
    ASSERT_EQ(skills.size(), 1u);
    const _SkillInfo& k = *skills[0];
    EXPECT_EQ(k.kind, kRecordKindSkill);
    // Joining the texts still catches swapped columns, as the order within the joined string would
    // change.
    EXPECT_EQ(k.name + k.desc + k.text2, "雷击全屏伤害备注");
    EXPECT_EQ((Ints{k.level, k.power, k.amount, k.energyCost, k.upgradeItem, k.upgradeCost}),
              (Ints{1, 300, 12, 80, 2, 50}));
    EXPECT_EQ(k.smallIcon, "s_small");
    EXPECT_EQ((Ints{k.value1, k.value2, k.recolourCount, k.value3}), (Ints{7, 8, 3, 9}));
    EXPECT_EQ(k.icon, "s_icon");

    auto talents = readTable(CTalentTreeInfoManager::kTableFile, CTalentTreeInfoManager::kColumnCount,
                             "id,name,desc,v1,v2,e1,e2,e3,star,item,image,icon,layout\n"
                             "0,连击,伤害提高,1,2,15,20,300,-1,2:30,t_img,t_icon,4\n"
                             "1,节省,,0,0,0,0,0,6,-1:0,,,0\n",
                             &CTalentTreeInfoManager::fillRecord);
    ASSERT_EQ(talents.size(), 2u);
    const _TalentTreeInfo& t = *talents[0];
    EXPECT_EQ(t.kind, kRecordKindTalent);
    EXPECT_EQ(t.name + t.desc, "连击伤害提高");
    EXPECT_EQ((Ints{t.value1, t.value2, t.effect1, t.effect2, t.effect3, t.starNeed}),
              (Ints{1, 2, 15, 20, 300, -1}));
    EXPECT_EQ(t.itemNeed, (Ints{2, 30}));
    EXPECT_EQ(t.image, "t_img");
    EXPECT_EQ(t.icon, "t_icon");
    EXPECT_EQ(t.layout, 4);
    EXPECT_FALSE(t.on);
    // The cell -1:0 says that the talent needs no item. It is kept as the pair {-1, 0}, so code
    // that reads itemNeed has to look for the -1.
    EXPECT_EQ(talents[1]->itemNeed, (Ints{-1, 0}));

    auto shop = readTable(CShopInfoManager::kTableFile, CShopInfoManager::kColumnCount,
                          "id,name,tab,text,text2,icon,contents,v1,price\n"
                          "0,体力包,1,五点体力,备注,shop_0,2:5|10:1,3,12.9\n",
                          &CShopInfoManager::fillRecord);
    ASSERT_EQ(shop.size(), 1u);
    const _ShopInfo& e = *shop[0];
    EXPECT_EQ(e.kind, kRecordKindShop);
    EXPECT_EQ(e.name, "体力包");
    EXPECT_EQ(e.tab, 1);
    EXPECT_EQ(e.text + e.text2, "五点体力备注");
    EXPECT_EQ(e.icon, "shop_0");
    EXPECT_EQ(e.contents, (Pairs{{2, 5}, {10, 1}}));
    EXPECT_EQ(e.value1, 3);
    // The price is a whole number: 12.9 is cut to 12, not rounded to 13.
    EXPECT_EQ(e.price, 12);
}

TEST_F(TablesTest, LoadStepsHandTheRowsToTheModels) {
    // The first line is skipped whatever it holds, so a lone h serves as the header of a table
    // with twelve columns.
    writeTable(CMonsterInfoManager::kTableFile,
               "h\n0,a,0,100,5,0,0,0,0,1,i,20\n1,b,0,200,9,0,0,0,0,0,j,30\n");
    writeTable(CMonsterPathInfoManager::kTableFile, "h\n0,a.json,a.atlas\n1,b.json,b.atlas\n");
    writeTable(CShopInfoManager::kTableFile, "h\n0,s,1,t,,i,2:1,0,5\n");
    auto* monsters = CSingleton<CMonsterInfo>::getInstance();
    auto* paths = CSingleton<CMonsterPathInfo>::getInstance();
    auto* shop = CSingleton<CShopInfo>::getInstance();
    // The loaders add to these lists and do not replace them, so the sizes expected below are the
    // old ones plus the rows written above.
    const std::size_t monstersBefore = monsters->getMonsterInfo().size();
    const std::size_t pathsBefore = paths->getMonsterPathInfo().size();
    const std::size_t shopBefore = shop->getShopInfo().size();

    // Two load steps bring in three tables: the skeleton paths have no call of their own here.
    CGameData::getInstance()->loadMonsterInfo();
    CGameData::getInstance()->loadShopInfo();

    ASSERT_EQ(monsters->getMonsterInfo().size(), monstersBefore + 2);
    // New rows go to the end, so back() is the table's last row whatever was loaded earlier.
    EXPECT_EQ(monsters->getMonsterInfo().back()->name, "b");
    EXPECT_EQ(monsters->getMonsterInfo().back()->atkTime, 30);
    ASSERT_EQ(paths->getMonsterPathInfo().size(), pathsBefore + 2);
    EXPECT_EQ(paths->getMonsterPathInfo().back()->atlasFile, "b.atlas");
    ASSERT_EQ(shop->getShopInfo().size(), shopBefore + 1);
    EXPECT_EQ(shop->getShopInfo().back()->price, 5);
}

TEST_F(TablesTest, SavedProgressIsReadAfterTheRows) {
    writeTable(CStageInfoManager::kStageTableFile, "h\n0,a\n1,b\n");
    writeTable(CStageInfoManager::kRewardTableFile, "h\n");
    // The store lies in the test's own directory, away from real settings, and is opened before
    // the load because the load takes the stars from it.
    auto& store = eng::UserDefault::openAt((m_dir / "settings.db").string());
    auto* stages = CSingleton<CStageInfo>::getInstance();
    const int first = static_cast<int>(stages->getStageInfo().size());
    // The number in the key is worked out from the model's size so that it names the second new
    // row. With an empty model first is 0 and the key is StageStar1.
    store.setIntegerForKey("StageStar" + std::to_string(first + 1), 2);

    CGameData::getInstance()->loadStageInfo();
    // Closed while the directory that holds settings.db still exists; TearDown deletes it.
    eng::UserDefault::close();

    ASSERT_EQ(stages->getStageInfo().size(), static_cast<std::size_t>(first + 2));
    // A stage without a saved star reports -1. A saved 0 already means one star, as the stored
    // number is one below the stars won, so the 2 stands for three.
    EXPECT_EQ(stages->getStageStar(first), -1);
    EXPECT_EQ(stages->getStageStar(first + 1), 2);
    EXPECT_EQ(stages->getStageInfoById(first + 1)->name, "第2关");
}

TEST_F(TablesTest, MissingTablesLeaveTheModelsAsTheyWereAndSaySo) {
    auto* shop = CSingleton<CShopInfo>::getInstance();
    const std::size_t before = shop->getShopInfo().size();
    // This test has written no shop table, so the manager meets a missing file: it must log that
    // and leave the list alone.
    CSingleton<CShopInfoManager>::getInstance()->LoadAllTheShopInfo();
    EXPECT_EQ(shop->getShopInfo().size(), before);
    EXPECT_TRUE(logged("\"Info/ShopInfo.csv\" is missing or empty"));

    // A header alone is a valid, empty table.
    writeTable(CMonsterPathInfoManager::kTableFile, "id,skeleton,atlas\n");
    auto* paths = CSingleton<CMonsterPathInfo>::getInstance();
    const std::size_t pathsBefore = paths->getMonsterPathInfo().size();
    // Drops the message about the shop table, which would otherwise fail the check for silence
    // below.
    m_log.clear();
    CSingleton<CMonsterPathInfoManager>::getInstance()->LoadAllMonsterPathInfo();
    EXPECT_EQ(paths->getMonsterPathInfo().size(), pathsBefore);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(TablesTest, MissingIconFramesAreReportedAndTheGameGoesOn) {
    eng::SpriteFrameCache::instance().removeSpriteFramesFromFile("Res/UI/icon.plist"); // read afresh
    // The private root holds no Res directory, so the frame list cannot be found. Getting past
    // this call shows that it returns, and the log must name the file.
    CGameData::getInstance()->loadTexture();
    EXPECT_TRUE(logged("Res/UI/icon.plist"));
}

} // namespace
