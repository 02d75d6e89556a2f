// The loading scripts: which tasks each target state runs, in order.
#include "TolvaData/CGameData.h"
#include "TolvaData/CItemInfo.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaManager/GameManager.h"
#include "TolvaManager/LamdaCallLoadingTask.h"
#include "TolvaManager/SaveNotice.h"
#include "TolvaManager/SpineAnimationLoadingTask.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/CSingleton.h"
#include "TolvaTools/UiLayoutCache.h"
#include "engine/base/Log.h"

#include <cstdlib>

namespace {

// Both menu scripts load these, one step for each layout.
constexpr const char* kMenuLayouts[] = {"ui_mainInterface.json", "ui_chooseStage.json", "ui_roleInfo.json",
                                        "ui_prepare.json",       "ui_talk.json",        "ui_mall.json"};

// The callable runs in a later frame, long after the script function has returned, so it must
// capture by value whatever it needs from there.
void appendStep(LoadingTaskQueune& queue, std::function<bool()> step) {
    queue.append(std::make_unique<LamdaCallLoadingTask>(std::move(step)));
}

// Takes the loader as a member pointer, which gives each table a step of its own. The step answers
// true whatever the loader did, as the loaders return nothing.
void appendTableStep(LoadingTaskQueune& queue, void (CGameData::*load)()) {
    appendStep(queue, [load] {
        (CGameData::getInstance()->*load)();
        return true;
    });
}

// Only the pointer to the name is captured, so the string has to live until the step has run;
// string literals do. The step fails when no layout comes back.
void appendLayoutStep(LoadingTaskQueune& queue, const char* layout) {
    appendStep(queue, [layout] {
        const std::string path = CGameTools::getInstance()->getResRealUrl(kRealUrlUi, layout);
        return UiLayoutCache::getInstance()->createUi(path.c_str()) != nullptr;
    });
}

// The outcome of the save goes two ways: to SaveNotice, whose pending notice is shown after the
// change of scene, and to the queue as the result of the step.
void appendCommitStep(LoadingTaskQueune& queue) {
    appendStep(queue, [] {
        const bool saved = CGameData::getInstance()->flushToUserDefaultImpl();
        SaveNotice::afterCommit(saved);
        return saved;
    });
}

// Unlike the layout steps, this resolves both paths while the queue is being built, and the task
// only receives the finished strings.
void appendSkeletonStep(LoadingTaskQueune& queue, int prefix, const std::string& skeleton,
                        const std::string& atlas) {
    CGameTools* tools = CGameTools::getInstance();
    queue.append(std::make_unique<SpineAnimationLoadingTask>(tools->getResRealUrl(prefix, skeleton),
                                                             tools->getResRealUrl(prefix, atlas)));
}

} // namespace

// Three keys have a meaning of their own, and any other is read as an item number: "1003" with 2
// adds two of item 1003. The map sorts by character code, so digits come first, then "Exp",
// "Stage" and "star"; the stage is therefore added before its stars are set. Clearing the map at
// the end keeps the next menu run from adding the same results again.
void GameManager::applyPendingResults() {
    CStageInfo* stages = CSingleton<CStageInfo>::getInstance();
    for (const auto& [key, value] : m_pendingResults) {
        if (key == "star")
            stages->setStageNowStar(value);
        else if (key == "Exp")
            CSingleton<CPlayerInfo>::getInstance()->addPlayerExp(value);
        else if (key == "Stage")
            stages->addCurrnetStage(value);
        else
            CSingleton<CItemInfo>::getInstance()->addItemCount(std::atoi(key.c_str()), value);
    }
    m_pendingResults.clear();
}

// Makes 18 steps: ten loaders, the pending results, six layouts and the commit.
void GameManager::appendFirstEntryScript(LoadingTaskQueune& queue) {
    for (auto load : {&CGameData::loadPlayerInfo, &CGameData::loadMonsterInfo, &CGameData::loadItemInfo,
                      &CGameData::loadSkillInfo, &CGameData::loadStageInfo, &CGameData::loadTexture,
                      &CGameData::loadMusicInfo, &CGameData::loadTalentTreeInfo, &CGameData::loadMusic,
                      &CGameData::loadShopInfo})
        appendTableStep(queue, load);
    // Placed after the loaders, so that the results are added once those have run, and before the
    // commit that follows.
    appendStep(queue, [this] {
        applyPendingResults();
        return true;
    });
    for (const char* layout : kMenuLayouts)
        appendLayoutStep(queue, layout);
    appendCommitStep(queue);
}

