#pragma once
// A picture node. A sprite whose file or frame is missing reports it and stays empty: it draws nothing,
// so a missing asset never takes the game down.

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/sprite/SpriteFrame.h"

namespace eng {

class Sprite : public Node {
public:
    static Ptr<Sprite> create();
    static Ptr<Sprite> create(const std::string& file);
    static Ptr<Sprite> createWithSpriteFrameName(const std::string& name);
    static Ptr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    static Ptr<Sprite> createWithTexture(Ptr<Texture> texture);

    bool setTexture(const std::string& file);
    void setTexture(Ptr<Texture> texture);
    void setSpriteFrame(SpriteFrame* frame);
    bool setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
    Texture* getTexture() const { return m_frame ? m_frame->getTexture() : nullptr; }
    bool hasImage() const { return m_frame != nullptr; }

    void setFlippedX(bool f) { m_flipX = f; }
    void setFlippedY(bool f) { m_flipY = f; }
    bool isFlippedX() const { return m_flipX; }
    void setBlendMode(BlendMode b) { m_blend = b; }

    std::string describe() const override { return "Sprite"; }
    void draw(Renderer& r, const Affine& world, float opacity, Color3B color) override;

protected:
    Sprite();

private:
    Ptr<SpriteFrame> m_frame;
    bool m_flipX = false, m_flipY = false;
    BlendMode m_blend = BlendMode::Normal;
};

} // namespace eng
