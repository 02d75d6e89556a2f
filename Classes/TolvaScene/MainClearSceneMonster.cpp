// The monster: its attack on the action ticker, what an attack does to the hero, the revive item and
// the defeat, the animation events of both fighters' reactions, and the climbing blood drops.
#include "TolvaData/CItemInfo.h"
#include "TolvaData/CMonsterInfo.h"
#include "TolvaData/CMusicInfo.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/CSkillInfo.h"
#include "TolvaScene/BoardCheck.h"
#include "TolvaScene/MainClearScene.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/CSingleton.h"

// Runs the monster's side of the battle from the action ticker. An attack comes after a move in
// stages with a move limit and at a fixed interval in the others; it costs the hero HP and can end
// in reviveOrDefeat(), which spends the revive item once or declares the defeat. Animation events
// report back through flags that later ticks and frames read. Blood drops are a second way to
// lose, as one that climbs from the top row goes to the same method.
bool MainClearScene::monsterDead() const {
    const CMonsterInfo* monsters = CSingleton<CMonsterInfo>::getInstance();
    return monsters->getMonsterDie(monsters->getNowMonsterID());
}

bool MainClearScene::battleWon() const {
    return CSingleton<CPlayerInfo>::getInstance()->getWinGame();
}

bool MainClearScene::heroDead() const {
    return CSingleton<CPlayerInfo>::getInstance()->getPlayerDie();
}

// True when nothing on the board is still moving, clearing or waiting for refill. One condition
// dropped here could let the answer to the last move arrive in the middle of a chain.
bool MainClearScene::boardSettled() const {
    return m_boardStable && m_combNum == 0 && !m_colorClearLock && !m_boardSweeping &&
           !isScheduled("updateOnceCallBack") && !boardAwaitsRefill(*this);
}

// Concerns stages with a limit and no goals, where the attack after the last move decides the
// battle and so has to wait until the board has settled.
bool MainClearScene::lastMoveAnswerPending() const {
    const int limit = moveLimit();
    return limit > 0 && !hasGoals() && m_monsterAtkDue && m_stepCount >= limit;
}

// Without a limit the attack falls on multiples of the attack time, so with 30 it comes at ticks
// 30 and 60 but not at 0; the lower bound of 1 prevents a division by zero.
void MainClearScene::monsterAttack() {
    const int limit = moveLimit();
    CMonsterInfo* monsters = CSingleton<CMonsterInfo>::getInstance();
    // Tick 0 is the first tick after the first damage: the first attack comes one interval later.
    const bool due = limit > 0
                         ? m_monsterAtkDue && (!lastMoveAnswerPending() || boardSettled())
                         : m_actionTick > 0 && m_actionTick % std::max(1, monsters->getMonsterAtkTime()) == 0;
    if (!due)
        return;
    // The request is used up even if a pause or a running skill suppresses the attack animation
    // below.
    m_monsterAtkDue = false;
    CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    const CSkillInfo* skills = CSingleton<CSkillInfo>::getInstance();
    const bool paused = CGameTools::getInstance()->getGamePause();
    if (!heroDead() && !paused && !battleWon() && !skills->getSkillOn_2() && !skills->getSkillOn_3()) {
        if (m_monsterDieCount < 0) {
            if (hasGoals() || !monsterDead()) {
                if (m_monsterSpine)
                    m_monsterSpine->setAnimation(0, "Atk1", false);
            } else {
                // Without goals, a dead monster does not strike; the count goes to 0, which
                // triggers the victory block at the end of this method.
                ++m_monsterDieCount;
            }
        }
        if (!battleWon() && !heroDead() && m_monsterSlashPending) {
            m_monsterSlashPending = false;
            showSlash(m_monsterSlash, kHeroAt.x, m_monsterSlashY, m_monsterSlashAngles);
        }
        if (m_heroToWait && m_heroSpine)
            m_heroSpine->setAnimation(0, "Beht", false);
    }
    if (!monsterDead() && hero->getPlayerHP() >= 0 && !skills->getSkillOn_3()) {
        monsters->setMonsterAtkType(0);
        // The humble and shield states stop the damage but not the test for defeat that follows.
        if (!m_humbleOn && !m_shieldOn && !CGameTools::getInstance()->getGamePause())
            hero->addPlayerHP(-monsterHurtCount());
        // With a move limit, running out of moves decides and HP is not looked at; otherwise HP at
        // 0 or below does.
        const bool lost = limit > 0 ? m_stepCount >= limit : hero->getPlayerHP() <= 0;
        if (lost)
            reviveOrDefeat(1);
        UIUpdate();
    }
    if (m_monsterDieCount == 0) {
        m_endReason = 0;
        m_clockRunning = false;
        monsters->addMonsterHP(monsters->getNowMonsterID(),
                               -monsters->getMonsterHP(monsters->getNowMonsterID()));
        monsters->setMonsterDie(monsters->getNowMonsterID(), true);
        startEndCheck();
    }
}

