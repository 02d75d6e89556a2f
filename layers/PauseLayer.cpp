/*
 * Shows one of the two halves of the pause layout, chosen by the mode, and routes the presses of
 * its buttons through a single handler. showLayer finds the buttons by name and stores a number in
 * each, which ClickButtonBack later reads to choose the action. Continuing and leaving lift the
 * game pause at once but finish in a callback shortly afterwards; the other buttons flip a setting
 * or open a dialog beside this layer. The state of the switches lives in CMusicInfo, and the
 * pictures are set from it again after each handled press.
 */
#include "layers/PauseLayer.h"

#include "TolvaData/CMusicInfo.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaManager/CLayerManager.h"
#include "TolvaManager/GameManager.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/CSingleton.h"
#include "engine/base/Log.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/WidgetLookup.h"
#include "layers/AboutLayer.h"
#include "layers/ConfirmLayer.h"
#include "layers/HelpLayer.h"

namespace {

// Ties a widget name in the layout to the number its button carries. The names must match the
// layout letter for letter, because showLayer silently passes over a name it can't find.
struct NamedButton {
    const char* name;
    PauseLayer::ButtonId id;
};
constexpr NamedButton kButtons[] = {
    {"countinue", PauseLayer::kContinue}, {"exit", PauseLayer::kExit},   {"yinxiao", PauseLayer::kSound},
    {"yinyue", PauseLayer::kMusic},       {"about", PauseLayer::kAbout}, {"help", PauseLayer::kHelp},
};

} // namespace

eng::Ptr<PauseLayer> PauseLayer::create() {
    return eng::Ptr<PauseLayer>(new PauseLayer);
}

// Any mode other than 1 counts as in battle. If the layout can't be loaded, the layer stays empty.
void PauseLayer::showLayer(int mode) {
    m_mode = mode == kOutOfBattle ? kOutOfBattle : kInBattle;
    m_root = eng::ui::LayoutReader::load(CGameTools::getInstance()->getResRealUrl(kRealUrlUi, kLayout));
    if (!m_root)
        return;
    m_root->setTouchEnabled(true); // the dim backdrop keeps touches from the battle behind it
    addChild(m_root.get());
    eng::ui::Widget* inFighting = eng::ui::seekWidgetByName(m_root.get(), "inFighting");
    eng::ui::Widget* outFighting = eng::ui::seekWidgetByName(m_root.get(), "outFighting");
    // Both halves must exist, even though only one is shown.
    if (!inFighting || !outFighting) {
        ENG_FAIL("ui_pause.json lacks \"inFighting\" or \"outFighting\"");
        return;
    }
    inFighting->setVisible(m_mode == kInBattle);
    outFighting->setVisible(m_mode == kOutOfBattle);
    eng::ui::Widget* shown = m_mode == kInBattle ? inFighting : outFighting;
    if (m_mode == kOutOfBattle) {
        if (eng::ui::Widget* about = eng::ui::seekWidgetByName(shown, "about"))
            about->setPositionY(about->getPositionY() - kAboutDrop);
        if (eng::ui::Widget* help = eng::ui::seekWidgetByName(shown, "help"))
            help->setVisible(false);
    }
    for (const NamedButton& b : kButtons) {
        // Only the half on show is searched, since the other half may hold buttons with the same
        // names.
        eng::ui::Widget* w = eng::ui::seekWidgetByName(shown, b.name);
        if (!w)
            continue;
        w->setUserData(b.id);
        w->addTouchEventListener(
            [this](eng::ui::Widget* s, eng::ui::TouchEventType t) { ClickButtonBack(s, t); });
    }
    // A missing widget or one that isn't a button gives null here, and updateScrollView skips it.
    m_soundButton = dynamic_cast<eng::ui::Button*>(eng::ui::seekWidgetByName(shown, "yinxiao"));
    m_musicButton = dynamic_cast<eng::ui::Button*>(eng::ui::seekWidgetByName(shown, "yinyue"));
    updateScrollView();
}

// Acts only once followPress reports true for the touch. The button sound is asked for before the
// settings change, so a press on the sound switch asks for it under the old setting.
void PauseLayer::ClickButtonBack(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    if (!ConfirmLayer::followPress(sender, type))
        return;
    CMusicInfo* music = CSingleton<CMusicInfo>::getInstance();
    music->playEngine(kSoundButton, -1);
    switch (sender->getUserData()) {
    case kContinue:
        CGameTools::getInstance()->setGamePause(false);
        // Removal waits for the callback because updateScrollView below still uses this layer.
        scheduleOnce([this](float dt) { _RemoveFromParent(dt); }, kCloseDelay, "_RemoveFromParent");
        break;
    case kExit:
        CGameTools::getInstance()->setGamePause(false);
        CSingleton<CStageInfo>::getInstance()->setNewStageOpen(0);
        scheduleOnce([this](float dt) { _GoToMenuParent(dt); }, kCloseDelay, "_GoToMenuParent");
        break;
    case kSound:
        music->setSonudOnOrOff();
        break;
    case kMusic:
        music->setMusicOnOrOff();
        break;
    case kAbout:
        openDialog(true);
        break;
    case kHelp:
        openDialog(false);
        break;
    default:
        break;
    }
    updateScrollView();
}

// Opens the about or help dialog as a sibling of this layer. The open flags allow one of each kind
// at a time, and without a parent nothing happens. Both kinds carry the same tag, so the tag can't
// tell them apart.
void PauseLayer::openDialog(bool about) {
    CLayerManager* layers = CLayerManager::getInstance();
    if (!getParent() || (about ? layers->getAboutLayerOpen() : layers->getHelpLayerOpen()))
        return;
    eng::Ptr<eng::Layer> dialog;
    if (about) {
        layers->setAboutLayerOpen(true);
        dialog = AboutLayer::create();
    } else {
        layers->setHelpLayerOpen(true);
        dialog = HelpLayer::create();
    }
    dialog->setTag(kDialogTag);
    getParent()->addChild(dialog.get(), kDialogDepth);
}

void PauseLayer::updateScrollView() {
    const CMusicInfo* music = CSingleton<CMusicInfo>::getInstance();
    const auto show = [](eng::ui::Button* button, const char* picture) {
        if (!button)
            return;
        // The normal and disabled pictures are the same, so a disabled switch still shows its
        // setting.
        button->loadTextureNormal(picture, eng::ui::TextureResType::Frame);
        button->loadTextureDisabled(picture, eng::ui::TextureResType::Frame);
    };
    show(m_soundButton, music->getIsSoundOn() ? "yinxiao1.png" : "yinxiao2.png");
    show(m_musicButton, music->getIsMusicOn() ? "yingyue1.png" : "yingyue2.png");
}

void PauseLayer::_RemoveFromParent(float) {
    CLayerManager::getInstance()->setPauseLayerOpen(false);
    removeFromParent();
}

void PauseLayer::_GoToMenuParent(float) {
    GameManager* manager = GameManager::getInstance();
    manager->startUpdate();
    manager->startLoading(kStateMainMenu, this, kMenuLoadingSeconds);
    // The manager becomes a child of this layer, so taking the layer away here would take the
    // manager out of the scene with it.
    addChild(manager);
}

nlohmann::json PauseLayer::reportState() const {
    const CMusicInfo* music = CSingleton<CMusicInfo>::getInstance();
    return {{"mode", m_mode}, {"sound", music->getIsSoundOn()}, {"music", music->getIsMusicOn()}};
}
