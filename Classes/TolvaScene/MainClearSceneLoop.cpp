// The battle's clockwork: the combat set-up, the per-frame step, the 0.1 s action ticker, the HUD
// buttons and the back key, the restart from the results, and the revive hand-back.
#include "TolvaData/CItemInfo.h"
#include "TolvaData/CMonsterInfo.h"
#include "TolvaData/CMusicInfo.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/CSkillInfo.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaData/CTalentTreeInfo.h"
#include "TolvaManager/CLayerManager.h"
#include "TolvaScene/MainClearScene.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/CSingleton.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "layers/ConfirmLayer.h"
#include "layers/PauseLayer.h"

namespace {
// Both banner nodes carry a tag so that the delayed callback can look them up again instead of
// holding pointers to them.
constexpr int kFewStepsWordTag = 358, kFewStepsBgTag = 359;
constexpr float kFewStepsSeconds = 2.0f;
} // namespace

// Puts the battle's counters and flags into their opening state. m_actionTick and m_playerDieCount
// start at -1 because they are raised before they are tested: the first tick is then tick 0, and
// the first defeat gets through reviveOrDefeat(). The hero's HP must be set before this call,
// since m_startHP and m_rageBaseHP copy it.
void MainClearScene::initCombatData() {
    CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    CItemInfo* items = CSingleton<CItemInfo>::getInstance();
    CTalentTreeInfo* talents = CSingleton<CTalentTreeInfo>::getInstance();
    m_heroToWait = m_monsterToWait = false;
    m_actionTick = m_playerDieCount = m_monsterDieCount = m_hurtCount = m_endReason = -1;
    m_lineSkillFiring = m_lineSkillPicking = false;
    m_skillDone = m_skillArmed = false;
    m_skillDoneTick = 0;
    m_goalDoneCount = -1;
    m_maxComb = 0;
    m_battleSeconds = 0;
    m_clockRunning = true;
    m_winAnimStarted = m_endPausePending = m_winAfterSkill = false;
    m_skillBusy = m_resumePending = m_actionOn = false;
    // 10 lies beyond the 5 at which the ticker calls skillUpdate(), so that call stays idle until
    // a step sets the count back to 0.
    m_skillTick = 10;
    m_fewStepsShown = false;
    m_gradeNum = 0;
    m_endHandled = false;
    m_touchedBoard = false;
    m_monsterAtkDue = false;
    m_atkState = 0;
    m_talent9Armed = false;
    m_rageStacks = 0;
    m_humbleOn = m_shieldOn = false;
    m_shieldMoves = 0;
    m_nextAtkState2 = false;
    m_overflowCount = -1;
    // Starting as pending lets the monster's first attack show its slash without an earlier "atk1"
    // event.
    m_monsterSlashPending = m_heroSlashPending = m_slashStepReady = true;
    m_slashYIndex = m_slashIndex = -1;
    m_slashChain = false;
    hero->setWinGame(false);
    CSingleton<CStageInfo>::getInstance()->setGameGradeNum(0);
    m_moveLimit = stageMoveLimit();
    m_startHP = m_rageBaseHP = hero->getPlayerHP();
    const _TalentTreeInfo* start = talents->getTalentTreeInfoById(kTalentStartEnergy);
    // Without the talent, or without an entry for it, the battle starts at 0 MP.
    hero->setPlayerMP(talents->getTalentOn(kTalentStartEnergy) && start ? start->effect1 : 0);
    UIUpdate();
    m_expItem = items->getItemByType(kItemTypeExp);
    m_reviveItem = items->getItemByType(kItemTypeRevive);
    m_reviveUsed = false;
}

// The two names differ in case, "wait" for the hero and "Wait" for the monster, and must stay that
// way because animations are looked up by exact name.
void MainClearScene::fightersAtRest() {
    if (m_heroSpine)
        m_heroSpine->setAnimation(0, "wait", true);
    if (m_monsterSpine)
        m_monsterSpine->setAnimation(0, "Wait", true);
    if (m_darkMask)
        m_darkMask->setVisible(false);
}

