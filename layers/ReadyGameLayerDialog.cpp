// The buttons: going into the stage with its health and stamina checks, the health refill, closing;
// and the confirmation dialog with its answers.
#include "layers/ReadyGameLayer.h"

#include "TolvaData/CItemInfo.h"
#include "TolvaData/CMusicInfo.h"
#include "TolvaData/CPlayerGuideInfo.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaManager/CLayerManager.h"
#include "TolvaManager/GameManager.h"
#include "TolvaScene/GameMenuScene.h"
#include "TolvaScene/MainClearScene.h"
#include "TolvaTools/CSingleton.h"
#include "engine/director/Director.h"
#include "layers/ConfirmLayer.h"
#include "layers/PlayerGuideLayer.h"
#include "layers/PromptBoxLayer.h"
#include "platform/analytics/Analytics.h"

namespace {

CPlayerInfo* hero() {
    return CSingleton<CPlayerInfo>::getInstance();
}

void playSound(MusicId id) {
    CSingleton<CMusicInfo>::getInstance()->playEngine(id, -1);
}

eng::Vec2 winCentre() {
    return eng::Director::instance().getWinCenter();
}

} // namespace

// followPress decides when a touch counts as a press; until then nothing happens, not even the
// sound. The number read here was stored by bindButtons.
void ReadyGameLayer::ClickButtonBack(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    if (!ConfirmLayer::followPress(sender, type))
        return;
    playSound(kSoundButton);
    switch (sender->getUserData()) {
    case kClose:
        // Closing waits 0.1 s and runs from the scheduler, not inside the button's own touch
        // callback.
        scheduleOnce([this](float dt) { _RemoveFromParent(dt); }, kCloseDelay, "_RemoveFromParent");
        break;
    case kGo:
        pressGo();
        break;
    case kRestoreHealth:
        pressRestoreHealth();
        break;
    default:
        break;
    }
}

// Checks in a fixed order: low health first, then stamina, then the start. A player short of both
// therefore sees the health warning, and answerNo has to check stamina again.
void ReadyGameLayer::pressGo() {
    // A battle is already being started; a second press must not report and load it twice.
    if (m_starting)
        return;
    CPlayerGuideInfo* guide = CSingleton<CPlayerGuideInfo>::getInstance();
    // Pressing "go" is what this tutorial step waits for, so its panel goes and the index moves
    // from 18 to 19, even if a dialog then holds the start back.
    if (guide->getGuideIndex() == kGuideAtGo) {
        removeGuide();
        guide->setGuideIndex(kGuideAtGo + 1);
    }
    // The limit itself counts as low: with a maximum of 250 it is 75, so 75 warns and 76 goes on.
    if (hero()->getPlayerHP() <= hero()->getPlayerAllHP() * kLowHealthPercent / 100) {
        openDialog("角色血量过低，影响闯关。请使用100个吸血鬼之血回满。", "", kDialogRefill, true,
                   winCentre());
        // Must follow openDialog, which clears the flag; set earlier, it would be lost and "no"
        // would only close the dialog.
        m_startAnyway = true;
    } else if (hero()->getPlayerTili() < 1) {
        openDialog("体力不足", "", kDialogNotice, true, winCentre());
    } else {
        startBattle();
    }
}

void ReadyGameLayer::pressRestoreHealth() {
    if (hero()->getPlayerHP() < hero()->getPlayerAllHP())
        openDialog("将消耗100个吸血鬼之血回满角色血量。", "", kDialogRefill, true, winCentre());
    else
        prompt("你现在已经是满血,无需恢复");
}

// The usual start, by way of the loading step that GameManager runs. The stage index counts from
// 0, so index 10 is reported as "11".
void ReadyGameLayer::startBattle() {
    // Numbered as the results screen reports the stage's end, so that each begin meets its end.
    DCLevels::begin(std::to_string(CSingleton<CStageInfo>::getInstance()->getClickStage() + 1));
    m_starting = true;
    GameManager* manager = GameManager::getInstance();
    manager->startUpdate();
    manager->startLoading(kStateBattle, this, kBattleLoadingSeconds);
    addChild(manager);
}

