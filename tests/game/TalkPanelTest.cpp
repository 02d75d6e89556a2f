// The tutorial's talk panel: the height it reserves for a text, the rising text, the two panels taking
// turns, touches while a slide ends, and the records told in a message box.
#include "MenuScreenFixture.h"
#include "OffscreenShot.h"
#include "TolvaData/CPlayerGuideInfo.h"
#include "layers/NewbieGuideLayer.h"

namespace {
// The left panel stands at x 0 and hides at -540; the right one stands at 540 and hides at 1080,
// twice this width.
constexpr float kWidth = 540;
} // namespace

class TalkPanelTest : public MenuScreenFixture {
protected:
    static CPlayerGuideInfo* guide() { return CSingleton<CPlayerGuideInfo>::getInstance(); }

    // The record's text for this test only.
    void retext(int step, const std::string& text) {
        // The guide's records are shared by the whole process, so the old text is noted before it
        // is overwritten and TearDown can put it back.
        _PlayerGuideInfo* r = guide()->getInfoById(step);
        ASSERT_TRUE(r);
        m_restore.emplace_back(step, r->text);
        r->text = text;
    }
    void TearDown() override {
        for (const auto& [step, text] : m_restore)
            guide()->getInfoById(step)->text = text;
        MenuScreenFixture::TearDown();
    }

    // Puts a layer for the given record on top of the running scene. With ownTouch false the layer
    // does not react to touches itself. The pointer stays valid for the whole test because
    // m_layers holds a reference.
    NewbieGuideLayer* talk(int step, bool ownTouch = true) {
        eng::Ptr<NewbieGuideLayer> layer = NewbieGuideLayer::createLayer(step, true, ownTouch);
        eng::Director::instance().getRunningScene()->addChild(layer.get(), 5000);
        m_layers.push_back(layer); // a layer that closes itself is still looked at
        return layer.get();
    }
    // One tap in the middle of the screen. It takes two frames, one after the press and one after
    // the release, which counts where a test taps during a short wait.
    static void touch() {
        eng::EventDispatcher::instance().touchBegan(0, {270, 480});
        frames(1);
        eng::EventDispatcher::instance().touchEnded(0, {270, 480});
        frames(1);
    }
    // Tells whether a panel can be seen at all and, through both, whether the two can be seen
    // together. A panel exactly at its hiding place counts as off the screen.
    static bool onScreen(const eng::Node* left, const eng::Node* right, bool* both) {
        const bool l = left->getPositionX() > -kWidth, r = right->getPositionX() < 2 * kWidth;
        *both = l && r;
        return l || r;
    }

    std::vector<std::pair<int, std::string>> m_restore;
    std::vector<eng::Ptr<NewbieGuideLayer>> m_layers;
};

TEST_F(TalkPanelTest, TheTextHeightReservesALineOf24PointsForEvery12Characters) {
    const std::string twelve = "莎雅吸血鬼的爪牙包围村庄";
    // Twelve characters of three UTF-8 bytes each. The heights below go by characters, not bytes,
    // and a begun line counts as a full one: 12 give 24 points, 13 give 48 and 25 give 72.
    ASSERT_EQ(twelve.size(), 36u);
    const struct {
        std::string text;
        int height;
    } cases[] = {
        {"", 0}, {twelve, 24}, {twelve + "a", 48}, {twelve + twelve, 48}, {twelve + twelve + "!", 72}};
    for (const auto& c : cases) {
        EXPECT_EQ(NewbieGuideLayer::textHeightFor(c.text), c.height) << c.text.size() << " bytes";
        eng::Ptr<NewbieGuideLayer> layer = NewbieGuideLayer::createLayer(4, true, true);
        // The text comes back as a single entry, not split into lines. The call also sets the
        // height that getTextHeight returns next, so the order of these two checks matters.
        EXPECT_EQ(layer->getDialogListWithDialog(c.text), std::vector<std::string>{c.text});
        EXPECT_EQ(layer->getTextHeight(), c.height);
    }
}

TEST_F(TalkPanelTest, ATallTextRisesFourPointsEveryTwentiethOfASecondAndATouchFinishesIt) {
    // 57 characters, five lines: 120 points over a four-line area.
    retext(4, "吸血鬼之血是猎人们的货币。通关可以获得，也能在商城里换取道具和体力。记住，每一滴血都来之不易，"
              "要用在最需要的"
              "地方！");
    NewbieGuideLayer* layer = talk(4);
    // 57 characters fill four lines of 12 and begin a fifth, and 5 * 24 is 120.
    ASSERT_EQ(layer->getTextHeight(), 120);
    seconds(1.0f); // the slide in and its wait
    ASSERT_EQ(layer->getTalkState(), NewbieGuideLayer::kShowing);
    EXPECT_TRUE(layer->isTextRising());
    eng::ui::Text* label = layer->getLeftLabel();
    EXPECT_EQ(label->getPositionY(), 0.0f);
    // Every 0.05 s (three frames) one step of 4 points: 30 steps to 120, then one that completes it.
    std::vector<int> risenAt;
    // Thirty steps of three frames need about 90 frames; the limit of 120 leaves room for the
    // closing step and ends the loop if the text never completes.
    for (int frame = 1; frame <= 120 && layer->getTalkState() != NewbieGuideLayer::kComplete; ++frame) {
        const float before = label->getPositionY();
        frames(1);
        if (label->getPositionY() != before) {
            EXPECT_EQ(label->getPositionY(), before + 4) << "frame " << frame;
            risenAt.push_back(frame);
        }
    }
    ASSERT_EQ(risenAt.size(), 30u);
    for (std::size_t i = 1; i < risenAt.size(); ++i)
        EXPECT_EQ(risenAt[i] - risenAt[i - 1], 3);
    EXPECT_EQ(label->getPositionY(), 120.0f);
    EXPECT_EQ(layer->getTalkState(), NewbieGuideLayer::kComplete);
    EXPECT_FALSE(layer->isTextRising());

    // Takes the finished layer out of the scene, so that the picture and the touch below concern
    // the second one alone.
    layer->removeFromParent();
    NewbieGuideLayer* again = talk(4);
    // About 0.6 s into the rise, some twelve steps or 48 points, so the text is still well short
    // of 120 when the touch comes.
    seconds(1.6f);
    ASSERT_TRUE(again->isTextRising());
    ASSERT_LT(again->getLeftLabel()->getPositionY(), 120.0f);
    {
        OffscreenShot shot("tutorial_rising_text");
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(shot.brightness(330, 190), 150) << "the panel stands at the bottom";
    }
    touch();
    // The touch that cuts the rise short puts the label where the last step would have left it,
    // and the layer stays on this record.
    EXPECT_EQ(again->getLeftLabel()->getPositionY(), 120.0f);
    EXPECT_FALSE(again->isTextRising());
    EXPECT_EQ(again->getTalkState(), NewbieGuideLayer::kComplete);
}

