/*
 * Builds the title screen and hands over to loading once the notice on top has been closed. init
 * assembles the layout, its buttons, the title animation and the overlay; after that, touch
 * callbacks and a short timer drive the screen. Two flags carry the state: closing the overlay
 * raises m_closeLogoDone, which a start press needs and uses up, and the end of the opening
 * animation raises m_startEnded, which SpineUpdate turns into the looping one. Leaving the scene
 * also empties shared caches.
 */
#include "TolvaScene/GameStartScene.h"

#include "TolvaData/CPlayerInfo.h"
#include "TolvaManager/GameManager.h"
#include "TolvaScene/SceneFactory.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/CSingleton.h"
#include "TolvaTools/UiLayoutCache.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/WidgetLookup.h"
#include "platform/AndroidCallBack.h"

namespace {
constexpr float kPressedScale = 1.05f;
constexpr float kSpineCheckInterval = 0.1f;
constexpr int kTitleDepth = -1;
constexpr float kFirstEntrySeconds = 0.1f;

// Pairs a widget name in the layout with the number its touches report. Two names may share a
// number: "start" and "start_0" both send kStart, so one handler serves both.
struct NamedButton {
    const char* name;
    int id;
};
constexpr NamedButton kButtons[] = {
    {"start", GameStartScene::kStart},       {"endless", GameStartScene::kEndless},
    {"more", GameStartScene::kMore},         {"start_0", GameStartScene::kStart},
    {"endless_0", GameStartScene::kEndless}, {"more_1", GameStartScene::kMore}};
} // namespace

eng::Ptr<eng::Scene> GameStartScene::createScene() {
    return createSceneWith<GameStartScene>();
}

bool GameStartScene::init() {
    auto keys = eng::KeyboardListener::create();
    keys->onKeyReleased = [this](eng::KeyCode code) { onKeyReleased(code); };
    addEventListener(keys);
    scheduleUpdate();

    CGameTools* tools = CGameTools::getInstance();
    eng::ui::Widget* root =
        UiLayoutCache::getInstance()->createUi(tools->getResRealUrl(kRealUrlUi, kLayout).c_str());
    if (root) {
        addChild(root);
        for (const char* hidden : {"bg", "logo"})
            if (eng::ui::Widget* w = eng::ui::seekWidgetByName(root, hidden))
                w->setVisible(false);
        bindButtons(root);
        buildTitle(root);
    }

    auto fireflies = eng::ParticleSystem::create("Effect/firefly_1.plist");
    if (fireflies) {
        fireflies->setScale(1.0f);
        fireflies->setPosition(eng::Director::instance().getWinCenter());
        addChild(fireflies.get());
    }
    // The overlay is added after the layout and the fireflies, so that at equal depth it is drawn
    // over them.
    buildOverlay();
    return true;
}

void GameStartScene::bindButtons(eng::ui::Widget* root) {
    for (const NamedButton& b : kButtons) {
        eng::ui::Widget* w = eng::ui::seekWidgetByName(root, b.name);
        if (!w)
            continue;
        w->setUserData(b.id);
        w->addTouchEventListener(
            [this](eng::ui::Widget* s, eng::ui::TouchEventType t) { ClickButtonBack(s, t); });
        // Everything in the table is hidden first, so the lookup below decides alone which start
        // button appears.
        w->setVisible(false);
    }
    const char* shown = CSingleton<CPlayerInfo>::getInstance()->getWuJinOn() ? "start" : "start_0";
    if (eng::ui::Widget* w = eng::ui::seekWidgetByName(root, shown))
        w->setVisible(true);
}

void GameStartScene::buildTitle(eng::ui::Widget* root) {
    CGameTools* tools = CGameTools::getInstance();
    auto title = eng::SkeletonAnimation::createWithFile(
        tools->getResRealUrl(kRealUrlSpine, "DH/skeletonfengmian.json"),
        tools->getResRealUrl(kRealUrlSpine, "DH/Tolva.atlas"), 1.0f);
    if (!title)
        return;
    title->setPosition(eng::Director::instance().getWinCenter());
    title->setAnimation(0, "Start", false);
    title->setListener([this](eng::SkeletonAnimation* s, int track, eng::SkeletonEventType type,
                              const std::string& e,
                              int loops) { start_StateEvent(s, track, type, e, loops); });
    // The negative depth puts the title behind the layout's own children. The node tree keeps it
    // alive from here on; m_titleSpine is a plain pointer that owns nothing.
    root->addChild(title.get(), kTitleDepth);
    m_titleSpine = title.get();
    schedule([this](float dt) { SpineUpdate(dt); }, kSpineCheckInterval, "SpineUpdate");
}

