// The end of a stage: the few-moves banner, the end check every half second once an end is decided,
// the end bonus of talent 7 (remaining specials, then line gems from the remaining moves), and the
// hand-over to the results screen with the score, the stars and what is saved.
#include "TolvaData/CMonsterInfo.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/CSkillInfo.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaData/CTalentTreeInfo.h"
#include "TolvaManager/GameManager.h"
#include "TolvaScene/MainClearScene.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/CSingleton.h"
#include "engine/director/Director.h"
#include "engine/sprite/Sprite.h"
#include "layers/GameOverLayer.h"

namespace {
// showBanner puts these tags on its sprites so that doubleHitInGameOverUpdate can find and remove
// them later.
constexpr int kBonusWordTag = 258, kBonusBgTag = 259;
constexpr float kBonusBannerSeconds = 3.0f;
constexpr float kSpecialsInterval = 0.5f, kSurplusInterval = 0.2f, kSurplusFireInterval = 0.5f;
constexpr float kResultsDelay = 0.5f;
constexpr int kResultsDepth = 2000;
} // namespace

// 0 stands for no limit, which also covers a missing stage record and a negative value.
int MainClearScene::moveLimit() const {
    return m_stageInfo && m_stageInfo->stepLimit > 0 ? m_stageInfo->stepLimit : 0;
}

// Can be called repeatedly: a check that is already running is left as it is.
void MainClearScene::startEndCheck() {
    if (!isScheduled("gameEndUpdate"))
        schedule([this](float dt) { gameEndUpdate(dt); }, kEndCheckInterval, "gameEndUpdate");
}

void MainClearScene::showBanner(const char* word, int wordTag, int bgTag) {
    const eng::Size win = eng::Director::instance().getWinSize();
    // The background goes in before the word at the same depth, so the word is not covered. A
    // picture that cannot be made is skipped.
    for (const auto& [picture, tag] : {std::pair{"Congratulation_BG.png", bgTag}, std::pair{word, wordTag}}) {
        auto sprite = eng::Sprite::createWithSpriteFrameName(picture);
        if (!sprite)
            continue;
        sprite->setScale(1.5f);
        sprite->setPosition(win.width / 2, win.height / 3);
        sprite->setTag(tag);
        addChild(sprite.get(), 2000);
    }
}

// Drives the end of the battle by flags, tick by tick. With the bonus talent and a dead monster,
// the banner comes first, then the remaining specials, then the surplus moves, and only then is
// m_endBonusDone set and a win closed. Without the talent the bonus counts as done at once.
void MainClearScene::gameEndUpdate(float) {
    const bool bonus = CSingleton<CTalentTreeInfo>::getInstance()->getTalentOn(kTalentEndBonus);
    if (!bonus) {
        m_endBonusDone = true;
    } else if (monsterDead()) {
        // The flag is lowered as it is used, so the surplus stage starts once and not on every
        // later tick.
        if (m_endSpecialsDone) {
            m_endSpecialsDone = false;
            clearTips();
            schedule([this](float dt) { doubleHitClearUpdate(dt); }, kSurplusInterval,
                     "doubleHitClearUpdate");
        }
        if (m_endBannerPending) {
            m_endBannerPending = false;
            doubleHitInGameOver();
        }
    }
    // Reasons outside 0 to 4 mean nothing is decided yet; the timer keeps running and looks again.
    if (m_endHandled || m_endReason < 0 || m_endReason > 4)
        return;
    CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    const auto finish = [this] {
        m_endHandled = true;
        unschedule("gameEndUpdate");
    };
    switch (m_endReason) {
    case 0:
    case 3:
        // Reasons 0 and 3 are wins. Returning here leaves the check scheduled, so the win waits
        // until the bonus has finished.
        if (!m_endBonusDone)
            return;
        unschedule("doubleHitUpdate");
        finish();
        if (moveLimit() > 0 && !m_goalLabels.empty() && m_goalLabels.front())
            m_goalLabels.front()->setString("0");
        hero->setWinGame(true);
        m_gameOver = true;
        if (m_monsterSpine)
            m_monsterSpine->setAnimation(0, "Die", false);
        m_skillBusy = m_endReason == 0;
        pauseMyGame();
        if (m_darkMask)
            m_darkMask->setVisible(true);
        break;
    default:
        finish();
        // Reasons 1, 2 and 4 are losses, but 1 leaves the hero's hit points and death flag
        // untouched.
        if (m_endReason != 1) {
            hero->setPlayerHP(1);
            hero->setPlayerDie(true);
        }
        pauseMyGame();
        if (m_heroSpine && m_heroSpine->hasAnimation("die"))
            m_heroSpine->setAnimation(0, "die", false);
        hero->setWinGame(false);
        m_gameOver = true;
        break;
    }
    // The delay lets the death animation begin before the results cover the board.
    scheduleOnce([this](float dt) { gameOverUpdate(dt); }, kResultsDelay, "gameOverUpdate");
}

