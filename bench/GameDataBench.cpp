// The game-data loading work: every table read and turned into records, the layouts the first loading
// run builds, and one commit of every key the game stages.

#include "TolvaData/CGameData.h"
#include "TolvaData/CItemInfo.h"
#include "TolvaData/CItemInfoManager.h"
#include "TolvaData/CMonsterInfoManager.h"
#include "TolvaData/CMonsterPathInfoManager.h"
#include "TolvaData/CMusicInfoManager.h"
#include "TolvaData/CPlayerGuideManager.h"
#include "TolvaData/CPlayerInfoManager.h"
#include "TolvaData/CShopInfoManager.h"
#include "TolvaData/CSkillInfoManager.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaData/CStageInfoManager.h"
#include "TolvaData/CTalentTreeInfoManager.h"
#include "TolvaData/SettingsKeys.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/LayoutReader.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace {

// Measures three separate loading and saving costs: parsing the CSV tables into records, building
// one UI layout from its JSON, and flushing staged settings to a database on disk. Table reads go
// through a single template, which takes the record type from the fill function it is given,
// builds the records and returns only how many there were. The records are temporaries, so their
// destruction is timed too and no pass leaves rows behind for the next. Each benchmark does its
// own setup before its timed loop, silencing the log first, so none relies on another having run.
template <class Record>
std::size_t readTable(const char* file, std::size_t columns, void (*fill)(Record&, const CVSRow&)) {
    return CsvTable::read(file, columns).makeRecords(fill).size();
}

// The row counts of eleven tables are summed so that every read feeds one result.
void BM_ReadEveryTable(benchmark::State& state) {
    eng::setLogSink([](const std::string&) {});
    eng::FileUtils::instance().setAssetRoot(TOLVA_BENCH_ASSETS);
    for (auto _ : state) {
        std::size_t rows = 0;
        rows += readTable(CPlayerInfoManager::kTableFile, CPlayerInfoManager::kColumnCount,
                          &CPlayerInfoManager::fillRecord);
        rows += readTable(CPlayerGuideManager::kTableFile, CPlayerGuideManager::kColumnCount,
                          &CPlayerGuideManager::fillRecord);
        rows += readTable(CMonsterInfoManager::kTableFile, CMonsterInfoManager::kColumnCount,
                          &CMonsterInfoManager::fillRecord);
        rows += readTable(CMonsterPathInfoManager::kTableFile, CMonsterPathInfoManager::kColumnCount,
                          &CMonsterPathInfoManager::fillRecord);
        rows += readTable(CItemInfoManager::kTableFile, CItemInfoManager::kColumnCount,
                          &CItemInfoManager::fillRecord);
        rows += readTable(CSkillInfoManager::kTableFile, CSkillInfoManager::kColumnCount,
                          &CSkillInfoManager::fillRecord);
        // One manager owns two tables here, stages and rewards, so each has its own file name,
        // column count and fill function.
        rows += readTable(CStageInfoManager::kStageTableFile, CStageInfoManager::kStageColumnCount,
                          &CStageInfoManager::fillStageRecord);
        rows += readTable(CStageInfoManager::kRewardTableFile, CStageInfoManager::kRewardColumnCount,
                          &CStageInfoManager::fillRewardRecord);
        rows += readTable(CMusicInfoManager::kTableFile, CMusicInfoManager::kColumnCount,
                          &CMusicInfoManager::fillRecord);
        rows += readTable(CTalentTreeInfoManager::kTableFile, CTalentTreeInfoManager::kColumnCount,
                          &CTalentTreeInfoManager::fillRecord);
        rows += readTable(CShopInfoManager::kTableFile, CShopInfoManager::kColumnCount,
                          &CShopInfoManager::fillRecord);
        // Using the total keeps the compiler from discarding the reads as unused work.
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_ReadEveryTable)->Unit(benchmark::kMillisecond);

void BM_BuildTitleLayout(benchmark::State& state) {
    eng::setLogSink([](const std::string&) {});
    eng::FileUtils::instance().setAssetRoot(TOLVA_BENCH_ASSETS);
    for (auto _ : state) {
        // Released inside the timed loop so that each pass starts without the layout cached by the
        // pass before; the cost of the release is therefore part of the result.
        eng::ui::LayoutReader::releaseCaches();
        benchmark::DoNotOptimize(eng::ui::LayoutReader::load("Res/UI/ui_start.json"));
    }
}
BENCHMARK(BM_BuildTitleLayout)->Unit(benchmark::kMillisecond);

// Every key a full save of the progress stages: 25 items, 100 stages with stars and share flags, 20
// talents, 10 rewards, 26 tutorial steps and the single keys.
void BM_CommitEveryStagedKey(benchmark::State& state) {
    eng::setLogSink([](const std::string&) {});
    // The process id in the name keeps benchmark processes running at the same time from sharing a
    // directory, which matters because the whole directory is deleted at the end.
    const auto dir = std::filesystem::temp_directory_path() / ("tolva-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    eng::UserDefault::openAt((dir / "settings.db").string());
    CGameData* data = CGameData::getInstance();
    for (int i = 0; i < 25; ++i)
        data->putData(SettingsKeys::itemCount(i), i);
    for (int i = 0; i < 100; ++i) {
        // Stars cycle through 0, 1 and 2: stage 4 gets 1, stage 5 gets 2 and stage 6 gets 0 again.
        data->putData(SettingsKeys::stageStar(i), i % 3);
        data->putData(SettingsKeys::weiXinOn(i), 0);
    }
    for (int i = 0; i < 20; ++i)
        data->putData(SettingsKeys::talentOn(i), 1);
    for (int i = 0; i < 10; ++i)
        data->putData(SettingsKeys::rewardOpenOn(i), 0);
    for (int i = 0; i < 26; ++i)
        data->putData(SettingsKeys::playerGuideFinish(i), 1);
    // These 23 single keys and the text key after them join the 281 numbered ones (25 + 200 + 20 +
    // 10 + 26), giving 305 puts in all.
    for (const char* key :
         {"PlayerHP",   "PlayerAllMP", "PlayerExp",  "playerNowID",   "playerTiLi",      "skill_id0",
          "skill_id1",  "skill_id2",   "wujinOn",    "NowUseSkill",   "NowUseSkillType", "iCurrentStage",
          "sonudOn",    "musicOn",     "isHavePlot", "playAnimation", "m_GuideIndex",    "m_GuideOnType",
          "TiLiminute", "TiLihour",    "TiLiday",    "TiLimonth",     "TiLiNum"})
        data->putData(key, 1);
    data->putData("UsedItem", std::string("3:18"));
    // Counted before the loop, so the figure is what was staged ahead of the first flush. Staging
    // itself stays outside the timing.
    state.counters["keys"] = static_cast<double>(data->staged().size());
    for (auto _ : state)
        benchmark::DoNotOptimize(data->flushToUserDefaultImpl());
    // The store is closed before its directory is removed, so the database file is not deleted
    // while still open.
    eng::UserDefault::close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CommitEveryStagedKey)->Unit(benchmark::kMillisecond);

} // namespace
