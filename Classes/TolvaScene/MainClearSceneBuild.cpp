// Building the battle scene: the build sequence, stage data and colour tables, the board tiles and
// touches, the deal, pause and resume, the state report.
#include "TolvaData/CItemInfo.h"
#include "TolvaData/CMonsterInfo.h"
#include "TolvaData/CMusicInfo.h"
#include "TolvaData/CSkillInfo.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaManager/CLayerManager.h"
#include "TolvaScene/MainClearScene.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/CSingleton.h"
#include "TolvaTools/SpineHelper.h"
#include "TolvaTools/UiLayoutCache.h"
#include "effects/EffectFactory.h"
#include "effects/PopupFrames.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/WidgetLookup.h"

namespace {
// Both numbers are keys into the used-item map that initUIData reads. An entry under 7 fills
// m_randTable[0] with colours to leave out, and an entry under 8 copies its params into
// m_randTable[1].
constexpr int kItemTypeFewerColours = 7;
constexpr int kItemTypeMoreColours = 8;
} // namespace

// Gives back null when init() returns false, so the caller has to test the scene before running
// it.
eng::Ptr<eng::Scene> MainClearScene::createScene() {
    eng::Ptr<MainClearScene> layer(new MainClearScene);
    if (!layer->init())
        return nullptr;
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(layer.get());
    return scene;
}

// The order matters. initUIData sets m_colorCount, m_randTable and m_randType, which the deal
// draws with, and m_boardLayer has to exist before initBackGround and dealBoard, because both add
// children to it without a check.
bool MainClearScene::init() {
    initUIData();
    initSpine();
    initUIView();
    initBackGround();
    // The banners (few moves, end bonus, deal again) may come before any combo has loaded their frames.
    PopupFrames::load();
    dealBoard();
    initCombatData();
    CSingleton<CMusicInfo>::getInstance()->playMusic(static_cast<MusicId>(1));
    // Has to stay after initUIData, which reads the used-item list to build the colour tables.
    CSingleton<CItemInfo>::getInstance()->clearUsedItemList(0);
    scheduleUpdate();
    return true;
}

// Stage id 0 gets the prepared layout and the guide timer. Every other stage, and a battle with no
// stage record, gets the random deal.
void MainClearScene::dealBoard() {
    m_moveLimit = stageMoveLimit();
    if (m_stageInfo && m_stageInfo->id == 0) {
        initDiamondInFirstLevel();
        scheduleOnce([this](float dt) { updateGuide(dt); }, kGuideDelay, "updateGuide");
    } else {
        initDiamind();
    }
    // A deal may hold no move; the hint search, which deals again when it finds none, otherwise first
    // runs after the player's first move.
    searchLandedDeal();
}

// Monster hit points and skill switches are kept in singletons, not in this scene, so leaving the
// battle puts them back: full hit points, not dead, all three skills off. Without this the next
// battle would find the values this one left.
MainClearScene::~MainClearScene() {
    CLayerManager::getInstance()->setReadyGameLayerOpen(false);
    CMonsterInfo* monsters = CSingleton<CMonsterInfo>::getInstance();
    const int monster = monsters->getNowMonsterID();
    monsters->setMonsterHP(monster, monsters->getMonsterAllHP(monster));
    monsters->setMonsterDie(monster, false);
    CSkillInfo* skills = CSingleton<CSkillInfo>::getInstance();
    skills->setSkillOn_1(false);
    skills->setSkillOn_2(false);
    skills->setSkillOn_3(false);
    SpineHelper::clearCache();
    for (auto& column : m_diamondGrid)
        for (auto& cell : column)
            cell.reset();
    m_randTable.clear();
    m_tipsMap.clear();
    m_tipsEffects.clear();
    for (auto& group : m_clearGroups)
        group.clear();
}

void MainClearScene::playSound(int id, int variant) {
    CSingleton<CMusicInfo>::getInstance()->playEngine(static_cast<MusicId>(id), variant);
}

// Grid x grows to the right and y grows upwards, so kMoveUp from (2, 3) leads to (2, 4). An
// unknown direction gives a zero offset, which makes the neighbour the cell itself.
eng::Vec2 MainClearScene::dirOffset(MOVEDIR d) {
    switch (d) {
    case kMoveUp:
        return {0, 1};
    case kMoveLeft:
        return {-1, 0};
    case kMoveRight:
        return {1, 0};
    case kMoveDown:
        return {0, -1};
    default:
        return {0, 0};
    }
}

