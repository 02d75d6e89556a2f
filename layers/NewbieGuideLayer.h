#pragma once
// The tutorial's talk panel: the words of a chain of guide records in a speech panel that slides in from
// the left (at the bottom) or from the right (at the top, a mirrored copy of the same layout), with the
// speaker's portrait. A text taller than the panel's text area rises into view. With its own touches a
// touch finishes the text or moves on along the chain; a record of guide kind 3 is told in a message
// box instead.

#include "TolvaData/PlayerGuideInfoRecord.h"
#include "TolvaScene/StateReporter.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <string>
#include <vector>

// Which panel to bring in.
enum UiActionType { kUiActionLeft = 0, kUiActionRight = 2 };

class NewbieGuideLayer : public eng::Layer, public StateReporter {
public:
    static constexpr const char* kLayout = "ui_talk.json";
    static constexpr const char* kHeroBust = "Image/bust_hero.png";
    static constexpr const char* kMentorBust = "Image/bust_heroMother.png";
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kRiseInterval = 0.05f;
    static constexpr int kRiseStep = 4;
    static constexpr int kPromptDepth = 999;
    static constexpr int kPanelY = 100;

    enum TalkState { kEntering = 0, kSliding = 1, kShowing = 2, kComplete = 3 };

    // Null only when the layer itself cannot be made; the caller adds it to its screen.
    static eng::Ptr<NewbieGuideLayer> createLayer(int dialogId, bool noBlackBg, bool ownTouch);
    void setUiData(int dialogId, bool noBlackBg, bool ownTouch);
    void setDialogId(int id) { m_dialogId = id; }
    int getDialogId() const { return m_dialogId; }

    bool initMyData(int position);
    std::vector<std::string> getDialogListWithDialog(const std::string& text);
    void ShowOrUpdateDialogWithDialogId();
    void UIRuningAction(UiActionType type);
    void fontRunUpdateDoing();
    void fontRunUpdate(float dt);
    void speakNext();
    void LayerTouchEventListener();
    void touchCallback(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void ExitGuider();

    // 24 points a line of 12 Chinese characters (3 bytes each in UTF-8).
    static int textHeightFor(const std::string& text);

    int getTalkState() const { return m_talkState; }
    int getTextHeight() const { return m_textHeight; }
    bool isTextRising() const { return m_textRising; }
    bool isLeftShown() const { return m_leftShown; }
    bool isRightShown() const { return m_rightShown; }
    eng::ui::Widget* getLeftPanel() const { return m_leftPanel.get(); }
    eng::ui::Widget* getRightPanel() const { return m_rightPanel.get(); }
    eng::ui::Text* getLeftLabel() const { return m_leftLabel; }
    eng::ui::Text* getRightLabel() const { return m_rightLabel; }

    std::string describe() const override { return "NewbieGuideLayer"; }
    nlohmann::json reportState() const override;
    ~NewbieGuideLayer() override;

private:
    NewbieGuideLayer() = default;
    bool setUp();
    eng::Ptr<eng::ui::Widget> loadPanel(eng::ui::Widget*& area, eng::ui::ImageView*& icon,
                                        eng::ui::Text*& label);
    float rightPanelY() const;
    void endSlide();
    // The label of the panel that stands alone on screen, and its text area's height.
    eng::ui::Text* shownLabel(int* areaHeight) const;

    int m_dialogId = 0;
    bool m_noBlackBg = true;
    bool m_ownTouch = true;
    eng::Ptr<eng::ui::Widget> m_leftPanel, m_rightPanel;
    eng::ui::Widget* m_leftArea = nullptr;
    eng::ui::Widget* m_rightArea = nullptr;
    eng::ui::ImageView* m_leftIcon = nullptr;
    eng::ui::ImageView* m_rightIcon = nullptr;
    eng::ui::Text* m_leftLabel = nullptr;
    eng::ui::Text* m_rightLabel = nullptr;
    bool m_leftShown = false;
    bool m_rightShown = false;
    const _PlayerGuideInfo* m_talkRecord = nullptr;
    int m_talkState = kEntering;
    std::vector<std::string> m_lines;
    int m_lineNo = 0;
    int m_lineTotal = 0;
    int m_textHeight = 0;
    bool m_textRising = false;
    bool m_talkBusy = false;
};
