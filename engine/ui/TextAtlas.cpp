/*
 * Draws a string as a row of equal cells cut from one texture. setProperty loads the map and
 * stores the cell size and first character, setString derives the natural size from them, and draw
 * looks up each character with cellOf. Text is counted in bytes, one cell per char.
 */
#include "engine/ui/TextAtlas.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <algorithm>

namespace eng::ui {

TextAtlas::TextAtlas() = default;

Ptr<TextAtlas> TextAtlas::create() {
    return Ptr<TextAtlas>(new TextAtlas);
}

Ptr<TextAtlas> TextAtlas::create(const std::string& text, const std::string& charMap, int itemWidth,
                                 int itemHeight, char startChar) {
    Ptr<TextAtlas> t = create();
    t->setProperty(text, charMap, itemWidth, itemHeight, startChar);
    return t;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMap, int itemWidth,
                            int itemHeight, char startChar) {
    m_charMap = charMap;
    // Without a map the texture is null and cellOf refuses every character, yet the text still
    // gives the widget its natural size.
    m_texture = charMap.empty() ? nullptr : TextureCache::instance().addImage(charMap);
    m_itemWidth = std::max(0, itemWidth);
    m_itemHeight = std::max(0, itemHeight);
    m_startChar = startChar;
    m_text.clear();
    setString(text);
}

void TextAtlas::setString(const std::string& text) {
    m_text = text;
    // Three characters of 20 x 30 ask for 60 x 30.
    adaptSize({float(m_itemWidth) * float(text.size()), float(m_itemHeight)});
}

bool TextAtlas::cellOf(char c, Rect& cell) const {
    if (!m_texture || m_itemWidth <= 0 || m_itemHeight <= 0)
        return false;
    const int columns = m_texture->width() / m_itemWidth, rows = m_texture->height() / m_itemHeight;
    // With a 200 x 60 map, 20 x 30 cells and start '0', 'A' is 65 - 48 = 17: column 7, row 1, so
    // its cell starts at (140, 30). The unsigned casts keep chars above 127 from turning negative.
    const int index = static_cast<unsigned char>(c) - static_cast<unsigned char>(m_startChar);
    if (index < 0 || index >= columns * rows)
        return false;
    cell = {float(index % columns * m_itemWidth), float(index / columns * m_itemHeight), float(m_itemWidth),
            float(m_itemHeight)};
    return true;
}

void TextAtlas::draw(Renderer& r, const Affine& world, float opacity, Color3B color) {
    // Also keeps the division by the text length below from dividing by zero.
    if (m_text.empty())
        return;
    // A size given from outside stretches the whole string over it.
    const Size s = getContentSize();
    const float cellW = s.width / float(m_text.size()), cellH = s.height;
    const Color4B c{color.r, color.g, color.b, static_cast<uint8_t>(opacity * 255 + 0.5f)};
    for (std::size_t i = 0; i < m_text.size(); ++i) {
        Rect cell;
        if (cellOf(m_text[i], cell))
            r.drawImage(m_texture.get(), cell, false, world, {float(i) * cellW, 0, cellW, cellH}, c);
    }
}

Ptr<Widget> TextAtlas::createCloneInstance() const {
    return create();
}

void TextAtlas::copyOwnProperties(const Widget* from) {
    if (const auto* src = dynamic_cast<const TextAtlas*>(from))
        setProperty(src->m_text, src->m_charMap, src->m_itemWidth, src->m_itemHeight, src->m_startChar);
}

} // namespace eng::ui