// The key string is the handle stopActionTicker() uses, so both must stay the same.
void MainClearScene::startActionTicker() {
    schedule([this](float dt) { playerActionUpdate(dt); }, kActionTick, "playerActionUpdate");
}

void MainClearScene::stopActionTicker() {
    unschedule("playerActionUpdate");
}

// Handles requests that other code leaves in flags: resume after a pause, the pause at the
// battle's end, the next slash of a chain, a restart and a revive. Each flag is reset as it is
// taken, so a request runs once. Everything after the test of the revive index belongs to the
// revive, so other per-frame work has to go above it.
void MainClearScene::update(float) {
    CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    if (m_resumePending && !CGameTools::getInstance()->getGamePause()) {
        m_resumePending = false;
        resumeMyGame(false);
        startActionTicker();
    }
    if (m_endPausePending) {
        m_endPausePending = false;
        pauseMyGame();
        stopActionTicker();
        scheduleOnce([this](float dt) { gameOverUpdate(dt); }, 0.5f, "gameOverUpdate");
    }
    // Shows one slash per "action1" event: m_slashStepReady drops here and MonsterDG_StateEvent()
    // raises it again. With three slashes the indices run 0, 1, 2, and at 2 the chain ends and the
    // index returns to -1.
    if (m_slashChain && !battleWon() && !monsterDead() && m_slashStepReady && !m_heroSlashes.empty()) {
        const int i = ++m_slashIndex;
        // Cycles through 0 to 4. It is not reset with the chain, so the next chain goes on from
        // the following height.
        m_slashYIndex = m_slashYIndex + 1 >= 5 ? 0 : m_slashYIndex + 1;
        m_slashStepReady = false;
        if (i < static_cast<int>(m_heroSlashes.size()))
            showSlash(m_heroSlashes[i], kMonsterAt.x, m_heroSlashY, m_heroSlashAngles, m_slashYIndex);
        if (i >= static_cast<int>(m_heroSlashes.size()) - 1) {
            m_slashChain = false;
            m_slashIndex = -1;
        }
    }
    if (hero->getRestartGame()) {
        hero->setRestartGame(false);
        restartGame();
    }
    CLayerManager* layers = CLayerManager::getInstance();
    const int revive = layers->getFuHuoIndex();
    if (revive < 0)
        return;
    startTipsUpdate();
    resumeMyGame(false);
    startActionTicker();
    const int limit = moveLimit();
    // Index 0 gives back half the HP and about half the moves: with a limit of 25, 12 count as
    // used and 13 are left. Index 1 gives back everything.
    if (revive == 0) {
        hero->setPlayerHP(hero->getPlayerAllHP() / 2);
        if (limit > 0) {
            m_stepCount = limit / 2;
            showGoalLabel(0, limit - m_stepCount);
        }
    } else if (revive == 1) {
        hero->setPlayerHP(hero->getPlayerAllHP());
        m_stepCount = 0;
        if (limit > 0)
            showGoalLabel(0, limit);
    }
    layers->setFuHuoIndex(-1);
    // Has to come before m_endReason is reset below. Drops left in the top row would end the new
    // life at their next climb.
    if (m_endReason == kEndReasonBloodAtTop)
        lowerTopDrops();
    m_endHandled = false;
    hideHurtFlash();
    hero->setWinGame(false);
    hero->setPlayerDie(false);
    CMonsterInfo* monsters = CSingleton<CMonsterInfo>::getInstance();
    monsters->setMonsterDie(monsters->getNowMonsterID(), false);
    UIUpdate();
    m_fewStepsShown = false;
    fightersAtRest();
    m_skillArmed = false;
    // Back to -1 so that reviveOrDefeat() can declare a defeat again. m_reviveUsed is left alone,
    // so the revive item does not get a second turn.
    m_playerDieCount = -1;
    // A new life: the end is undecided again and the shield may work once more.
    m_endReason = -1;
    m_clockRunning = true;
    m_gameOver = false;
    m_shieldOn = false;
    m_shieldMoves = 0;
}

