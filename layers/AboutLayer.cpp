/*
 * Shows the about screen from its layout file and closes it, after a short delay, when its exit
 * button is pressed.
 */
#include "layers/AboutLayer.h"

#include "TolvaManager/CLayerManager.h"
#include "TolvaTools/CGameTools.h"
#include "engine/base/Log.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/WidgetLookup.h"
#include "layers/ConfirmLayer.h"

eng::Ptr<AboutLayer> AboutLayer::create() {
    eng::Ptr<AboutLayer> layer(new AboutLayer);
    layer->init();
    return layer;
}

void AboutLayer::init() {
    eng::Ptr<eng::ui::Widget> root =
        eng::ui::LayoutReader::load(CGameTools::getInstance()->getResRealUrl(kRealUrlUi, kLayout));
    // create still returns the layer when the layout fails to load; it is then empty and has no
    // button.
    if (!root)
        return;
    addChild(root.get());
    // Exit is looked up inside the panel, so a widget of that name elsewhere is not taken.
    eng::ui::Widget* panel = eng::ui::seekWidgetByName(root.get(), "about");
    eng::ui::Widget* exit = panel ? eng::ui::seekWidgetByName(panel, "exit") : nullptr;
    if (!exit) {
        ENG_FAIL("ui_about.json lacks \"exit\" in \"about\"");
        return;
    }
    exit->setUserData(kExit);
    exit->addTouchEventListener(
        [this](eng::ui::Widget* s, eng::ui::TouchEventType t) { ClickButtonCallBack(s, t); });
}

void AboutLayer::ClickButtonCallBack(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    // The delay also keeps the layer from being removed inside its own button's callback.
    if (ConfirmLayer::followPress(sender, type) && sender->getUserData() == kExit)
        scheduleOnce([this](float dt) { _RemoveFromParent(dt); }, kCloseDelay, "_RemoveFromParent");
}

void AboutLayer::_RemoveFromParent(float) {
    CLayerManager::getInstance()->setAboutLayerOpen(false);
    // Comes last because it may free this layer.
    removeFromParent();
}
