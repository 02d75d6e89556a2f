// The small dialogs: the message box and its one-prompt guard, the yes/no question, the help and about
// pages, driven through real touches on virtual time, and drawn offscreen to see that they show.

#include "TolvaManager/CLayerManager.h"
#include "engine/base/FileUtils.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NodeQuery.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLookup.h"
#include "layers/AboutLayer.h"
#include "layers/ConfirmLayer.h"
#include "layers/HelpLayer.h"
#include "layers/PromptBoxLayer.h"
#include "platform/AndroidCallBack.h"

#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include "OffscreenShot.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Opaque colour laid behind the dialogs. isBackdrop compares pixels with it, so a pixel still in
// this colour counts as not drawn over; a dialog painted in exactly this shade would be taken for
// a missing one.
constexpr eng::Color4B kBackdrop{20, 14, 26, 255};

class DialogsTest : public ::testing::Test {
protected:
    // The director, the prompt guard and the layer manager are singletons that outlive a test, so
    // they are put back to a known state before the scene is built. The guard has to start open,
    // or openGuarded would return null from its first call.
    void SetUp() override {
        eng::FileUtils::instance().setAssetRoot(TOLVA_TEST_ASSETS);
        eng::Director::instance().reset();
        AndroidCallBack::getInstance()->setCanPrompt(true);
        CLayerManager::getInstance()->reset();
        m_scene = eng::Scene::create();
        // Depth -1 puts the colour behind m_screen, which is added at the default depth, so
        // whatever a dialog draws covers it.
        m_scene->addChild(eng::LayerColor::create(kBackdrop).get(), -1);
        m_screen = eng::Layer::create();
        m_scene->addChild(m_screen.get());
        eng::Director::instance().runWithScene(m_scene);
    }
    // Resets the same singletons again, so a test that ends with the guard shut or a layer flag
    // set does not pass that on to the next one. The director lets go of its scene before the
    // layout caches are released.
    void TearDown() override {
        eng::Director::instance().reset();
        eng::ui::LayoutReader::releaseCaches();
        AndroidCallBack::getInstance()->setCanPrompt(true);
        CLayerManager::getInstance()->reset();
    }

    // Time moves by main loop passes and not by the clock. A pass counts as 1/60 s, so 120 steps
    // are two seconds of dialog time and the frame counts in the tests are exact.
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            eng::Director::instance().mainLoop();
    }
    static bool guardOpen() { return AndroidCallBack::getInstance()->m_canPrompt; }

    // As the screens open a guarded message: check the guard, clear it, then make the box.
    eng::Ptr<PromptBoxLayer> openGuarded(const std::string& text, int mode, eng::Node* screen = nullptr) {
        AndroidCallBack* bridge = AndroidCallBack::getInstance();
        // A shut guard gives null and builds no box, so the tests use the result itself as the
        // answer to whether another message may open.
        if (!bridge->m_canPrompt)
            return nullptr;
        // The guard is shut before the box exists. From here on it is the box that has to open it
        // again when it closes or is taken away, and the tests below check each of those ways.
        bridge->setCanPrompt(false);
        eng::Ptr<PromptBoxLayer> box = PromptBoxLayer::create();
        // The text and mode are set before the box joins a parent, so its size and animation are
        // settled by the time it is on the screen.
        box->showLayer(text, mode);
        (screen ? screen : m_screen.get())->addChild(box.get(), 2000);
        return box;
    }

    // A dialog is a plain layer and not a widget, so the name search has to start from its direct
    // children that are widgets. The first tree that holds the name wins; null means that none
    // does.
    static eng::ui::Widget* find(eng::Node* dialog, const std::string& name) {
        for (const auto& child : dialog->getChildren())
            if (auto* root = dynamic_cast<eng::ui::Widget*>(child.get()))
                if (eng::ui::Widget* w = eng::ui::seekWidgetByName(root, name))
                    return w;
        return nullptr;
    }

    // A finger down and up on the centre of a widget, a frame apart.
    static void tap(eng::Node* widget, int finger = 0) {
        // The centre is measured once, before the press, because a pressed button grows to 1.05.
        // Both events then use the same point.
        const eng::Vec2 at = eng::worldCenterOf(widget);
        eng::EventDispatcher::instance().touchBegan(finger, at);
        step();
        eng::EventDispatcher::instance().touchEnded(finger, at);
    }

    eng::Ptr<eng::Scene> m_scene;
    eng::Ptr<eng::Layer> m_screen;
};