// One step of the ticker. The tick is raised first because the attack, the skills and the clock
// all take their rhythm from it; while m_actionOn is false the count stands still and nothing
// below runs.
void MainClearScene::playerActionUpdate(float) {
    if (!m_actionOn)
        return;
    ++m_actionTick;
    if (m_heroToWait && m_heroSpine) {
        m_heroSpine->setAnimation(0, "wait", true);
        m_heroToWait = false;
    }
    if (m_monsterToWait && !battleWon() && m_monsterSpine) {
        m_monsterSpine->setAnimation(0, "Wait", true);
        m_monsterToWait = false;
    }
    monsterAttack();
    // The warning comes once, when 30 percent of the moves or fewer are left, rounded down: with a
    // limit of 25 that is 7 moves.
    if (const int limit = moveLimit(); limit > 0) {
        showGoalLabel(0, limit - m_stepCount);
        if (!m_fewStepsShown && limit - m_stepCount <= limit * 30 / 100) {
            m_fewStepsShown = true;
            showBanner("word_sybsbdl.png", kFewStepsWordTag, kFewStepsBgTag);
            runAction(eng::Sequence::create(
                {eng::DelayTime::create(kFewStepsSeconds), eng::CallFunc::create([this] {
                     for (int tag : {kFewStepsWordTag, kFewStepsBgTag})
                         if (eng::Node* n = getChildByTag(tag))
                             n->removeFromParent();
                 })}));
        }
    }
    if (m_lineSkillPicking && m_actionTick % 3 == 0)
        getSkillRandom();
    // Fires one line special every fifth tick until none is left, and then ends the skill.
    if (m_lineSkillFiring && m_actionTick % 5 == 0) {
        if (fireFirstSpecial({kSpecialRowLine, kSpecialColumnLine})) {
            // Starts the countdown to skillUpdate(). The raise further down already counts in this
            // tick, so the count reaches 5 four ticks later, one tick before the next special may
            // fire.
            m_skillTick = 0;
            ++m_combNum;
        } else {
            m_lineSkillFiring = false;
            m_skillBusy = false;
            resumeMyGame(false);
            CSingleton<CSkillInfo>::getInstance()->setSkillOn_2(false);
        }
    }
    // The recolouring ends a second after its last pick. Not on m_skillDone: a pass that clears a line the
    // picks made spends that on its tripled damage, and the skill would wait for ever.
    if (m_skillArmed && m_skillCells.size() >= recolourCount() && ++m_skillDoneTick % 10 == 0) {
        // m_skillDoneTick is not set back when the skill ends. It stops at a multiple of ten, so
        // the next recolouring counts from 10 to 20 and waits just as long.
        resumeMyGame(false);
        if (m_darkMask)
            m_darkMask->setVisible(false);
        for (auto& column : m_diamondGrid)
            for (GemPtr& g : column)
                if (g)
                    g->setMyZorder(100);
        if (m_skillMarker) {
            m_skillMarker->removeFromParent();
            m_skillMarker = nullptr;
        }
        m_skillArmed = false;
        m_skillBusy = false;
        // No gem was moved, so the pass runs without a node and clears what the new colours have
        // lined up.
        removeCard(nullptr, kMoveNone);
        m_skillCells.clear();
        CSingleton<CSkillInfo>::getInstance()->setSkillOn_3(false);
        recolourGuide();
    }
    // Ten ticks make a second, and tick 0 counts as well: ticks 0, 10 and 20 bring the clock to 3.
    if (!battleWon() && m_actionTick % 10 == 0 && m_clockRunning)
        ++m_battleSeconds;
    if (m_winAfterSkill) {
        m_winAfterSkill = false;
        if (m_heroSpine)
            m_heroSpine->setAnimation(0, "win", false);
    }
    if (++m_skillTick == 5)
        skillUpdate();
    talentTick();
}

