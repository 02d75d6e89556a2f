// The talk panel's slides, its rising text and its touches.
#include "layers/NewbieGuideLayer.h"

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/director/Director.h"

namespace {
// The rise is scheduled under this key in fontRunUpdateDoing and stopped by it in fontRunUpdate
// and speakNext, so all three must use the same one.
constexpr const char* kRiseKey = "fontRunUpdate";
constexpr int kSideRight = 1;
constexpr int kPortraitHero = 1;
constexpr int kPortraitMentor = 2;

eng::Ptr<eng::FiniteTimeAction> delay(float s) {
    return eng::DelayTime::create(s);
}
} // namespace

// Brings in the panel on the record's side and writes the current line into its label. m_lineNo
// must already be a valid index into m_lines.
void NewbieGuideLayer::ShowOrUpdateDialogWithDialogId() {
    if (m_lines.empty() || !m_talkRecord)
        return;
    const bool right = m_talkRecord->side == kSideRight;
    UIRuningAction(right ? kUiActionRight : kUiActionLeft);
    eng::ui::Widget* area = right ? m_rightArea : m_leftArea;
    eng::ui::Text* label = right ? m_rightLabel : m_leftLabel;
    eng::ui::ImageView* icon = right ? m_rightIcon : m_leftIcon;
    if (label && area) {
        label->setContentSize({area->getContentSize().width, static_cast<float>(m_textHeight)});
        label->setString(m_lines[m_lineNo]);
    }
    // The portrait belongs to the record and not to the line, so it is loaded with the record's
    // first line only.
    if (m_lineNo == 0 && icon)
        icon->loadTexture(m_talkRecord->portrait == kPortraitHero     ? kHeroBust
                          : m_talkRecord->portrait == kPortraitMentor ? kMentorBust
                                                                      : "");
}

// Slides the asked panel in and ends in endSlide. In a window 640 wide the left panel rests at x 0
// and waits outside at -640; the right one rests at 640 and waits at 1280. On the same side
// endSlide comes after 1 second, half for the move and half for the wait; a change of sides takes
// 1.5, as the other panel's exit comes first.
void NewbieGuideLayer::UIRuningAction(UiActionType type) {
    if (m_talkState == kSliding || !m_leftPanel || !m_rightPanel)
        return;
    const eng::Size win = eng::Director::instance().getWinSize();
    const eng::Vec2 leftIn{0, static_cast<float>(kPanelY)}, leftOut{-win.width, static_cast<float>(kPanelY)};
    const eng::Vec2 rightIn{win.width, rightPanelY()}, rightOut{2 * win.width, rightPanelY()};
    // A slide asked for while the last one still runs takes over from where the panels stand.
    m_leftPanel->stopAllActions();
    m_rightPanel->stopAllActions();
    const bool left = type == kUiActionLeft;
    eng::ui::Widget* in = left ? m_leftPanel.get() : m_rightPanel.get();
    eng::ui::Widget* out = left ? m_rightPanel.get() : m_leftPanel.get();
    bool& inShown = left ? m_leftShown : m_rightShown;
    bool& outShown = left ? m_rightShown : m_leftShown;
    std::vector<eng::Ptr<eng::FiniteTimeAction>> steps;
    // Changing sides: the other panel leaves first, so the two never stand on screen together.
    if (!inShown && outShown) {
        out->runAction(eng::MoveTo::create(kSlideSeconds, left ? rightOut : leftOut));
        // The flags change when the slide starts, not when it ends, so shownLabel finds exactly
        // one panel shown even in the middle of a change of sides.
        outShown = false;
        steps.push_back(delay(kSlideSeconds));
    }
    steps.push_back(eng::MoveTo::create(kSlideSeconds, left ? leftIn : rightIn));
    steps.push_back(delay(kSlideSeconds));
    steps.push_back(eng::CallFunc::create([this] { endSlide(); }));
    in->runAction(eng::Sequence::create(std::move(steps)));
    inShown = true;
}

void NewbieGuideLayer::endSlide() {
    m_talkBusy = false;
    m_talkState = kShowing;
    fontRunUpdateDoing();
}

