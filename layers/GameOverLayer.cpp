/*
 * Builds the results panel in showLayer: it loads the layout, looks up the widgets, wires the
 * buttons and then branches on the hero's win flag into showWin or showLoss. Buttons with a fixed
 * meaning are bound before the branch, while button_0 and button_1 are bound inside it because
 * their meaning depends on the result. A win stages its rewards in GameManager by item id.
 * m_reviveItemId links the item buttons, the purchase question and the revive. Presses that close
 * the panel clear m_canClick and finish through a short timer, and update polls for a share result
 * meanwhile.
 */
#include "layers/GameOverLayer.h"

#include "TolvaData/CItemInfo.h"
#include "TolvaData/CMusicInfo.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/CShopInfo.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaData/CTalentTreeInfo.h"
#include "TolvaManager/CLayerManager.h"
#include "TolvaManager/GameManager.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/CSingleton.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/WidgetLookup.h"
#include "layers/ConfirmLayer.h"
#include "layers/PromptBoxLayer.h"
#include "platform/AndroidCallBack.h"
#include "platform/analytics/Analytics.h"

#include <tuple>

namespace {

constexpr const char* kVampireBloodName = "吸血鬼之血";
constexpr const char* kFullStar = "other_star_1.png";
constexpr const char* kEmptyStar = "other_star_2.png";
constexpr int kStarCount = 3;
// Star results count from 0, so the best of three stars is result 2.
constexpr int kBestStars = kStarCount - 1;

CItemInfo* items() {
    return CSingleton<CItemInfo>::getInstance();
}

void playSound(MusicId id) {
    CSingleton<CMusicInfo>::getInstance()->playEngine(id, -1);
}

std::string itemName(int item) {
    const _ItemInfo* info = items()->getInfoById(item);
    return info ? info->name : std::string();
}

// Null when the table has no record for the clicked stage, so callers test the pointer before they
// read rewards or limits.
const _StageInfo* playedStage() {
    const CStageInfo* stages = CSingleton<CStageInfo>::getInstance();
    return stages->getStageInfoById(stages->getClickStage());
}

// The stage number players see: the stage id plus one, as text.
std::string stageNumber(const _StageInfo* stage) {
    // Falls back to the clicked id when the record is missing, so the reports still name a stage.
    // The sum is done in long long so that the largest int id cannot overflow.
    const int id = stage ? stage->id : CSingleton<CStageInfo>::getInstance()->getClickStage();
    return std::to_string(static_cast<long long>(id) + 1);
}

// dynamic_cast turns both a null widget and one of another type into null, so the result of a
// failed find can be passed straight in and is skipped.
void setText(eng::ui::Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<eng::ui::Text*>(widget))
        label->setString(text);
}

void setFrame(eng::ui::Widget* widget, const char* frame) {
    if (auto* image = dynamic_cast<eng::ui::ImageView*>(widget))
        image->loadTexture(frame, eng::ui::TextureResType::Frame);
}

void setShown(eng::ui::Widget* widget, bool shown) {
    if (widget)
        widget->setVisible(shown);
}

} // namespace

eng::Ptr<GameOverLayer> GameOverLayer::create() {
    return eng::Ptr<GameOverLayer>(new GameOverLayer);
}

// Searches below the given widget, or the whole layout when none is given. A missing name is
// reported but still returned as null, so every use of the result must allow for null.
eng::ui::Widget* GameOverLayer::find(const char* name, eng::ui::Widget* under) const {
    eng::ui::Widget* parent = under ? under : m_root.get();
    eng::ui::Widget* found = parent ? eng::ui::seekWidgetByName(parent, name) : nullptr;
    if (!found)
        ENG_FAIL(std::string("ui_jiesuan.json lacks \"") + name + "\"");
    return found;
}

// The number is stored on the widget and read back by the shared listener, which is how one method
// serves several buttons. Numbers are unique only within one listener: 0 is kClose, kChooseHalf
// and kYes in three different ones.
void GameOverLayer::bind(eng::ui::Widget* button, int number,
                         void (GameOverLayer::*listener)(eng::ui::Widget*, eng::ui::TouchEventType)) {
    if (!button)
        return;
    button->setUserData(number);
    button->addTouchEventListener(
        [this, listener](eng::ui::Widget* s, eng::ui::TouchEventType t) { (this->*listener)(s, t); });
}