// ---- Message box ------------------------------------------------------------------------------------

struct BoxCase {
    const char* name;
    std::string text;
    // Expected plate width in points, worked out by hand from the byte length of the text and not
    // computed by the test.
    float width;
};

class PromptBoxSizeTest : public DialogsTest, public ::testing::WithParamInterface<BoxCase> {};

// The size is read without running a frame, so showLayer must have resized the plate by the time
// it returns. The label's x is relative to the plate: for a width of 140 the text sits at 70.
TEST_P(PromptBoxSizeTest, ThePlateIsTenPointsPerUtf8BytePlusTwentyWithTheTextCentred) {
    const BoxCase& c = GetParam();
    eng::Ptr<PromptBoxLayer> box = PromptBoxLayer::create();
    box->showLayer(c.text, 0);
    m_screen->addChild(box.get());

    eng::ui::Widget* plate = find(box.get(), "Button");
    auto* label = dynamic_cast<eng::ui::Text*>(find(box.get(), "text"));
    ASSERT_TRUE(plate && label);
    EXPECT_EQ(plate->getContentSize().width, c.width);
    EXPECT_EQ(plate->getContentSize().height, 50);
    EXPECT_EQ(label->getPositionX(), c.width / 2);
    EXPECT_EQ(label->getString(), c.text);
    EXPECT_EQ(box->getChildByTag(PromptBoxLayer::kRootTag)->getLocalZOrder(), PromptBoxLayer::kRootDepth);
}

