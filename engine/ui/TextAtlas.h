#pragma once
// Text drawn from a character map: an image cut into equal cells, left to right and top to bottom,
// holding consecutive characters from the start character on (digit strips for counters and scores).
// A character the map does not hold leaves its cell empty.

#include "engine/render/Texture.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class TextAtlas : public Widget {
public:
    static Ptr<TextAtlas> create();
    static Ptr<TextAtlas> create(const std::string& text, const std::string& charMap, int itemWidth,
                                 int itemHeight, char startChar);

    void setProperty(const std::string& text, const std::string& charMap, int itemWidth, int itemHeight,
                     char startChar);
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    const std::string& getCharMapFile() const { return m_charMap; }
    Size getItemSize() const { return {float(m_itemWidth), float(m_itemHeight)}; }
    char getStartChar() const { return m_startChar; }
    // The cell of the map (pixels, top-left origin) that draws the character; none for a hole.
    bool cellOf(char c, Rect& cell) const;

    std::string describe() const override { return "TextAtlas"; }
    void draw(Renderer& r, const Affine& world, float opacity, Color3B color) override;

protected:
    TextAtlas();
    Ptr<Widget> createCloneInstance() const override;
    void copyOwnProperties(const Widget* from) override;

private:
    std::string m_text, m_charMap;
    Ptr<Texture> m_texture;
    int m_itemWidth = 0, m_itemHeight = 0;
    char m_startChar = '0';
};

} // namespace eng::ui
