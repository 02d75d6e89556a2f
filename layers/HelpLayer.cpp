/*
 * Shows the help pages as a timer-driven slide show. init starts the repeating timer, then loads
 * the layout and keeps pointers to the picture and caption, and updateUI advances a tick counter
 * that picks the row of kPages to show. The exit button only schedules the closing, which clears
 * the open flag in CLayerManager and removes the layer.
 */
#include "layers/HelpLayer.h"

#include "TolvaManager/CLayerManager.h"
#include "TolvaTools/CGameTools.h"
#include "engine/base/Log.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/WidgetLookup.h"
#include "layers/ConfirmLayer.h"

namespace {
struct HelpPage {
    const char* picture; // a frame of the layout's frame set
    const char* caption;
};
// Keep the rows equal to kPageCount: a missing row would still compile and leave null strings for
// updateUI to pass on.
constexpr HelpPage kPages[HelpLayer::kPageCount] = {{"helpInfo1.png", "普通移动消除"},
                                                    {"helpInfo2.png", "移动合成火焰宝石"},
                                                    {"helpInfo3.png", "移动合成闪电宝石"},
                                                    {"helpInfo4.png", "移动合成五彩宝石"}};
} // namespace

eng::Ptr<HelpLayer> HelpLayer::create() {
    eng::Ptr<HelpLayer> layer(new HelpLayer);
    layer->init();
    return layer;
}

void HelpLayer::init() {
    // The pages turn even over a broken layout, so the timer runs whatever was found.
    schedule([this](float dt) { updateUI(dt); }, kPageSeconds, "updateUI");
    eng::Ptr<eng::ui::Widget> root =
        eng::ui::LayoutReader::load(CGameTools::getInstance()->getResRealUrl(kRealUrlUi, kLayout));
    if (!root)
        return;
    addChild(root.get());
    eng::ui::Widget* panel = eng::ui::seekWidgetByName(root.get(), "help");
    eng::ui::Widget* exit = panel ? eng::ui::seekWidgetByName(panel, "exit") : nullptr;
    m_picture = panel ? eng::ui::seekWidget<eng::ui::ImageView>(panel, "type") : nullptr;
    m_caption = panel ? eng::ui::seekWidget<eng::ui::Text>(panel, "describe") : nullptr;
    ENG_ASSERT(exit && m_picture && m_caption,
               "ui_help.json lacks \"exit\", \"type\" or \"describe\" in \"help\"");
    // Picture and caption may be missing, as updateUI tests each, but the exit button is used
    // right below.
    if (!exit)
        return;
    exit->setUserData(kExit);
    exit->addTouchEventListener(
        [this](eng::ui::Widget* s, eng::ui::TouchEventType t) { ClickButtonCallBack(s, t); });
}

// The counter rises before it is used, so the layout's own content stands for the first interval.
// Tick 1 shows the second row, and tick 4 wraps to 4 % 4 = 0, the first.
void HelpLayer::updateUI(float) {
    ++m_pageTicks;
    const HelpPage& page = kPages[m_pageTicks % kPageCount];
    if (m_picture)
        m_picture->loadTexture(page.picture, eng::ui::TextureResType::Frame);
    if (m_caption)
        m_caption->setString(page.caption);
}

void HelpLayer::ClickButtonCallBack(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    if (ConfirmLayer::followPress(sender, type) && sender->getUserData() == kExit)
        scheduleOnce([this](float dt) { _RemoveFromParent(dt); }, kCloseDelay, "_RemoveFromParent");
}

void HelpLayer::_RemoveFromParent(float) {
    // The flag is cleared first because removal may release the last reference to this layer.
    CLayerManager::getInstance()->setHelpLayerOpen(false);
    removeFromParent();
}

nlohmann::json HelpLayer::reportState() const {
    return {{"pageTicks", m_pageTicks}, {"caption", m_caption ? m_caption->getString() : ""}};
}
