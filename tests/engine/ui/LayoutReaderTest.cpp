// Building widget trees from layout files.
#include "UiTest.h"

#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/WidgetBuilder.h"
#include "engine/ui/WidgetLookup.h"

#include <functional>

using namespace eng::ui;

namespace {

class LayoutReading : public uitest::UiTest {
protected:
    // A layout whose root panel holds the one widget given.
    static std::string oneWidget(const std::string& widget) {
        // The argument is pasted in as raw JSON, so it must be one complete object. The file name
        // is the same for each call, so a new call overwrites the file of the last one.
        return writeLayout("one.json", R"({"version": 1, "textures": ["ui.plist"], "root": {"type": "Panel",
            "name": "root", "children": [)" +
                                           widget + "]}}");
    }
};

TEST_F(LayoutReading, BuildsEveryWidgetTypeWithItsProperties) {
    eng::Ptr<Widget> root = LayoutReader::load("layouts/screen.json");
    ASSERT_NE(root, nullptr);
    // load returns a plain Widget, so the cast is also the check that the root has the type that
    // carries the layout.
    auto* panel = dynamic_cast<LayoutRoot*>(root.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getName(), "root");
    EXPECT_EQ(panel->getContentSize(), (eng::Size{540, 960}));
    EXPECT_EQ(panel->getAnchorPoint(), (eng::Vec2{0, 0}));
    EXPECT_TRUE(panel->isBackgroundColorEnabled());
    EXPECT_EQ(panel->getBackgroundColor(), (eng::Color3B{10, 20, 30}));
    EXPECT_EQ(panel->getBackgroundColorOpacity(), 128);

    auto* start = seekWidget<Button>(root.get(), "btn_start");
    // ASSERT and not EXPECT for the pointers here and below: it leaves the test, so the lines that
    // follow do not run on null.
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->getTag(), 7);
    EXPECT_EQ(start->getPosition(), (eng::Vec2{270, 600}));
    EXPECT_EQ(start->getAnchorPoint(), (eng::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(start->getContentSize(), (eng::Size{20, 10})); // the normal frame, from the layout's frame set
    // The frame set named by the layout ends up in the shared cache, where its frames can be found
    // by name.
    EXPECT_EQ(start->getPressedRenderer()->getSpriteFrame(),
              eng::SpriteFrameCache::instance().getSpriteFrameByName("btn_p.png"));
    EXPECT_TRUE(start->getDisabledRenderer()->hasImage());
    EXPECT_EQ(start->getTitleText(), "开始");
    EXPECT_EQ(start->getTitleFontSize(), 24);
    EXPECT_EQ(start->getTitleColor(), (eng::Color3B{100, 52, 16}));
    EXPECT_TRUE(start->isTouchEnabled());

    auto* logo = seekWidget<ImageView>(root.get(), "logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getTextureName(), "layouts/img/logo.png"); // beside the layout, not the asset root
    EXPECT_EQ(logo->getContentSize(), (eng::Size{30, 40}));
    EXPECT_EQ(logo->getAnchorPoint(), (eng::Vec2{0.5f, 1}));
    EXPECT_EQ(logo->getLocalZOrder(), 5);

    auto* shade = seekWidget<ImageView>(root.get(), "shade");
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->getContentSize(), (eng::Size{100, 50}));
    // The picture is checked as well as the widget, since a size from the file has to stretch
    // both.
    EXPECT_EQ(shade->getRenderer()->getContentSize(), (eng::Size{100, 50}));
    EXPECT_EQ(shade->getOpacity(), 128);
    EXPECT_FALSE(shade->isVisible());
    EXPECT_FALSE(shade->isTouchEnabled());

    auto* title = seekWidget<Text>(root.get(), "title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "第一关");
    EXPECT_EQ(title->getFontName(), "Arial");
    EXPECT_EQ(title->getFontSize(), 30);
    // Two separate colours: the one from the file goes to the text, and the widget's own colour,
    // checked next, stays white.
    EXPECT_EQ(title->getTextColor(), (eng::Color4B{100, 52, 16, 255}));
    EXPECT_EQ(title->getColor(), eng::Color3B::white());
    EXPECT_EQ(title->getTextHorizontalAlignment(), eng::TextHAlignment::Center);
    EXPECT_EQ(title->getTextVerticalAlignment(), eng::TextVAlignment::Bottom);
    EXPECT_EQ(title->getTextAreaSize(), (eng::Size{200, 60}));
    // The text area also sets the widget's size, whatever the string itself would measure.
    EXPECT_EQ(title->getContentSize(), (eng::Size{200, 60}));
    EXPECT_EQ(title->getOutlineSize(), 2);

    auto* score = seekWidget<TextAtlas>(root.get(), "score");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getString(), "120");
    EXPECT_EQ(score->getCharMapFile(), "layouts/digits.png");
    // Three characters in cells of 6 x 8: 3 * 6 = 18 wide and 8 high.
    EXPECT_EQ(score->getContentSize(), (eng::Size{18, 8}));
    eng::Rect cell;
    EXPECT_TRUE(score->cellOf('5', cell));
    // With 6 x 8 cells, an origin of (6, 8) is one cell along in both x and y, so this also covers
    // the step to a second row.
    EXPECT_EQ(cell, (eng::Rect{6, 8, 6, 8}));

    auto* list = seekWidget<ScrollView>(root.get(), "list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getContentSize(), (eng::Size{300, 400}));
    EXPECT_EQ(list->getAnchorPoint(), (eng::Vec2{0, 0}));
    EXPECT_EQ(list->getInnerContainerSize(), (eng::Size{300, 1000}));
    // The list opens at its top: 400 - 1000 = -600 lines up the container's upper edge with the
    // view's.
    EXPECT_EQ(list->getInnerContainerPosition(), (eng::Vec2{0, -600}));
    EXPECT_EQ(list->getDirection(), ScrollDirection::Both);
    EXPECT_TRUE(list->isBounceEnabled());
    EXPECT_TRUE(list->isClippingEnabled());
    Widget* row = seekWidgetByName(root.get(), "row_btn");
    ASSERT_NE(row, nullptr);
    // Children listed under a scroll view go into its inner container, so their positions count
    // from there: y 950 of 1000 is near the top of the list.
    EXPECT_EQ(row->getParent(), list->getInnerContainer());
    EXPECT_EQ(row->getPosition(), (eng::Vec2{150, 950}));

    auto* hp = seekWidget<ProgressBar>(root.get(), "hp");
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(hp->getPercent(), 40);
    EXPECT_EQ(hp->getDirection(), ProgressDirection::Right);
    EXPECT_EQ(hp->getContentSize(), (eng::Size{40, 8}));

    auto* box = seekWidget<Layout>(root.get(), "box");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isClippingEnabled());
    EXPECT_EQ(box->getPosition(), (eng::Vec2{10, 20}));
    // The two scales differ, to show that each is read on its own.
    EXPECT_EQ(box->getScaleX(), 2);
    EXPECT_EQ(box->getScaleY(), 1);
    EXPECT_EQ(box->getRotation(), 15);
    EXPECT_EQ(box->getColor(), (eng::Color3B{200, 100, 50}));
    EXPECT_TRUE(box->isTouchEnabled());
    ASSERT_NE(box->getBackgroundImageRenderer(), nullptr);
    EXPECT_EQ(box->getBackgroundImageName(), "layouts/bg.png");
    EXPECT_EQ(box->getBackgroundImageRenderer()->getContentSize(), (eng::Size{50, 40}));
}

TEST_F(LayoutReading, AnUnknownTypeIsLoggedAndLeftOutWithItsChildren) {
    eng::Ptr<Widget> root = LayoutReader::load("layouts/screen.json");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(logged("widget \"mystery\": unknown widget type \"Sparkle\""));
    EXPECT_EQ(seekWidgetByName(root.get(), "mystery"), nullptr);
    // The child goes with its parent and is not hung one level higher.
    EXPECT_EQ(seekWidgetByName(root.get(), "lost_child"), nullptr);
    // An unknown type gives a plain log line; the assert prefix is used for graver trouble, such
    // as a layout that cannot be read.
    EXPECT_FALSE(logged("Assert failed"));
}

TEST_F(LayoutReading, ChildrenAreOrderedByZOrderThenByFileOrder) {
    eng::Ptr<Widget> root = LayoutReader::load("layouts/screen.json");
    ASSERT_NE(root, nullptr);
    std::vector<std::string> names;
    // Child nodes that are not widgets are passed over, so they cannot upset the list of names.
    for (const auto& c : root->getChildren())
        if (dynamic_cast<Widget*>(c.get()))
            names.push_back(c->getName());
    // logo comes last because its z order is 5, as the first test reads from the same file.
    EXPECT_EQ(names, (std::vector<std::string>{"shade", "btn_start", "title", "score", "list", "box", "hp",
                                               "logo"}));
}

TEST_F(LayoutReading, FilesThatAreNotLayoutsGiveNullAndAReport) {
    struct Case {
        const char* file;
        const char* text; // null: use the file as it is
        // Part of the log line that the case must produce.
        const char* report;
    };
    // Two groups of failure. A file that is absent, broken or empty never gives a JSON value, and
    // each is reported as unreadable or not valid. The others parse, but a list, an object without
    // a root and a root that is a string all count as having no root widget.
    const Case cases[] = {
        {"layouts/absent.json", nullptr, "Assert failed: cannot read layout \"layouts/absent.json\""},
        {"layouts/broken.json", nullptr, "Assert failed: layout \"layouts/broken.json\" is not valid JSON"},
        {"empty.json", "", "is not valid JSON"},
        {"array.json", "[1, 2]", "has no root widget"},
        {"noroot.json", R"({"version": 1})", "has no root widget"},
        {"badroot.json", R"({"root": "Panel"})", "has no root widget"},
    };
    for (const Case& c : cases) {
        // Several cases expect the same text, so a line left by an earlier one would let a later
        // one pass.
        m_log.clear();
        // Cases without a text name a file that is used as it stands; the others are written
        // first, and the path comes from writeLayout.
        const std::string path = c.text ? writeLayout(c.file, c.text) : c.file;
        EXPECT_EQ(LayoutReader::load(path), nullptr) << path;
        EXPECT_TRUE(logged(c.report)) << path;
    }
}

TEST_F(LayoutReading, BadValuesAreLoggedAndDefaulted) {
    struct Case {
        const char* widget;
        const char* log;
        // Gets the widget named "w", so the JSON of each case has to use that name.
        std::function<void(Widget* w)> check;
    };
    // A value of the wrong kind gives way to the default: anchorX null becomes 0.5, a colour of
    // two numbers becomes white, an unknown alignment becomes Left. A number that is merely out of
    // range moves to the nearest limit: opacity 999 becomes 255 and percent 150 becomes 100.
    const Case cases[] = {
        {R"({"type": "ImageView", "name": "w", "x": "abc", "y": 7})", "\"x\" is not a number",
         [](Widget* w) {
             // The bad x falls to 0 while the good y beside it is kept.
             EXPECT_EQ(w->getPosition(), (eng::Vec2{0, 7}));
         }},
        {R"({"type": "ImageView", "name": "w", "opacity": 999})", "\"opacity\" is out of range",
         [](Widget* w) { EXPECT_EQ(w->getOpacity(), 255); }},
        {R"({"type": "ImageView", "name": "w", "visible": "yes"})", "\"visible\" is not true or false",
         [](Widget* w) { EXPECT_TRUE(w->isVisible()); }},
        {R"({"type": "ImageView", "name": "w", "anchorX": null})", "\"anchorX\" is not a number",
         [](Widget* w) { EXPECT_EQ(w->getAnchorPoint().x, 0.5f); }},
        {R"({"type": "ImageView", "name": "w", "color": [1, 2]})", "\"color\" is not [r, g, b]",
         [](Widget* w) { EXPECT_EQ(w->getColor(), eng::Color3B::white()); }},
        {R"({"type": "ImageView", "name": "w", "width": -5, "height": 1e9})", "\"width\" is out of range",
         [](Widget* w) {
             // Each side has its own check: -5 is raised to 0 and 1e9 is cut to 16384.
             EXPECT_EQ(w->getContentSize(), (eng::Size{0, 16384}));
         }},
        {R"({"type": "Text", "name": "w", "hAlign": "middle"})", "\"hAlign\" has an unknown value \"middle\"",
         [](Widget* w) {
             // The cast relies on the "type" in the JSON above, so the two have to be changed
             // together.
             EXPECT_EQ(static_cast<Text*>(w)->getTextHorizontalAlignment(), eng::TextHAlignment::Left);
         }},
        {R"({"type": "Text", "name": "w", "fontSize": 0, "areaWidth": 99999})",
         "\"fontSize\" is out of range",
         [](Widget* w) {
             // A font size of 0 is raised to 1, the smallest allowed.
             EXPECT_EQ(static_cast<Text*>(w)->getFontSize(), 1);
             // The text area has a lower limit than a widget's size: 99999 is cut to 2048, not to
             // 16384.
             EXPECT_EQ(static_cast<Text*>(w)->getTextAreaSize().width, 2048);
         }},
        {R"({"type": "ProgressBar", "name": "w", "image": "bar.png", "percent": 150})",
         "\"percent\" is out of range",
         [](Widget* w) { EXPECT_EQ(static_cast<ProgressBar*>(w)->getPercent(), 100); }},
        {R"({"type": "Panel", "name": "w", "children": 5})", "\"children\" is not a list",
         [](Widget* w) { EXPECT_TRUE(w->getChildren().empty()); }},
        {R"({"type": "ImageView", "name": "w", "image": "nothing.png"})", "no sprite frame \"nothing.png\"",
         [](Widget* w) {
             // The widget is still built when its picture is missing, just with no size.
             EXPECT_EQ(w->getContentSize(), (eng::Size{0, 0}));
         }},
    };
    for (const Case& c : cases) {
        m_log.clear();
        // oneWidget writes to the same path each time, and a parsed file is kept by path, so
        // without this the first case's tree would come back for all the rest.
        LayoutReader::releaseCaches();
        eng::Ptr<Widget> root = LayoutReader::load(oneWidget(c.widget));
        ASSERT_NE(root, nullptr) << c.widget;
        Widget* w = seekWidgetByName(root.get(), "w");
        // A bad value costs that value only, not the widget that holds it.
        ASSERT_NE(w, nullptr) << c.widget;
        EXPECT_TRUE(logged(c.log)) << c.widget;
        c.check(w);
    }
}

TEST_F(LayoutReading, BadEntriesAroundTheTreeAreLoggedAndSkipped) {
    // Many faults in one file, to show that none of them stops the load: the wrong version, a size
    // that is text, two bad texture entries, two bad children and animations that are not a list.
    const std::string path =
        writeLayout("odd.json", R"({"version": 2, "size": "big", "textures": [5, "missing.plist"],
        "root": {"type": "Panel", "name": "root", "children": [7, {"type": 3, "name": "t"},
                 {"type": "Text", "name": "kept"}]},
        "animations": {"name": "x"}})");
    eng::Ptr<Widget> root = LayoutReader::load(path);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(logged("version is not 1"));
    EXPECT_TRUE(logged("\"size\" is not [width, height]"));
    EXPECT_EQ(root->getContentSize(), (eng::Size{540, 960})); // the design size
    EXPECT_TRUE(logged("a texture entry is not a file name"));
    // The name in the file is just "missing.plist"; the report shows that it is looked for in the
    // layout's own folder. It is also the second entry, so the bad 5 before it did not end the
    // list.
    EXPECT_TRUE(logged("Assert failed: cannot read frame set \"layouts/missing.plist\""));
    EXPECT_TRUE(logged("a widget is not an object"));
    EXPECT_TRUE(logged("\"type\" is not a string"));
    EXPECT_TRUE(logged("\"animations\" is not a list"));
    // kept stands after both bad children, so finding it shows that the reader moves on to the
    // next one.
    EXPECT_NE(seekWidgetByName(root.get(), "kept"), nullptr);
    EXPECT_EQ(seekWidgetByName(root.get(), "t"), nullptr);
}

TEST_F(LayoutReading, ARootThatIsNotAPanelIsPlacedInOne) {
    const std::string path = writeLayout("button_root.json", R"({"size": [200, 100], "textures": ["ui.plist"],
        "root": {"type": "Button", "name": "only", "normal": "btn_n.png", "x": 5}})");
    eng::Ptr<Widget> root = LayoutReader::load(path);
    ASSERT_NE(root, nullptr);
    // The panel put around the button carries a player even though the file lists no animations,
    // so callers can ask for one in the same way.
    EXPECT_NE(LayoutReader::animationsOf(root.get()), nullptr);
    // The panel takes the file's size, while the button goes in as its one child.
    EXPECT_EQ(root->getContentSize(), (eng::Size{200, 100}));
    ASSERT_EQ(root->getChildren().size(), 1u);
    EXPECT_EQ(root->getChildren()[0]->getName(), "only");
    EXPECT_TRUE(logged("the root is not a Panel"));
}

