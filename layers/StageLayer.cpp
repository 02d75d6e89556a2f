// Building the map: clouds, the 100 stage buttons with their locks and stars, the pointer; and what the
// map reports to the tools.
#include "layers/StageLayer.h"

#include "TolvaData/CStageInfo.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/CSingleton.h"
#include "TolvaTools/UiLayoutCache.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"

#include <cmath>
#include <string>

namespace {

constexpr const char* kWonStage = "stageButton1.png";
constexpr const char* kWonBoss = "stageBoss_01.png";
constexpr const char* kLitStar = "other_star_1.png";
constexpr const char* kReturnCheckKey = "gameOverUpdate";
constexpr int kNormalBossKind = 1;
constexpr int kGreatBossKind = 2;

CStageInfo* stages() {
    return CSingleton<CStageInfo>::getInstance();
}

std::string numbered(const char* prefix, int n) {
    return prefix + std::to_string(n);
}

// The star children are numbered from 1. Null comes back when the child is missing or is not an
// ImageView, and callers test for it.
eng::ui::ImageView* starOf(eng::ui::Widget* button, int k) {
    return dynamic_cast<eng::ui::ImageView*>(button->getChildByName(numbered("star", k)));
}

bool showsFrame(const eng::Sprite* sprite, const char* frame) {
    return sprite && sprite->hasImage() &&
           sprite->getSpriteFrame() == eng::SpriteFrameCache::instance().getSpriteFrameByName(frame);
}

// Takes the stage index counted from 0. A stage without a record counts as a normal one.
bool isBossStage(int stage) {
    const _StageInfo* info = stages()->getStageInfoById(stage);
    return info && (info->mapKind == kNormalBossKind || info->mapKind == kGreatBossKind);
}

} // namespace

// The result of init() is not passed on: a layer comes back even when its map could not be built,
// and a null getBG() tells the two cases apart.
eng::Ptr<StageLayer> StageLayer::create() {
    eng::Ptr<StageLayer> layer(new StageLayer);
    layer->init();
    return layer;
}

bool StageLayer::init() {
    // Even without its picture the map follows a battle up, so the player is not left without the
    // preparation screen.
    listenToTouches();
    // The layer has no parent yet while create() runs, so menu() would find nothing. The delay
    // lets the caller add the layer to the menu first.
    scheduleOnce([this](float dt) { gameOverUpdate(dt); }, kReturnCheckDelay, kReturnCheckKey);
    const std::string path = CGameTools::getInstance()->getResRealUrl(kRealUrlUi, kLayout);
    m_root = UiLayoutCache::getInstance()->createUi(path.c_str());
    m_bg = m_root ? dynamic_cast<eng::ui::Widget*>(m_root->getChildByName("bg")) : nullptr;
    if (!m_bg) {
        ENG_FAIL(path + " gives no map \"bg\"");
        // m_bg is null here as well, and that is the mark of an unbuilt map which setBGPosition(),
        // moveOneTouch() and reportState() test.
        m_root = nullptr;
        return false;
    }
    // The cached tree may still hang under the map of a menu built before.
    m_root->removeFromParent();
    addChild(m_root.get());
    m_root->setTouchEnabled(false);
    m_bg->setTouchEnabled(false);
    // The map's position thereby means its lower left corner; the sums in centreOn() and
    // setBGPosition() rest on that.
    m_bg->setAnchorPoint({0, 0});

    const int current = stages()->getCurrnetStage();
    removeReachedClouds(current);
    placeButtons(current);
    return true;
}

// Cloud k goes once the current index reaches k times ten: at index 25 clouds 1 and 2 are removed
// and 3 to 9 stay. A cached tree may have lost some already, so a missing cloud is no error.
void StageLayer::removeReachedClouds(int current) {
    for (int k = 1; k <= kCloudCount; ++k) {
        if (current < k * kStagesPerCloud)
            continue;
        if (eng::Node* cloud = m_bg->getChildByName(numbered("cloud_", k)))
            cloud->removeFromParent();
    }
}

