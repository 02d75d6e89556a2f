#pragma once
// A bar that shows the share of its picture given by a percent, growing from the left or the right.

#include "engine/sprite/SpriteFrame.h"
#include "engine/ui/ImageSource.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

enum class ProgressDirection { Left, Right }; // the side the bar grows from

class ProgressBar : public Widget {
public:
    static Ptr<ProgressBar> create();
    static Ptr<ProgressBar> create(const std::string& name, TextureResType type = TextureResType::File,
                                   float percent = 100);

    void loadTexture(const std::string& name, TextureResType type = TextureResType::File);
    const std::string& getTextureName() const { return m_name; }
    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return m_percent; }
    void setDirection(ProgressDirection d) { m_direction = d; }
    ProgressDirection getDirection() const { return m_direction; }

    std::string describe() const override { return "ProgressBar"; }
    void draw(Renderer& r, const Affine& world, float opacity, Color3B color) override;

protected:
    ProgressBar();
    Ptr<Widget> createCloneInstance() const override;
    void copyOwnProperties(const Widget* from) override;

private:
    Ptr<SpriteFrame> m_frame;
    std::string m_name;
    TextureResType m_type = TextureResType::File;
    float m_percent = 100;
    ProgressDirection m_direction = ProgressDirection::Left;
};

} // namespace eng::ui