TEST_F(LayoutReading, DeepNestingStopsAtTheLimit) {
    // Built from the inside out: each round wraps the text so far in another panel, which puts the
    // leaf at level 101.
    std::string json = R"({"type": "Panel", "name": "leaf"})";
    for (int i = 0; i < 100; ++i)
        json = R"({"type": "Panel", "children": [)" + json + "]}";
    eng::Ptr<Widget> root = LayoutReader::load(writeLayout("deep.json", R"({"root": )" + json + "}"));
    ASSERT_NE(root, nullptr);
    // The levels past the limit are dropped with a report, and the part above them is still
    // returned.
    EXPECT_TRUE(logged("nested deeper than 64"));
    EXPECT_EQ(seekWidgetByName(root.get(), "leaf"), nullptr);
    int depth = 0;
    // Follows the first child down and counts the steps. The root is a level too, so a chain of
    // kMaxDepth panels has kMaxDepth - 1 steps.
    for (eng::Node* n = root.get(); !n->getChildren().empty(); n = n->getChildren()[0].get())
        ++depth;
    EXPECT_EQ(depth, WidgetBuilder::kMaxDepth - 1);
}

TEST_F(LayoutReading, ParsedFilesAreKeptUntilTheCachesAreReleased) {
    const std::string path = writeLayout("cached.json", R"({"root": {"type": "Panel", "name": "first"}})");
    EXPECT_EQ(LayoutReader::load(path)->getName(), "first");
    writeLayout("cached.json", R"({"root": {"type": "Panel", "name": "second"}})");
    // The file on disk says "second" by now, but the parse from the first load is used.
    EXPECT_EQ(LayoutReader::load(path)->getName(), "first");
    // Two loads of the same path share one entry.
    EXPECT_EQ(LayoutReader::cachedFileCount(), 1u);
    LayoutReader::releaseCaches();
    EXPECT_EQ(LayoutReader::cachedFileCount(), 0u);
    // With the cache empty the file is read again, so an edited layout shows up only after a
    // release.
    EXPECT_EQ(LayoutReader::load(path)->getName(), "second");
}

TEST_F(LayoutReading, LoadedButtonsPressInTheRunningScene) {
    eng::Ptr<Widget> root = LayoutReader::load("layouts/screen.json");
    ASSERT_NE(root, nullptr);
    scene()->addChild(root.get());
    int presses = 0;
    // The comparison adds 1 for ENDED and 0 for other events, so a full press counts once.
    seekWidgetByName(root.get(), "btn_start")->addTouchEventListener([&](Widget*, TouchEventType t) {
        presses += t == TouchEventType::ENDED;
    });
    // The button is 20 x 10 around (270, 600) and covers x 260 to 280 and y 595 to 605, so this
    // point is inside it.
    touchDown({265, 598});
    touchUp({265, 598});
    EXPECT_EQ(presses, 1);
}

} // namespace
