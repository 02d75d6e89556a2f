/*
 * Turns a tree of JSON objects into a tree of widgets. buildRoot makes the layout root and hands
 * each object to build, which creates the widget by its type name, applies the common properties,
 * then those of its type, and recurses into "children". Values are read through a PropertyReader
 * with a default and, for numbers, a range. A widget that fails gives null and is left out while
 * its siblings go on.
 */
#include "engine/ui/WidgetBuilder.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/PropertyReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace eng::ui {

namespace {
// Bounds that keep a hostile file from asking for absurd pictures.
constexpr float kMaxCoord = 1e6f;
constexpr float kMaxSize = 16384;
// Tighter than kMaxSize. applyCommon uses it for a Text's width and height, applyText for
// areaWidth and areaHeight.
constexpr float kMaxTextArea = 2048;
constexpr float kMaxInner = 1e6f;
constexpr float kMaxScale = 1000;
constexpr float kMaxRotation = 36000;
constexpr float kMaxFontSize = 256;
constexpr int kMaxOutline = 16;
constexpr int kMaxItem = 4096;

const std::initializer_list<const char*> kTypes = {"Panel",     "ImageView",  "Button",     "Text",
                                                   "TextAtlas", "ScrollView", "ProgressBar"};
// The values are positions in kTypes, so both lists must keep the same order: "Button" is found at
// 2, which is kButton.
enum Type { kPanel, kImageView, kButton, kText, kTextAtlas, kScrollView, kProgressBar };

Color3B rgb(Color4B c) {
    return {c.r, c.g, c.b};
}
} // namespace

// m_dir is computed from m_file, not from the parameter, which has been moved from by then. This
// relies on m_file being declared before m_dir.
WidgetBuilder::WidgetBuilder(std::string file)
    : m_file(std::move(file)), m_dir(FileUtils::directoryOf(m_file)) {}

// Makes the prefix for log lines, such as: layout "ui/shop.json" widget "buy". The name stays
// empty when the node is not an object or its "name" is missing or not a string.
std::string WidgetBuilder::where(const nlohmann::json& node) const {
    std::string name;
    if (node.is_object())
        if (auto it = node.find("name"); it != node.end() && it->is_string())
            name = it->get<std::string>();
    return "layout \"" + m_file + "\" widget \"" + name + "\"";
}

TextureResType WidgetBuilder::resType(const PropertyReader& p) {
    // The choice comes back as an index into the list; the default 1 makes pictures frames unless
    // the layout says "file".
    return p.choice("resType", {"file", "frame"}, 1) == 0 ? TextureResType::File : TextureResType::Frame;
}

// No separator is added, so m_dir has to end in one: "ui/" and "bg.png" give "ui/bg.png". An empty
// name stays empty, or it would turn into the bare folder path.
std::string WidgetBuilder::image(const PropertyReader& p, const char* key, TextureResType type) const {
    const std::string name = p.string(key);
    if (name.empty() || type == TextureResType::Frame)
        return name;
    return m_dir + name;
}

Ptr<LayoutRoot> WidgetBuilder::buildRoot(const nlohmann::json& node, Size design) const {
    const PropertyReader p(node, where(node));
    Ptr<LayoutRoot> root = LayoutRoot::create();
    if (p.string("type") == "Panel") {
        // Set before applyCommon, which uses the current size for a missing width or height, so a
        // root panel without them fills the design size.
        root->setContentSize(design);
        applyCommon(*root, p);
        applyPanel(*root, p);
        buildChildren(*root, node, 1);
        return root;
    }
    log("%s: the root is not a Panel; it is placed in one", p.where().c_str());
    root->setContentSize(design);
    // When build returns null the root comes back with no child.
    if (Ptr<Widget> only = build(node, 1))
        root->addChild(only.get(), only->getLocalZOrder());
    return root;
}

// The root object has depth 1 and each level of children adds one. The limit bounds the recursion:
// with kMaxDepth 64, a widget at depth 65 is skipped along with everything below it.
Ptr<Widget> WidgetBuilder::build(const nlohmann::json& node, int depth) const {
    const PropertyReader p(node, where(node));
    if (!node.is_object()) {
        log("layout \"%s\": a widget is not an object; skipped", m_file.c_str());
        return nullptr;
    }
    if (depth > kMaxDepth) {
        log("%s: nested deeper than %d; skipped", p.where().c_str(), kMaxDepth);
        return nullptr;
    }
    Ptr<Widget> w = create(p.string("type"), p);
    if (!w)
        return nullptr;
    // The widget's own properties are complete before its children are built and added.
    buildChildren(*w, node, depth);
    return w;
}

