// The hero: the animation listener, the skill button's three skills from their start to their end,
// the energy particles, and the talents that act during the battle.
#include "TolvaData/CMonsterInfo.h"
#include "TolvaData/CMusicInfo.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/CSkillInfo.h"
#include "TolvaData/CTalentTreeInfo.h"
#include "TolvaScene/BattleTalents.h"
#include "TolvaScene/MainClearScene.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/CSingleton.h"
#include "effects/EffectFactory.h"
#include "engine/action/BezierTo.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseOut.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/Sequence.h"
#include "engine/director/Director.h"
#include "engine/sprite/Sprite.h"
#include "layers/PromptBoxLayer.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Turns the hero's animations and skills into state for the rest of the battle. pressSkill takes
// the energy and calls playCGAction, which shows the cut-in and starts one of three skills:
// clearing the board, placing line gems through getSkillRandom, or arming the recolour. The
// animation listener mostly sets flags instead of acting itself. skillUpdate and updateSkill1
// bring the damage and the falls that follow, and talentTick compares HP, energy and steps with
// the thresholds of the talents.
constexpr int kCells = 56;
constexpr eng::Vec2 kEnergyBar{150, 770};
constexpr float kEnergyFlight = 0.5f;
constexpr float kCutInSweep = 0.2f, kCutInHold = 0.6f;

CSkillInfo* skills() {
    return CSingleton<CSkillInfo>::getInstance();
}

} // namespace

void MainClearScene::player_StateEvent(eng::SkeletonAnimation*, int, eng::SkeletonEventType type,
                                       const std::string& event, int) {
    // For start, end and complete the listener is told the entry's own animation: an entry that was
    // replaced ends after its successor became current.
    const std::string& name = event;
    switch (type) {
    case eng::SkeletonEventType::Start:
        if (name == "win" && battleWon())
            m_winAnimStarted = true;
        break;
    case eng::SkeletonEventType::End:
        if (name == "atk1" || name == "atk2")
            m_heroToWait = true;
        else if (name == "atk3")
            m_winAfterSkill = true;
        else if (name == "win" && battleWon())
            m_endPausePending = true;
        else if (name == "win")
            m_heroToWait = true;
        break;
    case eng::SkeletonEventType::Complete:
        if (name == "atk4" && m_boardStable)
            m_heroToWait = true;
        break;
    case eng::SkeletonEventType::Event:
        // Here event is the name of a keyframe event, not of an animation. Any name other than win
        // counts as a slash; the three atk3 ones also play their sound.
        if (event == "win") {
            if (!battleWon())
                m_slashChain = true;
        } else {
            if (event == "atk3-1" || event == "atk3-2" || event == "atk3-3")
                playSound(kSoundHeroSlash);
            m_heroSlashPending = true;
        }
        break;
    }
}

void MainClearScene::pressSkill() {
    if (battleWon() || m_skillBusy)
        return;
    CSkillInfo* s = skills();
    CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    const int cost = s->getChosenSkillCost();
    if (hero->getPlayerMP() < cost) {
        PromptBoxLayer::showGuarded(this, "能量值不足", 0, PromptBoxLayer::kScreenDepth);
        return;
    }
    // Set before the skill starts, so a second press cannot pay twice. Clearing the board releases
    // it within playCGAction; the other two skills are still busy when that call returns.
    m_skillBusy = true;
    hero->addPlayerMP(-cost);
    UIUpdate();
    playCGAction();
    playSound(kSoundSkillButton);
    if (m_heroSpine)
        m_heroSpine->setAnimation(0, "shan", false);
    removeSkillGuide();
}

