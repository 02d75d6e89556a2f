// The main menu through real touches and key presses on virtual time: what a build puts up, the
// counters and banner texts, the six buttons and their screens, the back key in every case, the skill
// news, and item-gated talents that are charged once, across rebuilds and restarts.

#include "MenuFixture.h"
#include "layers/AboutLayer.h"
#include "layers/PauseLayer.h"
#include "layers/PromptBoxLayer.h"
#include "layers/ReadyGameLayer.h"
#include "layers/RoleLayer.h"
#include "layers/ShopLayer.h"
#include "layers/StageLayer.h"

#include <gtest/gtest.h>

namespace {

// Builds the menu, presses its buttons or the back key, and reads the outcome from the scene's
// tagged children, CLayerManager's open flags, the menu's JSON report and the list of audio
// requests. MenuSceneTest puts in a host that counts exit calls instead of leaving, and a saved
// clock equal to the fixed one. MenuTalentTest builds on it with star and item needs of its own. A
// test prepares the models first and then calls buildMenu(), because the lookups by tag and by
// widget name search the running menu.
class RecordingHost : public HostActivity {
public:
    explicit RecordingHost(int* exits) : m_exits(exits) {}
    bool callWeiXin(int) override { return true; }
    void openUrl(int) override {}
    void exit(int) override { ++*m_exits; }

private:
    // Points at the counter in the test object, because the host itself is handed over to
    // AndroidCallBack. The host must be taken out before the test object goes, which TearDown
    // does.
    int* m_exits;
};

class MenuSceneTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        AndroidCallBack::getInstance()->setHost(std::make_unique<RecordingHost>(&m_exits));
        fixClock("2026-04-05 10:00");
        // Minute 0, hour 10, day 5, month 3, which is April as months count from 0, and no counted
        // minutes: the very moment fixed above. No time has passed for a build to grant stamina
        // for.
        saveClock({0, 10, 5, 3, 0});
    }
    void TearDown() override {
        // The base goes first because it tears the menu down; the host stays in place until that
        // is done.
        MenuFixture::TearDown();
        AndroidCallBack::getInstance()->setHost(nullptr);
    }
    static eng::Node* child(int tag) {
        GameMenuScene* menu = GameMenuScene::running();
        // Null means either no running menu or no child with this tag, so the tests use it to see
        // that a screen was removed and not just hidden.
        return menu ? menu->getChildByTag(tag) : nullptr;
    }
    int m_exits = 0;
};

TEST_F(MenuSceneTest, ABuildPutsUpTheFrameOverItsScreensAndHealsTheHero) {
    // Far below full health, so that the heal during the build shows in the check further down.
    hero()->setPlayerHP(1);
    GameMenuScene* menu = buildMenu();
    ASSERT_TRUE(menu);
    // The casts run while this table is filled, so the menu must be built already. A missing or
    // wrong layer makes `right` false, and the loop stops on that before it uses the child. The
    // casts take the tags as plain numbers, so a changed tag constant must be changed here too.
    const struct {
        int tag;
        int depth;
        bool visible;
        bool right;
    } children[] = {
        {GameMenuScene::kStageLayerTag, -10, true, dynamic_cast<StageLayer*>(child(121)) != nullptr},
        {GameMenuScene::kRoleLayerTag, -6, false, dynamic_cast<RoleLayer*>(child(122)) != nullptr},
        {GameMenuScene::kReadyGameLayerTag, -8, false, dynamic_cast<ReadyGameLayer*>(child(125)) != nullptr},
    };
    for (const auto& c : children) {
        SCOPED_TRACE(c.tag);
        ASSERT_TRUE(c.right);
        EXPECT_EQ(child(c.tag)->getLocalZOrder(), c.depth);
        EXPECT_EQ(child(c.tag)->isVisible(), c.visible);
    }
    eng::ui::Widget* frame = widget("root");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->getParent(), menu);
    EXPECT_EQ(frame->getLocalZOrder(), 0);
    // The frame lies above the three screens, whose depths are negative, so its root must not take
    // the touches meant for them.
    EXPECT_FALSE(frame->isTouchEnabled());
    EXPECT_FALSE(widget("reward")->isVisible());
    EXPECT_FALSE(widget("reward_tishi")->isVisible());
    EXPECT_EQ(hero()->getPlayerHP(), hero()->getPlayerAllHP());
    EXPECT_EQ(played(kMusicMenu), 1);

    // The mall button pulses: 1.1 after a second, back to 1.0 after two.
    seconds(1.0f);
    EXPECT_NEAR(widget("mallIcon")->getScale(), 1.1f, 0.01f);
    seconds(1.0f);
    EXPECT_NEAR(widget("mallIcon")->getScale(), 1.0f, 0.01f);
}

