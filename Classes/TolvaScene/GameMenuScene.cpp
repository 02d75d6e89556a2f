/*
 * Runs the main menu: a frame of counters and buttons over the stage map, with further screens
 * added as tagged children. init loads the frame and finds its widgets first, because the
 * counters, banner and button wiring all work through those pointers. A press goes through
 * ClickButtonBack, which uses the open flags in CLayerManager to avoid opening a screen twice; the
 * back key reads the same flags to choose what to close. Role and preparation screens are built
 * once and hidden, while shop and settings are built anew for each opening.
 */
#include "TolvaScene/GameMenuScene.h"

#include "TolvaData/CItemInfo.h"
#include "TolvaData/CMusicInfo.h"
#include "TolvaData/CPlayerGuideInfo.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaData/CTalentTreeInfo.h"
#include "TolvaManager/CLayerManager.h"
#include "TolvaScene/SceneFactory.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/CSingleton.h"
#include "TolvaTools/UiLayoutCache.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/WidgetLookup.h"
#include "layers/ConfirmLayer.h"
#include "layers/PauseLayer.h"
#include "layers/PlayerGuideLayer.h"
#include "layers/PromptBoxLayer.h"
#include "layers/ReadyGameLayer.h"
#include "layers/RoleLayer.h"
#include "layers/ShopLayer.h"
#include "layers/StageLayer.h"
#include "platform/AndroidCallBack.h"

#include <cstdio>

namespace {

constexpr int kVampireBlood = 2;
constexpr float kMallPulseSeconds = 1.0f;
constexpr float kMallPulseScale = 1.1f;

struct NamedButton {
    const char* name;
    GameMenuScene::ButtonId id;
};
constexpr NamedButton kButtons[] = {
    {"mallIcon", GameMenuScene::kMall},    {"roleIcon_1", GameMenuScene::kRole1},
    {"roleIcon_2", GameMenuScene::kRole2}, {"talentIcon", GameMenuScene::kTalent},
    {"skillIcon", GameMenuScene::kSkill},  {"setIcon", GameMenuScene::kSettings},
};
// The buttons that hide while a screen of the map or the shop is up.
constexpr const char* kButtonGroup[] = {"roleIcon_2", "talentIcon", "skillIcon", "setIcon"};

// The pattern must hold a single %d. The longer of the two banner texts takes 24 bytes of UTF-8
// besides the number, so 96 bytes hold it whole; a longer result would be cut.
std::string formatted(const char* pattern, int n) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

} // namespace

eng::Ptr<eng::Scene> GameMenuScene::createScene() {
    return createSceneWith<GameMenuScene>();
}

// Looks through the direct children of the running scene by type; null when there is no scene or
// another screen is running.
GameMenuScene* GameMenuScene::running() {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!scene)
        return nullptr;
    for (const eng::Ptr<eng::Node>& child : scene->getChildren())
        if (auto* menu = dynamic_cast<GameMenuScene*>(child.get()))
            return menu;
    return nullptr;
}

bool GameMenuScene::init() {
    auto keys = eng::KeyboardListener::create();
    keys->onKeyReleased = [this](eng::KeyCode code) { onKeyReleased(code); };
    addEventListener(keys);

    m_root = loadFrame();
    if (eng::ui::Widget* root = m_root.get()) {
        root->setTouchEnabled(false); // the map under the frame takes the touches between its buttons
        addChild(root, kFrameDepth);
        // Both counters are named "number", so each is sought inside its own parent; a search from
        // the root could not tell them apart.
        if (eng::ui::Widget* jinbi = eng::ui::seekWidgetByName(root, "jinbi"))
            m_jinbiNumber = eng::ui::seekWidget<eng::ui::TextAtlas>(jinbi, "number");
        if (eng::ui::Widget* tili = eng::ui::seekWidgetByName(root, "tili"))
            m_tiliNumber = eng::ui::seekWidget<eng::ui::TextAtlas>(tili, "number");
        m_maxText = eng::ui::seekWidget<eng::ui::Text>(root, "max");
        m_nowText = eng::ui::seekWidget<eng::ui::Text>(root, "now");
        m_mallIcon = eng::ui::seekWidgetByName(root, "mallIcon");
        m_reward = eng::ui::seekWidgetByName(root, "reward");
        ENG_ASSERT(m_jinbiNumber && m_tiliNumber && m_maxText && m_nowText && m_mallIcon && m_reward,
                   "ui_mainInterface.json lacks a counter, a banner text, \"mallIcon\" or \"reward\"");
        if (m_reward)
            m_reward->setVisible(false);
    }
    if (m_jinbiNumber)
        m_jinbiNumber->setString(
            std::to_string(CSingleton<CItemInfo>::getInstance()->getItemCount(kVampireBlood)));
    setInfoShow(false);
    // Must follow the widget search above, since the pulse is put on m_mallIcon.
    setMenuButton();
    setTalentOn();

    addChild(StageLayer::create().get(), kStageDepth, kStageLayerTag);
    initGameLayer();

    // Comes before the stamina text is written below, so that the counter shows the amount left by
    // this call.
    grantOfflineTili(loadDateTili(), eng::Clock::instance().localTime());
    showSkillGuides();

    CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    hero->setPlayerHP(hero->getPlayerAllHP());
    CSingleton<CMusicInfo>::getInstance()->playMusic(kMusicMenu);
    if (m_tiliNumber)
        m_tiliNumber->setString(std::to_string(hero->getPlayerTili()));
    schedule([this](float dt) { updateTiLiTime(dt); }, kTiliTick, "updateTiLiTime");
    return true;
}