// Touches go off first so the player cannot move gems under the banner. The specials start only
// when it is taken down.
void MainClearScene::doubleHitInGameOver() {
    setMyTouchEnabled(false);
    showBanner("word_sxlj.png", kBonusWordTag, kBonusBgTag);
    scheduleOnce([this](float dt) { doubleHitInGameOverUpdate(dt); }, kBonusBannerSeconds,
                 "doubleHitInGameOverUpdate");
}

void MainClearScene::doubleHitInGameOverUpdate(float) {
    for (int tag : {kBonusWordTag, kBonusBgTag})
        if (eng::Node* n = getChildByTag(tag))
            n->removeFromParent();
    schedule([this](float dt) { doubleHitUpdate(dt); }, kSpecialsInterval, "doubleHitUpdate");
}

// Fires one special per tick and lets the board fall. Searching afresh each time also finds
// specials that moved or appeared in the meantime; the stage is over at the first tick that finds
// none.
void MainClearScene::doubleHitUpdate(float) {
    if (fireFirstSpecial({kSpecialBomb, kSpecialColour, kSpecialRowLine, kSpecialColumnLine})) {
        autoDownDiamond();
        return;
    }
    m_endSpecialsDone = true;
    unschedule("doubleHitUpdate");
}

// Turns unused moves into line gems, then starts the timer that fires them. With a limit of 20 and
// 14 moves made, remaining is 6, so up to six gems are converted. With no limit or no moves left
// the bonus ends at once.
void MainClearScene::doubleHitClearUpdate(float) {
    const int limit = moveLimit();
    const auto done = [this] {
        m_endBonusDone = true;
        m_surplusReady = false;
        unschedule("doubleHitClearUpdate");
    };
    if (m_surplusPending && limit > 0) {
        const int remaining = limit - m_stepCount;
        if (remaining <= 0) {
            done();
            return;
        }
        // Conversions happen only on ticks where m_actionTick divides by 3, which spaces them out.
        if (m_actionTick % 3 == 0)
            RandSurplusStepDiam(remaining);
    } else if (limit <= 0) {
        done();
        return;
    }
    // m_surplusReady stays up while the line gems fire, so the name check is what prevents a
    // second start.
    if (m_surplusReady && !isScheduled("clearSurplusStepDiam"))
        schedule([this](float dt) { clearSurplusStepDiam(dt); }, kSurplusFireInterval,
                 "clearSurplusStepDiam");
}