void StageLayer::placeButtons(int current) {
    // Direct children only: the clones of a map built before carry the templates' names.
    auto* location = dynamic_cast<eng::ui::Widget*>(m_bg->getChildByName("stageLocation"));
    auto* normal = dynamic_cast<eng::ui::Button*>(m_root->getChildByName("stageButton"));
    auto* boss = dynamic_cast<eng::ui::Button*>(m_root->getChildByName("stageBoss"));
    if (!location || !normal || !boss) {
        ENG_FAIL(std::string(kLayout) + " lacks \"stageLocation\", \"stageButton\" or \"stageBoss\"");
        return;
    }
    // A cached tree can still carry the pointer of an earlier map; centreOn() adds a new one.
    if (eng::Node* old = m_bg->getChildByName(kPointerName))
        old->removeFromParent();
    // The list gets its full length at once, so a slot's index is the stage index even when a
    // marker is missing. Such a slot stays null, and readers must skip it.
    m_stageButtons.assign(kStageCount, nullptr);
    for (int i = 0; i < kStageCount; ++i) {
        // Markers and the printed numbers count from 1, stages from 0: stage 0 sits on "stage1"
        // and shows 1.
        auto* marker = dynamic_cast<eng::ui::Widget*>(location->getChildByName(numbered("stage", i + 1)));
        if (!marker) {
            ENG_FAIL(std::string(kLayout) + " lacks the marker \"" + numbered("stage", i + 1) + "\"");
            continue;
        }
        const bool bossLook = isBossStage(i);
        eng::Ptr<eng::ui::Widget> clone = (bossLook ? boss : normal)->clone();
        auto* button = static_cast<eng::ui::Button*>(clone.get());
        m_stageButtons[i] = button;
        button->setUserData(i);
        // The map hears a touch that begins on a stage too, so a drag may start anywhere on it.
        button->setSwallowTouches(false);
        button->addTouchEventListener(
            [this](eng::ui::Widget* sender, eng::ui::TouchEventType type) { ClickButtonBack(sender, type); });
        const eng::Size size = marker->getContentSize();
        button->setPosition(size.width / 2, size.height / 2);
        // Drops the button an earlier map left on this marker in a cached tree; otherwise the two
        // would lie on top of each other.
        marker->removeAllChildren();
        marker->addChild(button);
        if (auto* number = dynamic_cast<eng::ui::TextAtlas*>(button->getChildByName("number")))
            number->setString(std::to_string(i + 1));
        lookOfStage(button, i, current, bossLook);
        if (i == current)
            centreOn(marker);
    }
}

// Gives a stage one of three looks. With current at 12, stages 13 and up are dimmed and lose their
// stars, stage 12 keeps the template's look, and 0 to 11 get the won picture and their stars.
void StageLayer::lookOfStage(eng::ui::Button* button, int stage, int current, bool boss) {
    if (stage > current) {
        // Dimmed but not disabled: a locked stage must still take taps so that onStageChosen() can
        // answer them. reportState() counts locks by this same brightness.
        button->setBright(false);
        for (int k = 1; k <= kStarCount; ++k)
            if (eng::ui::ImageView* star = starOf(button, k))
                star->setVisible(false);
        return;
    }
    // The grade counts from 0, one less than the stars it lights: 0 lights one star, 2 lights all
    // three. A negative grade lights none, and on the last stage it means not yet won.
    const int grade = stages()->getStageStar(stage);
    // The last stage stays current once won; it shows its win like the others.
    const bool won = stage < current || (stage == kStageCount - 1 && grade >= 0);
    if (!won)
        return;
    button->loadTextureNormal(boss ? kWonBoss : kWonStage, eng::ui::TextureResType::Frame);
    for (int k = 1; k <= kStarCount; ++k)
        if (eng::ui::ImageView* star = starOf(button, k); star && k - 1 <= grade)
            star->loadTexture(kLitStar, eng::ui::TextureResType::Frame);
}

