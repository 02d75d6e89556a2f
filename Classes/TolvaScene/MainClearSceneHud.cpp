// What the battle shows around the board: the HUD layout with its bars and buttons, the stage picture,
// the goal panel, the star line, the stage description, the low-HP flash, the hero, the monster and the
// sword lights.
#include "TolvaData/CItemInfo.h"
#include "TolvaData/CMonsterInfo.h"
#include "TolvaData/CMonsterPathInfo.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/CSkillInfo.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaScene/GoalIcon.h"
#include "TolvaScene/MainClearScene.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/CSingleton.h"
#include "TolvaTools/SpineHelper.h"
#include "TolvaTools/UiLayoutCache.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/WidgetLookup.h"

#include <algorithm>

namespace {
// Child depth under m_uiRoot. The fighters sit at depth 1, so a sword light at 400 draws over both
// of them.
constexpr int kSlashDepth = 400;
constexpr float kTipSeconds = 2.0f;
constexpr eng::Color4B kTipColour{100, 52, 16, 255};
// Damage refreshes the star line at once (the HUD refresh); moves and battle seconds move the score too,
// and the line follows them at the fight's tick.
constexpr float kStarLineInterval = 0.1f;

// The division drops the fraction, so 1 of 200 gives 0 and 51 of 200 gives 25. A full value of
// zero or less gives 0. The result is not clamped: 6000 of 5000 gives 120, and callers that need 0
// to 100 clamp it themselves.
int percentOf(int value, int full) {
    // In 64 bits: a value above INT_MAX / 100 (a sparring monster's) would overflow.
    return full > 0 ? static_cast<int>(static_cast<long long>(value) * 100 / full) : 0;
}

// Callers use the result directly as an index into a list of n entries, so the list must not be
// empty.
int drawIndex(int n, const RandTable& none) {
    return CGameTools::getInstance()->getMyRandem(0, n, none, kRandemPlain);
}
} // namespace

// Does the setup the hero and the monster share and hangs the skeleton in the layout, so m_uiRoot
// must exist. The caller keeps only the raw pointer while its Ptr goes out of scope; the fighter
// then lives as long as the layout holds it.
eng::SkeletonAnimation* MainClearScene::placeFighter(const eng::Ptr<eng::SkeletonAnimation>& fighter,
                                                     eng::Vec2 at, const char* idle,
                                                     FighterListener onEvent) {
    fighter->setPosition(at);
    fighter->setTag(kFighterTag);
    fighter->setAnimation(0, idle, true);
    // The member pointer is wrapped in a lambda so that each fighter can report to its own handler
    // on this scene through the same setup code.
    fighter->setListener([this, onEvent](eng::SkeletonAnimation* s, int track, eng::SkeletonEventType type,
                                         const std::string& e,
                                         int loops) { (this->*onEvent)(s, track, type, e, loops); });
    m_uiRoot->addChild(fighter.get(), 1);
    return fighter.get();
}