eng::Ptr<eng::ui::Widget> GameMenuScene::loadFrame() {
    const std::string path = CGameTools::getInstance()->getResRealUrl(kRealUrlUi, kLayout);
    eng::ui::Widget* cached = UiLayoutCache::getInstance()->createUi(path.c_str());
    // A menu built again without a loading run between finds the cached frame still on the old menu.
    if (cached && cached->getParent())
        return eng::ui::LayoutReader::load(path);
    return cached;
}

// Both layers exist from the start but hidden, so opening one means preparing and showing it, and
// isShown has to look at visibility as well as presence.
void GameMenuScene::initGameLayer() {
    eng::Ptr<RoleLayer> role = RoleLayer::create();
    role->setVisible(false);
    addChild(role.get(), kRoleDepth, kRoleLayerTag);
    eng::Ptr<ReadyGameLayer> ready = ReadyGameLayer::create();
    ready->setVisible(false);
    addChild(ready.get(), kReadyGameDepth, kReadyGameLayerTag);
}

void GameMenuScene::setTalentOn() {
    CSingleton<CTalentTreeInfo>::getInstance()->lightTalents(
        CSingleton<CStageInfo>::getInstance()->getStageAllStar(), *CSingleton<CItemInfo>::getInstance());
}

// At most one news opens per call. With both due, showPrompt for the second skill clears the
// prompt flag, the third fails getCanPrompt and stays unmarked, so it is offered again when the
// next menu is built.
void GameMenuScene::showSkillGuides() {
    CPlayerGuideInfo* guides = CSingleton<CPlayerGuideInfo>::getInstance();
    const int stage = CSingleton<CStageInfo>::getInstance()->getCurrnetStage();
    for (const auto& [guide, after] :
         {std::pair{kSecondSkillGuide, kSecondSkillAfter}, std::pair{kThirdSkillGuide, kThirdSkillAfter}}) {
        const _PlayerGuideInfo* record = guides->getInfoById(guide);
        // Under the one-box guard: a news the player could not read waits for the next visit.
        if (guides->getGuideOn(guide) || stage <= after || !record ||
            !AndroidCallBack::getInstance()->getCanPrompt())
            continue;
        guides->setGuideOn(guide, true);
        showPrompt(record->text);
    }
}

// A new player's first step: the tutorial points at the first stage on the map.
void GameMenuScene::showFirstGuide() {
    if (CSingleton<CPlayerGuideInfo>::getInstance()->getGuideIndex() != 0)
        return;
    eng::Ptr<PlayerGuideLayer> guide = PlayerGuideLayer::create();
    guide->showLayer(0);
    addChild(guide.get(), kGuideDepth, kGuideTag);
}

void GameMenuScene::showPrompt(const std::string& text) {
    // Taken without asking, so the caller must test getCanPrompt first; setting it before the box
    // exists holds back other boxes that respect the flag.
    AndroidCallBack::getInstance()->setCanPrompt(false);
    eng::Ptr<PromptBoxLayer> box = PromptBoxLayer::create();
    box->showLayer(text, 0);
    addChild(box.get(), kPromptDepth);
}

void GameMenuScene::setButtonShow(int show) {
    if (show != 0 && show != 1)
        return;
    for (eng::ui::Widget* button : m_buttonGroup)
        button->setVisible(show == 1);
}

void GameMenuScene::setInfoShow(bool chosenStage) {
    const CStageInfo* stages = CSingleton<CStageInfo>::getInstance();
    const int current = stages->getCurrnetStage();
    // The stage being worked on is one past current unless every stage is done: with 30 stages, 12
    // gives 13 and 30 stays 30. The clicked stage is counted from 0, so 4 is shown as 5.
    const int reached = current == static_cast<int>(stages->getStageInfo().size()) ? current : current + 1;
    if (m_maxText)
        m_maxText->setString(formatted("最高已闯至第%d关", reached));
    if (m_nowText)
        m_nowText->setString(
            formatted("你当前在第%d关努力", chosenStage ? stages->getClickStage() + 1 : reached));
}

