/*
 * Keeps one process-wide record of a failed commit and turns it into a single message box, polling
 * while the box cannot open.
 */
#include "TolvaManager/SaveNotice.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "layers/PromptBoxLayer.h"

namespace {
constexpr const char* kRetryKey = "SaveNotice";
constexpr float kRetryDelay = 0.5f;
// Slides in and closes after 2 s.
constexpr int kMode = 1;
} // namespace

SaveNotice::State& SaveNotice::state() {
    static State s;
    return s;
}

void SaveNotice::afterCommit(bool saved) {
    if (!saved)
        state().armed = true;
}

void SaveNotice::showPending() {
    State& s = state();
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!s.armed || s.shown || scene == nullptr)
        return;
    // Only a box that really opened sets shown; otherwise armed stays set and the call is tried
    // again 0.5 s later.
    if (PromptBoxLayer::showGuarded(scene, kText, kMode, PromptBoxLayer::kScreenDepth)) {
        s.shown = true;
        return;
    }
    scene->scheduleOnce([](float) { showPending(); }, kRetryDelay, kRetryKey);
}
