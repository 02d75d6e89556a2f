#pragma once
// Text in a system font, optionally boxed with alignment, coloured and outlined. The picture is made
// again only when the text or its look changes, and only when it is drawn.

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace eng {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    static Ptr<Label> createWithSystemFont(const std::string& text, const std::string& font, float size,
                                           Size dimensions = {}, TextHAlignment h = TextHAlignment::Left,
                                           TextVAlignment v = TextVAlignment::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return m_size; }
    void setSystemFontName(const std::string& font);
    void setDimensions(Size d);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setTextColor(Color4B c);
    Color4B getTextColor() const { return m_textColor; }
    void enableOutline(Color4B c, int size);
    void disableOutline();

    // Lays the text out now, so that the content size is right before the first draw.
    Size measure();
    std::string describe() const override { return "Label"; }
    void draw(Renderer& r, const Affine& world, float opacity, Color3B color) override;

private:
    Label();
    void invalidate();
    // Sets the content size from the font's metrics alone when that gives the rendered size exactly.
    bool sizeWithoutRendering();
    void render();

    std::string m_text, m_font = "Arial";
    float m_size = 20;
    Size m_dimensions;
    TextHAlignment m_h = TextHAlignment::Left;
    TextVAlignment m_v = TextVAlignment::Top;
    Color4B m_textColor{255, 255, 255, 255};
    Color4B m_outlineColor{0, 0, 0, 255};
    int m_outline = 0;
    bool m_dirty = true;
    bool m_sized = false; // the content size is right though the picture is not made yet
    Ptr<Texture> m_texture;
};

} // namespace eng
