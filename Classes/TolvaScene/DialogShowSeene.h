#pragma once
// The opening story, shown once on the first start: six illustrated panels played one after another.
// Any touch or the back key pauses it and asks whether to skip; at its end, or when skipped, the story
// counts as seen and the main menu follows.

#include "TolvaScene/StateReporter.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class DialogShowSeene : public eng::Layer, public StateReporter {
public:
    static constexpr const char* kSkeleton = "DialogAction/skeleton.json";
    static constexpr const char* kAtlas = "DialogAction/juqing.atlas";
    static constexpr int kDialogCount = 6;
    static constexpr float kMusicDelay = 0.3f;
    // The confirmation dialog's kind for skipping the story.
    static constexpr int kSkipConfirmKind = -1;

    static eng::Ptr<eng::Scene> createScene();
    bool init();
    ~DialogShowSeene() override;
    std::string describe() const override { return "DialogShowSeene"; }

    void playerDialog(int index);
    static std::string getActionNameWithIndex(int index);
    void loginGame();
    void confirmCallBack(bool yes);
    void eventCallBack(eng::SkeletonAnimation* skeleton, int track, eng::SkeletonEventType type,
                       const std::string& name, int loopCount);
    void playeMusic(float dt);
    void onKeyReleased(eng::KeyCode code);
    void update(float dt) override;

    eng::SkeletonAnimation* getStory() const { return m_story; }
    int getDialogIndex() const { return m_dialogIndex; }
    bool isAskingToSkip() const { return m_askingToSkip; }
    nlohmann::json reportState() const override;

private:
    void askToSkip();

    eng::SkeletonAnimation* m_story = nullptr;
    int m_dialogIndex = 1;
    bool m_dialogEnded = true;
    bool m_askingToSkip = false;
};
