#pragma once
// One tutorial step over the running screen: the step's talk panel, a pointing hand, and a spot. Steps of
// shape 0 (circle) and 1 (rectangle) shield the screen around the spot with four invisible buttons, so
// that only a touch on the spot reaches the screen below; steps of shape 2 to 4 are closed by a touch on
// their closing button (over the spot, or over the whole screen when there is no spot).

#include "TolvaData/PlayerGuideInfoRecord.h"
#include "TolvaScene/StateReporter.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Button.h"

#include <vector>

class PlayerGuideLayer : public eng::Layer, public StateReporter {
public:
    static constexpr int kGuideTag = 1000;
    static constexpr int kClipDepth = 1000;
    static constexpr int kTalkDepth = 1200;
    static constexpr int kHandDepth = 2;
    static constexpr const char* kHandImage = "Image/zhizhen.png";
    static constexpr const char* kShieldImage = "other/touMing.png";
    static constexpr float kBounce = 20;
    static constexpr float kBounceSeconds = 0.3f;
    static constexpr float kSwipeSeconds = 0.7f;
    static constexpr float kSwipeBackSeconds = 0.01f;
    static constexpr float kCloseDelay = 0.1f;
    static constexpr int kCircleSegments = 200;
    enum Shape { kCircle = 0, kRect = 1, kCircleClose = 2, kRectClose = 3, kNoSpot = 4 };

    static eng::Ptr<PlayerGuideLayer> create();
    void showLayer(int step);
    void buttonCallback(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void touchCallBack(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void _RemoveFromParent(float dt);

    int getStep() const { return m_step; }
    // The spot's bounds in screen points; empty for a step without a spot.
    eng::Rect getSpot() const { return m_spot; }
    const std::vector<eng::ui::Button*>& getShield() const { return m_shield; }
    eng::ui::Button* getCloseButton() const { return m_close; }
    eng::Sprite* getHand() const { return m_hand.get(); }
    eng::ClippingNode* getClip() const { return m_clip.get(); }

    std::string describe() const override { return "PlayerGuideLayer"; }
    nlohmann::json reportState() const override;

private:
    PlayerGuideLayer() = default;
    void makeSpot(const _PlayerGuideInfo& r);
    void placeHand(const _PlayerGuideInfo& r);
    void swipeHand(const _PlayerGuideInfo& r);
    void makeShield();
    void makeCloseButton(const _PlayerGuideInfo& r);
    eng::Ptr<eng::ui::Button> invisibleButton(eng::Rect area);

    int m_step = -1;
    eng::Rect m_spot;
    eng::Ptr<eng::ClippingNode> m_clip;
    eng::Ptr<eng::Sprite> m_hand;
    std::vector<eng::ui::Button*> m_shield;
    eng::ui::Button* m_close = nullptr;
    int m_intercepted = 0;
    bool m_closing = false;
};