// Builds in order of dependence: the layout first, as the fighters and lights become its children,
// then the current monster, then the fighters, then the lights. A skeleton that cannot be created
// is skipped and its member is left as it was.
void MainClearScene::initSpine() {
    const std::string path = CGameTools::getInstance()->getResRealUrl(kRealUrlUi, "ui_fighting.json");
    // A missing layout file leaves m_uiRoot null. That is a supported state: this function stops
    // early and initUIView() puts the board on a plain node instead.
    m_uiRoot = eng::FileUtils::instance().exists(path) ? UiLayoutCache::getInstance()->createUi(path.c_str())
                                                       : nullptr;
    if (m_uiRoot) {
        m_uiRoot->setTouchEnabled(false);
        addChild(m_uiRoot);
    }
    // The monster is chosen before the return for a missing layout, because UIUpdate() and
    // initUIView() look up the current monster by this id.
    CMonsterInfo* monsters = CSingleton<CMonsterInfo>::getInstance();
    if (m_stageInfo)
        monsters->setNowMonsterID(m_stageInfo->monsterId);
    if (!m_uiRoot)
        return;
    CGameTools* tools = CGameTools::getInstance();
    eng::Ptr<eng::SkeletonAnimation> hero =
        SpineHelper::createWithHelper(tools->getResRealUrl(kRealUrlSpine, "saya/skeleton.json"),
                                      tools->getResRealUrl(kRealUrlSpine, "saya/saya.atlas"));
    if (hero)
        m_heroSpine = placeFighter(hero, kHeroAt, "wait", &MainClearScene::player_StateEvent);
    // Each lookup depends on the one before: no monster record means no path record, which means
    // no skeleton, so one null check on foe covers the whole chain.
    const _MonsterInfo* monster = monsters->getMonsterInfoById(monsters->getNowMonsterID());
    const _MonsterPathInfo* files =
        monster ? CSingleton<CMonsterPathInfo>::getInstance()->getMonsterPathInfoById(monster->pathId)
                : nullptr;
    eng::Ptr<eng::SkeletonAnimation> foe =
        files ? SpineHelper::createWithHelper(files->skeletonFile, files->atlasFile) : nullptr;
    if (foe)
        m_monsterSpine = placeFighter(foe, kMonsterAt, "Wait", &MainClearScene::monster_StateEvent);
    // The lists must be filled before the makeSlash() calls below, which draw a height and an
    // angle from them. The two height lists run in opposite orders, which matters when showSlash()
    // is given a fixed index: index 0 is 730 here and 810 in the hero's list.
    m_monsterSlashY = {730, 750, 770, 790, 810};
    m_heroSlashY = {810, 790, 770, 750, 730};
    // All three entries are equal, so the monster's light always has the same tilt whichever index
    // is drawn; the hero's varies between three.
    m_monsterSlashAngles = {135, 135, 135};
    m_heroSlashAngles = {0, 45, -45};
    // The monster's light stands at the hero's x, as that is where its blow lands. It gets no
    // listener, unlike the hero's lights below.
    if (eng::Ptr<eng::SkeletonAnimation> light =
            makeSlash(kHeroAt.x, m_monsterSlashY, m_monsterSlashAngles, false))
        m_monsterSlash = light.get();
    CSkillInfo* skills = CSingleton<CSkillInfo>::getInstance();
    const _SkillInfo* slash = skills->getSkillInfoById(skills->getSkillID(2));
    // One light per strike of the skill, up to its amount. No skill record means no lights, and a
    // light that fails to load is left out, so m_heroSlashes can be shorter than the amount.
    for (int i = 0; slash && i < slash->amount; ++i)
        if (eng::Ptr<eng::SkeletonAnimation> light =
                makeSlash(kMonsterAt.x, m_heroSlashY, m_heroSlashAngles, true))
            m_heroSlashes.push_back(light.get());
}

// Prepares a hidden light that showSlash() later reuses for every strike, so nothing is loaded in
// the middle of a fight. Both lists must have entries. Returns null when the skeleton cannot be
// created; otherwise the layout holds the light and callers may keep the raw pointer.
eng::Ptr<eng::SkeletonAnimation> MainClearScene::makeSlash(float x, const std::vector<int>& heights,
                                                           const std::vector<int>& angles, bool onMonster) {
    CGameTools* tools = CGameTools::getInstance();
    eng::Ptr<eng::SkeletonAnimation> light =
        SpineHelper::createWithHelper(tools->getResRealUrl(kRealUrlSpine, "daoguang/skeleton.json"),
                                      tools->getResRealUrl(kRealUrlSpine, "daoguang/daoguang.atlas"));
    if (!light)
        return nullptr;
    light->setAnchorPoint({0.5f, 0.5f});
    light->setVisible(false);
    // Only the lights on the monster report their animation events, through
    // MonsterDG_StateEvent().
    if (onMonster)
        light->setListener([this](eng::SkeletonAnimation* s, int track, eng::SkeletonEventType type,
                                  const std::string& e,
                                  int loops) { MonsterDG_StateEvent(s, track, type, e, loops); });
    light->setAnimation(0, "action1", true);
    light->setRotation(
        static_cast<float>(angles[drawIndex(static_cast<int>(angles.size()), m_emptyRandTable)]));
    light->setPosition(
        x, static_cast<float>(heights[drawIndex(static_cast<int>(heights.size()), m_emptyRandTable)]));
    m_uiRoot->addChild(light.get(), kSlashDepth);
    return light;
}