void MainClearScene::playCGAction() {
    CSkillInfo* s = skills();
    const int kind = s->getNowUseSkillType();
    if (kind == kSkillRecolour)
        s->setSkillOn_3(true);
    pauseMyGame();
    stopActionTicker();
    if (m_uiRoot)
        if (auto cg = eng::Sprite::create("Image/cg.png")) {
            // The cut-in waits left of the screen, sweeps in over the board, holds, sweeps out and is gone.
            const eng::Size win = eng::Director::instance().getWinSize();
            cg->setPosition(-win.width / 2, win.height / 6);
            // With a width of 600 the picture goes from x -300 to 300 and on to 900, in 0.2 + 0.6
            // + 0.2 = 1 second.
            cg->runAction(eng::Sequence::create(
                {eng::EaseOut::create(eng::MoveTo::create(kCutInSweep, {win.width / 2, win.height / 6}), 2),
                 eng::DelayTime::create(kCutInHold),
                 eng::MoveTo::create(kCutInSweep, {win.width * 1.5f, win.height / 6}),
                 eng::RemoveSelf::create()}));
            m_uiRoot->addChild(cg.get(), 3000);
        }
    m_actionOn = true;
    startActionTicker();
    if (kind == kSkillClearAll && !s->getSkillOn_1()) {
        // The clear starts from the first gem on the board: the corner cell may be empty while gems fall.
        DiamondNode* start = nullptr;
        // Cells are numbered from 1 to 56, not from 0.
        for (int cell = 1; cell <= kCells && !start; ++cell) {
            const DiamondPos p = getDiamondPosByNum(cell);
            start = gemAt(p.x, p.y);
        }
        ++m_combNum;
        playSound(kSoundSkillClearBoard);
        // On an empty board the flag stays off and nothing is cleared, but the button is still
        // released below.
        if (start) {
            s->setSkillOn_1(true);
            clearDiamondSpecial(0, start, kSpecialAllClear);
        }
        m_skillTick = 0;
        m_skillBusy = false;
    } else if (kind == kSkillSlash && !s->getSkillOn_2()) {
        // Cells left from an earlier use would count toward the amount getSkillRandom wants.
        m_lineSkillCells.clear();
        m_lineSkillPicking = true;
        if (m_heroSpine)
            m_heroSpine->setAnimation(0, "atk3", false);
    } else if (kind == kSkillRecolour && s->getSkillOn_3()) {
        playSound(kSoundSkillRecolour);
        if (m_darkMask)
            m_darkMask->setVisible(true);
        m_skillArmed = true;
        m_skillDone = false;
        m_skillDoneTick = 0;
        eng::Ptr<eng::Node> marker = EffectFactory::getInstance()->getEffectWithType(kEffectTouHuan, -1, -1);
        if (marker && m_uiRoot) {
            marker->setAnchorPoint({0.5f, 0.5f});
            marker->setPosition(-500, 0);
            m_uiRoot->addChild(marker.get(), 300);
            m_skillMarker = marker.get();
        }
    }
}

// Random draws first, then a scan in cell order. With a single plain gem left, 224 even draws
// still miss it in about 2 of 100 cases, and the scan then finds it. Null therefore means that the
// board has no plain gem at all.
DiamondNode* MainClearScene::pickPlainGem() {
    CGameTools* tools = CGameTools::getInstance();
    for (int draws = 0; draws < kCells * 4; ++draws) {
        const DiamondPos p =
            getDiamondPosByNum(tools->getMyRandem(1, kCells + 1, m_emptyRandTable, kRandemPlain));
        DiamondNode* g = gemAt(p.x, p.y);
        if (g && !g->getIsRemove() && g->getDiamondSType() == kSpecialNone && g->getType() < kBallColourCount)
            return g;
    }
    for (int cell = 1; cell <= kCells; ++cell) {
        const DiamondPos p = getDiamondPosByNum(cell);
        DiamondNode* g = gemAt(p.x, p.y);
        if (g && !g->getIsRemove() && g->getDiamondSType() == kSpecialNone && g->getType() < kBallColourCount)
            return g;
    }
    return nullptr;
}

// Adds at most one line gem per call, so it has to be called again while m_lineSkillPicking is
// set. With an amount of 3 the third call places the last gem and switches from picking to firing.
// A gem already turned special is no longer plain and is not picked twice.
void MainClearScene::getSkillRandom() {
    skills()->setSkillOn_2(true);
    const _SkillInfo* skill = skills()->getSkillInfoById(skills()->getSkillID(kSkillSlash));
    // A negative amount is raised to 0 first, as the cast would make it a huge count. A missing
    // skill also gives 0 and goes straight to firing.
    const std::size_t wanted = skill ? static_cast<std::size_t>(std::max(0, skill->amount)) : 0;
    DiamondNode* g = m_lineSkillCells.size() < wanted ? pickPlainGem() : nullptr;
    if (g) {
        m_lineSkillCells.push_back(getDiamondNumByPos(g->getRow(), g->getCol()));
        const bool row = CGameTools::getInstance()->getMyRandem(0, 2, m_emptyRandTable, kRandemPlain) == 0;
        g->setDiamondSType(true, row ? kSpecialColumnLine : kSpecialRowLine);
    }
    // With no plain gem left the skill fires the lines it has.
    if (!g || m_lineSkillCells.size() >= wanted) {
        m_lineSkillFiring = true;
        m_lineSkillPicking = false;
    }
}

// Sets off one special per call, the first in cell order, so the next call sees the board as that
// clear left it. False means none of the given kinds is left.
bool MainClearScene::fireFirstSpecial(std::initializer_list<kBallSpecialType> kinds) {
    for (int cell = 1; cell <= kCells; ++cell) {
        const DiamondPos p = getDiamondPosByNum(cell);
        DiamondNode* g = gemAt(p.x, p.y);
        if (!g || g->getIsRemove())
            continue;
        const kBallSpecialType s = g->getDiamondSType();
        if (std::find(kinds.begin(), kinds.end(), s) == kinds.end())
            continue;
        clearDiamondSpecial(0, g, s);
        return true;
    }
    return false;
}

void MainClearScene::skillUpdate() {
    clearTips();
    CSkillInfo* s = skills();
    // Only the slash drops the gems here; after a board clear updateSkill1 does it.
    if (s->getSkillOn_2())
        autoDownDiamond();
    const _SkillInfo* skill = skills()->getChosenSkill();
    playerHurtCount(skill ? skill->power : 0, skill ? skill->amount : 0, RecordClearDiamondNum());
}