// Reads both amounts afresh from their stores, so call it after either has changed; a counter the
// layout lacks is skipped.
void GameMenuScene::refreshCounters() {
    if (m_jinbiNumber)
        m_jinbiNumber->setString(
            std::to_string(CSingleton<CItemInfo>::getInstance()->getItemCount(kVampireBlood)));
    if (m_tiliNumber)
        m_tiliNumber->setString(std::to_string(CSingleton<CPlayerInfo>::getInstance()->getPlayerTili()));
}

// All buttons share one listener; the id kept as user data tells ClickButtonBack which was
// pressed.
void GameMenuScene::setMenuButton() {
    if (!m_root)
        return;
    for (const NamedButton& b : kButtons) {
        eng::ui::Widget* w = eng::ui::seekWidgetByName(m_root.get(), b.name);
        if (!w) {
            ENG_FAIL(std::string("ui_mainInterface.json lacks \"") + b.name + "\"");
            // Where ENG_FAIL returns, the loop goes on and the other buttons still get their
            // listener.
            continue;
        }
        w->setUserData(b.id);
        w->addTouchEventListener(
            [this](eng::ui::Widget* s, eng::ui::TouchEventType t) { ClickButtonBack(s, t); });
    }
    // Emptied first so that a second call does not list a button twice. The pointers are plain
    // ones into the tree that m_root holds.
    m_buttonGroup.clear();
    for (const char* name : kButtonGroup)
        if (eng::ui::Widget* w = eng::ui::seekWidgetByName(m_root.get(), name))
            m_buttonGroup.push_back(w);
    // ScaleTo aims at an absolute scale, so the second step is what brings the icon back; one
    // pulse takes 2 s.
    if (m_mallIcon)
        m_mallIcon->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::ScaleTo::create(kMallPulseSeconds, kMallPulseScale),
                                   eng::ScaleTo::create(kMallPulseSeconds, 1.0f)})));
}

void GameMenuScene::ClickButtonBack(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    // Touch events for which followPress answers false end here, before any sound or screen.
    if (!ConfirmLayer::followPress(sender, type))
        return;
    CMusicInfo* music = CSingleton<CMusicInfo>::getInstance();
    music->playEngine(kSoundButton, -1);
    CLayerManager* layers = CLayerManager::getInstance();
    switch (sender->getUserData()) {
    case kMall:
        if (!layers->getShopLayerOpen()) {
            music->playEngine(kSoundPanel, -1);
            openShop();
        }
        break;
    case kRole1:
    case kRole2:
        if (!layers->getRoleLayerOpen()) {
            music->playEngine(kSoundPanel, -1);
            // The three tabs share one layer but have a flag each, so the flag is set here, where
            // the tab is known, and not in openRole.
            layers->setRoleLayerOpen(true);
            openRole(RoleLayer::kInfoTab);
            setButtonShow(1);
        }
        break;
    case kTalent:
        if (!layers->getTalentTreeLayerOpen()) {
            music->playEngine(kSoundPanel, -1);
            layers->setTalentTreeLayerOpen(true);
            openRole(RoleLayer::kTalentTab);
        }
        break;
    case kSkill:
        if (!layers->getSkillLayerOpen()) {
            music->playEngine(kSoundPanel, -1);
            layers->setSkillLayerOpen(true);
            openRole(RoleLayer::kSkillTab);
        }
        break;
    case kSettings:
        if (!layers->getPauseLayerOpen()) {
            music->playEngine(kSoundPanel, -1);
            openSettings();
        }
        break;
    default:
        break;
    }
    // Reached by every press that got past followPress, also when the screen was already open.
    if (m_mallIcon)
        m_mallIcon->setVisible(false);
    if (m_reward)
        m_reward->setVisible(false);
}

// Sets the open flag itself, so a caller need not; the button group stays hidden until
// setButtonShow(1) runs.
void GameMenuScene::openShop() {
    CLayerManager::getInstance()->setShopLayerOpen(true);
    eng::Ptr<ShopLayer> shop = ShopLayer::create();
    shop->showLayer();
    addChild(shop.get(), kShopDepth, kShopLayerTag);
    setButtonShow(0);
}

void GameMenuScene::openRole(int tab) {
    auto* role = dynamic_cast<RoleLayer*>(getChildByTag(kRoleLayerTag));
    if (!role)
        return;
    role->showLayer(tab);
    role->setVisible(true);
}