// Replays an existing light at a new tilt and height. A negative heightIndex draws the height at
// random; any other value is used unchecked and must be below heights.size(). For example, index 1
// in m_heroSlashY puts the light at 790. A null light, left by a failed load, is ignored.
void MainClearScene::showSlash(eng::SkeletonAnimation* light, float x, const std::vector<int>& heights,
                               const std::vector<int>& angles, int heightIndex) {
    if (!light)
        return;
    light->setVisible(true);
    light->setRotation(0);
    // Played once, replacing the looping animation that makeSlash() started on the same track.
    light->setAnimation(0, "action1", false);
    light->setRotation(
        static_cast<float>(angles[drawIndex(static_cast<int>(angles.size()), m_emptyRandTable)]));
    if (heightIndex < 0)
        heightIndex = drawIndex(static_cast<int>(heights.size()), m_emptyRandTable);
    light->setPosition(x, static_cast<float>(heights[heightIndex]));
}

// Needs initSpine() to have run, since it reads m_uiRoot and the current monster. The board and
// its touches are set up first and work without a layout; everything after the null check on
// m_uiRoot is HUD and is skipped without one.
void MainClearScene::initUIView() {
    auto keys = eng::KeyboardListener::create();
    keys->onKeyReleased = [this](eng::KeyCode code) { onKeyReleased(code); };
    addEventListener(keys);

    eng::Node* area = m_uiRoot ? eng::ui::seekWidgetByName(m_uiRoot, "fightArea") : nullptr;
    if (!area) {
        m_boardHolder = eng::Node::create();
        m_boardHolder->setPosition(kBoardX, kBoardY);
        m_boardHolder->setContentSize({kCellSize * kWidth + 30, kCellSize * kHeight});
        addChild(m_boardHolder.get(), 1);
        area = m_boardHolder.get();
    }
    m_boardLayer = area;
    // The layout's panel starts 15 points left of the tiles. Widened to the tiles with the same margin on
    // the right, and up to the frame's edge above the top row (where the top row hops), it clips what the
    // board draws: gems waiting above the board to fall in and the beams of the line clears stay off the
    // battle picture.
    if (auto* panel = dynamic_cast<eng::ui::Layout*>(area)) {
        panel->setContentSize({kCellSize * kWidth + 30, kCellSize * kHeight + 14});
        panel->setClippingEnabled(true);
    }
    // Touches count cells from the lower-left corner of the drawn board, half a cell from the first
    // gem's centre, so that a touch on a gem's picture picks that gem.
    m_boardOrigin =
        area->convertToWorldSpace(DiamondNode::cellCentre(0, 0) - eng::Vec2{kCellSize / 2, kCellSize / 2});
    // Read after the panel has been widened, so that the dark mask made from it covers the whole
    // clipped area.
    m_boardSize = area->getContentSize();
    installTouchListener(area);
    setMyTouchEnabled(true);

    // Black at 150 of 255, about 59 percent opaque. It is created hidden and kept in m_darkMask to
    // be switched on later.
    auto mask = eng::LayerColor::create({0, 0, 0, 150}, m_boardSize);
    mask->setVisible(false);
    m_boardLayer->addChild(mask.get(), 200);
    m_darkMask = mask.get();

    if (!m_uiRoot)
        return;
    m_heroHpBar = eng::ui::seekWidget<eng::ui::ProgressBar>(m_uiRoot, "role_hp");
    m_heroMpBar = eng::ui::seekWidget<eng::ui::ProgressBar>(m_uiRoot, "role_mp");
    m_monsterHpBar = eng::ui::seekWidget<eng::ui::ProgressBar>(m_uiRoot, "monster_hp");
    CMonsterInfo* monsters = CSingleton<CMonsterInfo>::getInstance();
    const _MonsterInfo* monster = monsters->getMonsterInfoById(monsters->getNowMonsterID());
    if (auto* name = eng::ui::seekWidget<eng::ui::ImageView>(m_uiRoot, "monster_name"); name && monster)
        name->loadTexture(monster->icon + ".png", eng::ui::TextureResType::Frame);
    UIUpdate();
    // Both buttons share one touch handler; the id stored as user data is what tells them apart. A
    // button missing from the layout is skipped.
    for (const auto& [name, id] : {std::pair{"pause", kHudPause}, std::pair{"role_icon", kHudSkill}}) {
        eng::ui::Widget* button = eng::ui::seekWidgetByName(m_uiRoot, name);
        if (!button)
            continue;
        button->setTouchEnabled(true);
        button->setUserData(id);
        button->addTouchEventListener(
            [this](eng::ui::Widget* s, eng::ui::TouchEventType t) { ClickButtonBackmjc(s, t); });
    }
    if (eng::ui::Widget* holder = eng::ui::seekWidgetByName(m_uiRoot, "fightBg"); holder && m_stageInfo) {
        if (auto bg = eng::Sprite::create("Image/" + m_stageInfo->background + ".jpg")) {
            const float h = eng::Director::instance().getWinSize().height;
            bg->setPosition(0, h / 2 - bg->getContentSize().height / 2);
            holder->addChild(bg.get());
        }
    }
    buildGoalPanel();
    buildStarLine();
    buildStageTip();
    auto flash = eng::Sprite::create("Image/hurtEffect.png");
    if (flash) {
        const eng::Size size = flash->getContentSize();
        flash->setPosition(size.width / 2, size.height / 2);
        flash->setTag(kHurtFlashTag);
        flash->setVisible(false);
        // The fade loop of 0.8 s runs all the time, even while the sprite is hidden. Showing and
        // hiding the flash is therefore only a matter of visibility, which UIUpdate() turns on and
        // hideHurtFlash() turns off.
        flash->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::FadeIn::create(0.3f), eng::FadeOut::create(0.5f)})));
        addChild(flash.get(), 3000);
    }
    // Repeated now that the flash exists: the call further up could not find it, so a hero who
    // starts at 25 percent or less would otherwise not flash until the next refresh.
    UIUpdate();
}

