// Clear accounting and damage: cleared gems by clear key, the hero's damage per cascade step and per
// special gem, damage dealt to the monster or progress on the collection goals, the first damage that
// starts the fight, the combo popup, the praise banner and the blood-drop limit prompt.
#include "TolvaData/CMonsterInfo.h"
#include "TolvaData/CMusicInfo.h"
#include "TolvaData/CPlayerGuideInfo.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/CSkillInfo.h"
#include "TolvaData/CTalentTreeInfo.h"
#include "TolvaScene/BattleTalents.h"
#include "TolvaScene/MainClearScene.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/CSingleton.h"
#include "effects/CombCongratulations.h"
#include "effects/GameCombShow.h"
#include "layers/PromptBoxLayer.h"

#include <algorithm>
#include <string>

namespace {
// Turns cleared gems into damage and goal progress. The clearNum functions gather cell numbers per
// clear key in m_clearRecord; RecordClearDiamondNum then folds that step into m_clearTotals,
// empties the record and returns the share that counts for goals. playerHurtCount takes this map
// with the damage, starts the fight on the first hit, and lets getGameModel lower the monster's HP
// and detect the win. Damage that depends on the record, as for kSpecialColour, has to be worked
// out before the record is folded.
constexpr int kKeyColour = 1000, kKeyBlood = 1008, kKeyIce = 1009;
constexpr int kEnergyPerDamage = 15;
constexpr int kEnergyFromStage = 3;
constexpr int kSkillGuideFromStage = 4;
constexpr int kSkillGuideStep = 12;
// The skill hint comes with a move's own clear, not in the middle of a cascade. A move's first pass is
// pass 1, so a rule of "no pass yet" would never show it.
constexpr int kSkillGuideLastPass = 1;
constexpr int kComboDepth = 999;
// Feeds only the prompt's wording; changing it here does not change how many drops the board
// accepts.
constexpr int kBloodDropLimit = 14;

// Blood and item gems are tested first because they are counted by what they are, not by colour. A
// plain gem of type 3 gets key 1003; colour keys stay apart from 1008 and 1009 only while types
// are below 8.
int clearKey(const DiamondNode* gem) {
    if (gem->getDiamondSType() == kSpecialBlood)
        return kKeyBlood;
    if (gem->getDiamondSType() == kSpecialItem)
        return gem->getItemId();
    return kKeyColour + gem->getType();
}

// Keeps the ids unique, so a cell reported twice under one key in the same step, say by two
// overlapping clears, counts once.
void addDiamToVect(std::vector<int>& ids, int id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

} // namespace

// Records the matched groups of one step. The bound of 8 is the size of m_clearGroups and holds
// even if m_colorCount is larger.
void MainClearScene::clearNum_ordinary() {
    for (int g = 0; g < m_colorCount && g < 8; ++g) {
        const GemList& group = m_clearGroups[g];
        if (group.empty())
            continue;
        const bool hasBlood = std::any_of(group.begin(), group.end(), [](const GemPtr& gem) {
            return gem->getDiamondSType() == kSpecialBlood;
        });
        if (hasBlood)
            for (const GemPtr& gem : group)
                if (gem->getDiamondSType() == kSpecialBlood) {
                    // A drop is recorded here and again under its group's colour below, so it can
                    // advance a blood goal and a colour goal together.
                    clearData& blood = m_clearRecord[kKeyBlood];
                    blood.key = kKeyBlood;
                    // getRow is the x and getCol the y of the cell number: row 2, col 3 gives 2 +
                    // 7 * 3 + 1 = 24.
                    addDiamToVect(blood.ids, getDiamondNumByPos(gem->getRow(), gem->getCol()));
                }
        // The front gem's type stands for the whole group, whatever type the other gems carry.
        const int key = kKeyColour + group.front()->getType();
        clearData& record = m_clearRecord[key];
        record.key = key;
        for (const GemPtr& gem : group)
            addDiamToVect(record.ids, getDiamondNumByPos(gem->getRow(), gem->getCol()));
    }
}

// Records a single gem under one key only, unlike a blood drop in a matched group.
void MainClearScene::clearNum_special(DiamondNode* gem) {
    if (!gem)
        return;
    const int key = clearKey(gem);
    clearData& record = m_clearRecord[key];
    record.key = key;
    addDiamToVect(record.ids, getDiamondNumByPos(gem->getRow(), gem->getCol()));
}

std::map<int, int> MainClearScene::RecordClearDiamondNum() {
    std::map<int, int> result;
    const std::vector<int> goals = getBallsType();
    for (const auto& [key, record] : m_clearRecord) {
        const int n = static_cast<int>(record.ids.size());
        // Every key is totalled, goal or not, and before getGameModel runs, which therefore finds
        // this step already included in m_clearTotals.
        m_clearTotals[key] += n;
        for (int goal : goals)
            if (goal == key)
                result[key] += n;
    }
    // Without this the next step would count the same cells again.
    m_clearRecord.clear();
    return result;
}

int MainClearScene::calculateHurt(int comb) {
    int state = m_atkState;
    if (m_nextAtkState2) {
        // The raised state lasts for one call, so calling this twice for one hit would spend it on
        // the first result.
        m_nextAtkState2 = false;
        state = 2;
    }
    const int atk = CSingleton<CPlayerInfo>::getInstance()->getPlayerAtk(state, m_rageStacks);
    if (!battleTalentOn(kTalentComboDamage))
        return atk;
    const _TalentTreeInfo* t0 = battleTalent(kTalentComboDamage);
    const _TalentTreeInfo* t1 = battleTalent(kTalentLongCombo);
    // Bonuses are whole percentages of atk, rounded down. With atk 200, an effect1 of 5 gives p0 =
    // 10, and 10 gives p1 = 20.
    const int p0 = t0 ? atk * t0->effect1 / 100 : 0;
    const int p1 = t1 ? atk * t1->effect1 / 100 : 0;
    // The first two passes add nothing. With p0 = 10 and atk 200, pass 10 deals 200 + 8 * 10 =
    // 280.
    if (comb <= 10)
        return atk + std::max(comb - 2, 0) * p0;
    // Passes beyond 10 use the second rate: pass 12 deals 200 + 80 + 2 * 20 = 320, against 300 at
    // the first rate alone.
    if (battleTalentOn(kTalentLongCombo))
        return atk + 8 * p0 + (comb - 10) * p1;
    return atk + (comb - 2) * p0;
}

int MainClearScene::calculateHurtSpecial(kBallSpecialType s) const {
    const int base = CSingleton<CPlayerInfo>::getInstance()->getPlayerBaseAtk();
    switch (s) {
    case kSpecialBomb:
        return 3 * base;
    case kSpecialCross:
        return 9 * base;
    // Scales with the cells in the current record, so it yields 0 once RecordClearDiamondNum has
    // emptied it. A cell held under two keys counts twice.
    case kSpecialColour: {
        int ids = 0;
        for (const auto& [key, record] : m_clearRecord)
            ids += static_cast<int>(record.ids.size());
        return base * ids;
    }
    default:
        return 0;
    }
}

void MainClearScene::playerHurtCount(int hurt, int comb, const std::map<int, int>& goalClears) {
    CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    ++m_hurtCount;
    playSound(kSoundHeroHit);
    maxCombNum(comb);
    // m_hurtCount starts at -1, so only the first hit after a set-up reaches 0 and starts the
    // fight.
    if (m_hurtCount == 0) {
        gameStartTalent();
        startActionTicker();
        m_actionOn = true;
        hero->addPlayerTili(-1);
    }
    if (hero->getPlayerDie())
        return;
    getGameModel(hurt, goalClears);
    const int stageId = m_stageInfo ? m_stageInfo->id : 0;
    if (stageId >= kEnergyFromStage)
        hero->addPlayerMP(kEnergyPerDamage);
    CSkillInfo* skills = CSingleton<CSkillInfo>::getInstance();
    CPlayerGuideInfo* guide = CSingleton<CPlayerGuideInfo>::getInstance();
    CMonsterInfo* monsters = CSingleton<CMonsterInfo>::getInstance();
    const int monster = monsters->getNowMonsterID();
    // The energy of this hit is already added, so the hint can appear on the very hit that fills
    // the cost. A monster below 30% HP no longer triggers it, and setting the guide flag keeps it
    // from repeating.
    if (stageId >= kSkillGuideFromStage && hero->getPlayerMP() >= skills->getChosenSkillCost() &&
        monsters->getMonsterHP(monster) >= monsters->getMonsterAllHP(monster) * 30 / 100 &&
        comb <= kSkillGuideLastPass && !m_gameOver && !guide->getGuideOn(kSkillGuideStep)) {
        guide->setGuideOn(kSkillGuideStep, true);
        showGuideStep(kSkillGuideStep, m_uiRoot);
    }
    firstStageGuide();
    UIUpdate();
    // An attack animation or sword light from here on would replace or overlap the win animation.
    if (m_winAnimStarted)
        return;
    // Passes 1 to 4 play a single strike; from pass 5 the attack loops until another animation is
    // set.
    if (!m_skillBusy && !skills->getSkillOn_2() && m_heroSpine) {
        if (comb < 5)
            m_heroSpine->setAnimation(
                0,
                CGameTools::getInstance()->getMyRandem(0, 2, m_emptyRandTable, kRandemPlain) == 0 ? "atk1"
                                                                                                  : "atk2",
                false);
        else
            m_heroSpine->setAnimation(0, "atk4", true);
    }
    if (!battleWon() && !monsterDead() && m_heroSlashPending && !m_heroSlashes.empty()) {
        // Cleared before the light is shown, so further hits add no second light until the flag is
        // set again.
        m_heroSlashPending = false;
        showSlash(m_heroSlashes.front(), kMonsterAt.x, m_heroSlashY, m_heroSlashAngles);
    }
}

void MainClearScene::getGameModel(int hurt, const std::map<int, int>& goalClears) {
    CMonsterInfo* monsters = CSingleton<CMonsterInfo>::getInstance();
    const int monster = monsters->getNowMonsterID();
    if (!hasGoals()) {
        // A finished skill triples one hit, and the flag is spent here.
        const int factor = m_skillDone ? 3 : 1;
        m_skillDone = false;
        int d = hurt * factor;
        if (m_talent9Armed) {
            m_talent9Armed = false;
            const _TalentTreeInfo* t9 = battleTalent(kTalentLastStand);
            // effect2 is a percentage applied after the skill factor: hurt 100, factor 3 and
            // effect2 150 give 450. Without a talent record the 100 leaves the damage unchanged.
            d = hurt * factor * (t9 ? t9->effect2 : 100) / 100;
        }
        monsters->addMonsterHP(monster, -d);
        // The score takes the full damage, including what exceeds the monster's remaining HP.
        m_gradeNum += d;
        if (monsters->getMonsterHP(monster) <= 0) {
            m_endReason = 0;
            m_clockRunning = false;
            monsters->setMonsterDie(monster, true);
            startEndCheck();
        }
        return;
    }
    // A step that clears no goal gem still costs the monster 1 HP and scores 1.
    if (goalClears.empty()) {
        monsters->addMonsterHP(monster, -1);
        m_gradeNum += 1;
        return;
    }
    const auto& goals = m_stageInfo->goals;
    int total = 0;
    for (const auto& goal : goals)
        total += goal.size() > 1 ? goal[1] : 0;
    int progress = 0;
    for (std::size_t i = 0; i < goals.size(); ++i) {
        if (goals[i].size() < 2)
            continue;
        const int k = goals[i][0], r = goals[i][1];
        const auto now = goalClears.find(k);
        const auto acc = m_clearTotals.find(k);
        if (now == goalClears.end() || acc == m_clearTotals.end())
            continue;
        const int j = goalLabelIndex(i);
        if (acc->second <= r) {
            showGoalLabel(j, r - acc->second);
            progress += now->second;
        } else if (acc->second - now->second < r) {
            // The goal was passed within this step, so only the missing part counts. With a goal
            // of 20 and a step of 5 bringing the total to 23, the total before was 18 and progress
            // grows by 2; later steps add nothing.
            showGoalLabel(j, 0);
            progress += r - (acc->second - now->second);
        }
        if (k == kKeyBlood || k == kKeyIce || k == 23 || k == 24)
            m_gradeNum += progress * 100;
        // Ice is tracked in m_iceTotalNum, so this replaces the label set from the clear totals
        // above.
        if (k == kKeyIce)
            showGoalLabel(j, r - m_iceTotalNum);
    }
    if (progress < 1) {
        monsters->addMonsterHP(monster, -1);
    } else {
        // HP is shared out per goal gem, rounded down: 1000 HP over 30 gems is 33 each, so 5 gems
        // take 165. The total check avoids dividing by zero.
        const int per = total > 0 ? monsters->getMonsterAllHP(monster) / total : 0;
        monsters->addMonsterHP(monster, -per * progress);
        m_gradeNum += per * progress;
    }
    int done = 0;
    for (const auto& goal : goals) {
        // The count test also keeps the subscript below from inserting an entry for a key not yet
        // cleared.
        if (goal.size() < 2 || !m_clearTotals.count(goal[0]))
            continue;
        done = goal[0] == kKeyIce ? m_iceTotalNum : done + std::min(m_clearTotals[goal[0]], goal[1]);
    }
    // The counter starts at -1 and moves only once the goals are met, so the win is handled a
    // single time.
    if (done >= total && ++m_goalDoneCount == 0) {
        m_endReason = 3;
        m_clockRunning = false;
        // Removes what the rounded shares leave over; in the example above, 30 * 33 = 990 leaves
        // 10 HP.
        monsters->addMonsterHP(monster, -monsters->getMonsterHP(monster)); // the setter ignores 0
        monsters->setMonsterDie(monster, true);
        startEndCheck();
    }
    // Checked after the win, so a last move that completes the goals is not treated as running out
    // of moves.
    if (moveLimit() > 0 && m_stepCount >= moveLimit() && !monsterDead())
        reviveOrDefeat(2);
    UIUpdate();
}

void MainClearScene::showCombNum(const GemList& group, int comb) {
    // The popup is placed by the group's second gem, so a smaller group has no anchor.
    if (group.size() < 2)
        return;
    auto popup = GameCombShow::createCombShow(comb);
    if (!popup)
        return;
    const DiamondNode* second = group[1].get();
    popup->setPosition(kCellSize * second->getRow(), kCellSize * second->getCol() + 33);
    m_boardLayer->addChild(popup.get(), kComboDepth);
}

void MainClearScene::itemDown(int x, int y) {
    // Must run while the gem is still in the grid; an empty or off-board cell counts nothing.
    if (DiamondNode* g = gemAt(x, y))
        clearNum_special(g);
}

void MainClearScene::showCombPraise(int level) {
    const eng::Size size = m_boardLayer->getContentSize();
    auto banner = CombCongratulations::createCombShow(level);
    banner->setPosition(size.width / 2, size.height / 2);
    // One above kComboDepth, so the praise covers the combo popups.
    m_boardLayer->addChild(banner.get(), 1000);
}

void MainClearScene::showBloodLimitPrompt() {
    PromptBoxLayer::showGuarded(this,
                                "超出上限 " + std::to_string(kBloodDropLimit) + " 个，不能生成新血滴块！！",
                                0, PromptBoxLayer::kScreenDepth);
}
