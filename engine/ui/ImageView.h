#pragma once
// A picture widget. Its size is the picture's unless one is given; then the picture stretches to it.

#include "engine/sprite/Sprite.h"
#include "engine/ui/ImageSource.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class ImageView : public Widget {
public:
    static Ptr<ImageView> create();
    static Ptr<ImageView> create(const std::string& name, TextureResType type = TextureResType::File);

    void loadTexture(const std::string& name, TextureResType type = TextureResType::File);
    const std::string& getTextureName() const { return m_name; }
    TextureResType getTextureType() const { return m_type; }
    Sprite* getRenderer() const { return m_sprite.get(); }

    std::string describe() const override { return "ImageView"; }

protected:
    ImageView();
    void onSizeChanged() override;
    Ptr<Widget> createCloneInstance() const override;
    void copyOwnProperties(const Widget* from) override;

private:
    Ptr<Sprite> m_sprite;
    std::string m_name;
    TextureResType m_type = TextureResType::File;
};

} // namespace eng::ui
