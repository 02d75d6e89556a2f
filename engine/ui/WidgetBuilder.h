#pragma once
// Builds widgets from the widget objects of a layout file (the format is in docs/formats.md). An
// unknown type is logged and left out with its children; a bad value is logged and defaulted.

#include "engine/ui/LayoutRoot.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace eng::ui {

class PropertyReader;
class Button;
class ImageView;
class ProgressBar;
class ScrollView;
class Text;
class TextAtlas;

class WidgetBuilder {
public:
    static constexpr int kMaxDepth = 64;

    // "file" names the layout in log lines; paths inside it are relative to its folder.
    explicit WidgetBuilder(std::string file);
    // A root panel becomes the layout root; any other root is wrapped in one of the design size.
    Ptr<LayoutRoot> buildRoot(const nlohmann::json& node, Size design) const;
    // Null for a widget that cannot be built.
    Ptr<Widget> build(const nlohmann::json& node, int depth) const;

private:
    Ptr<Widget> create(const std::string& type, const PropertyReader& p) const;
    void buildChildren(Widget& parent, const nlohmann::json& node, int depth) const;
    void applyCommon(Widget& w, const PropertyReader& p) const;
    void applyPanel(Layout& w, const PropertyReader& p) const;
    void applyImageView(ImageView& w, const PropertyReader& p) const;
    void applyButton(Button& w, const PropertyReader& p) const;
    void applyText(Text& w, const PropertyReader& p) const;
    void applyTextAtlas(TextAtlas& w, const PropertyReader& p) const;
    void applyScrollView(ScrollView& w, const PropertyReader& p) const;
    void applyProgressBar(ProgressBar& w, const PropertyReader& p) const;
    // A picture name as the widget loads it: a file path from the layout's folder, or a frame name.
    std::string image(const PropertyReader& p, const char* key, TextureResType type) const;
    static TextureResType resType(const PropertyReader& p);
    std::string where(const nlohmann::json& node) const;

    std::string m_file, m_dir;
};

} // namespace eng::ui