// UTF-8 stores each of these Chinese characters in three bytes. Four of them make 12 bytes, so 12
// * 10 + 20 = 140; four and three digits make 15 bytes, so 170; the empty text leaves the bare
// margin of 20.
INSTANTIATE_TEST_SUITE_P(Texts, PromptBoxSizeTest,
                         ::testing::Values(BoxCase{"four_chinese", "体力不足", 140},
                                           BoxCase{"ascii", "OK", 40}, BoxCase{"mixed", "金币不足100", 170},
                                           BoxCase{"one_chinese", "满", 50}, BoxCase{"empty", "", 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogsTest, TouchesOutsideThePlatePassThroughTheBoxToItsScreen) {
    int heard = 0;
    auto below = eng::TouchOneByOneListener::create();
    // The comma expression counts the touch and then returns true, which claims it for this
    // listener.
    below->onTouchBegan = [&](eng::Touch*) { return ++heard, true; };
    m_screen->addEventListener(below);
    eng::Ptr<PromptBoxLayer> box = openGuarded("体力不足", 2);
    step();

    // The plate is 50 points high around the middle of the screen at (270, 480), so a touch at y
    // 200 falls well below it but still inside the full-screen root.
    eng::EventDispatcher::instance().touchBegan(0, {270, 200});
    eng::EventDispatcher::instance().touchEnded(0, {270, 200});
    EXPECT_EQ(heard, 1) << "the box's full-screen root must not take the touch";
}

struct CloseCase {
    const char* name;
    int mode;
    int frames; // 1/60 s frames until the box goes
    const char* animation;
};

class PromptBoxCloseTest : public DialogsTest, public ::testing::WithParamInterface<CloseCase> {};

// Checks the closing frame from both sides: the box must still be there one frame early and gone
// one frame later. A second guarded message is tried before and after, which ties the guard to the
// moment the box closes.
TEST_P(PromptBoxCloseTest, ATimedBoxPlaysItsAnimationClosesOnTimeAndLetsTheNextGuardedMessageOpen) {
    const CloseCase& c = GetParam();
    eng::Ptr<PromptBoxLayer> box = openGuarded("体力不足", c.mode);
    ASSERT_TRUE(box);
    auto* player = eng::ui::LayoutReader::animationsOf(dynamic_cast<eng::ui::Widget*>(box->getChildByTag(2)));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->getPlayingName(), c.animation);

    // For the pop-in case this runs 101 frames, and the single step further down is the 102nd. A
    // timer that is off by one frame in either direction fails one of the two checks.
    step(c.frames - 1);
    EXPECT_EQ(box->getParent(), m_screen.get()) << "closed too early";
    EXPECT_FALSE(openGuarded("第二条", 0)) << "one guarded box at a time";
    step();
    EXPECT_EQ(box->getParent(), nullptr) << "still open after " << c.frames << " frames";
    EXPECT_TRUE(guardOpen());
    // The returned pointer is a temporary, but the new box is already a child of m_screen, which
    // keeps it.
    EXPECT_TRUE(openGuarded("第二条", 0));
}

// At 60 frames a second, 102 frames are 1.7 s and 120 frames are 2 s.
INSTANTIATE_TEST_SUITE_P(Modes, PromptBoxCloseTest,
                         ::testing::Values(CloseCase{"pop_in", 0, 102, "Animation0"},
                                           CloseCase{"slide_in", 1, 120, "Animation1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Takes one mode next to the timed ones, one negative and one far above them, so a mode outside 0
// and 1 has to leave the box still instead of falling into a timed case.
TEST_F(DialogsTest, OtherModesShowStillAndNeverClose) {
    for (int mode : {2, -1, 7}) {
        eng::Ptr<PromptBoxLayer> box = PromptBoxLayer::create();
        box->showLayer("请稍候", mode);
        m_screen->addChild(box.get());
        auto* root = dynamic_cast<eng::ui::Widget*>(box->getChildByTag(PromptBoxLayer::kRootTag));
        ASSERT_NE(root, nullptr);
        EXPECT_FALSE(eng::ui::LayoutReader::animationsOf(root)->isPlaying()) << "mode " << mode;
        // Ten seconds, five times as long as the slower timed mode needs to close.
        step(600);
        EXPECT_EQ(box->getParent(), m_screen.get()) << "mode " << mode;
        // Full opacity shows that the plate was not left at some faded step of an animation that
        // does not play.
        EXPECT_EQ(find(box.get(), "Button")->getOpacity(), 255) << "mode " << mode;
        box->removeFromParent();
    }
}

struct GoneCase {
    const char* name;
    // Takes the box off the stage in one particular way. Each case uses the arguments it needs and
    // ignores the others.
    std::function<void(eng::Scene* scene, eng::Node* screen, PromptBoxLayer* box)> takeAway;
};

class PromptBoxGoneTest : public DialogsTest, public ::testing::WithParamInterface<GoneCase> {};

// Mode 2 has no timer of its own, so if the guard opens here, it can only be because the box went
// away.
TEST_P(PromptBoxGoneTest, TheGuardOpensAgainWhenTheBoxGoesBeforeItsTimer) {
    // The box gets a screen of its own, so that this can be removed whole while m_screen stays for
    // the message opened at the end.
    eng::Ptr<eng::Layer> screen = eng::Layer::create();
    m_scene->addChild(screen.get());
    // Only a raw pointer is kept. The Ptr returned by openGuarded ends with this statement and the
    // screen becomes the box's owner, so a case that removes the screen can really destroy the
    // box.
    PromptBoxLayer* box = openGuarded("体力不足", 2, screen.get()).get();
    step(30);
    ASSERT_FALSE(guardOpen());

    GetParam().takeAway(m_scene.get(), screen.get(), box);
    // Drops the test's own hold on the screen; otherwise a removed screen and the box in it would
    // live on to the end of the test.
    screen.reset();
    step();
    EXPECT_TRUE(guardOpen());
    EXPECT_TRUE(openGuarded("第二条", 0));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PromptBoxGoneTest,
    ::testing::Values(GoneCase{"screen_removed", [](eng::Scene*, eng::Node* screen,
                                                    PromptBoxLayer*) { screen->removeFromParent(); }},
                      GoneCase{"scene_replaced",
                               [](eng::Scene*, eng::Node*, PromptBoxLayer*) {
                                   // m_scene still holds the old scene with the box in it, so the
                                   // guard has to open because the box left the stage, not because
                                   // it was destroyed.
                                   eng::Director::instance().replaceScene(eng::Scene::create());
                               }},
                      GoneCase{"box_removed_by_caller",
                               [](eng::Scene*, eng::Node*, PromptBoxLayer* box) { box->removeFromParent(); }},
                      GoneCase{"removed_without_cleanup",
                               [](eng::Scene*, eng::Node*, PromptBoxLayer* box) {
                                   // Passing false leaves out the node's cleanup, so a box that
                                   // gave the guard back only during cleanup would fail this case.
                                   box->removeFromParent(false);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// The guard is one shared flag with no owner recorded in it. A box that opened it on closing and
// once more on destruction would open it under the second box, and two guarded messages could then
// show together.
TEST_F(DialogsTest, AClosedBoxGoingLaterDoesNotOpenTheGuardALaterBoxHolds) {
    eng::Ptr<PromptBoxLayer> first = openGuarded("体力不足", 0);
    step(102);
    ASSERT_EQ(first->getParent(), nullptr);
    eng::Ptr<PromptBoxLayer> second = openGuarded("金币不足", 2);
    ASSERT_TRUE(second);

    // The first box left the screen on its 102nd frame, but this pointer kept it alive. Letting go
    // now destroys it while the second box holds the guard.
    first.reset();
    step();
    EXPECT_FALSE(guardOpen()) << "the first box already gave the guard back when it closed";
    EXPECT_FALSE(openGuarded("第三条", 0));
}

// ---- Yes/no question --------------------------------------------------------------------------------

struct Asker {
    // A list and not a single flag, so that a second answer shows up even when it has the same
    // value as the first.
    std::vector<bool> answers;
    void answer(bool yes) { answers.push_back(yes); }
};

struct AnswerCase {
    const char* button;
    bool answer;
};

class ConfirmAnswerTest : public DialogsTest, public ::testing::WithParamInterface<AnswerCase> {};

// Follows a button through press, release and a late tap. The answer and the removal are checked
// right after touchEnded with no frame between, so both must happen inside that call.
TEST_P(ConfirmAnswerTest, AButtonAnswersOnceAndTheDialogGoes) {
    Asker asker;
    eng::Ptr<ConfirmLayer> dialog = ConfirmLayer::createLayer(&asker, &Asker::answer, 4);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getKind(), 4);
    m_screen->addChild(dialog.get());
    step();
    eng::ui::Widget* button = find(dialog.get(), GetParam().button);
    ASSERT_NE(button, nullptr);

    const eng::Vec2 at = eng::worldCenterOf(button);
    eng::EventDispatcher::instance().touchBegan(0, at);
    EXPECT_FLOAT_EQ(button->getScale(), 1.05f);
    EXPECT_TRUE(asker.answers.empty()) << "a button acts when the touch ends";
    eng::EventDispatcher::instance().touchEnded(0, at);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    EXPECT_EQ(asker.answers, std::vector<bool>{GetParam().answer});
    EXPECT_EQ(dialog->getParent(), nullptr);

    step();
    // The dialog has left the screen, but the test's Ptr keeps it and its button alive, so the
    // button's place can still be worked out and touched.
    tap(button);
    step();
    EXPECT_EQ(asker.answers.size(), 1u) << "a gone dialog answers no more";
}

INSTANTIATE_TEST_SUITE_P(Buttons, ConfirmAnswerTest,
                         ::testing::Values(AnswerCase{"no", false}, AnswerCase{"yes", true}),
                         [](const auto& info) { return std::string(info.param.button); });

// Moving off must undo the pressed look at once, and the release away from the button must then
// leave the question open.
TEST_F(DialogsTest, APressSlidingOffAButtonIsNoAnswer) {
    Asker asker;
    eng::Ptr<ConfirmLayer> dialog = ConfirmLayer::createLayer(&asker, &Asker::answer, -1);
    ASSERT_TRUE(dialog);
    m_screen->addChild(dialog.get());
    step();
    eng::ui::Widget* no = find(dialog.get(), "no");
    eng::EventDispatcher::instance().touchBegan(0, eng::worldCenterOf(no));
    eng::EventDispatcher::instance().touchMoved(0, {20, 20});
    EXPECT_FLOAT_EQ(no->getScale(), 1.0f);
    eng::EventDispatcher::instance().touchEnded(0, {20, 20});
    EXPECT_TRUE(asker.answers.empty());
    EXPECT_EQ(dialog->getParent(), m_screen.get());
}

// Both fingers are down before either lifts, so yes already holds a press when no is answered. No
// frame runs in between, and the dialog must drop the second press by itself; the answer of the
// first finger to lift stands.
TEST_F(DialogsTest, TwoFingersOnYesAndNoGiveOneAnswer) {
    Asker asker;
    eng::Ptr<ConfirmLayer> dialog = ConfirmLayer::createLayer(&asker, &Asker::answer, -1);
    ASSERT_TRUE(dialog);
    m_screen->addChild(dialog.get());
    step();
    const eng::Vec2 yes = eng::worldCenterOf(find(dialog.get(), "yes"));
    const eng::Vec2 no = eng::worldCenterOf(find(dialog.get(), "no"));
    eng::EventDispatcher::instance().touchBegan(0, no);
    eng::EventDispatcher::instance().touchBegan(1, yes);
    eng::EventDispatcher::instance().touchEnded(0, no);
    eng::EventDispatcher::instance().touchEnded(1, yes);
    EXPECT_EQ(asker.answers, std::vector<bool>{false});
}

// ---- Help and about ---------------------------------------------------------------------------------

TEST_F(DialogsTest, HelpPagesTurnEveryTwoSecondsInTheOrderOneTwoThreeZeroOne) {
    eng::Ptr<HelpLayer> help = HelpLayer::create();
    // The page timer counts from here, since the dialog joins a running scene. Nothing may step
    // before the loop below, or the 120-frame edges would shift.
    m_screen->addChild(help.get(), 200, 999);
    auto* caption = dynamic_cast<eng::ui::Text*>(find(help.get(), "describe"));
    auto* picture = dynamic_cast<eng::ui::ImageView*>(find(help.get(), "type"));
    ASSERT_TRUE(caption && picture);
    EXPECT_EQ(caption->getString(), "普通移动消除") << "the layout's own page shows first";

    struct Page {
        const char* picture;
        const char* caption;
    };
    // The layout opens on the page that uses helpInfo1.png, so the first turn brings
    // helpInfo2.png. After helpInfo4.png the pages wrap to helpInfo1.png, and the fifth row shows
    // that the round goes on.
    const Page pages[] = {{"helpInfo2.png", "移动合成火焰宝石"},
                          {"helpInfo3.png", "移动合成闪电宝石"},
                          {"helpInfo4.png", "移动合成五彩宝石"},
                          {"helpInfo1.png", "普通移动消除"},
                          {"helpInfo2.png", "移动合成火焰宝石"}};
    std::string before = caption->getString();
    for (const Page& page : pages) {
        // 119 frames must leave the page alone and the 120th must turn it. The five turns run back
        // to back over 600 frames, so a timer that drifts by a frame is caught on a later page.
        step(119);
        EXPECT_EQ(caption->getString(), before) << "turned before 2 s";
        step();
        EXPECT_EQ(caption->getString(), page.caption);
        EXPECT_EQ(picture->getTextureName(), page.picture);
        before = page.caption;
    }
    EXPECT_EQ(help->getPageTicks(), 5);
}

struct ExitCase {
    const char* name;
    // Builds the dialog as a plain layer pointer, which lets both dialogs share one test body.
    std::function<eng::Ptr<eng::Layer>()> make;
    const char* panel;
    std::function<bool()> flag;
    std::function<void(bool)> setFlag;
};

class DialogExitTest : public DialogsTest, public ::testing::WithParamInterface<ExitCase> {};

// The button does not close the dialog by itself at touch end. Flag and dialog have to hold for
// five frames and go together on the sixth, and 6 / 60 is the tenth of a second in the name.
TEST_P(DialogExitTest, ExitClearsTheFlagAndClosesATenthOfASecondLater) {
    const ExitCase& c = GetParam();
    // The flag is raised first as an opener would do; the reset state would otherwise look the
    // same as a cleared flag.
    c.setFlag(true);
    eng::Ptr<eng::Layer> dialog = c.make();
    m_screen->addChild(dialog.get(), 200, 999);
    step();
    eng::ui::Widget* exit = find(dialog.get(), "exit");
    ASSERT_NE(exit, nullptr);
    ASSERT_EQ(find(dialog.get(), c.panel), exit->getParent()) << "exit lies in the panel";

    const eng::Vec2 at = eng::worldCenterOf(exit);
    eng::EventDispatcher::instance().touchBegan(0, at);
    EXPECT_FLOAT_EQ(exit->getScale(), 1.05f);
    eng::EventDispatcher::instance().touchEnded(0, at);
    EXPECT_FLOAT_EQ(exit->getScale(), 1.0f);
    step(5);
    EXPECT_TRUE(c.flag());
    EXPECT_EQ(m_screen->getChildByTag(999), dialog.get());
    step();
    EXPECT_FALSE(c.flag());
    EXPECT_EQ(m_screen->getChildByTag(999), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogExitTest,
    ::testing::Values(ExitCase{"help", [] { return eng::Ptr<eng::Layer>(HelpLayer::create()); }, "help",
                               [] { return CLayerManager::getInstance()->getHelpLayerOpen(); },
                               [](bool v) { CLayerManager::getInstance()->setHelpLayerOpen(v); }},
                      ExitCase{"about", [] { return eng::Ptr<eng::Layer>(AboutLayer::create()); }, "about",
                               [] { return CLayerManager::getInstance()->getAboutLayerOpen(); },
                               [](bool v) { CLayerManager::getInstance()->setAboutLayerOpen(v); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The listener sits on the screen under the dialogs, and the touch goes to a corner far from the
// dialogs' middle. The count must stay at zero while a dialog is up, and the last touch proves
// that the listener was able to hear all along.
TEST_F(DialogsTest, TheQuestionHelpAndAboutKeepTouchesFromTheScreenBelow) {
    Asker asker;
    int heard = 0;
    auto below = eng::TouchOneByOneListener::create();
    below->onTouchBegan = [&](eng::Touch*) { return ++heard, true; };
    m_screen->addEventListener(below);
    const std::vector<eng::Ptr<eng::Node>> dialogs = {ConfirmLayer::createLayer(&asker, &Asker::answer, -1),
                                                      HelpLayer::create(), AboutLayer::create()};
    for (const eng::Ptr<eng::Node>& dialog : dialogs) {
        m_screen->addChild(dialog.get(), 200);
        step();
        eng::EventDispatcher::instance().touchBegan(0, {20, 20});
        eng::EventDispatcher::instance().touchEnded(0, {20, 20});
        EXPECT_EQ(heard, 0) << dialog->describe();
        // Each dialog is taken away before the next one comes, so a dialog that lets touches
        // through is not covered by another.
        dialog->removeFromParent();
        step();
    }
    eng::EventDispatcher::instance().touchBegan(0, {20, 20});
    eng::EventDispatcher::instance().touchEnded(0, {20, 20});
    EXPECT_EQ(heard, 1) << "with the dialogs gone the screen hears again";
}

TEST_F(DialogsTest, TheAboutPageNamesTheGameItsVersionAndItsStudio) {
    eng::Ptr<AboutLayer> about = AboutLayer::create();
    std::string all;
    // Held in a std::function so that it can call itself. It visits a node before its children and
    // puts a line break after each text, which keeps words of two labels from joining into a false
    // match.
    std::function<void(eng::Node*)> collect = [&](eng::Node* n) {
        if (auto* t = dynamic_cast<eng::ui::Text*>(n))
            all += t->getString() + "\n";
        for (const auto& c : n->getChildren())
            collect(c.get());
    };
    collect(find(about.get(), "about"));
    for (const char* words : {"托尔瓦", "版本 " TOLVA_VERSION, "Kelpo Games", "制作人员"})
        EXPECT_NE(all.find(words), std::string::npos) << words << " missing from:\n" << all;
}

// ---- Drawn offscreen ---------------------------------------------------------------------------------

bool isBackdrop(const OffscreenShot& shot, float x, float y) {
    // Alpha is left out of the comparison; the three colour channels decide.
    const eng::Color4B c = shot.at(x, y);
    return c.r == kBackdrop.r && c.g == kBackdrop.g && c.b == kBackdrop.b;
}

// The 12 bytes of text give a plate of 140 by 50 around (270, 480). The probe at x 220 lies inside
// its left edge at 200, the one at x 195 lies five points outside, and y 510 is five points above
// its top edge at 505.
TEST_F(DialogsTest, TheMessageBoxDrawsAPlateJustTheWidthOfItsText) {
    eng::Ptr<PromptBoxLayer> box = PromptBoxLayer::create();
    box->showLayer("体力不足", 0);
    m_screen->addChild(box.get());
    // Mode 0 animates and closes after 102 frames, so 40 frames let the plate come in and still
    // leave it on the screen for the shot.
    step(40);
    OffscreenShot shot("prompt_box");
    ASSERT_TRUE(shot.ok());
    EXPECT_FALSE(isBackdrop(shot, 270 - 50, 480)) << "inside the 140-point plate";
    EXPECT_TRUE(isBackdrop(shot, 270 - 75, 480)) << "beyond the plate's half width of 70";
    EXPECT_TRUE(isBackdrop(shot, 270, 480 + 30)) << "above the 50-point plate";
}

TEST_F(DialogsTest, EveryDialogDrawsOverTheMiddleOfTheScreen) {
    Asker asker;
    // Stores makers and not finished dialogs, so a dialog is built just before its own turn and
    // none of the others is on the screen in its shot.
    const std::vector<std::pair<std::string, std::function<eng::Ptr<eng::Node>()>>> dialogs = {
        {"confirm",
         [&] { return eng::Ptr<eng::Node>(ConfirmLayer::createLayer(&asker, &Asker::answer, -1)); }},
        {"help", [] { return eng::Ptr<eng::Node>(HelpLayer::create()); }},
        {"about", [] { return eng::Ptr<eng::Node>(AboutLayer::create()); }},
        {"prompt_long", [] {
             eng::Ptr<PromptBoxLayer> box = PromptBoxLayer::create();
             // Twelve characters of three bytes are 36 bytes, so the plate is 380 points wide.
             // Mode 2 keeps it still and open for the shot.
             box->showLayer("体力不足，请稍后再来挑战", 2);
             return eng::Ptr<eng::Node>(box);
         }}};
    for (const auto& [name, make] : dialogs) {
        eng::Ptr<eng::Node> dialog = make();
        ASSERT_TRUE(dialog) << name;
        m_screen->addChild(dialog.get());
        step(30);
        OffscreenShot shot(name);
        ASSERT_TRUE(shot.ok()) << name;
        EXPECT_FALSE(isBackdrop(shot, 270, 480)) << name << ": nothing drawn in the middle";
        dialog->removeFromParent();
        step();
    }
}

} // namespace