// Picks the panel made for the number of counters in use. Two goals and a move limit make n = 3,
// so "condition3" is shown; with no counters there is no panel and m_goalLabels stays empty, which
// showGoalLabel() tolerates.
void MainClearScene::buildGoalPanel() {
    const int limit = moveLimit();
    const std::vector<int> goals = getBallsType();
    // A goal list whose first key is zero or less reserves no counters.
    const bool counted = !goals.empty() && goals.front() > 0;
    const int n = (counted ? static_cast<int>(goals.size()) : 0) + (limit > 0 ? 1 : 0);
    if (n <= 0)
        return;
    m_goalPanel = eng::ui::seekWidgetByName(m_uiRoot, "condition" + std::to_string(n));
    if (!m_goalPanel) {
        ENG_FAIL("ui_fighting.json has no goal panel for this many counters");
        return;
    }
    m_goalPanel->setVisible(true);
    for (int k = 1; k <= n; ++k) {
        auto* label = eng::ui::seekWidget<eng::ui::Text>(m_goalPanel, "number" + std::to_string(k));
        // Pushed even when null, so that index k - 1 always belongs to "number" k. Leaving out a
        // missing label would shift every later counter by one.
        m_goalLabels.push_back(label);
        if (label)
            label->setVisible(false);
        // The layout's own icons are only hidden; iconBeside() adds the real ones 20 points to the
        // left of their labels.
        if (eng::ui::Widget* icon = eng::ui::seekWidgetByName(m_goalPanel, "icon" + std::to_string(k)))
            icon->setVisible(false);
    }
    const auto iconBeside = [this](int index, eng::Ptr<eng::Node> icon) {
        eng::ui::Text* label = m_goalLabels[index];
        if (!label || !icon)
            return;
        icon->setPosition(label->getPositionX() - 20, label->getPositionY());
        m_goalPanel->addChild(icon.get());
    };
    if (limit > 0) {
        // With a move limit the first label counts the moves left: a limit of 20 after 3 moves
        // shows 17.
        showGoalLabel(0, limit - m_stepCount);
        if (auto step =
                eng::Sprite::create(CGameTools::getInstance()->getResRealUrl(kRealUrlUi, "stepIcon.png"))) {
            step->setScale(0.7f);
            iconBeside(0, step);
        }
    }
    if (goals.empty() || goals.front() < 0)
        return;
    // The test against n keeps the index inside m_goalLabels, which iconBeside() does not check
    // itself.
    for (std::size_t i = 0; i < goals.size() && goalLabelIndex(i) < n; ++i) {
        const int key = goals[i];
        // The key comes from getBallsType() and the amount from the stage's goals, matched by
        // position, so both must keep the same order. An entry without a second number shows 0.
        const int required = m_stageInfo->goals[i].size() > 1 ? m_stageInfo->goals[i][1] : 0;
        showGoalLabel(goalLabelIndex(i), required);
        iconBeside(goalLabelIndex(i), createGoalIcon(key));
    }
}

