/*
 * Declares a panel whose background settings live apart from the nodes that show them. Colour,
 * opacity and picture name can therefore be read, or copied to a clone, whether or not a
 * background node exists. Clipping is a flag read while the panel is visited.
 */
#pragma once
// A panel: a box that groups widgets, with an optional background colour or picture (stretched over
// the box) and optional clipping of its children to the box.

#include "engine/scene/LayerColor.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/ImageSource.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class Layout : public Widget {
public:
    static Ptr<Layout> create();

    // Also switches the background colour on.
    void setBackgroundColor(Color3B color);
    void setBackgroundColorOpacity(uint8_t opacity);
    void setBackgroundColorEnabled(bool enabled);
    bool isBackgroundColorEnabled() const { return m_colorEnabled; }
    Color3B getBackgroundColor() const { return m_bgColor; }
    uint8_t getBackgroundColorOpacity() const { return m_bgOpacity; }
    void setBackgroundImage(const std::string& name, TextureResType type = TextureResType::File);
    const std::string& getBackgroundImageName() const { return m_bgImageName; }
    Sprite* getBackgroundImageRenderer() const { return m_bgImage.get(); }

    void setClippingEnabled(bool enabled) { m_clip = enabled; }
    bool isClippingEnabled() const { return m_clip; }

    std::string describe() const override { return "Layout"; }
    void visit(Renderer& r, const Affine& parentWorld, float parentOpacity, Color3B parentColor) override;

protected:
    Layout();
    void onSizeChanged() override;
    bool clipsChildren() const override { return m_clip; }
    Ptr<Widget> createCloneInstance() const override;
    void copyOwnProperties(const Widget* from) override;

private:
    // Low enough to stay beneath children with ordinary z values, negative ones included, and
    // still within the range of int.
    static constexpr int kBackgroundZ = -(1 << 30);
    void placeBackground(Node* background);

    // Null until the colour is first enabled, and kept while it is disabled.
    Ptr<LayerColor> m_bgLayer;
    Ptr<Sprite> m_bgImage;
    // Holds the last name asked for, even if it could not be loaded.
    std::string m_bgImageName;
    TextureResType m_bgImageType = TextureResType::File;
    Color3B m_bgColor = Color3B::white();
    uint8_t m_bgOpacity = 255;
    bool m_colorEnabled = false;
    bool m_clip = false;
};

} // namespace eng::ui