void MainClearScene::updateSkill1(float) {
    skills()->setSkillOn_1(false);
    // Must be false before the call below, because autoDownDiamond returns at once while a sweep
    // is running.
    m_boardSweeping = false;
    autoDownCallBack(0);
}

void MainClearScene::gameStartTalent() {
    if (battleTalentOn(kTalentBravery))
        m_atkState = 1;
    if (battleTalentOn(kTalentHumble))
        m_humbleOn = true;
}

void MainClearScene::talentTick() {
    CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    const int hp = hero->getPlayerHP();
    // The state ends once the steps reach effect2; the pointer is tested because it is read right
    // after.
    if (m_atkState == 1 && battleTalent(kTalentBravery) &&
        m_stepCount >= battleTalent(kTalentBravery)->effect2)
        m_atkState = 0;
    if (battleTalentOn(kTalentLastStand) && hp <= m_startHP * battleTalent(kTalentLastStand)->effect1 / 100)
        m_talent9Armed = true;
    // Each stack needs a further loss measured from the HP of the last one. With 1000 at the start
    // and effect1 at 10, falling to 850 gives a stack and the next comes at 750. One large loss
    // still gives a single stack per tick.
    if (battleTalentOn(kTalentBloodSacrifice) &&
        hp <= m_rageBaseHP - m_startHP * battleTalent(kTalentBloodSacrifice)->effect1 / 100) {
        m_rageBaseHP = hp;
        ++m_rageStacks;
    }
    // Here effect1 is a loss in HP points, not a percentage as in the talents around it.
    if (m_humbleOn && battleTalent(kTalentHumble) &&
        (m_startHP - hp >= battleTalent(kTalentHumble)->effect1 ||
         m_stepCount >= battleTalent(kTalentHumble)->effect2))
        m_humbleOn = false;
    // The shield: once per life, when the HP falls low, for a number of moves; then the strike of talent 14.
    if (battleTalentOn(kTalentShield) && hp <= m_startHP * battleTalent(kTalentShield)->effect1 / 100) {
        if (m_shieldMoves == 0 && !m_shieldOn) {
            m_shieldOn = true;
        } else if (m_shieldOn && m_shieldMoves >= battleTalent(kTalentShield)->effect2) {
            m_shieldOn = false;
            // -1 fails the test for 0 above, which keeps the shield from being raised again.
            m_shieldMoves = -1;
            if (battleTalentOn(kTalentShieldStrike)) {
                CMonsterInfo* monsters = CSingleton<CMonsterInfo>::getInstance();
                const int effect = battleTalent(kTalentShieldStrike)->effect1;
                // With an attack of 200 and an effect of 150 the loss is 300. On a stage with
                // goals it is 150 / 100, cut down to 1.
                const int loss = hasGoals() ? effect / 100 : hero->getPlayerBaseAtk() * effect / 100;
                monsters->addMonsterHP(monsters->getNowMonsterID(), -loss);
                m_gradeNum += loss;
            }
        }
    }
    // The count rises only in ticks with enough energy, as the tests before it stop the
    // expression. It has to start below 0: from -3 the third such tick arms the attack, and later
    // ones do not until the count is set back.
    if (battleTalentOn(kTalentEnergyOverflow) &&
        hero->getPlayerMP() >= hero->getPlayerAllMP() * battleTalent(kTalentEnergyOverflow)->effect1 / 100 &&
        ++m_overflowCount == 0)
        m_nextAtkState2 = true;
}

void MainClearScene::addCollectEnetgyEffect(const GemList& group) {
    // An empty group would leave no valid index for the random pick below.
    if (group.empty() || !getParent())
        return;
    const DiamondNode* gem = group[CGameTools::getInstance()->getMyRandem(0, static_cast<int>(group.size()),
                                                                          m_emptyRandTable, kRandemPlain)]
                                 .get();
    // The gem's position belongs to the board layer, while the spark is a child of the scene, so
    // it passes through world space.
    const eng::Vec2 p = convertToNodeSpace(m_boardLayer->convertToWorldSpace(gem->getPosition()));
    const float side = lrand48() % 2 == 0 ? 30.0f : -30.0f;
    eng::Ptr<eng::Node> spark = EffectFactory::getInstance()->getEffectWithType(kEffectEnergyCollect, -1, -1);
    if (!spark)
        return;
    spark->setPosition(p.x + 33, p.y + 33);
    addChild(spark.get(), 999);
    eng::BezierConfig path;
    // Both control points are shifted to the same side, 30 left or right, so the flight bends
    // instead of running straight to the bar.
    path.controlPoint1 = {p.x + 33 + side, p.y + 33};
    path.controlPoint2 = {kEnergyBar.x + side, kEnergyBar.y};
    path.endPosition = kEnergyBar;
    spark->runAction(
        eng::Sequence::create({eng::BezierTo::create(kEnergyFlight, path), eng::RemoveSelf::create()}));
}