// The score as it would stand if the battle were won now. With a move limit each unused move is
// worth 100: 3000 points with 5 moves left make 3500. Without a limit each battle second adds 10,
// so 40 seconds turn 3000 into 3400.
int MainClearScene::winScore() const {
    const int limit = moveLimit();
    return m_gradeNum + (limit > 0 ? (limit - m_stepCount) * 100 : m_battleSeconds * 10);
}

// A non-null m_starLine promises updateStarLine() that the label, the bar, the stage and two
// ordered thresholds exist and that m_scoreTop is above zero. Every failed check must therefore
// reset it to null before returning.
void MainClearScene::buildStarLine() {
    m_starLine = eng::ui::seekWidgetByName(m_uiRoot, "scoreLine");
    const std::vector<int> grade = m_stageInfo ? m_stageInfo->scoreGrade : std::vector<int>{};
    if (!m_starLine || grade.size() < 2 || grade[0] < 0 || grade[1] <= 0 || grade[1] < grade[0]) {
        m_starLine = nullptr;
        return;
    }
    m_scoreLabel = eng::ui::seekWidget<eng::ui::Text>(m_starLine, "score");
    m_scoreBar = eng::ui::seekWidget<eng::ui::ProgressBar>(m_starLine, "score_bar");
    if (!m_scoreLabel || !m_scoreBar) {
        ENG_FAIL("ui_fighting.json's star line lacks its score or its bar");
        m_starLine = nullptr;
        return;
    }
    m_starLine->setVisible(true);
    // The bar runs a quarter past the second threshold, which leaves room to show a score beyond
    // it. Thresholds of 2000 and 4000 give a top of 5000 and put the marks at 40 and 80 percent of
    // the width.
    m_scoreTop = grade[1] + grade[1] / 4;
    const float width = m_scoreBar->getContentSize().width;
    // Takes the bar's x as its centre. A bar 200 wide at x 150 starts at 50, so a mark at 40
    // percent lands at 130.
    const float left = m_scoreBar->getPositionX() - width / 2;
    for (int k = 0; k < 2; ++k) {
        m_starMarks[k] =
            eng::ui::seekWidget<eng::ui::ImageView>(m_starLine, "star_mark" + std::to_string(k + 1));
        if (m_starMarks[k])
            m_starMarks[k]->setPositionX(left + width * static_cast<float>(grade[k]) / m_scoreTop);
    }
    updateStarLine();
    schedule([this](float) { updateStarLine(); }, kStarLineInterval, "starLine");
}