// Reads the chosen stage and the used items into the values the deal depends on. m_randType ends
// as 0 with neither item, 1 with the first, 2 with the second and 3 with both, and drawColour
// passes it on as the draw mode.
void MainClearScene::initUIData() {
    m_randTable.clear();
    m_randType = 0;
    CStageInfo* stages = CSingleton<CStageInfo>::getInstance();
    m_stageInfo = stages->getStageInfoById(stages->getClickStage());
    if (!m_stageInfo) {
        // Mode 0 has neither ice cells nor an item gem, so the deal can go on without a stage
        // record.
        ENG_FAIL("no stage record for the chosen stage; a plain board is dealt");
        m_gameModel = 0;
        m_colorCount = 7;
        return;
    }
    m_gameModel = m_stageInfo->mode;
    // A count outside 3..7 would make deals that cannot avoid lines or colours the art lacks.
    m_colorCount = std::clamp(m_stageInfo->gemKinds, 3, kBallColourCount);
    CItemInfo* items = CSingleton<CItemInfo>::getInstance();
    const auto used = items->getUseItemList();
    const auto fewer = used.find(static_cast<_ItemType>(kItemTypeFewerColours));
    const auto more = used.find(static_cast<_ItemType>(kItemTypeMoreColours));
    if (fewer != used.end()) {
        const _ItemInfo* item = items->getInfoById(fewer->second);
        // The count of colours to leave out is the key of the first param, not its value. A
        // missing record or empty params gives 0, for which getExceptList returns an empty map.
        const int k = item && !item->params.empty() ? item->params.begin()->first : 0;
        // getExceptList reads m_stageInfo and m_colorCount, so both must be set before this point.
        m_randTable[0] = getExceptList(k);
        m_randType = 1;
    }
    if (more != used.end()) {
        if (const _ItemInfo* item = items->getInfoById(more->second))
            m_randTable[1] = item->params;
        m_randType = fewer != used.end() ? 3 : 2;
    }
}

void MainClearScene::initBackGround() {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Cells whose x and y are both even or both odd take the first picture, which makes a
            // chequerboard: (0, 0) and (1, 1) match, (1, 0) differs.
            const char* file = (x % 2) == (y % 2) ? "Image/BackGround0.png" : "Image/BackGround1.png";
            auto tile = eng::Sprite::create(file);
            if (!tile)
                continue;
            tile->setPosition(kCellSize * x + 48, kCellSize * y + 33);
            m_boardLayer->addChild(tile.get(), 0);
        }
}

// The touch switch is tested at each phase, so a drag that began while it was on loses its later
// moves and its end if it goes off midway. A cancelled touch does nothing.
void MainClearScene::onClickCallBack(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    if (!m_touchEnabled)
        return;
    switch (type) {
    case eng::ui::TouchEventType::BEGAN:
        onLogicTouchBegin(sender->getTouchBeganPosition());
        break;
    case eng::ui::TouchEventType::MOVED:
        onLogicTouchMoved(sender->getTouchMovePosition());
        break;
    case eng::ui::TouchEventType::ENDED:
        onLogicTouchEnded(sender->getTouchEndPosition());
        break;
    case eng::ui::TouchEventType::CANCELED:
        break;
    }
}

// A widget reports through onClickCallBack, while a plain node gets its own listener; both routes
// end in the same three onLogicTouch methods. The callbacks hold a bare this, so area must not
// deliver touches once the scene is gone.
void MainClearScene::installTouchListener(eng::Node* area) {
    if (auto* widget = dynamic_cast<eng::ui::Widget*>(area)) {
        widget->setTouchEnabled(true);
        widget->addTouchEventListener(
            [this](eng::ui::Widget* sender, eng::ui::TouchEventType type) { onClickCallBack(sender, type); });
        return;
    }
    // The stand-in board area is a plain node: it hears the touches inside its rectangle.
    auto listener = eng::TouchOneByOneListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* t) {
        const eng::Vec2 p = t->getLocation();
        // The edges count as inside. A touch that starts while touches are off is refused here,
        // just like one outside the board.
        if (!m_touchEnabled || p.x < m_boardOrigin.x || p.y < m_boardOrigin.y ||
            p.x > m_boardOrigin.x + m_boardSize.width || p.y > m_boardOrigin.y + m_boardSize.height)
            return false;
        onLogicTouchBegin(p);
        return true;
    };
    listener->onTouchMoved = [this](eng::Touch* t) {
        if (m_touchEnabled)
            onLogicTouchMoved(t->getLocation());
    };
    listener->onTouchEnded = [this](eng::Touch* t) {
        if (m_touchEnabled)
            onLogicTouchEnded(t->getLocation());
    };
    area->addEventListener(listener);
}

