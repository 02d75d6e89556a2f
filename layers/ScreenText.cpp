/*
 * Stands a tagged label in for a text widget's own string. write() removes the earlier label and
 * adds a fresh one, while read() and clear() find it by the same tag, so no pointer to it has to
 * be kept.
 */
#include "layers/ScreenText.h"

namespace {
constexpr int kLabelTag = 7210;
constexpr int kLabelDepth = 10;
constexpr eng::Color4B kBrown{100, 52, 16, 255};
} // namespace

namespace ScreenText {

void write(eng::ui::Text* widget, const std::string& text, eng::TextHAlignment align) {
    if (!widget)
        return;
    clear(widget);
    // Measured before the string is emptied, so the size is the one the widget had with its text.
    const eng::Size box = widget->getContentSize();
    // The widget keeps its box when emptied, so the label can fill it.
    widget->setString("");
    widget->setTextAreaSize(box);
    eng::Ptr<eng::Label> label = eng::Label::createWithSystemFont(text, "Arial", widget->getFontSize(), box,
                                                                  align, eng::TextVAlignment::Center);
    label->setTextColor(kBrown);
    label->setPosition(box.width / 2, box.height / 2);
    widget->addChild(label.get(), kLabelDepth, kLabelTag);
}

void clear(eng::ui::Text* widget) {
    if (widget)
        widget->removeChildByTag(kLabelTag);
}

std::string read(const eng::ui::Text* widget) {
    const auto* label = widget ? dynamic_cast<const eng::Label*>(widget->getChildByTag(kLabelTag)) : nullptr;
    return label ? label->getString() : std::string();
}

} // namespace ScreenText
