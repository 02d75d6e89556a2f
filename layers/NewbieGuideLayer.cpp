/*
 * Shows a guide dialogue with two talk panels, one from the left and one mirrored from the right.
 * createLayer stores the options, then setUp builds the optional black background, the panels and
 * the touch listener, and lastly loads the record for the dialogue id. initMyData decides whether
 * there is anything to say; if so, the dialogue is shown, and touches move it on through speakNext
 * when the layer handles its own touches.
 */
#include "layers/NewbieGuideLayer.h"

#include "TolvaData/CPlayerGuideInfo.h"
#include "TolvaTools/CGameTools.h"
#include "TolvaTools/CSingleton.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventListener.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/WidgetLookup.h"
#include "layers/PromptBoxLayer.h"

#include <cmath>

namespace {
constexpr int kPanelTag = 0;
constexpr int kGuideKindPrompt = 3;
constexpr int kBytesPerCharacter = 3;
constexpr int kCharactersPerLine = 12;
constexpr int kLineHeight = 24;
} // namespace

// The options must be stored before setUp, which reads them for the background, the panels and the
// touches. The result of setUp is not checked, so a layer comes back even when the dialogue id has
// no record.
eng::Ptr<NewbieGuideLayer> NewbieGuideLayer::createLayer(int dialogId, bool noBlackBg, bool ownTouch) {
    eng::Ptr<NewbieGuideLayer> layer(new NewbieGuideLayer);
    layer->setUiData(dialogId, noBlackBg, ownTouch);
    layer->setUp();
    return layer;
}

void NewbieGuideLayer::setUiData(int dialogId, bool noBlackBg, bool ownTouch) {
    m_dialogId = dialogId;
    m_noBlackBg = noBlackBg;
    m_ownTouch = ownTouch;
}

NewbieGuideLayer::~NewbieGuideLayer() {
    stopAllActions();
}

// Estimates the height from the byte count, taking three bytes per character as for common Chinese
// characters in UTF-8. 111 bytes make 37 characters, 37 / 12 rounds up to 4 lines, and the height
// is 96. ASCII text is therefore underestimated, and an empty text gives 0.
int NewbieGuideLayer::textHeightFor(const std::string& text) {
    const double lines =
        std::ceil(static_cast<double>(text.size()) / kBytesPerCharacter / kCharactersPerLine);
    return static_cast<int>(kLineHeight * lines);
}

// Returns the panel and fills the three references with widgets inside it, which live only as long
// as the panel does. When the layout fails to load, the references are left untouched.
eng::Ptr<eng::ui::Widget> NewbieGuideLayer::loadPanel(eng::ui::Widget*& area, eng::ui::ImageView*& icon,
                                                      eng::ui::Text*& label) {
    eng::Ptr<eng::ui::Widget> panel =
        eng::ui::LayoutReader::load(CGameTools::getInstance()->getResRealUrl(kRealUrlUi, kLayout));
    if (!panel)
        return nullptr;
    panel->setTag(kPanelTag);
    // The panel answers touches only for a layer that handles them; in the guide the spot under it must
    // stay reachable.
    panel->setTouchEnabled(m_ownTouch);
    panel->addTouchEventListener(
        [this](eng::ui::Widget* sender, eng::ui::TouchEventType type) { touchCallback(sender, type); });
    area = eng::ui::seekWidgetByName(panel.get(), "talkBG");
    icon = eng::ui::seekWidget<eng::ui::ImageView>(panel.get(), "icon");
    label = area ? eng::ui::seekWidget<eng::ui::Text>(area, "Label") : nullptr;
    ENG_ASSERT(area && icon && label, "ui_talk.json lacks \"talkBG\", \"icon\" or its \"Label\"");
    if (label)
        label->setPositionY(0);
    return panel;
}

// Uses the left panel's height for the right one, as both come from the same layout, so the left
// must be loaded first. In a window 800 high with a panel of 200 the result is 600 - kPanelY.
float NewbieGuideLayer::rightPanelY() const {
    const eng::Size win = eng::Director::instance().getWinSize();
    const float h = m_leftPanel ? m_leftPanel->getContentSize().height : 0;
    return win.height - h - kPanelY;
}