TEST_F(MenuSceneTest, TheCountersAndBannerFollowTheModels) {
    own(kBlood, 123);
    hero()->setPlayerTili(4);
    // Stage indexes start at 0 and the texts at 1: current index 4 reads as stage 5. The chosen
    // index 2 stays off the banner until setInfoShow(true), which then names stage 3.
    tweakStage(4, 2);
    ASSERT_TRUE(buildMenu());
    EXPECT_EQ(state()["jinbi"], "123");
    EXPECT_EQ(state()["tili"], "4");
    EXPECT_EQ(state()["max"], "最高已闯至第5关");
    EXPECT_EQ(state()["now"], "你当前在第5关努力");

    own(kBlood, 87);
    hero()->setPlayerTili(6); // raises the refresh flag the next tick acts on
    seconds(0.2f);
    EXPECT_EQ(state()["jinbi"], "87");
    EXPECT_EQ(state()["tili"], "6");

    GameMenuScene::running()->setInfoShow(true);
    EXPECT_EQ(state()["now"], "你当前在第3关努力") << "the chosen stage while preparing";

    tweakStage(99, 0);
    // No frame runs between this call and the checks, so both texts must be right as soon as it
    // returns, without waiting for the next tick.
    GameMenuScene::running()->setInfoShow(false);
    EXPECT_EQ(state()["max"], "最高已闯至第100关") << "the last stage";
    EXPECT_EQ(state()["now"], "你当前在第100关努力");
}