// Gives null and a height of 0 when both panels or neither count as shown, so callers must check
// the label before they use it.
eng::ui::Text* NewbieGuideLayer::shownLabel(int* areaHeight) const {
    eng::ui::Text* label = nullptr;
    const eng::ui::Widget* area = nullptr;
    if (m_leftShown && !m_rightShown) {
        label = m_leftLabel;
        area = m_leftArea;
    } else if (m_rightShown && !m_leftShown) {
        label = m_rightLabel;
        area = m_rightArea;
    }
    if (areaHeight)
        *areaHeight = area ? static_cast<int>(area->getContentSize().height) : 0;
    return area ? label : nullptr;
}

void NewbieGuideLayer::fontRunUpdateDoing() {
    int area = 0;
    eng::ui::Text* label = shownLabel(&area);
    if (!label)
        return;
    if (m_textHeight > area) {
        m_textRising = true;
        // A touch that cuts a slide short starts the text, and endSlide calls this again half a
        // second later, so a rise may already be running. It is dropped first and the label goes
        // on from the height it has reached. This clears every callback scheduled on the layer,
        // not just the rise.
        unscheduleAllCallbacks();
        schedule([this](float dt) { fontRunUpdate(dt); }, kRiseInterval, kRiseKey);
    } else {
        m_textRising = false;
        label->setPositionY(static_cast<float>(area));
    }
}

// One tick of the rise. A text 72 high that starts at 0 gains 4 a tick and gets there after 18
// ticks, about 0.9 seconds; the 19th tick marks it complete and stops the timer.
void NewbieGuideLayer::fontRunUpdate(float) {
    eng::ui::Text* label = shownLabel(nullptr);
    if (!label)
        return;
    if (label->getPositionY() >= static_cast<float>(m_textHeight)) {
        label->setPositionY(static_cast<float>(m_textHeight));
        m_talkState = kComplete;
        m_textRising = false;
        unschedule(kRiseKey);
    } else {
        label->setPositionY(label->getPositionY() + kRiseStep);
    }
}

// What a call does depends on the state: it cuts a slide short, puts a rising text at its end, or
// moves on to the next line, then the next record, then out of the guide. Calls made while
// m_talkBusy is set are dropped.
void NewbieGuideLayer::speakNext() {
    if (m_talkBusy)
        return;
    m_talkBusy = true;
    if (m_talkState == kSliding) {
        m_talkState = kShowing;
        stopAllActions();
        const eng::Size win = eng::Director::instance().getWinSize();
        const bool right = m_talkRecord && m_talkRecord->side == kSideRight;
        // The slide's moves stop where they should have ended; its end wait still runs out, and touches
        // wait for it.
        for (eng::ui::Widget* panel : {m_leftPanel.get(), m_rightPanel.get()})
            if (panel)
                panel->stopAllActions();
        if (m_leftPanel)
            m_leftPanel->setPositionX(right ? -win.width : 0);
        if (m_rightPanel)
            m_rightPanel->setPositionX(right ? win.width : 2 * win.width);
        if (eng::ui::Widget* shown = right ? m_rightPanel.get() : m_leftPanel.get())
            shown->runAction(
                eng::Sequence::create({delay(kSlideSeconds), eng::CallFunc::create([this] { endSlide(); })}));
        fontRunUpdateDoing();
        return;
    }
    if (m_talkState == kShowing) {
        m_talkState = kComplete;
        m_talkBusy = false;
        // This call is spent on finishing the text. m_talkBusy is already cleared, so the next
        // call finds kComplete and moves on.
        if (m_textRising) {
            unschedule(kRiseKey);
            m_textRising = false;
            if (eng::ui::Text* label = shownLabel(nullptr))
                label->setPositionY(static_cast<float>(m_textHeight));
            return;
        }
    }
    // Both labels go back to 0 so that a tall next text rises from its start.
    for (eng::ui::Text* label : {m_leftLabel, m_rightLabel})
        if (label)
            label->setPositionY(0);
    ++m_lineNo;
    if (m_lineNo < m_lineTotal) {
        ShowOrUpdateDialogWithDialogId();
        // Set only after the slide was asked for: UIRuningAction does nothing while the state is
        // kSliding.
        m_talkState = kSliding;
        return;
    }
    if (!m_talkRecord || m_talkRecord->nextIndex == -1) {
        ExitGuider();
        return;
    }
    if (!initMyData(m_talkRecord->nextIndex))
        return;
    ShowOrUpdateDialogWithDialogId();
    m_talkState = kSliding;
}