// Converts one gem per call. The length of m_lineSkillCells is the running count, and reaching
// remaining switches from making line gems to firing them.
void MainClearScene::RandSurplusStepDiam(int remaining) {
    DiamondNode* g = pickPlainGem();
    if (g) {
        m_lineSkillCells.push_back(getDiamondNumByPos(g->getRow(), g->getCol()));
        // A draw of 0 makes a column line and 1 a row line.
        const bool row = CGameTools::getInstance()->getMyRandem(0, 2, m_emptyRandTable, kRandemPlain) == 0;
        g->setDiamondSType(true, row ? kSpecialColumnLine : kSpecialRowLine);
    }
    // No plain gem left: the bonus fires the line gems it has made.
    if (!g || static_cast<int>(m_lineSkillCells.size()) >= remaining) {
        m_surplusPending = false;
        m_surplusReady = true;
    }
}

// Fires one line gem per tick. When none is left it lowers m_surplusReady, since
// doubleHitClearUpdate would otherwise start this timer again, and marks the bonus done so
// gameEndUpdate can close the win.
void MainClearScene::clearSurplusStepDiam(float) {
    if (fireFirstSpecial({kSpecialRowLine, kSpecialColumnLine})) {
        autoDownDiamond();
        return;
    }
    unschedule("clearSurplusStepDiam");
    m_endBonusDone = true;
    m_surplusReady = false;
}

void MainClearScene::gameOverUpdate(float) {
    CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    CStageInfo* stages = CSingleton<CStageInfo>::getInstance();
    CSkillInfo* skills = CSingleton<CSkillInfo>::getInstance();
    GameManager* manager = GameManager::getInstance();
    pauseMyGame();
    hideHurtFlash();
    skills->setSkillOn_1(false);
    skills->setSkillOn_2(false);
    skills->setSkillOn_3(false);
    const bool won = battleWon();
    if (!won)
        hero->setPlayerHP(1);
    stopActionTicker();
    int stars = 0;
    if (!won) {
        stages->setNewStageOpen(1);
        hero->setLoseGame(true);
    } else {
        if (m_heroSpine)
            m_heroSpine->setAnimation(0, "wait", true);
        m_gradeNum = winScore();
        const int score = m_gradeNum;
        const std::vector<int>& grade = m_stageInfo->scoreGrade;
        const int t0 = grade.size() > 0 ? grade[0] : 0, t1 = grade.size() > 1 ? grade[1] : t0;
        // With thresholds 1000 and 3000, a score of 900 earns 0 stars, 2000 and 3000 earn 1, and
        // 3001 earns 2. When only one threshold is given t1 equals t0, so exactly 1000 earns 1
        // star and more earns 2.
        stars = score < t0 ? (score >= t1 ? 2 : 0) : score <= t1 ? 1 : 2;
        stages->setGameGradeNum(score);
        manager->saveGameData("star", stars);
        // Above expMaxLevel the stage gives no experience. Otherwise the star count indexes
        // expByStar, a missing entry counts as 0, and an experience item adds the value stored
        // under key 0.
        if (hero->getPlayerLevel() <= m_stageInfo->expMaxLevel) {
            const auto& byStar = m_stageInfo->expByStar;
            int exp = stars < static_cast<int>(byStar.size()) ? byStar[stars] : 0;
            if (m_expItem) {
                const auto bonus = m_expItem->params.find(0);
                exp += bonus != m_expItem->params.end() ? bonus->second : 0;
            }
            manager->saveGameData("Exp", exp);
        }
        // Progress is saved only when the stage just won is the current one; replaying an earlier
        // stage leaves it alone.
        if (stages->getCurrnetStage() == stages->getClickStage()) {
            // Stage numbers count from 0, so with 30 records this holds for stage 29, the last.
            if (stages->getClickStage() + 1 >= static_cast<int>(stages->getStageInfo().size()))
                hero->setWuJinOn(true);
            manager->saveGameData("Stage", 1);
            stages->setNewStageOpen(2);
        } else {
            stages->setNewStageOpen(1);
        }
        hero->setLoseGame(false);
    }
    eng::Ptr<GameOverLayer> results = GameOverLayer::create();
    results->showLayer(stars);
    results->setTag(kResultsTag);
    addChild(results.get(), kResultsDepth);
}