// The start after "no" to the low-health warning: it replaces the scene directly, without
// GameManager's loading step. If no battle scene can be made, it returns before anything has
// changed.
void ReadyGameLayer::startBattleAtOnce() {
    // The tables and skeletons the battle reads were read at the first entry; what is not cached is
    // read as the battle builds.
    auto battle = MainClearScene::createScene();
    if (!battle)
        return;
    m_starting = true;
    eng::Ptr<ReadyGameLayer> keep(this); // the answer's button goes with the children
    eng::Director::instance().replaceScene(battle);
    removeAllChildren();
    // These pointers lead into the children just removed. Clearing them keeps later calls on this
    // layer, such as reportState, from reading destroyed widgets; m_items stays, as it points to
    // table records.
    m_root = nullptr;
    m_dialog = m_yes = m_infoBox = m_stageInfo = m_slotTemplate = nullptr;
    m_skillView = m_itemView = nullptr;
    m_stageText = m_stageNumber = m_lockLabel = m_dialogTitle = m_dialogMessage = m_skillName = m_skillDesc =
        nullptr;
    m_skillSlots.clear();
    m_itemSlots.clear();
}

// Closing only hides the screen; the map opens the same one again and refills it through upDateUI.
// The manager's flags are set before the parent is looked up, so they change even for a layer
// without a parent.
void ReadyGameLayer::_RemoveFromParent(float) {
    playSound(kSoundPanel);
    CLayerManager* layers = CLayerManager::getInstance();
    layers->setReadyGameLayerOpen(false);
    layers->setMainSceneUpdate(true);
    // A step of this screen does not stay over the map.
    removeGuide();
    eng::Node* parent = getParent();
    if (!parent)
        return;
    if (eng::Node* screen = parent->getChildByTag(GameMenuScene::kReadyGameLayerTag))
        screen->setVisible(false);
    if (auto* menu = dynamic_cast<GameMenuScene*>(parent))
        menu->setButtonShow(1);
}

void ReadyGameLayer::prompt(const std::string& text) {
    PromptBoxLayer::showGuarded(this, text, 0, kPromptDepth);
}

// The guide is a child of this layer's parent, found by its tag, so it would not disappear along
// with this screen.
void ReadyGameLayer::removeGuide() {
    if (eng::Node* parent = getParent())
        parent->removeChildByTag(GameMenuScene::kGuideTag);
}

void ReadyGameLayer::showGuide(int step, int depth) {
    eng::Node* parent = getParent();
    if (!parent)
        return;
    // The old step goes first, so that only one node carries the guide tag and removeGuide cannot
    // hit the wrong one.
    parent->removeChildByTag(GameMenuScene::kGuideTag);
    eng::Ptr<PlayerGuideLayer> layer = PlayerGuideLayer::create();
    layer->showLayer(step);
    parent->addChild(layer.get(), depth, GameMenuScene::kGuideTag);
}

// Both steps can be due at once; the item lesson then replaces the first step, because showGuide
// removes whatever guide is up. The lesson needs an owned item 18 and an unlocked item list, and
// its flag is set on showing, so it comes up once.
void ReadyGameLayer::showGuideSteps() {
    CPlayerGuideInfo* guide = CSingleton<CPlayerGuideInfo>::getInstance();
    if (guide->getGuideIndex() == kGuideAtPreparation)
        showGuide(kGuideAtPreparation, kGuideDepth);
    if (!guide->getGuideOn(kGuideItemShown) &&
        CSingleton<CItemInfo>::getInstance()->getItemCount(kGuideItem) > 0 &&
        CSingleton<CStageInfo>::getInstance()->getClickStage() >= kFirstItemStage) {
        guide->setGuideOn(kGuideItemShown, true);
        showGuide(kGuideItemShown, kGuideDepth);
    }
}