void WidgetBuilder::buildChildren(Widget& parent, const nlohmann::json& node, int depth) const {
    auto children = node.find("children");
    if (children == node.end())
        return;
    if (!children->is_array()) {
        log("%s: \"children\" is not a list", where(node).c_str());
        return;
    }
    // The child's order was set from "zOrder" in applyCommon and is passed on explicitly to
    // addChild.
    for (const auto& c : *children)
        if (Ptr<Widget> child = build(c, depth + 1))
            parent.addChild(child.get(), child->getLocalZOrder());
}

// Finds the type's position in kTypes and switches on it. The generic lambda keeps each widget's
// concrete type, so the matching apply method can take it without a cast. An unknown name ends at
// position 7, past the last case, and falls to the default.
Ptr<Widget> WidgetBuilder::create(const std::string& type, const PropertyReader& p) const {
    const auto* found = std::find_if(kTypes.begin(), kTypes.end(), [&](const char* t) { return type == t; });
    // Common values first: a given size must be known before a picture would set its own.
    auto make = [&](auto widget, auto apply) -> Ptr<Widget> {
        applyCommon(*widget, p);
        (this->*apply)(*widget, p);
        return widget;
    };
    switch (found - kTypes.begin()) {
    case kPanel:
        return make(Layout::create(), &WidgetBuilder::applyPanel);
    case kImageView:
        return make(ImageView::create(), &WidgetBuilder::applyImageView);
    case kButton:
        return make(Button::create(), &WidgetBuilder::applyButton);
    case kText:
        return make(Text::create(), &WidgetBuilder::applyText);
    case kTextAtlas:
        return make(TextAtlas::create(), &WidgetBuilder::applyTextAtlas);
    case kScrollView:
        return make(ScrollView::create(), &WidgetBuilder::applyScrollView);
    case kProgressBar:
        return make(ProgressBar::create(), &WidgetBuilder::applyProgressBar);
    default:
        log("%s: unknown widget type \"%s\"; skipped with its children", p.where().c_str(), type.c_str());
        return nullptr;
    }
}

void WidgetBuilder::applyCommon(Widget& w, const PropertyReader& p) const {
    w.setName(p.string("name"));
    w.setTag(p.integer("tag", Node::kInvalidTag, -1000000000, 1000000000));
    w.setLocalZOrder(p.integer("zOrder", 0, -1000000, 1000000));
    // Called only when a size is given, because setContentSize marks the size as custom and later
    // pictures would no longer set it. For a Text the override makes this the text area instead.
    if (p.has("width") || p.has("height")) {
        const float limit = dynamic_cast<Text*>(&w) ? kMaxTextArea : kMaxSize;
        // Stands in for whichever of the two is missing.
        const Size s = w.getContentSize();
        w.setContentSize({p.number("width", s.width, 0, limit), p.number("height", s.height, 0, limit)});
    }
    // The widget's own anchor is the default, so a value set up by its type survives a missing
    // key.
    const Vec2 anchor = w.getAnchorPoint();
    w.setAnchorPoint({p.number("anchorX", anchor.x, -100, 100), p.number("anchorY", anchor.y, -100, 100)});
    w.setPosition(p.number("x", 0, -kMaxCoord, kMaxCoord), p.number("y", 0, -kMaxCoord, kMaxCoord));
    w.setScale(p.number("scaleX", 1, -kMaxScale, kMaxScale), p.number("scaleY", 1, -kMaxScale, kMaxScale));
    w.setRotation(p.number("rotation", 0, -kMaxRotation, kMaxRotation));
    w.setVisible(p.boolean("visible", true));
    // The range 0 to 255 makes the narrowing cast lossless.
    w.setOpacity(static_cast<uint8_t>(p.integer("opacity", 255, 0, 255)));
    if (!dynamic_cast<Text*>(&w)) // a text's colour is its text colour
        w.setColor(rgb(p.color("color", {255, 255, 255, 255})));
    // The default is the current state, so a type that turns touch on for itself stays touchable
    // unless the layout says otherwise.
    w.setTouchEnabled(p.boolean("touchEnabled", w.isTouchEnabled()));
    // Also sets the brightness, so "enabled": false gives the dimmed look.
    w.setEnabled(p.boolean("enabled", true));
}

void WidgetBuilder::applyPanel(Layout& w, const PropertyReader& p) const {
    w.setBackgroundColorOpacity(static_cast<uint8_t>(p.integer("bgOpacity", 255, 0, 255)));
    // Without "bgColor" the setter is not called and the panel keeps the colour it was created
    // with.
    if (p.has("bgColor"))
        w.setBackgroundColor(rgb(p.color("bgColor", {255, 255, 255, 255})));
    const TextureResType type = resType(p);
    if (p.has("bgImage"))
        w.setBackgroundImage(image(p, "bgImage", type), type);
    w.setClippingEnabled(p.boolean("clip", false));
}

