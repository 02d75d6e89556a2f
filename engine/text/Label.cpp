/*
 * Turns a string into a texture and a content size. Changes that can affect the size mark the
 * label stale and measure it at once, while alignment and text colour only mark it stale.
 * Measuring takes a single line without a wrap width from the font manager's metrics and falls
 * back to a full render for other text; drawing renders whatever is still stale. Rendering
 * rasterises the text, adds the rim and, where the given dimensions differ from the result, copies
 * it into a box. m_dirty says the picture is out of date, m_sized that the content size is right
 * all the same.
 */
#include "engine/text/Label.h"

#include "engine/text/FontManager.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>

namespace eng {

namespace {

// The rim is grown from the text's own coverage rather than drawn with a stroked font: a stroked copy
// wraps by its wider glyphs and can break its lines elsewhere. Returns a surface larger by the width
// on every side, the text composited over a rim of the colour at its own alpha.
SDL_Surface* outlined(SDL_Surface* text, int width, Color4B colour) {
    SDL_Surface* src = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_RGBA32, 0);
    if (!src)
        return nullptr;
    const int w = src->w + 2 * width, h = src->h + 2 * width;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) {
        SDL_FreeSurface(src);
        return nullptr;
    }
    SDL_LockSurface(src);
    SDL_LockSurface(out);
    // The rim reaches past the text on every side, so points outside the source count as uncovered
    // instead of being read. In RGBA32 alpha is byte 3 of a pixel.
    const auto texel = [src](int x, int y) -> const uint8_t* {
        if (x < 0 || y < 0 || x >= src->w || y >= src->h)
            return nullptr;
        return static_cast<const uint8_t*>(src->pixels) + y * src->pitch + x * 4;
    };
    // This is the square of width + 0.5, rounded down, which gives a round brush. For width 2 it
    // is 6: offset (2, 1) has 5 and counts, (2, 2) has 8 and does not.
    const int reach = width * width + width;
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<uint8_t*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < w; ++x) {
            int cover = 0;
            if (colour.a > 0)
                for (int dy = -width; dy <= width; ++dy)
                    for (int dx = -width; dx <= width; ++dx)
                        if (dx * dx + dy * dy <= reach)
                            if (const uint8_t* t = texel(x - width + dx, y - width + dy))
                                cover = std::max<int>(cover, t[3]);
            const int rimA = cover * colour.a / 255;
            const uint8_t* t = texel(x - width, y - width);
            const int fillA = t ? t[3] : 0;
            // The rim shows only through what the text leaves uncovered. With fillA 128 and rimA
            // 255, under is 127 and a is 255, so white text on a black rim gives 128 in each
            // colour byte. Dividing by a below keeps the colour unweighted by alpha, which is why
            // a == 0 is handled first.
            const int under = rimA * (255 - fillA) / 255;
            const int a = fillA + under;
            uint8_t* p = row + x * 4;
            if (a == 0) {
                p[0] = p[1] = p[2] = p[3] = 0;
                continue;
            }
            const uint8_t rim[3] = {colour.r, colour.g, colour.b};
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<uint8_t>(((t ? t[k] : 0) * fillA + rim[k] * under + a / 2) / a);
            p[3] = static_cast<uint8_t>(a);
        }
    }
    SDL_UnlockSurface(out);
    SDL_UnlockSurface(src);
    SDL_FreeSurface(src);
    return out;
}

} // namespace

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

Ptr<Label> Label::createWithSystemFont(const std::string& text, const std::string& font, float size,
                                       Size dimensions, TextHAlignment h, TextVAlignment v) {
    // The fields are set directly, not through the setters, so the text is measured once.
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
    m_sized = false;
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

// Alignment moves the text inside its box but does not resize it, so the old content size stands
// and only the picture is made again.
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
    if (m_dirty && !m_sized && !sizeWithoutRendering())
        render();
    return getContentSize();
}

bool Label::sizeWithoutRendering() {
    // A single line's box is the line's own size, as the renderer makes it; wrapped text needs the
    // renderer's line breaks. Headless, most text is then never rasterised at all.
    if (m_text.empty() || m_dimensions.width > 0 || m_text.find('\n') != std::string::npos)
        return false;
    // The size is rounded exactly as in render(), so both use the same font: 19.5 becomes 20.
    const TextSize line = FontManager::instance().measure(m_font, static_cast<int>(m_size + 0.5f), m_text);
    if (!line.ok || line.width <= 0)
        return false;
    // A height of 23, a line skip of 24 and an outline of 2 give 28. A given height replaces this
    // sum, even a smaller one.
    const int th = std::max(line.height, line.lineSkip) + 2 * m_outline;
    const int bh = m_dimensions.height > 0 ? static_cast<int>(m_dimensions.height) : th;
    setContentSize({float(line.width + 2 * m_outline), float(bh)});
    m_sized = true;
    return true;
}

void Label::render() {
    // Cleared before anything can fail, so text that cannot be rendered is not tried again on each
    // draw, only after the next change.
    m_dirty = false;
    m_texture = nullptr;
    TTF_Font* font = FontManager::instance().font(m_font, static_cast<int>(m_size + 0.5f));
    SDL_Surface* text = nullptr;
    if (font && !m_text.empty()) {
        // The alignment is a state of the font, which the manager can hand to other labels too, so
        // it is set before each rendering.
        TTF_SetFontWrappedAlign(font, m_h == TextHAlignment::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                      : m_h == TextHAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                     : TTF_WRAPPED_ALIGN_LEFT);
        // A wrap width of 0 breaks lines only at newlines.
        const Uint32 wrap = m_dimensions.width > 0 ? static_cast<Uint32>(m_dimensions.width) : 0;
        const SDL_Color ink{m_textColor.r, m_textColor.g, m_textColor.b, m_textColor.a};
        text = TTF_RenderUTF8_Blended_Wrapped(font, m_text.c_str(), ink, wrap);
        if (text && m_outline > 0)
            if (SDL_Surface* rimmed = outlined(text, m_outline, m_outlineColor)) {
                SDL_FreeSurface(text);
                text = rimmed;
            }
    }
    // Without a picture the label is 0 wide but keeps the font size as its height, unless
    // dimensions are given.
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
    // Text of width 60 in a box of 100 starts at 20 when centred and at 40 when right-aligned.
    // Text larger than the box gets a negative offset and the blit cuts it off.
    const int x = m_h == TextHAlignment::Center ? (bw - tw) / 2 : m_h == TextHAlignment::Right ? bw - tw : 0;
    const int y = m_v == TextVAlignment::Center ? (bh - th) / 2 : m_v == TextVAlignment::Bottom ? bh - th : 0;
    // Blending would multiply the text's colours by their alpha over the transparent box and
    // darken soft edges; a plain copy keeps all four channels.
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
    // Expects an opacity from 0 to 1; 0.5 becomes 128. The text colour is already in the picture,
    // so the node's colour and opacity can change without a new render.
    const Color4B c{color.r, color.g, color.b, static_cast<uint8_t>(opacity * 255 + 0.5f)};
    r.drawImage(m_texture.get(), {0, 0, float(m_texture->width()), float(m_texture->height())}, false, world,
                {0, 0, s.width, s.height}, c);
}

} // namespace eng