// Serves several HUD buttons and tells them apart by their user data, which must be set to the
// same constants when a button is built. Tips are cleared on every touch phase, even when
// followPress() does not accept the press.
void MainClearScene::ClickButtonBackmjc(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    clearTips();
    if (!ConfirmLayer::followPress(sender, type))
        return;
    playSound(kSoundButton);
    if (sender->getUserData() == kHudPause)
        openPause();
    else if (sender->getUserData() == kHudSkill)
        pressSkill();
}

// One press does one thing: an open dialog is closed first, and the pause panel comes up when
// there is none.
void MainClearScene::onKeyReleased(eng::KeyCode code) {
    if (code != eng::KeyCode::Back)
        return;
    if (eng::Node* dialog = getChildByTag(kDialogTag)) {
        dialog->removeFromParent();
        return;
    }
    openPause();
}

// The guard keeps a second press from stacking another panel. Nothing here resumes the battle:
// update() does so once the game-pause flag is cleared, so that flag must be set along with
// m_resumePending or the next frame would resume at once.
void MainClearScene::openPause() {
    CLayerManager* layers = CLayerManager::getInstance();
    if (layers->getPauseLayerOpen())
        return;
    layers->setPauseLayerOpen(true);
    playSound(kSoundPanel);
    CGameTools::getInstance()->setGamePause(true);
    m_resumePending = true;
    pauseMyGame();
    stopActionTicker();
    eng::Ptr<PauseLayer> pause = PauseLayer::create();
    pause->showLayer(PauseLayer::kInBattle);
    addChild(pause.get(), kPauseDepth);
}

// Starts the same stage again in place. HP is refilled before initCombatData(), which copies it,
// and the old board is emptied and its timers stopped before the new one is dealt.
void MainClearScene::restartGame() {
    CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    CMonsterInfo* monsters = CSingleton<CMonsterInfo>::getInstance();
    const int monster = monsters->getNowMonsterID();
    hideHurtFlash();
    hero->setPlayerHP(hero->getPlayerAllHP());
    m_fewStepsShown = false;
    // The board is dealt anew below, so the old one is not refilled first.
    resumeMyGame(true);
    m_combNum = 0;
    m_clearTotals.clear();
    monsters->setMonsterHP(monster, monsters->getMonsterAllHP(monster));
    monsters->setMonsterDie(monster, false);
    m_stepCount = 0;
    stopActionTicker();
    initCombatData();
    fightersAtRest();
    UIUpdate();
    clearBoard();
    // What the old board's resolution still had pending must not act on the new one.
    ++m_boardGeneration;
    // Besides acting on the new board, a leftover "updateOnceCallBack" would keep boardSettled()
    // false.
    for (const char* timer : {"updateOnceCallBack", "updateChangeDiamond"})
        unschedule(timer);
    endColourSequence();
    m_endSpecialsDone = false;
    m_surplusPending = true;
    m_surplusReady = false;
    m_endBonusDone = false;
    m_endBannerPending = true;
    initUIData();
    dealBoard();
    const int limit = moveLimit();
    if (limit > 0)
        showGoalLabel(0, limit - m_stepCount);
    const std::vector<int> goals = getBallsType();
    // A negative first entry means there are no goals to label. The kinds and m_stageInfo->goals
    // are read with the same index and must run in parallel; a goal without a second value shows
    // 0.
    if (!goals.empty() && goals.front() >= 0)
        for (std::size_t i = 0; i < goals.size(); ++i)
            showGoalLabel(goalLabelIndex(i), m_stageInfo->goals[i].size() > 1 ? m_stageInfo->goals[i][1] : 0);
    clearTips();
    m_gameOver = false;
    m_iceTotalNum = 0;
    m_lineSkillCells.clear();
    m_boardSweeping = false;
    // These belong to the end of the old battle. A "gameOverUpdate" still waiting out its half
    // second would otherwise strike the new one.
    for (const char* timer : {"gameEndUpdate", "doubleHitUpdate", "doubleHitClearUpdate",
                              "clearSurplusStepDiam", "doubleHitInGameOverUpdate", "gameOverUpdate"})
        unschedule(timer);
}