void WidgetBuilder::applyImageView(ImageView& w, const PropertyReader& p) const {
    const TextureResType type = resType(p);
    w.loadTexture(image(p, "image", type), type);
}

void WidgetBuilder::applyButton(Button& w, const PropertyReader& p) const {
    const TextureResType type = resType(p);
    w.loadTextures(image(p, "normal", type), image(p, "pressed", type), image(p, "disabled", type), type);
    // The font, size and colour of the title are read only when "title" is present.
    if (!p.has("title"))
        return;
    w.setTitleFontName(p.string("titleFont", "Arial"));
    w.setTitleFontSize(p.number("titleSize", 20, 1, kMaxFontSize));
    w.setTitleColor(rgb(p.color("titleColor", {255, 255, 255, 255})));
    w.setTitleText(p.string("title"));
}

// Runs after applyCommon, which leaves "color" to this method. The text goes in last, when font,
// area and outline are set.
void WidgetBuilder::applyText(Text& w, const PropertyReader& p) const {
    w.setFontName(p.string("font", "Arial"));
    w.setFontSize(p.number("fontSize", 20, 1, kMaxFontSize));
    w.setTextColor(p.color("color", {255, 255, 255, 255}));
    // The index is cast straight to the enum, so the names here and in vAlign below must stand in
    // the order of the enum's values.
    w.setTextHorizontalAlignment(
        static_cast<TextHAlignment>(p.choice("hAlign", {"left", "center", "right"}, 0)));
    w.setTextVerticalAlignment(
        static_cast<TextVAlignment>(p.choice("vAlign", {"top", "center", "bottom"}, 0)));
    // Replaces an area that "width" and "height" set in applyCommon. A missing side becomes 0:
    // width 300 with only areaWidth 200 ends as 200 x 0.
    if (p.has("areaWidth") || p.has("areaHeight"))
        w.setTextAreaSize(
            {p.number("areaWidth", 0, 0, kMaxTextArea), p.number("areaHeight", 0, 0, kMaxTextArea)});
    if (p.has("outline")) {
        // [r, g, b, size]: the colour reader clamps the size like a channel; it is bounded again here.
        const Color4B o = p.color("outline", {0, 0, 0, 0});
        // The alpha channel carries the size: [255, 0, 0, 20] is logged and gives an opaque red
        // outline of size 16.
        if (o.a > kMaxOutline)
            log("%s: outline size is out of range; clamped", p.where().c_str());
        w.enableOutline({o.r, o.g, o.b, 255}, std::min<int>(o.a, kMaxOutline));
    }
    w.setString(p.string("text"));
}

void WidgetBuilder::applyTextAtlas(TextAtlas& w, const PropertyReader& p) const {
    // The length is counted in bytes, so a character that takes several bytes in UTF-8 also falls
    // back to '0'.
    const std::string start = p.string("startChar", "0");
    if (start.size() != 1)
        log("%s: \"startChar\" is not one character; using \"0\"", p.where().c_str());
    // The map is loaded as a file from the layout's folder; "resType" is not read here. Cell sizes
    // start at 1, as cellOf refuses cells of size 0.
    w.setProperty(p.string("text"), image(p, "charMap", TextureResType::File),
                  p.integer("itemWidth", 1, 1, kMaxItem), p.integer("itemHeight", 1, 1, kMaxItem),
                  start.size() == 1 ? start[0] : '0');
}

void WidgetBuilder::applyScrollView(ScrollView& w, const PropertyReader& p) const {
    // As with the text alignments, the names must follow the order of the enum's values.
    w.setDirection(
        static_cast<ScrollDirection>(p.choice("direction", {"vertical", "horizontal", "both"}, 0)));
    w.setBounceEnabled(p.boolean("bounce", false));
    w.setClippingEnabled(p.boolean("clip", true));
    // applyCommon has already set the view size, which is the default for the inner one: a 300 x
    // 400 view with innerHeight 1200 gets a 300 x 1200 container.
    const Size view = w.getContentSize();
    w.setInnerContainerSize({p.number("innerWidth", view.width, 0, kMaxInner),
                             p.number("innerHeight", view.height, 0, kMaxInner)});
}

void WidgetBuilder::applyProgressBar(ProgressBar& w, const PropertyReader& p) const {
    const TextureResType type = resType(p);
    w.loadTexture(image(p, "image", type), type);
    w.setPercent(p.number("percent", 100, 0, 100));
    w.setDirection(p.choice("direction", {"left", "right"}, 0) == 0 ? ProgressDirection::Left
                                                                    : ProgressDirection::Right);
}

} // namespace eng::ui