// Also plays the hit sound, so call it once per hit. With a limit the attack is derived from it:
// 500 HP and 25 moves give 21, and 25 hits make 525, enough to empty the bar by the last move.
int MainClearScene::monsterHurtCount() {
    playSound(kSoundMonsterHit);
    CMonsterInfo* monsters = CSingleton<CMonsterInfo>::getInstance();
    const int id = monsters->getNowMonsterID();
    if (const int limit = moveLimit(); limit > 0)
        monsters->setMonsterAtk(id, CSingleton<CPlayerInfo>::getInstance()->getPlayerAllHP() / limit + 1);
    return monsters->getMonsterAtk(id);
}

// The first call spends the revive item, if there is one, and the battle goes on. Later calls, or
// a first one without an item, lead to the defeat.
void MainClearScene::reviveOrDefeat(int reason) {
    CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    if (!m_reviveUsed) {
        m_reviveUsed = true;
        if (m_reviveItem) {
            const auto first = m_reviveItem->params.begin();
            const int share = first != m_reviveItem->params.end() ? first->first : 100;
            const int divisor = first != m_reviveItem->params.end() ? first->second : 0;
            hero->setPlayerHP(hero->getPlayerAllHP() * share / 100);
            // The second number sets how many moves come back: with a limit of 30 and a divisor of
            // 200, 15 are returned and 15 count as used. A divisor of 0 leaves the moves alone.
            if (const int limit = moveLimit(); divisor > 0 && limit > 0)
                m_stepCount = limit - limit * 100 / divisor;
            CSingleton<CItemInfo>::getInstance()->clearUsedItemList(1);
            m_reviveItem = nullptr;
            if (reason == kEndReasonBloodAtTop)
                lowerTopDrops();
            return;
        }
    }
    // Lets the defeat through once until update() or initCombatData() resets the count. A drop at
    // the top bypasses the count.
    if (reason != kEndReasonBloodAtTop && ++m_playerDieCount != 0)
        return;
    // HP is left at 1, so the defeat is carried by setPlayerDie() and not by an empty bar.
    hero->setPlayerHP(1);
    m_endReason = reason;
    m_clockRunning = false;
    hero->setPlayerDie(true);
    startEndCheck();
}

void MainClearScene::monster_StateEvent(eng::SkeletonAnimation*, int, eng::SkeletonEventType type,
                                        const std::string& event, int) {
    // The name is the ending entry's own: a replaced entry ends after its successor became current.
    if (type == eng::SkeletonEventType::End && (event == "Atk1" || event == "Beht"))
        m_monsterToWait = true;
    else if (type == eng::SkeletonEventType::Event && event == "atk1")
        m_monsterSlashPending = true;
}

void MainClearScene::MonsterDG_StateEvent(eng::SkeletonAnimation*, int, eng::SkeletonEventType type,
                                          const std::string& event, int) {
    // Outside a chain the event is ignored, so it cannot release a slash of a later chain early.
    if (type == eng::SkeletonEventType::Event && event == "action1" && m_slashChain)
        m_slashStepReady = true;
}

// Moves each drop in the top row down within its own column. If no plain gem is found below, the
// drop simply disappears.
void MainClearScene::lowerTopDrops() {
    for (int x = 0; x < kWidth; ++x) {
        DiamondNode* top = gemAt(x, kHeight - 1);
        if (!top || top->getDiamondSType() != kSpecialBlood || top->getIsRemove())
            continue;
        top->setDiamondSType(false, kSpecialNone);
        // The bottom gem, as a new drop is planted; above it when that one is special already.
        for (int y = 0; y < kHeight - 1; ++y)
            if (DiamondNode* g = gemAt(x, y); g && !g->getIsSpecail() && !g->getIsRemove()) {
                g->setDiamondSType(true, kSpecialBlood);
                break;
            }
    }
}

// Scans each column from the top so that a drop moves into a cell already passed and climbs one
// step per call; scanning upwards would meet it again. Climbing also needs a gem above and
// m_combNum at 1, while a drop in the top row is handled regardless of that count.
void MainClearScene::bloodDiamondUp() {
    for (int x = 0; x < kWidth; ++x)
        for (int y = kHeight - 1; y >= 0; --y) {
            DiamondNode* gem = gemAt(x, y);
            if (!gem || gem->getDiamondSType() != kSpecialBlood || gem->getIsRemove())
                continue;
            if (y == kHeight - 1)
                reviveOrDefeat(kEndReasonBloodAtTop);
            else if (gemAt(x, y + 1) && !gemAt(x, y + 1)->getIsRemove() && m_combNum == 1)
                changeDiamond(kMoveUp, x, y, false);
        }
}
