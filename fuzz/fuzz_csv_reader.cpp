// The fuzz input is read as every configuration table in turn: the row reader, the cell readers and
// each loader's row filling must never crash, and the monster and shop models must take what they get.
//
// Built only with clang, from the repo root (the models' saves reach the settings store and the icon
// frame cache, hence the engine sources):
//   clang++-14 -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I. -IClasses \
//       fuzz/fuzz_csv_reader.cpp Classes/TolvaData/*.cpp Classes/TolvaTools/CVSRow.cpp \
//       Classes/TolvaTools/CGameTools.cpp Classes/TolvaTools/CFileOperate.cpp
//       Classes/TolvaManager/CLayerManager.cpp \
//       engine/{base,scene,render,input,action,director,sprite,text,host,storage,audio}/*.cpp \
//       $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf SDL2_mixer tinyxml2 sqlite3) -o fuzz_csv_reader
//   ./fuzz_csv_reader -max_len=4096 -max_total_time=30 CORPUS_DIR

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
#include "TolvaData/CStageInfoManager.h"
#include "TolvaData/CTalentTreeInfoManager.h"
#include "engine/base/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

template <class Record>
std::vector<std::unique_ptr<Record>> readAll(const std::string& text, std::size_t columns,
                                             void (*fill)(Record&, const CVSRow&)) {
    return CsvTable::fromText(text, "fuzz.csv", columns).makeRecords(fill);
}

void exerciseMonsters(const std::string& text) {
    CMonsterInfo monsters;
    for (auto& record : readAll(text, CMonsterInfoManager::kColumnCount, &CMonsterInfoManager::fillRecord))
        monsters.addMonsterInfo(std::move(record));
    for (const _MonsterInfo* m : monsters.getMonsterInfo()) {
        // The table's own numbers as rows and changes: any int must be safe.
        monsters.addMonsterHP(m->id, m->atk);
        monsters.addMonsterAtk(m->pathId, m->value1);
        monsters.addLevel(m->atkTime, m->hp);
        monsters.setNowMonsterID(m->pathId);
        monsters.getMonsterAtkTime();
    }
}

void exerciseShop(const std::string& text) {
    CShopInfo shop;
    for (auto& record : readAll(text, CShopInfoManager::kColumnCount, &CShopInfoManager::fillRecord))
        shop.addShopInfo(std::move(record));
    for (const _ShopInfo* entry : shop.getShopInfo()) {
        shop.getShopIDByItemID(entry->price);
        shop.getShopInfoById(entry->tab);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    readAll(text, CItemInfoManager::kColumnCount, &CItemInfoManager::fillRecord);
    readAll(text, CPlayerInfoManager::kColumnCount, &CPlayerInfoManager::fillRecord);
    readAll(text, CMonsterPathInfoManager::kColumnCount, &CMonsterPathInfoManager::fillRecord);
    readAll(text, CMusicInfoManager::kColumnCount, &CMusicInfoManager::fillRecord);
    readAll(text, CPlayerGuideManager::kColumnCount, &CPlayerGuideManager::fillRecord);
    readAll(text, CStageInfoManager::kStageColumnCount, &CStageInfoManager::fillStageRecord);
    readAll(text, CStageInfoManager::kRewardColumnCount, &CStageInfoManager::fillRewardRecord);
    readAll(text, CSkillInfoManager::kColumnCount, &CSkillInfoManager::fillRecord);
    readAll(text, CTalentTreeInfoManager::kColumnCount, &CTalentTreeInfoManager::fillRecord);
    exerciseMonsters(text);
    exerciseShop(text);
    return 0;
}