// Stops falls, the updateGame timer and the hints. Timers queued through scheduleAfter keep
// running, and clearByColor relies on that to step its effects while the game is paused.
void MainClearScene::pauseMyGame() {
    // The recolouring skill keeps the board touchable: its picks are touches.
    if (!CSingleton<CSkillInfo>::getInstance()->getSkillOn_3())
        setMyTouchEnabled(false);
    m_fallEnabled = false;
    unschedule("updateGame");
    m_idleTicks = 0;
    clearTips();
}

// With keepBoard true no fall is started here. colourClearFinish passes false because it has just
// taken gems off the board.
void MainClearScene::resumeMyGame(bool keepBoard) {
    setMyTouchEnabled(true);
    startTipsUpdate();
    m_fallEnabled = true;
    if (!keepBoard)
        autoDownDiamond();
}

// Runs fn only if m_boardGeneration is still what it was when the call was queued, so work meant
// for a replaced board is dropped. The serial gives each call its own key, such as "board4", so
// several can wait side by side.
void MainClearScene::scheduleAfter(float delay, std::function<void()> fn) {
    scheduleOnce(
        [this, generation = m_boardGeneration, fn = std::move(fn)](float) {
            if (generation == m_boardGeneration)
                fn();
        },
        delay, "board" + std::to_string(m_timerSerial++));
}

void MainClearScene::scheduleFall(float delay) {
    scheduleAfter(delay, [this] { autoDownCallBack(0); });
}

// Returns null when the factory yields no effect, so callers must test the result before using it.
eng::Ptr<eng::Node> MainClearScene::addBoardEffect(int effectType, eng::Vec2 pos, int depth, float rotation,
                                                   int a, int b) {
    eng::Ptr<eng::Node> effect =
        EffectFactory::getInstance()->getEffectWithType(static_cast<EffectType>(effectType), a, b);
    if (!effect)
        return nullptr;
    effect->setPosition(pos);
    effect->setRotation(rotation);
    m_boardLayer->addChild(effect.get(), depth);
    return effect;
}

// Fills an empty cell only: a cell off the board, an occupied one or a failed build gives null and
// leaves the grid as it was.
DiamondNode* MainClearScene::placeGem(int x, int y, KBallType t, kBallSpecialType s) {
    if (!inBoard(x, y) || m_diamondGrid[x][y])
        return nullptr;
    GemPtr gem = DiamondNode::createDiamond_s(this, getDiamondNumByPos(x, y), t, x, y);
    if (!gem)
        return nullptr;
    gem->setPosition(DiamondNode::cellCentre(x, y));
    // Ice has to hold its place, so it can neither be moved nor fall, and its remove flag is off.
    // initDiamind sets the same four flags on ice it deals, so change both together.
    if (t == kBallIce) {
        gem->setDiamCanMove(false);
        gem->setDiamCanDown(false);
        gem->setRemoveFlag(false);
        gem->setIsSpecail(true);
    }
    if (s != kSpecialNone)
        gem->setDiamondSType(true, s);
    m_diamondGrid[x][y] = gem;
    // The logic map is kept in step with the grid: 1 here for a filled cell, 0 in clearBoard.
    setLogicMap(x, y, 1);
    m_boardLayer->addChild(gem.get(), kGemDepth);
    return gem.get();
}

void MainClearScene::clearBoard() {
    for (int x = 0; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y) {
            // The node leaves the layer before the grid lets go of it; resetting the cell alone
            // would not take it out of the scene tree.
            if (m_diamondGrid[x][y])
                m_diamondGrid[x][y]->removeFromParent();
            m_diamondGrid[x][y].reset();
            m_logicMap[x][y] = 0;
        }
    // These would otherwise still point at gems that are no longer on the board.
    m_selectDiamond = m_lastSelectDiamond = m_swapDiamond = m_swapMoved = m_swapPartner = nullptr;
}

nlohmann::json MainClearScene::reportState() const {
    nlohmann::json rows = nlohmann::json::array();
    // Rows go from the highest y down, so the first row in the report is the top of the board. An
    // empty cell is written as null to keep the columns aligned.
    for (int y = kHeight - 1; y >= 0; --y) {
        nlohmann::json row = nlohmann::json::array();
        for (int x = 0; x < kWidth; ++x) {
            const DiamondNode* g = m_diamondGrid[x][y].get();
            if (!g) {
                row.push_back(nullptr);
                continue;
            }
            row.push_back({{"kind", static_cast<int>(g->getType())},
                           {"special", static_cast<int>(g->getDiamondSType())},
                           {"item", g->getItemId()},
                           {"removing", g->getIsRemove()}});
        }
        rows.push_back(row);
    }
    return {{"scene", "MainClearScene"},
            {"stage", m_stageInfo ? m_stageInfo->id : -1},
            {"board", rows},
            {"steps", m_stepCount},
            {"comb", m_combNum},
            {"stable", m_boardStable},
            {"ice", m_iceTotalNum}};
}