// Reached both from the timer and from every UIUpdate(), including on stages without a star line,
// so it has to return quietly when there is nothing to draw.
void MainClearScene::updateStarLine() {
    // Once the win is counted, the score holds its end bonus already.
    if (!m_starLine || m_gameOver)
        return;
    const int score = winScore();
    m_scoreLabel->setString(std::to_string(score));
    // Clamped because the score can pass the top of the bar: 6000 of 5000 would be 120 percent.
    m_scoreBar->setPercent(static_cast<float>(std::clamp(percentOf(score, m_scoreTop), 0, 100)));
    const std::vector<int>& grade = m_stageInfo->scoreGrade;
    // As the results count them: the first star from its threshold on, the second past its own.
    const bool lit[2] = {score >= grade[0], score > grade[1]};
    // The picture is compared by name first, so that a texture is loaded only when a star changes
    // and not at every tick. A missing mark is skipped.
    for (int k = 0; k < 2; ++k) {
        const char* mark = lit[k] ? "star_mark_on.png" : "star_mark_off.png";
        if (m_starMarks[k] && m_starMarks[k]->getTextureName() != mark)
            m_starMarks[k]->loadTexture(mark, eng::ui::TextureResType::Frame);
    }
}

// An index outside the list or a label absent from the layout is ignored, so callers need not know
// which counters the stage has.
void MainClearScene::showGoalLabel(int index, int value) {
    if (index < 0 || index >= static_cast<int>(m_goalLabels.size()) || !m_goalLabels[index])
        return;
    m_goalLabels[index]->setString(std::to_string(value));
    m_goalLabels[index]->setVisible(true);
}

void MainClearScene::buildStageTip() {
    m_stageTip = eng::ui::seekWidgetByName(m_uiRoot, "tishi");
    if (!m_stageTip || !m_stageInfo)
        return;
    const eng::Size win = eng::Director::instance().getWinSize();
    m_stageTip->setPosition(win.width / 2, win.height / 3);
    m_stageTip->setLocalZOrder(2000);
    if (auto* info = eng::ui::seekWidget<eng::ui::Text>(m_stageTip, "info")) {
        // The layout's text is emptied and serves only as a model: the new label takes over its
        // font size and its wrapping area.
        info->setString("");
        auto text = eng::Label::createWithSystemFont(m_stageInfo->desc, "Arial", info->getFontSize(),
                                                     info->getTextAreaSize(), eng::TextHAlignment::Center,
                                                     eng::TextVAlignment::Center);
        text->setTextColor(kTipColour);
        text->enableOutline({0, 0, 0, 0}, 1);
        const eng::Size tip = m_stageTip->getContentSize();
        text->setPosition(tip.width / 2, tip.height / 2);
        m_stageTip->addChild(text.get(), 10);
    }
    // After the two seconds a move of zero length puts the tip far off the left edge. The node is
    // not removed and m_stageTip stays valid.
    m_stageTip->runAction(
        eng::Sequence::create({eng::DelayTime::create(kTipSeconds), eng::MoveTo::create(0, {-2000, 0})}));
}

// Redraws the bars from the player and monster data; nothing is cached here, so it can be called
// after any change. Each bar is optional.
void MainClearScene::UIUpdate() {
    CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    CMonsterInfo* monsters = CSingleton<CMonsterInfo>::getInstance();
    const int id = monsters->getNowMonsterID();
    const int heroPercent = percentOf(hero->getPlayerHP(), hero->getPlayerAllHP());
    if (m_heroHpBar)
        m_heroHpBar->setPercent(static_cast<float>(heroPercent));
    if (m_heroMpBar)
        m_heroMpBar->setPercent(static_cast<float>(percentOf(hero->getPlayerMP(), hero->getPlayerAllMP())));
    if (m_monsterHpBar)
        m_monsterHpBar->setPercent(
            static_cast<float>(percentOf(monsters->getMonsterHP(id), monsters->getMonsterAllHP(id))));
    // The percentage is already truncated, so 51 of 200 counts as 25 and flashes while 52 gives 26
    // and does not. This only ever switches the flash on; recovering health does not hide it here.
    if (heroPercent <= 25)
        if (eng::Node* flash = getChildByTag(kHurtFlashTag))
            flash->setVisible(true);
    updateStarLine();
}

// Hides the flash until the next UIUpdate() that still finds the hero at 25 percent or less.
void MainClearScene::hideHurtFlash() {
    if (eng::Node* flash = getChildByTag(kHurtFlashTag))
        flash->setVisible(false);
}
