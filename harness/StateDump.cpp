/*
 * Builds one JSON snapshot from the running scene tree, the game data singletons and the settings
 * store. dumpState walks the visible layers, then asks one helper for each section and joins the
 * results. A section whose source is not there, such as the hero before loading or the monster
 * outside a battle, is null, so a reader can tell it from a real value. Battle figures are read
 * through BattleView from the scene that runningBattle finds.
 */
#include "harness/StateDump.h"

#include "TolvaData/CGameData.h"
#include "TolvaData/CItemInfo.h"
#include "TolvaData/CMonsterInfo.h"
#include "TolvaData/CPlayerGuideInfo.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaScene/BattleView.h"
#include "TolvaScene/StateReporter.h"
#include "TolvaTools/CSingleton.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/storage/UserDefault.h"

namespace {
// Parents come before their children and siblings keep their order, so a later entry was added
// deeper or after an earlier one; TapTour relies on this when it reads the list from the back. A
// hidden layer is left out itself, but the walk still goes through its children. In `screens` a
// second reporter of the same description replaces the first.
void collectLayers(const eng::Node* n, nlohmann::json& layers, nlohmann::json& screens) {
    if (dynamic_cast<const eng::Layer*>(n) && n->isVisible()) {
        layers.push_back(n->describe());
        if (auto* reporter = dynamic_cast<const StateReporter*>(n))
            screens[n->describe()] = reporter->reportState();
    }
    for (const auto& c : n->getChildren())
        collectLayers(c.get(), layers, screens);
}

// The hero's model; null until the game data are loaded.
nlohmann::json heroJson() {
    const CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    if (hero->getPlayerInfo().empty())
        return nullptr;
    return {{"hp", hero->getPlayerHP()},       {"fullHp", hero->getPlayerAllHP()},
            {"energy", hero->getPlayerMP()},   {"fullEnergy", hero->getPlayerAllMP()},
            {"level", hero->getPlayerLevel()}, {"attack", hero->getPlayerBaseAtk()}};
}

nlohmann::json monsterJson(const BattleView& battle) {
    const CMonsterInfo* monsters = CSingleton<CMonsterInfo>::getInstance();
    const int row = monsters->getNowMonsterID();
    return {{"hp", monsters->getMonsterHP(row)},
            {"fullHp", monsters->getMonsterAllHP(row)},
            {"attackEvery", battle.getMonsterAttackEvery()},
            {"attackIn", battle.getMonsterAttackIn()}};
}

nlohmann::json stageJson(const BattleView& battle) {
    // Made an array at once, so that a stage with no goals left gives [] and not null.
    nlohmann::json goals = nlohmann::json::array();
    for (const auto& [key, left] : battle.getGoalsLeft())
        goals.push_back({{"key", key}, {"left", left}});
    const _StageInfo* stage = battle.getStage();
    // -1 stands for a battle without a stage entry.
    return {{"index", stage ? stage->id : -1},
            {"movesLeft", battle.getMovesLeft()},
            {"goalsLeft", goals},
            {"endReason", battle.getEndReason()}};
}

// What the player owns (item id: count, owned ones only) and the items chosen for the battle (slot: id).
nlohmann::json itemsJson() {
    const CItemInfo* items = CSingleton<CItemInfo>::getInstance();
    if (items->getItemInfo().empty())
        return nullptr;
    // Both start as objects, so owning or choosing nothing gives {} and stays apart from the null
    // above.
    nlohmann::json owned = nlohmann::json::object(), inUse = nlohmann::json::object();
    for (const _ItemInfo* item : items->getItemInfo())
        if (item->count != 0)
            owned[std::to_string(item->id)] = item->count;
    // JSON keys are strings, so the slot's enum value is written as its number.
    for (const auto& [type, id] : items->getUseItemList())
        inUse[std::to_string(static_cast<int>(type))] = id;
    return {{"owned", owned}, {"inUse", inUse}};
}

// The tutorial: the menu chain's index, its mode flag and the steps on, by position.
nlohmann::json guideJson() {
    const CPlayerGuideInfo* guide = CSingleton<CPlayerGuideInfo>::getInstance();
    nlohmann::json on = nlohmann::json::array();
    const auto steps = guide->getPlayerGuideInfo();
    // The position is stored, not the step: with the first and third steps on, the list is [0,2].
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i]->guideOn)
            on.push_back(i);
    return {{"index", guide->getGuideIndex()}, {"type", guide->getGuideOnType()}, {"on", on}};
}

// Staged and committed values stay apart, since a key may differ between them; stagesWon looks in
// the staged ones first.
nlohmann::json settingsJson() {
    nlohmann::json staged = nlohmann::json::object(), committed = nlohmann::json::object();
    for (const auto& [key, v] : CGameData::getInstance()->staged()) {
        // Integers must stay JSON numbers: stagesWon passes over a progress value of another type.
        if (v.isInt())
            staged[key] = v.getInt();
        else
            staged[key] = v.getString();
    }
    for (const auto& w : eng::UserDefault::instance().entries()) {
        if (w.kind == eng::SettingsKind::Integer)
            committed[w.key] = w.intValue;
        else
            committed[w.key] = w.textValue;
    }
    return {{"staged", staged}, {"committed", committed}};
}
} // namespace

MainClearScene* runningBattle() {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    // Only the scene's first child is looked at, and the cast gives null when it is another
    // screen. The tree keeps ownership, so the pointer must not be held past a scene change.
    return scene && !scene->getChildren().empty()
               ? dynamic_cast<MainClearScene*>(scene->getChildren().front().get())
               : nullptr;
}

// Takes the first direct child that is a layer, visible or not; a scene without one answers with
// its own description.
std::string runningLayerName() {
    const eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!scene)
        return "none";
    for (const auto& c : scene->getChildren())
        if (dynamic_cast<const eng::Layer*>(c.get()))
            return c->describe();
    return scene->describe();
}

nlohmann::json dumpState() {
    const eng::Director& director = eng::Director::instance();
    nlohmann::json layers = nlohmann::json::array(), screens = nlohmann::json::object();
    if (const eng::Scene* scene = director.getRunningScene())
        collectLayers(scene, layers, screens);
    const MainClearScene* battle = runningBattle();
    const nlohmann::json hero = heroJson();
    // The board comes from the walk over visible layers, while monster and stage come from
    // runningBattle, which does not ask about visibility. Stamina follows the hero's null, as both
    // read the same player data.
    return {
        {"frame", director.frameCount()},
        {"time", eng::Clock::instance().now()},
        {"scene", runningLayerName()},
        {"layers", layers},
        {"screens", screens},
        {"board", screens.contains("MainClearScene") ? screens["MainClearScene"]["board"] : nullptr},
        {"hero", hero},
        {"monster", battle ? monsterJson(BattleView(battle)) : nullptr},
        {"stage", battle ? stageJson(BattleView(battle)) : nullptr},
        {"items", itemsJson()},
        {"stamina",
         hero.is_null() ? nullptr : nlohmann::json(CSingleton<CPlayerInfo>::getInstance()->getPlayerTili())},
        {"guide", guideJson()},
        {"settings", settingsJson()},
    };
}