TEST_F(TalkPanelTest, AShortTextStandsAtOnceAndTheSidesTakeTurnsNeverBothOnScreen) {
    // Record 14 speaks from the left and leads to 15, from the right.
    ASSERT_EQ(guide()->getInfoById(14)->side, 0);
    ASSERT_EQ(guide()->getInfoById(14)->nextIndex, 15);
    ASSERT_EQ(guide()->getInfoById(15)->side, 1);
    NewbieGuideLayer* layer = talk(14);
    seconds(1.0f);
    EXPECT_FALSE(layer->isTextRising());
    // The area holds four lines of 24 points. A text that fits is placed at that height straight
    // away, where a taller one starts from 0.
    EXPECT_EQ(layer->getLeftLabel()->getPositionY(), 96.0f) << "the area's height, at once";
    EXPECT_EQ(layer->getLeftPanel()->getPositionX(), 0.0f);
    touch();
    EXPECT_EQ(layer->getDialogId(), 15);
    bool both = false;
    // The positions are checked before each frame runs, so the moment right after the touch is
    // covered too. The hundred frames last long enough for the left panel to leave and the right
    // one to arrive.
    for (int frame = 0; frame < 100; ++frame) {
        onScreen(layer->getLeftPanel(), layer->getRightPanel(), &both);
        ASSERT_FALSE(both) << "frame " << frame;
        frames(1);
    }
    EXPECT_TRUE(layer->isRightShown());
    EXPECT_FALSE(layer->isLeftShown());
    EXPECT_EQ(layer->getRightPanel()->getPositionX(), kWidth);
    EXPECT_EQ(layer->reportState()["text"], guide()->getInfoById(15)->text);
}

TEST_F(TalkPanelTest, ATouchDuringASlidePlacesThePanelsAndTouchesWaitForItsEnd) {
    NewbieGuideLayer* layer = talk(14);
    seconds(1.0f);
    touch(); // on to record 15, sliding in from the right
    ASSERT_EQ(layer->getTalkState(), NewbieGuideLayer::kSliding);
    touch();
    EXPECT_EQ(layer->getLeftPanel()->getPositionX(), -kWidth);
    EXPECT_EQ(layer->getRightPanel()->getPositionX(), kWidth);
    // The state already says kShowing although the wait at the end of the slide still runs, so the
    // state alone does not tell whether a touch will count.
    EXPECT_EQ(layer->getTalkState(), NewbieGuideLayer::kShowing);
    touch();
    touch();
    EXPECT_EQ(layer->getDialogId(), 15);
    EXPECT_TRUE(layer->getParent()) << "touches during the end wait are ignored";
    // Lets the end wait run out; the same touch that was ignored before it now takes effect.
    seconds(0.6f);
    EXPECT_EQ(layer->getTalkState(), NewbieGuideLayer::kShowing);
    touch(); // a text that fits is whole at once: the touch ends the chain at record 15
    EXPECT_FALSE(layer->getParent());
}

TEST_F(TalkPanelTest, WithoutItsOwnTouchesThePanelKeepsItsFirstText) {
    NewbieGuideLayer* layer = talk(14, false);
    seconds(1.0f);
    // Neither the taps nor the two seconds after them may move the chain on to record 15 or close
    // the layer.
    for (int i = 0; i < 3; ++i)
        touch();
    seconds(2);
    EXPECT_EQ(layer->getDialogId(), 14);
    EXPECT_TRUE(layer->getParent());
    EXPECT_TRUE(layer->isLeftShown());
}

TEST_F(TalkPanelTest, ARecordOfKindThreeIsToldInAMessageBox) {
    for (int step : {9, 10}) {
        ASSERT_EQ(guide()->getInfoById(step)->guideKind, 3);
        // The layer is not added to the scene: the message box must already be there when
        // createLayer returns.
        eng::Ptr<NewbieGuideLayer> layer = NewbieGuideLayer::createLayer(step, true, true);
        EXPECT_EQ(prompts(layer.get()), std::vector<std::string>{guide()->getInfoById(step)->text});
        EXPECT_FALSE(layer->isLeftShown() || layer->isRightShown()) << "no panel for the chain's end";
    }
}