bool NewbieGuideLayer::setUp() {
    const eng::Size win = eng::Director::instance().getWinSize();
    if (!m_noBlackBg)
        addChild(eng::LayerColor::create({0, 0, 0, 255}).get());
    m_leftPanel = loadPanel(m_leftArea, m_leftIcon, m_leftLabel);
    if (m_leftPanel) {
        // Both panels start outside the window, the left one a full window width to the left and
        // the right one at twice the width.
        m_leftPanel->setPosition(-win.width, kPanelY);
        addChild(m_leftPanel.get());
    }
    m_rightPanel = loadPanel(m_rightArea, m_rightIcon, m_rightLabel);
    if (m_rightPanel) {
        m_rightPanel->setScaleX(-1);
        m_rightPanel->setPosition(2 * win.width, rightPanelY());
        addChild(m_rightPanel.get());
        // Turned back so that it reads, and moved to the area's other edge so that it still fills it.
        if (m_rightLabel && m_rightArea) {
            m_rightLabel->setScaleX(-1);
            m_rightLabel->setPositionX(m_rightArea->getContentSize().width);
        }
    }
    LayerTouchEventListener();
    // Comes last because showing the dialogue needs the panels and labels set up above.
    if (initMyData(m_dialogId))
        ShowOrUpdateDialogWithDialogId();
    return true;
}

void NewbieGuideLayer::LayerTouchEventListener() {
    if (!m_ownTouch)
        return;
    // Every touch is claimed and swallowed, so nothing beneath the layer reacts while it runs the
    // dialogue.
    auto listener = eng::TouchOneByOneListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](eng::Touch*) { return true; };
    listener->onTouchEnded = [this](eng::Touch*) { speakNext(); };
    addEventListener(listener);
}

void NewbieGuideLayer::touchCallback(eng::ui::Widget*, eng::ui::TouchEventType type) {
    if (m_ownTouch && type == eng::ui::TouchEventType::ENDED)
        speakNext();
}

// Finds the talk record and resets the line counters; false means the guide has ended. A prompt
// record is shown as a message box and its successor becomes the talk record. Only one such step
// is taken, so a second prompt in a row would be treated as talk. m_dialogId ends up as the id of
// the record really used, which may differ from the one requested.
bool NewbieGuideLayer::initMyData(int position) {
    CPlayerGuideInfo* guide = CSingleton<CPlayerGuideInfo>::getInstance();
    const _PlayerGuideInfo* record = guide->getInfoById(position);
    if (!record) {
        ExitGuider();
        return false;
    }
    if (record->guideKind == kGuideKindPrompt) {
        eng::Ptr<PromptBoxLayer> box = PromptBoxLayer::create();
        box->showLayer(record->text, 0);
        addChild(box.get(), kPromptDepth);
        if (record->nextIndex == -1) {
            ExitGuider();
            return false;
        }
        record = guide->getInfoById(record->nextIndex);
        if (!record) {
            ExitGuider();
            return false;
        }
    }
    m_talkRecord = record;
    m_dialogId = record->id;
    m_lines = getDialogListWithDialog(record->text);
    m_lineNo = 0;
    m_lineTotal = static_cast<int>(m_lines.size());
    return true;
}

// Returns the whole text as a single line entry, so m_lineTotal is 1. It also stores the text
// height as a side effect.
std::vector<std::string> NewbieGuideLayer::getDialogListWithDialog(const std::string& text) {
    m_textHeight = textHeightFor(text);
    return {text};
}

void NewbieGuideLayer::ExitGuider() {
    stopAllActions();
    unscheduleAllCallbacks();
    // While createLayer is still running there is no parent yet and nothing to remove. Otherwise
    // removal may destroy the layer, so callers return at once.
    if (getParent())
        removeFromParent();
}

nlohmann::json NewbieGuideLayer::reportState() const {
    // A label is reported only when exactly one side is shown; with both or neither, the side is
    // "none" and the text is empty.
    const eng::ui::Text* label = m_leftShown && !m_rightShown   ? m_leftLabel
                                 : m_rightShown && !m_leftShown ? m_rightLabel
                                                                : nullptr;
    return {{"dialogId", m_dialogId},
            {"talkState", m_talkState},
            {"side", m_leftShown == m_rightShown ? "none"
                     : m_leftShown               ? "left"
                                                 : "right"},
            {"text", label ? label->getString() : ""},
            {"textHeight", m_textHeight},
            {"textY", label ? static_cast<int>(label->getPositionY()) : 0},
            {"rising", m_textRising}};
}
