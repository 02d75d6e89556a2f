#pragma once
// A pressable picture with an optional title. It shows its pressed picture while a press is on it and
// its disabled picture while not bright; a missing picture falls back to the normal one. Its size is
// the normal picture's unless one is given, in which case every picture stretches to it.

#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ImageSource.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class Button : public Widget {
public:
    static Ptr<Button> create();
    static Ptr<Button> create(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "", TextureResType type = TextureResType::File);

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::File);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::File);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::File);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::File);
    Sprite* getNormalRenderer() const { return m_faces[kNormal].sprite.get(); }
    Sprite* getPressedRenderer() const { return m_faces[kPressed].sprite.get(); }
    Sprite* getDisabledRenderer() const { return m_faces[kDisabled].sprite.get(); }
    // The picture on show now.
    Sprite* getShownRenderer() const;

    void setTitleText(const std::string& text);
    std::string getTitleText() const { return m_title ? m_title->getString() : std::string(); }
    void setTitleColor(Color3B color);
    Color3B getTitleColor() const { return m_titleColor; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return m_titleSize; }
    void setTitleFontName(const std::string& font);
    const std::string& getTitleFontName() const { return m_titleFont; }
    Label* getTitleRenderer() const { return m_title.get(); }

    std::string describe() const override { return "Button"; }

protected:
    Button();
    void onDisplayStateChanged() override;
    void onSizeChanged() override;
    Ptr<Widget> createCloneInstance() const override;
    void copyOwnProperties(const Widget* from) override;

private:
    enum { kNormal, kPressed, kDisabled, kFaceCount };
    struct Face {
        Ptr<Sprite> sprite;
        std::string name;
        TextureResType type = TextureResType::File;
    };
    void loadFace(int face, const std::string& name, TextureResType type);
    Label* title();
    void layoutChildren();

    Face m_faces[kFaceCount];
    Ptr<Label> m_title;
    Color3B m_titleColor = Color3B::white();
    float m_titleSize = 20;
    std::string m_titleFont = "Arial";
};

} // namespace eng::ui