// Without the layout or its "get" body the method returns before scheduleUpdate, so a broken panel
// pays no reward and does not poll for shares. The star result is read only after a win.
void GameOverLayer::showLayer(int stars) {
    m_root = eng::ui::LayoutReader::load(CGameTools::getInstance()->getResRealUrl(kRealUrlUi, kLayout));
    if (!m_root)
        return;
    addChild(m_root.get());
    eng::ui::Widget* body = find("get");
    if (!body)
        return;
    // The Text and Widget members set from here on are plain pointers into the tree that m_root
    // keeps alive. Each stays null if its widget is missing or of another type.
    m_shareText = dynamic_cast<eng::ui::Text*>(find("share", body));
    eng::ui::Widget* itemA = find("shiDiao", body);
    eng::ui::Widget* itemB = find("tiNengJiSu", body);
    // Both items contain a "kuang" and a "number", so each lookup must start at its own item. The
    // check also matters because find treats a null start as the whole layout and could return the
    // other item's widget.
    if (itemA) {
        m_frameA = find("kuang", itemA);
        m_countA = dynamic_cast<eng::ui::Text*>(find("number", itemA));
    }
    if (itemB) {
        m_frameB = find("kuang", itemB);
        m_countB = dynamic_cast<eng::ui::Text*>(find("number", itemB));
    }
    m_buyPanel = find("tishi");
    if (m_buyPanel) {
        m_buyText = dynamic_cast<eng::ui::Text*>(find("info", m_buyPanel));
        m_buyYes = find("yes", m_buyPanel);
        m_buyNo = find("no", m_buyPanel);
    }
    bind(find("close", body), kClose, &GameOverLayer::ClickButtonBack);
    bind(itemA, kChooseHalf, &GameOverLayer::ClickItemButtonBack);
    bind(itemB, kChooseFull, &GameOverLayer::ClickItemButtonBack);
    bind(m_buyYes, kYes, &GameOverLayer::ClickTiShiButtonBack);
    bind(m_buyNo, kNo, &GameOverLayer::ClickTiShiButtonBack);

    m_won = CSingleton<CPlayerInfo>::getInstance()->getWinGame();
    if (m_won) {
        // An out-of-range result is reported and then clamped, since it indexes the reward table
        // below: -1 becomes 0 and 5 becomes 2.
        if (stars < 0 || stars > kBestStars) {
            ENG_FAIL("star result " + std::to_string(stars) + " is not 0..2");
            stars = stars < 0 ? 0 : kBestStars;
        }
        showWin(stars);
    } else {
        showLoss();
    }
    // Runs after a win and a loss alike, so stored experience can raise the level on either
    // result.
    updateScrollView();
    scheduleUpdate();
}

void GameOverLayer::showLoss() {
    setFrame(find("title"), "js_sb.png");
    playSound(kSoundStageLost);
    const _StageInfo* stage = playedStage();
    // The reported reason follows from the kind of stage, not from what ran out: a stage with a
    // positive step limit reports too few steps, and any other, or a missing record, reports too
    // little health.
    DCLevels::fail(stageNumber(stage), stage && stage->stepLimit > 0 ? "步数不足" : "血量不足");

    eng::ui::Widget* body = find("get");
    setText(find("Label_66", body), "复活继续");
    setShown(find("Label_0", body), false);
    // A lost stage earned no star: the layout's stars show empty.
    for (int i = 1; i <= kStarCount; ++i)
        setFrame(find(("star_1" + std::to_string(i)).c_str(), body), kEmptyStar);
    eng::ui::Widget* leave = find("button_0", body);
    eng::ui::Widget* revive = find("button_1", body);
    bind(leave, kNextOrLeave, &GameOverLayer::ClickButtonBack);
    bind(revive, kRevive, &GameOverLayer::ClickButtonBack);
    captionButtons(body, false);
    setShown(find("share_WeChat"), false);
    setShown(find("share_CircleOfFriends"), false);
    setShown(find("shiDiao", body), true);
    setShown(find("tiNengJiSu", body), true);
    refreshCounts();
    // Prefers an item the player owns, the half revive first. With neither owned the half revive
    // is still selected, so that the revive button has an item to offer for sale.
    if (items()->getItemCount(kReviveHalfItem) > 0)
        selectReviveItem(kReviveHalfItem);
    else if (items()->getItemCount(kReviveFullItem) > 0)
        selectReviveItem(kReviveFullItem);
    else
        selectReviveItem(kReviveHalfItem);
    setShown(m_shareText, false);
}