void GameStartScene::buildOverlay() {
    const eng::Size win = eng::Director::instance().getWinSize();
    auto overlay = eng::Sprite::create("Image/logo2.png");
    overlay->setPosition(eng::Director::instance().getWinCenter());
    overlay->setName("overlay");
    addChild(overlay.get());
    m_overlay = overlay.get();

    auto close = eng::ui::Button::create("Image/btn_x.png");
    // Measured from the top right corner: in a 540 by 960 window the button sits at (440, 860).
    close->setPosition(win.width - 100, win.height - 100);
    close->setName("closeLogo");
    close->addTouchEventListener([this](eng::ui::Widget* s, eng::ui::TouchEventType t) { closeLogo(s, t); });
    addChild(close.get());
    m_closeButton = close.get();
}

void GameStartScene::start_StateEvent(eng::SkeletonAnimation* skeleton, int track,
                                      eng::SkeletonEventType type, const std::string&, int) {
    if (type != eng::SkeletonEventType::End)
        return;
    const eng::TrackEntry* current = skeleton ? skeleton->getCurrent(track) : nullptr;
    // The name check keeps the end of any other animation, such as "Still", from raising the flag.
    // The switch itself is left to SpineUpdate, so the track is not changed from inside its own
    // event callback.
    if (current && current->getAnimationName() == "Start")
        m_startEnded = true;
}

// Polls every 0.1 s, so "Still" follows the end of "Start" by about one interval at most. The
// timer is removed after the switch, since "Still" loops and nothing more has to be awaited.
void GameStartScene::SpineUpdate(float) {
    if (!m_startEnded || !m_titleSpine)
        return;
    m_startEnded = false;
    m_titleSpine->setAnimation(0, "Still", true);
    unschedule("SpineUpdate");
}

void GameStartScene::ClickButtonBack(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    switch (type) {
    case eng::ui::TouchEventType::BEGAN:
        sender->setScale(kPressedScale);
        return;
    case eng::ui::TouchEventType::MOVED:
    // A drag drops the enlargement too, not just a cancel; the press itself still counts if ENDED
    // follows.
    case eng::ui::TouchEventType::CANCELED:
        sender->setScale(1.0f);
        return;
    case eng::ui::TouchEventType::ENDED:
        sender->setScale(1.0f);
        break;
    }
    switch (sender->getUserData()) {
    case kStart:
        // The flag is gate and latch in one: false until the notice is closed, and false again
        // after the first accepted press. A second tap therefore cannot start another loading run
        // or add the manager twice.
        if (m_closeLogoDone) {
            m_closeLogoDone = false; // one press, one loading run
            GameManager* manager = GameManager::getInstance();
            manager->startUpdate();
            manager->startLoading(kStateFirstEntry, this, kFirstEntrySeconds);
            addChild(manager);
        }
        break;
    case kMore:
        AndroidCallBack::getInstance()->CallMoreGame();
        break;
    default:
        break;
    }
}

void GameStartScene::closeLogo(eng::ui::Widget*, eng::ui::TouchEventType type) {
    if (type != eng::ui::TouchEventType::ENDED)
        return;
    // From here a start press is accepted. Hiding the close button along with the overlay keeps
    // the flag from being raised again by another tap.
    m_closeLogoDone = true;
    m_closeButton->setVisible(false);
    m_overlay->setVisible(false);
    AndroidCallBack::getInstance()->CallWeiXin(0);
}

void GameStartScene::onKeyReleased(eng::KeyCode code) {
    if (code == eng::KeyCode::Back)
        AndroidCallBack::getInstance()->exit();
}

void GameStartScene::onExit() {
    eng::Layer::onExit();
    eng::ui::LayoutReader::releaseCaches();
    eng::SpriteFrameCache::instance().removeSpriteFramesFromFile(
        CGameTools::getInstance()->getResRealUrl(kRealUrlUi, kFrameSet));
    // This drops the textures of the whole cache, not just this scene's, so whatever is shown next
    // has to load its own pictures again.
    eng::TextureCache::instance().removeAllTextures();
}

nlohmann::json GameStartScene::reportState() const {
    // With no title or no current track, the name is reported empty and the loop flag false.
    const eng::TrackEntry* current = m_titleSpine ? m_titleSpine->getCurrent(0) : nullptr;
    return {{"closeLogoDone", m_closeLogoDone},
            {"titleAnimation", current ? current->getAnimationName() : ""},
            {"titleLoop", current && current->isLoop()}};
}