// Makes 8 steps and loads no tables; it relies on those loaded at first entry.
void GameManager::appendMainMenuScript(LoadingTaskQueune& queue) {
    eng::log("这嘎哒是向队列中添加消息");
    appendStep(queue, [this] {
        applyPendingResults();
        // Read when the step runs, not when the queue is built. After a win the selection moves on
        // by one, for example from stage 4 to stage 5.
        if (CSingleton<CPlayerInfo>::getInstance()->getWinGame()) {
            CStageInfo* stages = CSingleton<CStageInfo>::getInstance();
            stages->setClickStage(stages->getClickStage() + 1);
        }
        return true;
    });
    for (const char* layout : kMenuLayouts)
        appendLayoutStep(queue, layout);
    appendCommitStep(queue);
}

// Makes 24 steps: two layouts and 22 skeletons. It neither applies pending results nor commits, so
// results saved before a battle stay in m_pendingResults until a menu script runs.
void GameManager::appendBattleScript(LoadingTaskQueune& queue) {
    appendLayoutStep(queue, "ui_fighting.json");
    appendLayoutStep(queue, "ui_jiesuan.json");
    // For i = 3 this names "stone3_iphone/skeleton.json" and "stone3_iphone/stone3_iphone.atlas";
    // folder and atlas must keep this pattern for all ten numbers.
    for (int i = 0; i <= 9; ++i) {
        const std::string n = std::to_string(i);
        appendSkeletonStep(queue, kRealUrlDiamond, "stone" + n + "_iphone/skeleton.json",
                           "stone" + n + "_iphone/stone" + n + "_iphone.atlas");
    }
    // From here on the atlas name often differs from its folder, so each pair is spelled out.
    appendSkeletonStep(queue, kRealUrlDiamond, "stone7_Effect/skeleton.json",
                       "stone7_Effect/stone7_guang.atlas");
    appendSkeletonStep(queue, kRealUrlSpine, "saya/skeleton.json", "saya/saya.atlas");
    appendSkeletonStep(queue, kRealUrlSpine, "daoguang/skeleton.json", "daoguang/daoguang.atlas");
    // These paths bring their own "Effect/" folder and are passed with -1 in place of a kRealUrl
    // constant.
    appendSkeletonStep(queue, -1, "Effect/ClearFour/skeleton.json", "Effect/ClearFour/Clear4he1.atlas");
    appendSkeletonStep(queue, -1, "Effect/ClearFive_2/skeleton.json", "Effect/ClearFive_2/Clear5he1_2.atlas");
    appendSkeletonStep(queue, -1, "Effect/ClearFive_1/skeleton.json", "Effect/ClearFive_1/Clear5he1_1.atlas");
    appendSkeletonStep(queue, kRealUrlSpine, "tishi/skeleton.json", "tishi/tishi.atlas");
    appendSkeletonStep(queue, kRealUrlSpine, "SkillLianzhan/skeleton.json",
                       "SkillLianzhan/jinengtexiao_1.atlas");
    appendSkeletonStep(queue, kRealUrlSpine, "LZDoing/skeleton.json", "LZDoing/jinengtexiao_2.atlas");
    appendSkeletonStep(queue, kRealUrlSpine, "SkillTouHuan/skeleton.json",
                       "SkillTouHuan/jinengtexiao_3.atlas");
    appendSkeletonStep(queue, kRealUrlSpine, "StarFinO/skeleton.json", "StarFinO/shiziTX.atlas");
    appendSkeletonStep(queue, -1, "Effect/ClearT/skeleton.json", "Effect/ClearT/ClearThe1.atlas");
}

// A target without a script gets an empty queue. That reports 0 of 0 as soon as it starts, so the
// run completes without a change of scene, though the owner's children are still removed.
std::unique_ptr<LoadingTaskQueune> GameManager::createLoadingQuene(GAMESRATE target, bool sequential,
                                                                   float seconds) {
    auto queue = std::make_unique<LoadingTaskQueune>(sequential, seconds);
    switch (target) {
    case kStateFirstEntry:
        appendFirstEntryScript(*queue);
        break;
    case kStateMainMenu:
        appendMainMenuScript(*queue);
        break;
    case kStateBattle:
        appendBattleScript(*queue);
        break;
    default:
        break;
    }
    return queue;
}