// Each button carries both of its captions as children, and exactly one of the pair is shown. Both
// are set on every call, so the layout's initial visibility does not matter.
void GameOverLayer::captionButtons(eng::ui::Widget* body, bool won) {
    for (const auto& [button, winCaption, lossCaption] :
         {std::tuple{"button_0", "chongwan", "likai"}, std::tuple{"button_1", "xiayiguan", "fuhuo"}})
        if (eng::ui::Widget* b = find(button, body)) {
            setShown(find(winCaption, b), won);
            setShown(find(lossCaption, b), !won);
        }
}

void GameOverLayer::showWin(int stars) {
    m_stars = stars;
    setFrame(find("title"), "js_sl.png");
    playSound(kSoundStageWon);
    eng::ui::Widget* body = find("get");
    setText(find("Label_66", body), "获得");
    // The result is the index of the last full star: 0 fills one star, 1 fills two and 2 fills all
    // three.
    for (int i = 0; i < kStarCount; ++i)
        setFrame(find(("star_1" + std::to_string(i + 1)).c_str(), body), i <= stars ? kFullStar : kEmptyStar);
    stageRewards(stars);

    // The share offer shows while the stage's share reward is still to be paid; the reward itself comes
    // with the share result, once per stage.
    const CStageInfo* stages = CSingleton<CStageInfo>::getInstance();
    const _StageInfo* stage = playedStage();
    // shareReward holds an item id followed by an amount, so both entries must exist before the
    // text below reads them. With no stage record the offer is false and the text is hidden.
    const bool offer =
        stage && stage->shareReward.size() >= 2 && !stages->getShareRewardOn(stages->getClickStage());
    if (m_shareText && offer)
        m_shareText->setString("分享可获得" + std::to_string(stage->shareReward[1]) + "点" +
                               itemName(stage->shareReward[0]));
    setShown(m_shareText, offer);

    eng::ui::Widget* retry = find("button_0", body);
    eng::ui::Widget* next = find("button_1", body);
    bind(retry, kRetry, &GameOverLayer::ClickButtonBack);
    bind(next, kNextOrLeave, &GameOverLayer::ClickButtonBack);
    captionButtons(body, true);
    setShown(find("shiDiao", body), false);
    setShown(find("tiNengJiSu", body), false);
    // The point taken at the battle's first clear comes back: a won stage costs no stamina.
    CSingleton<CPlayerInfo>::getInstance()->addPlayerTili(1);
    // The two share buttons sit outside the "get" body, so they are searched from the root. A loss
    // hides them and never binds them.
    for (auto [name, number] :
         {std::pair{"share_WeChat", kShareFriend}, {"share_CircleOfFriends", kShareFeed}}) {
        eng::ui::Widget* share = find(name);
        bind(share, number, &GameOverLayer::ClickButtonBack);
        setShown(share, true);
    }
}

