/*
 * Shows a short message in a box over a given parent node and closes it by a timer whose length
 * depends on the mode. showGuarded takes the one-prompt flag kept in AndroidCallBack, builds the
 * box and attaches it; showLayer loads the layout, fits the plate to the text, starts the
 * animation and sets the timer. The timer, cleanup and the destructor all end in reopenGuard,
 * where m_guardReopened lets only the first of them give the flag back.
 */
#include "layers/PromptBoxLayer.h"

#include "TolvaTools/CGameTools.h"
#include "engine/base/Log.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLookup.h"
#include "platform/AndroidCallBack.h"

namespace {
constexpr const char* kCloseKey = "_RemoveFromParent";

struct ModeLook {
    int mode;
    const char* animation;
    float closeAfter;
};
constexpr ModeLook kModes[] = {{0, "Animation0", 1.7f}, {1, "Animation1", 2.0f}};

// Null for the modes that show still and stay.
const ModeLook* lookOf(int mode) {
    for (const ModeLook& m : kModes)
        if (m.mode == mode)
            return &m;
    return nullptr;
}
} // namespace

eng::Ptr<PromptBoxLayer> PromptBoxLayer::create() {
    return eng::Ptr<PromptBoxLayer>(new PromptBoxLayer);
}

bool PromptBoxLayer::showGuarded(eng::Node* parent, const std::string& text, int mode, int depth) {
    AndroidCallBack* host = AndroidCallBack::getInstance();
    if (!parent || !host->getCanPrompt())
        return false;
    // Taken only after a null parent has been turned away, so the flag is not held for a box that
    // has nowhere to go.
    host->setCanPrompt(false);
    eng::Ptr<PromptBoxLayer> box = create();
    box->showLayer(text, mode);
    parent->addChild(box.get(), depth);
    return true;
}

int PromptBoxLayer::boxWidthFor(const std::string& text) {
    // "OK" has 2 bytes and gives 40; two Chinese characters have 6 bytes and give 80.
    return 10 * static_cast<int>(text.size()) + 20;
}

void PromptBoxLayer::showLayer(const std::string& text, int mode) {
    eng::Ptr<eng::ui::Widget> root =
        eng::ui::LayoutReader::load(CGameTools::getInstance()->getResRealUrl(kRealUrlUi, kLayout));
    const ModeLook* look = lookOf(mode);
    if (root) {
        // The box lets touches through to its screen.
        root->setTouchEnabled(false);
        addChild(root.get(), kRootDepth, kRootTag);
        eng::ui::Widget* plate = eng::ui::seekWidgetByName(root.get(), "Button");
        auto* label = eng::ui::seekWidget<eng::ui::Text>(root.get(), "text");
        ENG_ASSERT(plate && label, "ui_tishi.json lacks \"Button\" or its \"text\"");
        const int width = boxWidthFor(text);
        if (plate)
            plate->setContentSize({static_cast<float>(width), static_cast<float>(kBoxHeight)});
        if (label) {
            label->setString(text);
            label->setPositionX(static_cast<float>(width / 2));
        }
        eng::ui::LayoutAnimation* player = eng::ui::LayoutReader::animationsOf(root.get());
        if (look && player)
            player->play(look->animation);
    }
    // A box without its layout still closes on time, so the guard opens again.
    if (look)
        scheduleOnce([this](float dt) { _RemoveFromParent(dt); }, look->closeAfter, kCloseKey);
}

void PromptBoxLayer::_RemoveFromParent(float) {
    // Reopened first, since the removal may destroy this box and no member may be touched after
    // it.
    reopenGuard();
    removeFromParent();
}

void PromptBoxLayer::cleanup() {
    reopenGuard();
    eng::Layer::cleanup();
}

PromptBoxLayer::~PromptBoxLayer() {
    reopenGuard();
}

void PromptBoxLayer::reopenGuard() {
    // Once only: by the time a closed box is destroyed, a later box may hold the guard.
    if (m_guardReopened)
        return;
    m_guardReopened = true;
    AndroidCallBack::getInstance()->setCanPrompt(true);
}

nlohmann::json PromptBoxLayer::reportState() const {
    // A box without its layout has no child under kRootTag, and its text is reported as empty.
    auto* root = dynamic_cast<eng::ui::Widget*>(getChildByTag(kRootTag));
    auto* label = root ? eng::ui::seekWidget<eng::ui::Text>(root, "text") : nullptr;
    return {{"text", label ? label->getString() : ""}};
}
