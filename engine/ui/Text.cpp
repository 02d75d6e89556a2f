/*
 * Shows a string through one child label and sizes the widget to it. Setters that can change the
 * layout pass the value to the label and then call fit(), which measures it, takes the result as
 * the content size and centres the label. Cloning replays the source's values through the same
 * setters.
 */
#include "engine/ui/Text.h"

namespace eng::ui {

Text::Text() : m_label(Label::createWithSystemFont("", "Arial", 20)) {
    addChild(m_label.get(), -1);
    fit();
}

Ptr<Text> Text::create() {
    return Ptr<Text>(new Text);
}

Ptr<Text> Text::create(const std::string& text, const std::string& font, float size) {
    Ptr<Text> t = create();
    t->setFontName(font);
    t->setFontSize(size);
    t->setString(text);
    return t;
}

void Text::fit() {
    const Size s = m_label->measure();
    // Calls Node's version by name: Text's own setContentSize would go to setTextAreaSize and back
    // here without end.
    Node::setContentSize(s);
    m_label->setPosition(s.width / 2, s.height / 2);
}

void Text::setString(const std::string& text) {
    m_label->setString(text);
    fit();
}

void Text::setFontSize(float size) {
    m_label->setSystemFontSize(size);
    fit();
}

void Text::setFontName(const std::string& font) {
    m_font = font;
    m_label->setSystemFontName(font);
    fit();
}

void Text::setTextAreaSize(Size size) {
    m_area = size;
    m_label->setDimensions(size);
    fit();
}

void Text::setTextHorizontalAlignment(TextHAlignment h) {
    m_h = h;
    // The label takes both alignments in one call, so the stored other one goes along.
    m_label->setAlignment(m_h, m_v);
}

void Text::setTextVerticalAlignment(TextVAlignment v) {
    m_v = v;
    m_label->setAlignment(m_h, m_v);
}

void Text::enableOutline(Color4B color, int size) {
    m_outlineColor = color;
    m_outlineSize = size;
    m_label->enableOutline(color, size);
    fit();
}

void Text::disableOutline() {
    // Size 0 marks no outline; copyOwnProperties tests for it.
    m_outlineSize = 0;
    m_label->disableOutline();
    fit();
}

Ptr<Widget> Text::createCloneInstance() const {
    return create();
}

void Text::copyOwnProperties(const Widget* from) {
    const auto* src = dynamic_cast<const Text*>(from);
    if (!src)
        return;
    setFontName(src->m_font);
    setFontSize(src->getFontSize());
    setTextColor(src->getTextColor());
    setTextHorizontalAlignment(src->m_h);
    setTextVerticalAlignment(src->m_v);
    if (src->m_outlineSize > 0)
        enableOutline(src->m_outlineColor, src->m_outlineSize);
    setTextAreaSize(src->m_area);
    setString(src->getString());
}

} // namespace eng::ui