// Reports the results, fills the reward labels and stages the amounts with GameManager; the item
// counts themselves are not changed here. A missing reward row is reported and skips the staging,
// but the stage still counts as completed and the music still stops.
void GameOverLayer::stageRewards(int stars) {
    const _StageInfo* stage = playedStage();
    const bool hasReward =
        stage && static_cast<int>(stage->rewards.size()) > stars && stage->rewards[stars].size() >= 2;
    if (!hasReward)
        ENG_FAIL("the stage has no reward for star result " + std::to_string(stars));
    // Each reward row is an item id followed by a count. The fallback item only keeps the variable
    // defined, because nothing is staged without a reward.
    const int rewardItem = hasReward ? stage->rewards[stars][0] : kVampireBlood;
    int count = hasReward ? stage->rewards[stars][1] : 0;
    CTalentTreeInfo* talents = CSingleton<CTalentTreeInfo>::getInstance();
    // The talent adds a percentage in integer arithmetic, rounded down. With an effect of 10, a
    // count of 50 becomes 55, while a count of 5 gains 5 * 10 / 100 = 0 and stays at 5.
    if (talents->getTalentOn(kTalentClearReward))
        if (const _TalentTreeInfo* harvest = talents->getTalentTreeInfoById(kTalentClearReward))
            count += count * harvest->effect1 / 100;
    if (hasReward) {
        // The currency report is for vampire blood only; another item is reported as an item got.
        if (rewardItem == kVampireBlood)
            DCCoin::gain("通关奖励", kVampireBloodName, count, items()->getItemCount(kVampireBlood));
        else
            DCItem::get(std::to_string(rewardItem), itemName(rewardItem), count, "通关奖励");
    }
    DCLevels::complete(stageNumber(stage));
    CSingleton<CMusicInfo>::getInstance()->stopBackGroundMusic();

    int bonusItem = 0, bonus = 0;
    // starReward is two rows: the first starts with the item id, the second holds the lower and
    // upper amounts. All the sizes are checked before the first read, as a stage may have no
    // bonus.
    if (stars == kBestStars && stage && stage->starReward.size() >= 2 && !stage->starReward[0].empty() &&
        stage->starReward[1].size() >= 2) {
        bonusItem = stage->starReward[0][0];
        bonus = CGameTools::getInstance()->getMyRandem(stage->starReward[1][0], stage->starReward[1][1] + 1,
                                                       {}, kRandemPlain);
        DCItem::get(std::to_string(bonusItem), itemName(bonusItem), bonus, "三星通关奖励");
    }

    eng::ui::Widget* label = find("Label_0", find("get"));
    setShown(label, hasReward);
    // The best result's bonus gets a line of its own, so that the player sees what three stars brought.
    eng::ui::Widget* bonusLine = find("Label_bonus", find("get"));
    setShown(bonusLine, hasReward && bonus != 0);
    if (!hasReward)
        return;
    setText(label, itemName(rewardItem) + "X" + std::to_string(count));
    if (bonus != 0)
        setText(bonusLine, "三星奖励：" + itemName(bonusItem) + "X" + std::to_string(bonus));
    // Results are staged by item id; a bonus of the reward's own item adds to it instead of replacing it.
    GameManager* manager = GameManager::getInstance();
    // With a reward of 50 and a bonus of 3 of the same item, one entry of 53 is staged. With
    // different items there are two entries, 50 and 3.
    const bool sameItem = bonus != 0 && bonusItem == rewardItem;
    manager->saveGameData(std::to_string(rewardItem), sameItem ? count + bonus : count);
    if (bonus != 0 && !sameItem)
        manager->saveGameData(std::to_string(bonusItem), bonus);
}

// Raises the level at most once per call, because this is a single test and not a loop. With 250
// experience and 100 needed, the hero rises one level and keeps 150, which is compared again the
// next time a panel opens.
void GameOverLayer::updateScrollView() {
    CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    const _PlayerInfo* level = hero->getPlayerInfoById(hero->getPlayerNowID());
    // At the table's last level there is nothing to rise to: the experience stays.
    const bool hasNext = hero->getPlayerNowID() + 1 < static_cast<int>(hero->getPlayerInfo().size());
    if (level && hasNext && hero->getPlayerExp() >= level->expToNext) {
        // The cost is taken from the old level's record, which was fetched before the level
        // changes.
        hero->setPlayerExp(hero->getPlayerExp() - level->expToNext);
        hero->addPlayerLevel(1);
        playSound(kSoundLevelUp);
        // Removes a picture that is still showing, so that two never overlap and the member refers
        // to the one on screen.
        if (m_levelUpImage)
            m_levelUpImage->removeFromParent();
        m_levelUpImage = eng::Sprite::create(kLevelUpPicture);
        m_levelUpImage->setPosition(eng::Director::instance().getWinCenter());
        addChild(m_levelUpImage.get(), kTopDepth);
        scheduleOnce(
            [this](float) {
                // The member is cleared along with the node because reportState reads a non-null
                // picture as a level-up on show.
                if (m_levelUpImage)
                    m_levelUpImage->removeFromParent();
                m_levelUpImage = nullptr;
            },
            kLevelUpSeconds, "hideLevelUp");
        DCAccount::setLevel(hero->getPlayerLevel());
    }
    // Cleared whether or not the level rose.
    hero->setPlayerDie(false);
}

