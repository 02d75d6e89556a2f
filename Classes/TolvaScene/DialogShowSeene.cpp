/*
 * Plays the story's panels as the animations action1 to action6 of one skeleton, then hands over
 * to the main menu. The skeleton's End event only raises m_dialogEnded; the next update lowers it
 * and starts the panel m_dialogIndex points at, so these two members drive the whole sequence. A
 * touch or the back key runs askToSkip, whose dialog answers through confirmCallBack. Both the
 * natural end and a confirmed skip leave through loginGame.
 */
#include "TolvaScene/DialogShowSeene.h"

#include "TolvaData/CGameData.h"
#include "TolvaData/CMusicInfo.h"
#include "TolvaData/SettingsKeys.h"
#include "TolvaScene/GameMenuScene.h"
#include "TolvaScene/SceneFactory.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/CSingleton.h"
#include "TolvaTools/SpineHelper.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "layers/ConfirmLayer.h"

#include <cstdio>

namespace {
constexpr int kBackdropDepth = 0;
constexpr int kStoryDepth = 1;
constexpr int kConfirmDepth = 2;
} // namespace

eng::Ptr<eng::Scene> DialogShowSeene::createScene() {
    return createSceneWith<DialogShowSeene>();
}

bool DialogShowSeene::init() {
    addChild(eng::LayerColor::create(eng::Color4B{0, 0, 0, 0}).get(), kBackdropDepth);

    CGameTools* tools = CGameTools::getInstance();
    eng::Ptr<eng::SkeletonAnimation> story = SpineHelper::createWithHelper(
        tools->getResRealUrl(kRealUrlSpine, kSkeleton), tools->getResRealUrl(kRealUrlSpine, kAtlas));
    // Failing here comes before any listener or timer is set up that would use a null m_story.
    if (!story)
        return false;
    story->setPosition(eng::Director::instance().getWinCenter());
    story->setListener([this](eng::SkeletonAnimation* s, int track, eng::SkeletonEventType type,
                              const std::string& name,
                              int loops) { eventCallBack(s, track, type, name, loops); });
    story->setName("story");
    addChild(story.get(), kStoryDepth);
    m_story = story.get();

    auto keys = eng::KeyboardListener::create();
    keys->onKeyReleased = [this](eng::KeyCode code) { onKeyReleased(code); };
    addEventListener(keys);
    auto touches = eng::TouchAllAtOnceListener::create();
    touches->onTouchesBegan = [this](const std::vector<eng::Touch*>&) { askToSkip(); };
    addEventListener(touches);
    scheduleUpdate();
    scheduleOnce([this](float dt) { playeMusic(dt); }, kMusicDelay, "playeMusic");
    return true;
}

DialogShowSeene::~DialogShowSeene() {
    unscheduleUpdate();
    // Only the story's own skeleton: the screen after it has loaded its own by the time this one goes.
    CGameTools* tools = CGameTools::getInstance();
    SpineHelper::clearWithHelper(tools->getResRealUrl(kRealUrlSpine, kSkeleton),
                                 tools->getResRealUrl(kRealUrlSpine, kAtlas));
}

void DialogShowSeene::update(float) {
    if (!m_dialogEnded)
        return;
    // Lowered before the call so that one End starts one panel; the flag starts out true, which
    // makes the first update play action1.
    m_dialogEnded = false;
    playerDialog(m_dialogIndex);
}

std::string DialogShowSeene::getActionNameWithIndex(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "action%d", index);
    return name;
}

void DialogShowSeene::playerDialog(int index) {
    // The index moves on as soon as a panel starts, so it is 7 while action6 plays, and the End of
    // that panel leads to loginGame.
    if (index > kDialogCount) {
        loginGame();
        return;
    }
    m_story->setAnimation(0, getActionNameWithIndex(index), false);
    ++m_dialogIndex;
}

// Leaves the track alone and defers the change to update, so no animation is replaced inside the
// skeleton's own callback.
void DialogShowSeene::eventCallBack(eng::SkeletonAnimation*, int, eng::SkeletonEventType type,
                                    const std::string&, int) {
    if (type == eng::SkeletonEventType::End)
        m_dialogEnded = true;
}

void DialogShowSeene::onKeyReleased(eng::KeyCode code) {
    if (code == eng::KeyCode::Back)
        askToSkip();
}

void DialogShowSeene::askToSkip() {
    // A touch or key while the question is up must not stack a second one.
    if (m_askingToSkip)
        return;
    eng::Ptr<ConfirmLayer> confirm =
        ConfirmLayer::createLayer(this, &DialogShowSeene::confirmCallBack, kSkipConfirmKind);
    if (!confirm)
        return;
    // Paused only once the dialog exists: without one nobody would answer and the story would stay
    // frozen.
    m_story->pause();
    addChild(confirm.get(), kConfirmDepth);
    m_askingToSkip = true;
}

void DialogShowSeene::confirmCallBack(bool yes) {
    m_askingToSkip = false;
    if (yes)
        loginGame();
    else
        m_story->resume();
}

void DialogShowSeene::loginGame() {
    CGameData* data = CGameData::getInstance();
    // Stored and flushed before the scene changes, so the story counts as seen even if the program
    // ends right after.
    data->putData(SettingsKeys::kIsHavePlot, 1);
    data->flushToUserDefault();
    if (auto menu = GameMenuScene::createScene())
        eng::Director::instance().replaceScene(menu);
}

void DialogShowSeene::playeMusic(float) {
    CSingleton<CMusicInfo>::getInstance()->playMusic(kMusicMenu);
}

nlohmann::json DialogShowSeene::reportState() const {
    // The track may hold no animation, which is reported as an empty name.
    const eng::TrackEntry* current = m_story->getCurrent(0);
    return {{"dialogIndex", m_dialogIndex},
            {"animation", current ? current->getAnimationName() : ""},
            {"paused", m_story->isPaused()},
            {"askingToSkip", m_askingToSkip}};
}