// Shows the dialog by moving it into view, with the first text as title and the second as message.
// The mode stored here is what answerYes later acts on.
void ReadyGameLayer::openDialog(const std::string& first, const std::string& second, DialogMode mode,
                                bool yesShown, eng::Vec2 at) {
    if (!m_dialog)
        return;
    // Only the low-health warning, which sets it again, lets "no" start the stage.
    m_startAnyway = false;
    m_dialogMode = mode;
    if (m_dialogTitle)
        m_dialogTitle->setString(first);
    if (m_dialogMessage)
        m_dialogMessage->setString(second);
    if (m_yes)
        m_yes->setVisible(yesShown);
    m_dialog->setPosition(at);
}

void ReadyGameLayer::closeDialog() {
    // Takes the frame off an item that was tapped but not used.
    markItemsInUse();
    if (m_dialog)
        m_dialog->setPosition(kDialogAwayX, 0);
}

bool ReadyGameLayer::dialogOpen() const {
    // An exact comparison works, because closeDialog sets this very constant.
    return m_dialog && m_dialog->getPositionX() != kDialogAwayX;
}

void ReadyGameLayer::TiShiButtonBack(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    if (!ConfirmLayer::followPress(sender, type))
        return;
    if (sender->getUserData() == kYes)
        answerYes();
    else
        answerNo();
}

// Acts on the stored mode; a notice matches no case, so its "yes" only closes the dialog.
void ReadyGameLayer::answerYes() {
    m_startAnyway = false;
    switch (m_dialogMode) {
    case kDialogRefill: {
        CItemInfo* items = CSingleton<CItemInfo>::getInstance();
        // The refill takes exactly 100: with 130 in the bag 30 remain, with 99 only the message
        // appears.
        if (items->getItemCount(kVampireBlood) >= kRefillCost) {
            hero()->addPlayerHP(hero()->getPlayerAllHP());
            items->addItemCount(kVampireBlood, -kRefillCost);
        } else {
            prompt("吸血鬼之血数量不足");
        }
        CLayerManager::getInstance()->setMainSceneUpdate(true);
        playSound(kSoundHealthRefill);
        break;
    }
    case kDialogReplace:
    case kDialogUse:
        playSound(kSoundItemUsed);
        useChosenItem();
        break;
    default:
        break;
    }
    CPlayerGuideInfo* guide = CSingleton<CPlayerGuideInfo>::getInstance();
    // A "yes" during the item lesson ends it: the step is removed, and flag 3 keeps ItemButtonBack
    // from showing it again.
    if (guide->getGuideOn(kGuideItemShown) && !guide->getGuideOn(kGuideItemDone)) {
        removeGuide();
        guide->setGuideOn(kGuideItemDone, true);
    }
    // Comes last, so that the marking inside it already shows the new choice and the new counts.
    closeDialog();
}

// Needs the index set by the last tap on an item; -1 or an index beyond the list does nothing.
void ReadyGameLayer::useChosenItem() {
    if (m_selectedItem < 0 || m_selectedItem >= static_cast<int>(m_items.size()))
        return;
    const _ItemInfo* item = m_items[m_selectedItem];
    CItemInfo* items = CSingleton<CItemInfo>::getInstance();
    // A replaced choice was paid for and never used: it goes back to the bag.
    if (const _ItemInfo* replaced = items->getItemByType(static_cast<_ItemType>(item->itemType)))
        items->addItemCount(replaced->id, 1);
    items->addItemCount(item->id, -1);
    items->usedItem(item->id);
    DCItem::consume(std::to_string(item->id), item->name, 1, "关卡开始前使用");
}

// After the low-health warning "no" means going in without a refill, which still needs stamina; in
// the other dialogs it only closes.
void ReadyGameLayer::answerNo() {
    if (m_startAnyway) {
        m_startAnyway = false;
        if (hero()->getPlayerTili() > 0) {
            startBattleAtOnce();
            return;
        }
        // Keeps the dialog up with a new text and clears the start flag, so the next "no" closes
        // it.
        openDialog("体力不足，请去商城购买。", "", kDialogNotice, true, winCentre());
        hero()->addPlayerTili(kStaminaGift);
        return;
    }
    closeDialog();
}