TEST_F(MenuSceneTest, EachButtonOpensItsScreenOnceWithItsSounds) {
    // Four of the six buttons lead to the same role layer, so the tag alone can't tell the hero,
    // talent and skill pages apart; the open flag in each row does that.
    const struct {
        const char* button;
        bool (CLayerManager::*open)() const;
        int tag;
        bool group;
    } cases[] = {
        {"mallIcon", &CLayerManager::getShopLayerOpen, GameMenuScene::kShopLayerTag, false},
        {"roleIcon_1", &CLayerManager::getRoleLayerOpen, GameMenuScene::kRoleLayerTag, true},
        {"roleIcon_2", &CLayerManager::getRoleLayerOpen, GameMenuScene::kRoleLayerTag, true},
        {"talentIcon", &CLayerManager::getTalentTreeLayerOpen, GameMenuScene::kRoleLayerTag, true},
        {"skillIcon", &CLayerManager::getSkillLayerOpen, GameMenuScene::kRoleLayerTag, true},
        {"setIcon", &CLayerManager::getPauseLayerOpen, GameMenuScene::kSettingsTag, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The flags live in a singleton that outlasts the scene. Without the reset, the screen
        // opened by the row before would still count as open in the new menu.
        CLayerManager::getInstance()->reset();
        ASSERT_TRUE(buildMenu());
        // Drops what the build itself played, so the counts below belong to this one press.
        m_audio->clearRequests();
        press(widget(c.button));
        EXPECT_TRUE((CLayerManager::getInstance()->*c.open)());
        ASSERT_TRUE(child(c.tag));
        EXPECT_TRUE(child(c.tag)->isVisible());
        EXPECT_EQ(state()["buttonGroup"], c.group);
        EXPECT_EQ(played(kSoundButton), 1);
        EXPECT_EQ(played(kSoundPanel), 1);
        EXPECT_FALSE(widget("mallIcon")->isVisible());
        seconds(0.2f);
        EXPECT_FALSE(widget("mallIcon")->isVisible()) << "stays hidden while a screen is open";
    }
    // The last row opened the settings and its menu is still running, so these two checks depend
    // on setIcon staying last in the table.
    EXPECT_EQ(child(GameMenuScene::kSettingsTag)->getLocalZOrder(), 100);
    EXPECT_EQ(dynamic_cast<PauseLayer*>(child(GameMenuScene::kSettingsTag))->reportState()["mode"], 1);

    // The shop sits under the frame; a second press on an open screen's button only clicks.
    CLayerManager::getInstance()->reset();
    ASSERT_TRUE(buildMenu());
    press(widget("mallIcon"));
    EXPECT_EQ(child(GameMenuScene::kShopLayerTag)->getLocalZOrder(), -10);
    EXPECT_FALSE(widget("mallIcon")->isVisible()) << "no second shop";
    // Opens the hero screen while the shop is still up. The log is cleared only after this press,
    // so the counts below cover the second press alone.
    press(widget("roleIcon_1"));
    m_audio->clearRequests();
    press(widget("roleIcon_1"));
    EXPECT_EQ(played(kSoundButton), 1);
    EXPECT_EQ(played(kSoundPanel), 0);
}

TEST_F(MenuSceneTest, TheSettingsScreenClosesItselfAndTheMallButtonComesBack) {
    ASSERT_TRUE(buildMenu());
    press(widget("setIcon"));
    auto* settings = dynamic_cast<PauseLayer*>(child(GameMenuScene::kSettingsTag));
    ASSERT_TRUE(settings);
    // The button is sought inside the outFighting widget and not in the whole layer, so one of the
    // same name elsewhere is not pressed by mistake.
    eng::Node* goOn = nullptr;
    for (const auto& c : settings->getChildren())
        if (auto* root = dynamic_cast<eng::ui::Widget*>(c.get()))
            if (eng::ui::Widget* shown = eng::ui::seekWidgetByName(root, "outFighting"))
                goOn = eng::ui::seekWidgetByName(shown, "countinue");
    press(goOn);
    seconds(0.2f);
    EXPECT_EQ(child(GameMenuScene::kSettingsTag), nullptr);
    EXPECT_FALSE(CLayerManager::getInstance()->getPauseLayerOpen());
    EXPECT_TRUE(widget("mallIcon")->isVisible());
    EXPECT_EQ(m_exits, 0);
}

TEST_F(MenuSceneTest, TheBackKeyClosesTheTopScreenFirstAndLeavesFromTheMap) {
    ASSERT_TRUE(buildMenu());
    CLayerManager* layers = CLayerManager::getInstance();

    // Settings with its about dialog: the dialog goes first, then the settings.
    press(widget("setIcon"));
    eng::Node* about = nullptr;
    for (const auto& c : child(GameMenuScene::kSettingsTag)->getChildren())
        if (auto* root = dynamic_cast<eng::ui::Widget*>(c.get()))
            if (eng::ui::Widget* shown = eng::ui::seekWidgetByName(root, "outFighting"))
                about = eng::ui::seekWidgetByName(shown, "about");
    press(about);
    // The dialog hangs on the menu itself, not on the settings layer, which is why child() finds
    // it and why it can go while the settings stay.
    ASSERT_TRUE(dynamic_cast<AboutLayer*>(child(GameMenuScene::kDialogTag)));
    backKey();
    EXPECT_EQ(child(GameMenuScene::kDialogTag), nullptr);
    EXPECT_FALSE(layers->getAboutLayerOpen());
    EXPECT_TRUE(child(GameMenuScene::kSettingsTag));
    backKey();
    EXPECT_EQ(child(GameMenuScene::kSettingsTag), nullptr);
    EXPECT_FALSE(layers->getPauseLayerOpen());

    // The hero screen comes before the shop: the shop stays while the hero screen is up.
    seconds(0.2f); // the mall button shows again once no screen is open
    press(widget("mallIcon"));
    press(widget("roleIcon_1"));
    backKey();
    EXPECT_TRUE(child(GameMenuScene::kShopLayerTag)) << "the hero screen closes first";
    child(GameMenuScene::kRoleLayerTag)->setVisible(false); // as its own close does
    layers->setRoleLayerOpen(false);
    backKey();
    EXPECT_EQ(child(GameMenuScene::kShopLayerTag), nullptr);
    EXPECT_FALSE(layers->getShopLayerOpen());

    // The preparation screen, opened by the map with the chosen stage on the banner.
    tweakStage(6, 3);
    child(GameMenuScene::kReadyGameLayerTag)->setVisible(true);
    layers->setReadyGameLayerOpen(true);
    GameMenuScene::running()->setInfoShow(true);
    ASSERT_EQ(state()["now"], "你当前在第4关努力");
    backKey();
    EXPECT_EQ(state()["now"], "你当前在第7关努力");
    EXPECT_EQ(m_exits, 0) << "nothing so far left the game";

    // Only the map: the game asks its host to leave, at once.
    child(GameMenuScene::kReadyGameLayerTag)->setVisible(false);
    layers->setReadyGameLayerOpen(false);
    backKey();
    EXPECT_EQ(m_exits, 1);
}

TEST_F(MenuSceneTest, SkillNewsShowOncePastStages33And66OneBoxAtATime) {
    guides()->setGuideOn(GameMenuScene::kSecondSkillGuide, false);
    guides()->setGuideOn(GameMenuScene::kThirdSkillGuide, false);
    // Both helpers look things up at each call, so after a rebuild boxes() reads the new menu's
    // children.
    const auto boxes = [] { return childrenOfKind<PromptBoxLayer>(GameMenuScene::running()); };
    const auto text = [](int guide) { return guides()->getInfoById(guide)->text; };

    // Index 32 is stage 33 itself, and the news waits until the player is past it.
    tweakStage(32, 0);
    ASSERT_TRUE(buildMenu());
    EXPECT_TRUE(boxes().empty());

    // Index 70 is beyond both limits, so both news are due at once and the build has to choose
    // one.
    tweakStage(70, 0);
    ASSERT_TRUE(buildMenu());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->reportState()["text"], text(GameMenuScene::kSecondSkillGuide));
    EXPECT_EQ(boxes()[0]->getLocalZOrder(), GameMenuScene::kPromptDepth);
    EXPECT_FALSE(guides()->getGuideOn(GameMenuScene::kThirdSkillGuide)) << "waits for the next visit";

    seconds(2.0f); // the box closes
    ASSERT_TRUE(buildMenu());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->reportState()["text"], text(GameMenuScene::kThirdSkillGuide));

    // Both guides are marked as read by now, so a third visit at the same stage brings up nothing.
    ASSERT_TRUE(buildMenu());
    EXPECT_TRUE(boxes().empty());
}

