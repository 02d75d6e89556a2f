/*
 * Keeps one sprite for each display state and shows exactly one of them, with a title label made
 * on first use. Loading a picture records its source, lays out the children and chooses the
 * visible face again, because a face that was missing may now be available. State changes repeat
 * only the choice, and size changes only the layout. The recorded names and title settings are
 * what a clone is rebuilt from.
 */
#include "engine/ui/Button.h"

namespace eng::ui {

namespace {
// The title lies above the faces, and both lie below children added at 0 or higher.
constexpr int kFaceZ = -2, kTitleZ = -1;
}

// All three sprites exist from here on, with or without a picture, so the other methods use them
// without a null check.
Button::Button() {
    for (Face& f : m_faces) {
        f.sprite = Sprite::create();
        addChild(f.sprite.get(), kFaceZ);
    }
    setTouchEnabled(true);
    onDisplayStateChanged();
}

Ptr<Button> Button::create() {
    return Ptr<Button>(new Button);
}

Ptr<Button> Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                           TextureResType type) {
    Ptr<Button> b = create();
    b->loadTextures(normal, pressed, disabled, type);
    return b;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    loadFace(kNormal, name, type);
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    loadFace(kPressed, name, type);
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    loadFace(kDisabled, name, type);
}

void Button::loadFace(int face, const std::string& name, TextureResType type) {
    Face& f = m_faces[face];
    f.name = name;
    f.type = type;
    f.sprite->setSpriteFrame(loadImageFrame(name, type).get());
    // Only the normal picture decides the button's size; the other two are laid out within it.
    if (face == kNormal)
        adaptSize(f.sprite->getContentSize());
    layoutChildren();
    onDisplayStateChanged();
}

Sprite* Button::getShownRenderer() const {
    for (const Face& f : m_faces)
        if (f.sprite->isVisible())
            return f.sprite.get();
    return nullptr;
}

// A state whose sprite has no image leaves the normal face on show, even if that one is empty too.
void Button::onDisplayStateChanged() {
    int shown = kNormal;
    if (displayState() == DisplayState::Pressed && m_faces[kPressed].sprite->hasImage())
        shown = kPressed;
    else if (displayState() == DisplayState::Disabled && m_faces[kDisabled].sprite->hasImage())
        shown = kDisabled;
    for (int i = 0; i < kFaceCount; ++i)
        m_faces[i].sprite->setVisible(i == shown);
}

void Button::onSizeChanged() {
    layoutChildren();
}

// Without a custom size each face keeps its own picture's size: on a 100 by 40 button, a pressed
// picture of 90 by 36 stays that large and is placed at (50, 20).
void Button::layoutChildren() {
    const Size s = getContentSize();
    for (Face& f : m_faces) {
        if (hasCustomSize())
            f.sprite->setContentSize(s);
        else if (SpriteFrame* frame = f.sprite->getSpriteFrame())
            f.sprite->setContentSize(frame->getOriginalSize());
        f.sprite->setPosition(s.width / 2, s.height / 2);
    }
    if (m_title)
        m_title->setPosition(s.width / 2, s.height / 2);
}

// Made from the stored font, size and colour, so a button that never uses its title has no label.
// The setters store their value before calling this, so a title they create starts out with it.
Label* Button::title() {
    if (!m_title) {
        m_title = Label::createWithSystemFont("", m_titleFont, m_titleSize);
        m_title->setTextColor({m_titleColor.r, m_titleColor.g, m_titleColor.b, 255});
        addChild(m_title.get(), kTitleZ);
        layoutChildren();
    }
    return m_title.get();
}

void Button::setTitleText(const std::string& text) {
    title()->setString(text);
}

void Button::setTitleColor(Color3B color) {
    m_titleColor = color;
    title()->setTextColor({color.r, color.g, color.b, 255});
}

void Button::setTitleFontSize(float size) {
    m_titleSize = size;
    title()->setSystemFontSize(size);
}

void Button::setTitleFontName(const std::string& font) {
    m_titleFont = font;
    title()->setSystemFontName(font);
}

Ptr<Widget> Button::createCloneInstance() const {
    return create();
}

void Button::copyOwnProperties(const Widget* from) {
    const auto* src = dynamic_cast<const Button*>(from);
    if (!src)
        return;
    for (int i = 0; i < kFaceCount; ++i)
        loadFace(i, src->m_faces[i].name, src->m_faces[i].type);
    // The source's title is checked first because the setters would otherwise create an empty
    // label on the copy.
    if (src->m_title) {
        setTitleFontName(src->m_titleFont);
        setTitleFontSize(src->m_titleSize);
        setTitleColor(src->m_titleColor);
        setTitleText(src->m_title->getString());
    }
}

} // namespace eng::ui