// followPress comes first in the condition so that the button's size still follows the finger
// while m_canClick blocks the action. Only branches that really leave clear m_canClick; a refused
// retry, a share or a purchase question keeps the panel usable.
void GameOverLayer::ClickButtonBack(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    if (!ConfirmLayer::followPress(sender, type) || !m_canClick)
        return;
    playSound(kSoundPanel);
    switch (sender->getUserData()) {
    // Differs from kNextOrLeave only in resetting the new-stage value before going back to the
    // menu.
    case kClose:
        m_canClick = false;
        CSingleton<CStageInfo>::getInstance()->setNewStageOpen(0);
        leaveLater();
        break;
    case kNextOrLeave:
        m_canClick = false;
        leaveLater();
        break;
    case kRetry:
        // Stamina is checked but not spent here. The restart flag is set before the timer starts,
        // so it is in place by the time the panel goes.
        if (CSingleton<CPlayerInfo>::getInstance()->getPlayerTili() > 0) {
            m_canClick = false;
            CSingleton<CPlayerInfo>::getInstance()->setRestartGame(true);
            scheduleOnce([this](float dt) { _RemoveLayer(dt); }, kCloseDelay, "_RemoveLayer");
        } else {
            promptOnce("体力不足");
        }
        break;
    case kRevive:
        revive();
        break;
    case kShareFriend:
    case kShareFeed:
        // A host with nowhere to share (a desktop) pays nothing; the player is told instead of left waiting.
        if (!AndroidCallBack::getInstance()->CallWeiXin(sender->getUserData() == kShareFriend ? 0 : 1))
            promptOnce(kCannotShare);
        break;
    default:
        break;
    }
}

// Without the chosen item this only opens the purchase question. Buying does not revive by itself:
// the player has to press revive again, and then the new item is spent.
void GameOverLayer::revive() {
    if (items()->getItemCount(m_reviveItemId) <= 0) {
        askToBuy(m_reviveItemId);
        return;
    }
    // The panel is on its way out: a second press must not spend a second item.
    m_canClick = false;
    items()->addItemCount(m_reviveItemId, -1);
    refreshCounts();
    CLayerManager::getInstance()->setFuHuoIndex(m_reviveItemId - kReviveHalfItem);
    scheduleOnce([this](float dt) { _RemoveLayer(dt); }, kCloseDelay, "_RemoveLayer");
}

// The choice is stored even when the item is missing, because the purchase question and its answer
// both work on m_reviveItemId. Choosing an owned item closes any question left open for the other
// one.
void GameOverLayer::ClickItemButtonBack(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    if (!ConfirmLayer::followPress(sender, type))
        return;
    playSound(kSoundPanel);
    const int item = sender->getUserData() == kChooseFull ? kReviveFullItem : kReviveHalfItem;
    selectReviveItem(item);
    if (items()->getItemCount(item) > 0)
        closeQuestion();
    else
        askToBuy(item);
}

// The question closes on either answer. Price and counts are read again at this point instead of
// being kept from when the question opened, so the purchase rests on current values.
void GameOverLayer::ClickTiShiButtonBack(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    if (!ConfirmLayer::followPress(sender, type))
        return;
    closeQuestion();
    playSound(kSoundPanel);
    const int price = priceOf(m_reviveItemId);
    const int blood = items()->getItemCount(kVampireBlood);
    // A price of -1 means the item is not sold. Without the test for it, any blood count would
    // pass the comparison and subtracting -1 would add blood. The item count must be zero, so a
    // repeated yes cannot buy a second one.
    if (sender->getUserData() == kYes && items()->getItemCount(m_reviveItemId) <= 0 && price >= 0 &&
        blood >= price) {
        items()->addItemCount(kVampireBlood, -price);
        items()->addItemCount(m_reviveItemId, 1);
    }
    refreshCounts();
}

// The only place that changes the selection, which keeps the highlighted frame and m_reviveItemId
// in step.
void GameOverLayer::selectReviveItem(int item) {
    m_reviveItemId = item;
    setShown(m_frameA, item == kReviveHalfItem);
    setShown(m_frameB, item == kReviveFullItem);
}

void GameOverLayer::refreshCounts() {
    if (m_countA)
        m_countA->setString(std::to_string(items()->getItemCount(kReviveHalfItem)));
    if (m_countB)
        m_countB->setString(std::to_string(items()->getItemCount(kReviveFullItem)));
}