void GameMenuScene::openSettings() {
    CLayerManager::getInstance()->setPauseLayerOpen(true);
    eng::Ptr<PauseLayer> settings = PauseLayer::create();
    settings->showLayer(PauseLayer::kOutOfBattle);
    addChild(settings.get(), kSettingsDepth, kSettingsTag);
}

bool GameMenuScene::isShown(int tag) const {
    const eng::Node* child = getChildByTag(tag);
    return child && child->isVisible();
}

// One press closes at most one thing. With the shop open over the preparation screen, the first
// press takes the shop away and the second the preparation screen.
void GameMenuScene::onKeyReleased(eng::KeyCode code) {
    if (code != eng::KeyCode::Back)
        return;
    CLayerManager* layers = CLayerManager::getInstance();
    // With none of these children up, only the shop can be closed; without it the key goes on to
    // exit().
    if (!isShown(kRoleLayerTag) && !isShown(kReadyGameLayerTag) && !getChildByTag(kSettingsTag) &&
        !getChildByTag(kDialogTag)) {
        if (layers->getShopLayerOpen()) {
            layers->setShopLayerOpen(false);
            removeChildByTag(kShopLayerTag);
        } else {
            AndroidCallBack::getInstance()->exit();
        }
        return;
    }
    // The order decides which screen goes first when several flags are set: dialog, settings,
    // role, shop, preparation. If one of the children is up but no flag is set, the press has no
    // effect.
    if (layers->getAboutLayerOpen() || layers->getHelpLayerOpen()) {
        layers->setAboutLayerOpen(false);
        layers->setHelpLayerOpen(false);
        removeChildByTag(kDialogTag);
    } else if (layers->getPauseLayerOpen()) {
        layers->setPauseLayerOpen(false);
        removeChildByTag(kSettingsTag);
    } else if (layers->getRoleLayerOpen() || layers->getTalentTreeLayerOpen() ||
               layers->getSkillLayerOpen()) {
        // Left to the layer's own method instead of removeChildByTag, since openRole looks for
        // this child again and would find nothing.
        if (auto* role = dynamic_cast<RoleLayer*>(getChildByTag(kRoleLayerTag)))
            role->_RemoveFromParent(0);
    } else if (layers->getShopLayerOpen()) {
        layers->setShopLayerOpen(false);
        removeChildByTag(kShopLayerTag);
    } else if (layers->getReadyGameLayerOpen()) {
        if (auto* ready = dynamic_cast<ReadyGameLayer*>(getChildByTag(kReadyGameLayerTag)))
            ready->_RemoveFromParent(0);
        // Puts the second banner text back from the clicked stage to the farthest one.
        setInfoShow(false);
    }
}

nlohmann::json GameMenuScene::reportState() const {
    const CLayerManager* layers = CLayerManager::getInstance();
    const auto textOf = [](const auto* w) { return w ? w->getString() : std::string(); };
    const auto visible = [](const eng::Node* n) { return n && n->isVisible(); };
    bool group = !m_buttonGroup.empty();
    for (const eng::ui::Widget* button : m_buttonGroup)
        group = group && button->isVisible();
    // The open entries come from the CLayerManager flags and the shown ones from the children
    // themselves, so a disagreement between the two can be seen. Shop, settings and dialog count
    // as shown by being present, role and preparation by being visible.
    return {{"stamina", CSingleton<CPlayerInfo>::getInstance()->getPlayerTili()},
            {"tiliMinutes", m_tiliMinutes},
            {"tiliSeconds", m_tiliSeconds},
            {"jinbi", textOf(m_jinbiNumber)},
            {"tili", textOf(m_tiliNumber)},
            {"max", textOf(m_maxText)},
            {"now", textOf(m_nowText)},
            {"buttonGroup", group},
            {"mallIcon", visible(m_mallIcon)},
            {"reward", visible(m_reward)},
            {"shopOpen", layers->getShopLayerOpen()},
            {"roleOpen", layers->getRoleLayerOpen()},
            {"talentOpen", layers->getTalentTreeLayerOpen()},
            {"skillOpen", layers->getSkillLayerOpen()},
            {"settingsOpen", layers->getPauseLayerOpen()},
            {"readyOpen", layers->getReadyGameLayerOpen()},
            {"roleShown", visible(getChildByTag(kRoleLayerTag))},
            {"readyShown", visible(getChildByTag(kReadyGameLayerTag))},
            {"shopShown", getChildByTag(kShopLayerTag) != nullptr},
            {"settingsShown", getChildByTag(kSettingsTag) != nullptr},
            {"dialogShown", getChildByTag(kDialogTag) != nullptr}};
}
