/*
 * Loads the yes/no layout, gives both buttons one listener and passes the answer to the callback
 * that createLayer stores before it calls init. The tag set on each button is what later tells yes
 * from no. Other dialogs borrow followPress for their own buttons.
 */
#include "layers/ConfirmLayer.h"

#include "TolvaTools/CGameTools.h"
#include "engine/base/Log.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/WidgetLookup.h"

namespace {
constexpr float kPressedScale = 1.05f;

struct AnswerButton {
    const char* name;
    int tag;
};
constexpr AnswerButton kButtons[] = {{"yes", ConfirmLayer::kYes}, {"no", ConfirmLayer::kNo}};
} // namespace

bool ConfirmLayer::init() {
    eng::Ptr<eng::ui::Widget> root =
        eng::ui::LayoutReader::load(CGameTools::getInstance()->getResRealUrl(kRealUrlUi, kLayout));
    if (!root)
        return false;
    // The root is attached only after both buttons are found, so a broken layout leaves no
    // half-built dialog and createLayer returns null.
    for (const AnswerButton& b : kButtons) {
        eng::ui::Widget* button = eng::ui::seekWidgetByName(root.get(), b.name);
        if (!button) {
            ENG_FAIL(std::string("the confirmation has no \"") + b.name + "\" button");
            return false;
        }
        button->setTag(b.tag);
        button->addTouchEventListener(
            [this](eng::ui::Widget* s, eng::ui::TouchEventType t) { ClickButtonCallBack(s, t); });
    }
    addChild(root.get());
    return true;
}

bool ConfirmLayer::followPress(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    // Any event other than BEGAN restores the size, so a press that ends elsewhere cannot leave it
    // enlarged.
    sender->setScale(type == eng::ui::TouchEventType::BEGAN ? kPressedScale : 1.0f);
    return type == eng::ui::TouchEventType::ENDED;
}

void ConfirmLayer::ClickButtonCallBack(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    if (!followPress(sender, type))
        return;
    eng::Ptr<ConfirmLayer> keep(this); // the answer may replace the whole screen
    m_answer(m_target, sender->getTag() == kYes);
    removeFromParent();
}