// Puts the marker in the middle of the window and then lets setBGPosition() pull the map back
// within its limits, so near an edge the marker ends up off centre.
void StageLayer::centreOn(eng::ui::Widget* marker) {
    const eng::Vec2 at = marker->getPosition();
    const eng::Size win = eng::Director::instance().getWinSize();
    const float offsetY = win.height / 2 - at.y;
    m_bg->setPosition(win.width / 2 - at.x, offsetY);
    setBGPosition();

    eng::Ptr<eng::Sprite> pointer = eng::Sprite::create(kPointerImage);
    // Judged by the offset wanted, before the limits are applied. In a window 1280 high, a marker
    // at y 200 gives 440, above 300, so the pointer goes below it at y 130; a marker at y 400
    // gives 240, and the pointer stands above it at 470.
    m_pointerBelow = offsetY > kPointerBelowFrom;
    const float side = m_pointerBelow ? -1.0f : 1.0f;
    pointer->setName(kPointerName);
    pointer->setPosition(at.x, at.y + side * kPointerOffset);
    pointer->setRotation(side * 90);
    // The one sign turns offset, rotation and swing together. The first move leads away from the
    // marker and the second back, so the distance runs between 70 and 90.
    const eng::Vec2 bob{0, side * kPointerBob};
    pointer->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveBy::create(kPointerBobSeconds, bob), eng::MoveBy::create(kPointerBobSeconds, bob * -1)})));
    // As a child of the map the pointer moves along when the map is dragged.
    m_bg->addChild(pointer.get(), kPointerDepth);
    m_pointer = pointer.get();
}

// Null stands for an index out of range and also for a stage whose marker was missing from the
// layout.
eng::ui::Button* StageLayer::getStageButton(int stage) const {
    return stage >= 0 && stage < static_cast<int>(m_stageButtons.size()) ? m_stageButtons[stage] : nullptr;
}

// Locks, wins, stars and clouds are read off the widgets, so the tools learn what the map shows;
// the current and chosen stages come from CStageInfo.
nlohmann::json StageLayer::reportState() const {
    if (!m_bg)
        return {{"built", false}};
    const int current = stages()->getCurrnetStage();
    int locked = 0, won = 0;
    std::string stars;
    for (const eng::ui::Button* button : m_stageButtons) {
        if (!button)
            continue;
        if (!button->isBright()) {
            ++locked;
            continue;
        }
        int lit = 0;
        for (int k = 1; k <= kStarCount; ++k)
            if (eng::ui::ImageView* star = starOf(const_cast<eng::ui::Button*>(button), k);
                star && star->isVisible() && star->getTextureName() == kLitStar)
                ++lit;
        // The picture is tested too, so that a won stage without a lit star still counts. `stars`
        // gains one digit per won stage in stage order: "312" means three wins with 3, 1 and 2
        // stars.
        if (lit > 0 || showsFrame(button->getNormalRenderer(), kWonStage) ||
            showsFrame(button->getNormalRenderer(), kWonBoss)) {
            ++won;
            stars += std::to_string(lit);
        }
    }
    int clouds = 0;
    std::string cloudsLeft;
    for (int k = 1; k <= kCloudCount; ++k)
        if (m_bg->getChildByName(numbered("cloud_", k))) {
            ++clouds;
            // Cloud numbers end at 9, so each takes one digit and the string can be read without
            // separators.
            cloudsLeft += std::to_string(k);
        }
    const eng::Vec2 at = m_bg->getPosition();
    return {{"built", true},
            {"bgX", std::lround(at.x)},
            {"bgY", std::lround(at.y)},
            {"current", current},
            {"chosen", stages()->getClickStage()},
            {"buttons", m_stageButtons.size()},
            {"locked", locked},
            {"won", won},
            {"stars", stars},
            {"clouds", clouds},
            {"cloudsLeft", cloudsLeft},
            {"pointer", !m_pointer       ? "none"
                        : m_pointerBelow ? "below"
                                         : "above"},
            {"touchCount", m_touchCount}};
}
