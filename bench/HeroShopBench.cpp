// The hero screen's talent tab opened with every row built, and a refresh of the shop's cards, in the
// menu's scene with the game's tables.

#include "BenchSetup.h"
#include "TolvaData/CGameData.h"
#include "TolvaData/CShopInfo.h"
#include "TolvaData/CTalentTreeInfo.h"
#include "TolvaScene/GameMenuScene.h"
#include "TolvaTools/CSingleton.h"
#include "engine/director/Director.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/LayoutReader.h"
#include "layers/RoleLayer.h"
#include "layers/ShopLayer.h"

#include <benchmark/benchmark.h>

namespace {

class MenuOnScreen {
public:
    MenuOnScreen() {
        openBenchServices();
        CGameData* data = CGameData::getInstance();
        data->loadBattleTables();
        if (CSingleton<CShopInfo>::getInstance()->getShopInfo().empty())
            data->loadShopInfo();
        eng::Director::instance().runWithScene(GameMenuScene::createScene());
        eng::Director::instance().mainLoop();
    }
    ~MenuOnScreen() {
        eng::Director::instance().reset();
        eng::ui::LayoutReader::releaseCaches();
        eng::UserDefault::close();
    }
    GameMenuScene* menu() const { return GameMenuScene::running(); }
};

void BM_HeroTalentTabOpen(benchmark::State& state) {
    MenuOnScreen scene;
    eng::Ptr<RoleLayer> role = RoleLayer::create();
    scene.menu()->addChild(role.get(), -6, GameMenuScene::kRoleLayerTag);
    for (auto _ : state) {
        // From the information tab, so each pass clears nothing and builds every row.
        role->showLayer(RoleLayer::kInfoTab);
        role->showLayer(RoleLayer::kTalentTab);
    }
    state.counters["rows"] = static_cast<double>(role->reportState()["talentRows"].size());
}
BENCHMARK(BM_HeroTalentTabOpen)->Unit(benchmark::kMicrosecond);

void BM_ShopRefresh(benchmark::State& state) {
    MenuOnScreen scene;
    eng::Ptr<ShopLayer> shop = ShopLayer::create();
    shop->showLayer();
    scene.menu()->addChild(shop.get(), -10, GameMenuScene::kShopLayerTag);
    for (auto _ : state)
        shop->updateScrollView();
    state.counters["cards"] = static_cast<double>(shop->reportState()["cards"].size());
}
BENCHMARK(BM_ShopRefresh)->Unit(benchmark::kMicrosecond);

} // namespace
