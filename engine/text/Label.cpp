#include "engine/text/Label.h"

#include "engine/text/FontManager.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>

namespace eng {

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

Ptr<Label> Label::createWithSystemFont(const std::string& text, const std::string& font, float size,
                                       Size dimensions, TextHAlignment h, TextVAlignment v) {
    Ptr<Label> l(new Label);
    l->m_text = text;
    l->m_font = font;
    l->m_size = size;
    l->m_dimensions = dimensions;
    l->m_h = h;
    l->m_v = v;
    l->measure();
    return l;
}

void Label::invalidate() {
    m_dirty = true;
}

void Label::setString(const std::string& text) {
    if (text != m_text) {
        m_text = text;
        invalidate();
        measure();
    }
}

void Label::setSystemFontSize(float size) {
    m_size = size;
    invalidate();
    measure();
}

void Label::setSystemFontName(const std::string& font) {
    m_font = font;
    invalidate();
    measure();
}

void Label::setDimensions(Size d) {
    m_dimensions = d;
    invalidate();
    measure();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    m_h = h;
    m_v = v;
    invalidate();
}

void Label::setTextColor(Color4B c) {
    m_textColor = c;
    invalidate();
}

void Label::enableOutline(Color4B c, int size) {
    m_outlineColor = c;
    m_outline = std::max(0, size);
    invalidate();
    measure();
}

void Label::disableOutline() {
    m_outline = 0;
    invalidate();
    measure();
}

Size Label::measure() {
    if (m_dirty)
        render();
    return getContentSize();
}

void Label::render() {
    m_dirty = false;
    m_texture = nullptr;
    TTF_Font* font = FontManager::instance().font(m_font, static_cast<int>(m_size + 0.5f));
    SDL_Surface* text = nullptr;
    if (font && !m_text.empty()) {
        TTF_SetFontWrappedAlign(font, m_h == TextHAlignment::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                      : m_h == TextHAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                     : TTF_WRAPPED_ALIGN_LEFT);
        const Uint32 wrap = m_dimensions.width > 0 ? static_cast<Uint32>(m_dimensions.width) : 0;
        auto draw = [&](Color4B c) {
            return TTF_RenderUTF8_Blended_Wrapped(font, m_text.c_str(), SDL_Color{c.r, c.g, c.b, c.a}, wrap);
        };
        SDL_Surface* fill = draw(m_textColor);
        if (fill && m_outline > 0) {
            TTF_SetFontOutline(font, m_outline);
            SDL_Surface* rim = draw(m_outlineColor);
            TTF_SetFontOutline(font, 0);
            if (rim) {
                SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
                SDL_Rect at{m_outline, m_outline, fill->w, fill->h};
                SDL_BlitSurface(fill, nullptr, rim, &at);
                SDL_FreeSurface(fill);
                fill = rim;
            }
        }
        text = fill;
    }
    const int tw = text ? text->w : 0, th = text ? text->h : static_cast<int>(m_size);
    const int bw = m_dimensions.width > 0 ? static_cast<int>(m_dimensions.width) : tw;
    const int bh = m_dimensions.height > 0 ? static_cast<int>(m_dimensions.height) : th;
    setContentSize({float(bw), float(bh)});
    if (!text)
        return;
    if (bw == tw && bh == th) {
        m_texture = Texture::fromSurface(text, "label");
        return;
    }
    SDL_Surface* box =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, bw), std::max(1, bh), 32, SDL_PIXELFORMAT_RGBA32);
    if (!box) {
        SDL_FreeSurface(text);
        return;
    }
    SDL_FillRect(box, nullptr, SDL_MapRGBA(box->format, 0, 0, 0, 0));
    const int x = m_h == TextHAlignment::Center ? (bw - tw) / 2 : m_h == TextHAlignment::Right ? bw - tw : 0;
    const int y = m_v == TextVAlignment::Center ? (bh - th) / 2 : m_v == TextVAlignment::Bottom ? bh - th : 0;
    SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_NONE);
    SDL_Rect at{x, y, tw, th};
    SDL_BlitSurface(text, nullptr, box, &at);
    SDL_FreeSurface(text);
    m_texture = Texture::fromSurface(box, "label");
}

void Label::draw(Renderer& r, const Affine& world, float opacity, Color3B color) {
    if (m_dirty)
        render();
    if (!m_texture)
        return;
    const Size s = getContentSize();
    const Color4B c{color.r, color.g, color.b, static_cast<uint8_t>(opacity * 255 + 0.5f)};
    r.drawImage(m_texture.get(), {0, 0, float(m_texture->width()), float(m_texture->height())}, false, world,
                {0, 0, s.width, s.height}, c);
}

} // namespace eng