class MenuTalentTest : public MenuSceneTest {
protected:
    static constexpr int kSoul = 0;
    void SetUp() override {
        MenuSceneTest::SetUp();
        CStageInfo* stages = CSingleton<CStageInfo>::getInstance();
        for (int stage = 0; stage < 3; ++stage) {
            // The old grade is captured before the line below overwrites it, and each stage gets
            // its own entry.
            m_restore.push_back(
                [stages, stage, was = stages->getStageStar(stage)] { stages->setStageStar(stage, was); });
            stages->setStageStar(stage, 2);
        }
        // Summed after the grades are set, so the needs below sit exactly at the player's total
        // whatever the other stages hold.
        const int stars = stages->getStageAllStar();
        for (_TalentTreeInfo* t : CSingleton<CTalentTreeInfo>::getInstance()->getTalentTreeInfo())
            t->starNeed = -1; // nothing else lights
        // A need equal to the total is met: having just enough stars lights the talent.
        talent(kTalentShield).starNeed = stars;
        talent(kTalentShield).itemNeed = {kSoul, 2};
        // One star beyond the total. Its price of one soul is affordable, so only the stars hold
        // it back.
        talent(kTalentShieldStrike).starNeed = stars + 1;
        talent(kTalentShieldStrike).itemNeed = {kSoul, 1};
        talent(kTalentEnergyOverflow).starNeed = -1;
        talent(kTalentEnergyOverflow).itemNeed = {kSoul, 9};
    }
    static bool lit(_TalentID id) { return CSingleton<CTalentTreeInfo>::getInstance()->getTalentOn(id); }
    // A new run of the game: the store opened again and the models read from it.
    void newRun() {
        // The menu goes first, because its teardown needs the store that restart() is about to
        // reopen.
        eng::Director::instance().reset();
        restart();
        // The models are singletons and keep their memory through a restart. Without these loads
        // the checks would see the old values and not what was saved.
        CSingleton<CTalentTreeInfo>::getInstance()->load();
        items()->load();
    }
};

TEST_F(MenuTalentTest, AnItemGatedTalentIsChargedOnceAcrossRebuildsAndRestarts) {
    own(kSoul, 5);
    ASSERT_TRUE(buildMenu());
    EXPECT_TRUE(lit(kTalentShield));
    // Five souls less the shield's price of two; a charge for the strike as well would leave two.
    EXPECT_EQ(items()->getItemCount(kSoul), 3);
    EXPECT_FALSE(lit(kTalentShieldStrike)) << "one star short: not charged";
    EXPECT_FALSE(lit(kTalentEnergyOverflow)) << "nine souls needed: not charged";

    // One more charge in any of these builds would take the count from 3 to 1.
    for (int build = 0; build < 3; ++build)
        ASSERT_TRUE(buildMenu());
    EXPECT_TRUE(lit(kTalentShield));
    EXPECT_EQ(items()->getItemCount(kSoul), 3);

    newRun();
    ASSERT_TRUE(buildMenu());
    EXPECT_TRUE(lit(kTalentShield));
    EXPECT_EQ(items()->getItemCount(kSoul), 3);
    EXPECT_EQ(store().getIntegerForKey(SettingsKeys::talentPaid(kTalentShield), 0), 1);
}

TEST_F(MenuTalentTest, ATalentLitInAnOlderSaveIsNotChargedAgain) {
    own(kSoul, 5);
    CGameData::getInstance()->putData(SettingsKeys::talentOn(kTalentShield), 1);
    // Lit but with no payment noted. The lit state alone must prevent the charge, which would
    // otherwise leave three of the five souls.
    CGameData::getInstance()->putData(SettingsKeys::talentPaid(kTalentShield), 0);
    newRun();
    ASSERT_TRUE(buildMenu());
    EXPECT_TRUE(lit(kTalentShield));
    EXPECT_EQ(items()->getItemCount(kSoul), 5);
}

} // namespace