int GameOverLayer::priceOf(int item) {
    const CShopInfo* shop = CSingleton<CShopInfo>::getInstance();
    const int entry = shop->getShopIDByItemID(item);
    const _ShopInfo* info = entry >= 0 ? shop->getShopInfoById(entry) : nullptr;
    if (!info)
        eng::log("no shop entry sells item %d", item);
    return info ? info->price : -1;
}

void GameOverLayer::askToBuy(int item) {
    const int price = priceOf(item);
    // Blood equal to the price is enough: at a price of 20, a count of 20 asks and 19 does not.
    if (!m_buyPanel || price < 0 || items()->getItemCount(kVampireBlood) < price) {
        closeQuestion();
        return;
    }
    const eng::Size win = eng::Director::instance().getWinSize();
    m_buyPanel->setPosition(win.width / 2, win.height / 2 - kQuestionBelowCentre);
    if (m_buyText)
        m_buyText->setString("道具不足，是否消耗" + std::to_string(price) + "个吸血鬼之血购买‘" +
                             itemName(item) + "’？");
}

// The panel is closed by moving it away, not by hiding it, and reportState relies on that
// position.
void GameOverLayer::closeQuestion() {
    if (m_buyPanel)
        m_buyPanel->setPosition(kOffScreen, kOffScreen);
}

bool GameOverLayer::promptOnce(const std::string& text) {
    return PromptBoxLayer::showGuarded(this, text, 0, kTopDepth);
}

// Polls the share flag each frame. It is cleared only after the announcement has opened, so a
// refused box is tried again on the next frame. If the stage has no share reward, the flag is
// cleared without a message.
void GameOverLayer::update(float) {
    CLayerManager* layers = CLayerManager::getInstance();
    if (!layers->getWeiXinType())
        return;
    const _StageInfo* stage = playedStage();
    if (stage && stage->shareReward.size() >= 2) {
        // The news waits while another box shows: a box opened past the guard would free the guard of
        // the box that holds it when it closes.
        if (!promptOnce("恭喜你获得" + std::to_string(stage->shareReward[1]) + "个" +
                        itemName(stage->shareReward[0])))
            return;
    }
    layers->setWeiXinType(false);
    setShown(m_shareText, false);
}

void GameOverLayer::leaveLater() {
    scheduleOnce([this](float dt) { _RemoveFromParent(dt); }, kCloseDelay, "_RemoveFromParent");
}

// Removes nothing itself, despite the name. It stops the sounds, starts the loading run towards
// the main menu and hangs the manager under this layer, so the layer stays in place while the
// loading begins.
void GameOverLayer::_RemoveFromParent(float) {
    CSingleton<CMusicInfo>::getInstance()->stopAllEngine();
    GameManager* manager = GameManager::getInstance();
    manager->startUpdate();
    manager->startLoading(kStateMainMenu, this, kMenuLoadingSeconds);
    addChild(manager);
}

// The way out for a retry or a revive: polling stops first, then the panel goes and no menu
// loading starts.
void GameOverLayer::_RemoveLayer(float) {
    unscheduleUpdate();
    removeFromParent();
}

// Looks up the reward label directly and not through find, so taking a report on a panel without
// it does not raise a failure.
nlohmann::json GameOverLayer::reportState() const {
    const auto labelOf = [](const eng::ui::Text* t) { return t ? t->getString() : std::string(); };
    auto* reward =
        m_root ? dynamic_cast<eng::ui::Text*>(eng::ui::seekWidgetByName(m_root.get(), "Label_0")) : nullptr;
    // An exact float comparison works here because closeQuestion writes this very constant.
    const bool asking = m_buyPanel && m_buyPanel->getPositionX() != kOffScreen;
    return {{"won", m_won},
            {"stars", m_stars},
            {"reward", reward && reward->isVisible() ? reward->getString() : ""},
            {"canClick", m_canClick},
            {"reviveItem", m_reviveItemId},
            {"counts", {labelOf(m_countA), labelOf(m_countB)}},
            {"question", asking ? labelOf(m_buyText) : ""},
            {"shareOffer", m_shareText && m_shareText->isVisible() ? m_shareText->getString() : ""},
            {"levelUp", m_levelUpImage != nullptr}};
}
