// The hero screen in the menu, driven through real touches on virtual time: the information tab's values
// and bars, the talent rows with their groups, pictures and conditions, the skill tab's values per slot,
// the locked slots, the top level, the upgrade paid exactly with its report, the tab switches and the
// close; and each tab drawn offscreen.

#include "MenuScreenFixture.h"
#include "OffscreenShot.h"
#include "ScreenProbe.h"
#include "TolvaData/CSkillInfo.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaData/SettingsKeys.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextAtlas.h"
#include "layers/RoleLayer.h"

#include <gtest/gtest.h>

namespace {

// Fixture for the hero screen inside the real menu. SetUp brings the shared hero, talents and
// progress to a known start and finds the screen; tests then act through open and press, and read
// either the screen's own JSON report or single widgets by path.
class HeroScreenTest : public MenuScreenFixture {
protected:
    void SetUp() override {
        MenuScreenFixture::SetUp();
        // Talents live in a singleton that outlasts a test, so those lit by an earlier one are put
        // out here.
        for (_TalentTreeInfo* talent : CSingleton<CTalentTreeInfo>::getInstance()->getTalentTreeInfo())
            talent->on = false;
        // The row is set before the health, because setPlayerHP cuts its value to the full health
        // of the current row.
        hero()->setPlayerNowID(0);
        hero()->setPlayerExp(0);
        hero()->setPlayerHP(hero()->getPlayerAllHP());
        // The first level of each slot: slot 0 uses rows 20 to 24, slot 1 rows 0 to 9 and slot 2
        // rows 10 to 19.
        hero()->setSkillID(0, 20);
        hero()->setSkillID(1, 0);
        hero()->setSkillID(2, 10);
        CSingleton<CSkillInfo>::getInstance()->setNowUseSkillType(0);
        CSingleton<CStageInfo>::getInstance()->setCurrnetStage(0);
        // The menu's own child 122, hidden until a tab button shows it.
        m_role = dynamic_cast<RoleLayer*>(menu()->getChildByTag(GameMenuScene::kRoleLayerTag));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use m_role
        // without checking it.
        ASSERT_TRUE(m_role);
    }

    // As a menu tab button opens a tab.
    void open(int tab) {
        m_role->showLayer(tab);
        m_role->setVisible(true);
        frames(1);
    }

    // Paths are names joined by slashes and start below the screen's root, as in
    // roleInfo/HP/Label.
    eng::ui::Widget* widget(const std::string& path) const { return widgetAtPath(m_role, path); }
    // Gives null when the panel holds no ScrollView at that place, so callers check before they
    // use it.
    eng::ui::ScrollView* scroll(const char* panel) const {
        return dynamic_cast<eng::ui::ScrollView*>(widget(std::string(panel) + "/ScrollView"));
    }
    nlohmann::json state() const { return m_role->reportState(); }

    RoleLayer* m_role = nullptr;
};

// ---- Information ------------------------------------------------------------------------------------

TEST_F(HeroScreenTest, InformationShowsLevelAttackAndBarsInWholePercents) {
    hero()->setPlayerNowID(2);
    const _PlayerInfo* row = hero()->getPlayerInfoById(2);
    // The 99 % below needs a row of at least 100 points: one point short of 120 is 99.17 %, cut to
    // 99, but one short of 50 would be 98 %.
    ASSERT_TRUE(row && row->expToNext > 100);
    // One point short of the next level is 99 %, never rounded up; one health point of hundreds is 0 %.
    hero()->setPlayerExp(row->expToNext - 1);
    hero()->setPlayerHP(1);
    // Talent 4 adds to the attack: the screen shows the hero's real attack, not the row's base.
    CSingleton<CTalentTreeInfo>::getInstance()->setTalentOn(kTalentHealthAttack, true);
    open(RoleLayer::kInfoTab);
    const nlohmann::json s = state();
    EXPECT_EQ(s["tab"], 0);
    EXPECT_EQ(s["level"], std::to_string(row->level));
    EXPECT_EQ(s["attack"], std::to_string(hero()->getPlayerAtk(0, 0)));
    // Guards the line above: if the talent added nothing, the real attack and the base would be
    // equal and the test could not tell them apart.
    EXPECT_NE(s["attack"], std::to_string(row->baseAtk));
    EXPECT_EQ(s["expPercent"], 99);
    // One point of 100 would already be 1 %; above 100 the share falls below one and is cut to 0.
    ASSERT_GT(hero()->getPlayerAllHP(), 100);
    EXPECT_EQ(s["hpPercent"], 0);
    EXPECT_FALSE(widget("roleInfo/EXP/Label")->isVisible());
    EXPECT_FALSE(widget("roleInfo/HP/Label")->isVisible());
    EXPECT_TRUE(widget("roleInfo")->isVisible());
    EXPECT_FALSE(widget("roleTalent")->isVisible());
    EXPECT_FALSE(widget("roleskill")->isVisible());
}

// ---- Talents ----------------------------------------------------------------------------------------

struct RowLook {
    // What one talent row must show. The mode is 0 for lit, 1 for unlit and 2 for sealed, as in
    // the screen's report.
    int talent;
    int mode;
    std::string name, icon;
    // Whether the star, prop, yihuode and condition widgets are visible. The pictures and numbers
    // below are compared only where the star or prop is expected to show.
    bool star, prop, obtained, condition;
    std::string starPicture, starNum, propPicture, propNum;
};

TEST_F(HeroScreenTest, TalentRowsRunLitThenUnlitThenSealedWithTheirPicturesAndConditions) {
    CTalentTreeInfo* tree = CSingleton<CTalentTreeInfo>::getInstance();
    // Talent 0 needs stars only, 1 both stars and a soul crystal, 19 a moonstone only (in this test).
    tree->getTalentTreeInfoById(kTalentEnergyOverflow)->starNeed = -1;
    // Lit before the tab opens, since the rows are built as it opens.
    tree->setTalentOn(kTalentLongCombo, true);
    tree->setTalentOn(kTalentStartEnergy, true);
    open(RoleLayer::kTalentTab);

    // The three groups in the order the screen must show them. A layout of 0 is tested first, so a
    // sealed talent counts as sealed whether or not it is on; inside a group the table's order is
    // kept.
    std::vector<int> lit, unlit, sealed;
    for (const _TalentTreeInfo* t : tree->getTalentTreeInfo())
        (t->layout == 0 ? sealed : t->on ? lit : unlit).push_back(t->id);
    ASSERT_EQ(lit, (std::vector<int>{1, 15}));
    // Without a sealed talent the third group would pass untested.
    ASSERT_FALSE(sealed.empty());
    std::vector<std::pair<int, int>> expected;
    for (int id : lit)
        expected.emplace_back(id, 0);
    for (int id : unlit)
        expected.emplace_back(id, 1);
    for (int id : sealed)
        expected.emplace_back(id, 2);
    std::vector<std::pair<int, int>> shown;
    // The report is held in a variable because the loop walks a reference into it; looping over
    // state()["talentRows"] directly would leave that reference pointing into a destroyed
    // temporary.
    const nlohmann::json s = state();
    for (const auto& row : s["talentRows"])
        shown.emplace_back(row[0], row[1]);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(state()["stars"],
              "点亮星数：" + std::to_string(CSingleton<CStageInfo>::getInstance()->getStageAllStar()));

    // The rows hang from the top of the container, one row height apart.
    eng::ui::ScrollView* view = scroll("roleTalent");
    ASSERT_TRUE(view);
    // Hidden children of the container are left out, so the list should hold just the rows on
    // show, from top to bottom.
    std::vector<eng::ui::Widget*> rows;
    for (const auto& child : view->getInnerContainer()->getChildren())
        if (auto* w = dynamic_cast<eng::ui::Widget*>(child.get()); w && w->isVisible())
            rows.push_back(w);
    // The sizes must agree before rows[0] is read and before rows and expected are indexed
    // together below.
    ASSERT_EQ(rows.size(), expected.size());
    const float rowHeight = rows[0]->getContentSize().height;
    EXPECT_EQ(view->getInnerContainerSize().height, rowHeight * static_cast<float>(rows.size()));
    // Heights grow upwards, so row r sits r + 1 row heights below the top edge. With three rows of
    // 100 the positions are 200, 100 and 0, and the last row rests on the container's bottom.
    for (std::size_t r = 0; r < rows.size(); ++r)
        EXPECT_FLOAT_EQ(rows[r]->getPositionY(),
                        view->getInnerContainerSize().height - static_cast<float>(r + 1) * rowHeight);

    // Finds a talent's widget by its place in the expected order, so it relies on the order check
    // above. It gives null for a talent not listed, which the loop below asserts against.
    const auto rowOf = [&](int talent) -> eng::ui::Widget* {
        for (std::size_t r = 0; r < expected.size(); ++r)
            if (expected[r].first == talent)
                return rows[r];
        return nullptr;
    };
    // A missing image gives a text that matches no picture name, so the comparison fails with a
    // readable value instead of a null access.
    const auto frame = [](eng::ui::Widget* row, const char* name) {
        auto* image = eng::ui::seekWidget<eng::ui::ImageView>(row, name);
        return image ? image->getTextureName() : std::string("(none)");
    };
    // Missing and hidden digits give the same text, since the player sees nothing in both cases.
    const auto digits = [](eng::ui::Widget* row, const char* name) {
        auto* d = eng::ui::seekWidget<eng::ui::TextAtlas>(row, name);
        return d && d->isVisible() ? d->getString() : std::string("(hidden)");
    };
    const auto shownWidget = [](eng::ui::Widget* row, const char* name) {
        eng::ui::Widget* w = eng::ui::seekWidgetByName(row, name);
        return w && w->isVisible();
    };
    // One talent for each kind of row. Names and icons carry the g_ prefix when unlit; a sealed
    // row has it on the name alone. The counts include the leading colon, as it is part of the
    // digit widget's string.
    const RowLook looks[] = {
        // lit, both conditions: the stars and the soul crystal with its count
        {1, 0, "tname_combo_storm.png", "talent_combo_storm.png", true, true, true, true, "role_star.png",
         ":60", "item_soul.png", ":1"},
        // not lit, stars only
        {0, 1, "g_tname_combo.png", "g_talent_combo.png", true, false, false, true, "role_star.png", ":3", "",
         ""},
        // not lit, the item only: the star's place shows the moonstone
        {19, 1, "g_tname_overflow.png", "g_talent_overflow.png", true, false, false, true,
         "item_moonstone.png", ":1", "", ""},
        // sealed: the grey name, the icon in colour, no conditions
        {6, 2, "g_tname_blood_pact.png", "talent_blood_pact.png", false, false, false, false, "", "", "", ""},
    };
    for (const RowLook& look : looks) {
        SCOPED_TRACE("talent " + std::to_string(look.talent));
        eng::ui::Widget* row = rowOf(look.talent);
        ASSERT_TRUE(row);
        EXPECT_EQ(frame(row, "name"), look.name);
        EXPECT_EQ(frame(row, "icon"), look.icon);
        EXPECT_EQ(shownWidget(row, "star"), look.star);
        EXPECT_EQ(shownWidget(row, "prop"), look.prop);
        EXPECT_EQ(shownWidget(row, "yihuode"), look.obtained);
        EXPECT_EQ(shownWidget(row, "condition"), look.condition);
        // The star's place follows the expected look, not the talent's star condition: talent 19
        // fills it with its item.
        if (look.star) {
            EXPECT_EQ(frame(row, "star"), look.starPicture);
            EXPECT_EQ(digits(row, "starNum"), look.starNum);
        } else {
            EXPECT_EQ(digits(row, "starNum"), "(hidden)");
        }
        if (look.prop) {
            EXPECT_EQ(frame(row, "prop"), look.propPicture);
            EXPECT_EQ(digits(row, "propNum"), look.propNum);
        } else {
            EXPECT_EQ(digits(row, "propNum"), "(hidden)");
        }
        // The row widget is itself the background picture; an unlit and a sealed row share the
        // second one.
        auto* background = dynamic_cast<eng::ui::ImageView*>(row);
        ASSERT_TRUE(background);
        EXPECT_EQ(background->getTextureName(), look.mode == 0 ? "TalentBG1.png" : "TalentBG2.png");
    }
}

TEST_F(HeroScreenTest, TabsBuildTheirContentOnceAndLeavingOrClosingRemovesIt) {
    // Counts a panel's built children. The 999 for a missing view matches none of the expected
    // counts, so the check fails rather than reading through null.
    const auto inner = [&](const char* panel) {
        eng::ui::ScrollView* view = scroll(panel);
        return view ? view->getInnerContainer()->getChildren().size() : 999u;
    };
    const std::size_t talents = CSingleton<CTalentTreeInfo>::getInstance()->getTalentTreeInfo().size();
    open(RoleLayer::kSkillTab);
    EXPECT_EQ(inner("roleskill"), 3u);
    // The flag is raised by hand because open goes straight to the screen and not through the
    // menu's button. Leaving the tab must lower it, which is checked after the return to the skill
    // tab.
    CLayerManager::getInstance()->setTalentTreeLayerOpen(true);
    open(RoleLayer::kTalentTab);
    EXPECT_EQ(inner("roleskill"), 0u);
    EXPECT_EQ(inner("roleTalent"), talents);
    EXPECT_FALSE(widget("roleskill")->isVisible());
    // Opening the tab that is already open must not add a second set of rows.
    open(RoleLayer::kTalentTab);
    EXPECT_EQ(inner("roleTalent"), talents);
    open(RoleLayer::kSkillTab);
    EXPECT_EQ(inner("roleTalent"), 0u);
    EXPECT_EQ(inner("roleskill"), 3u);
    EXPECT_FALSE(CLayerManager::getInstance()->getTalentTreeLayerOpen());

    // The panel's own tab opens the talents as the menu's talent button does.
    press(widget("tab1"));
    EXPECT_EQ(m_role->getCurrentTab(), RoleLayer::kTalentTab);
    EXPECT_TRUE(CLayerManager::getInstance()->getTalentTreeLayerOpen());
    EXPECT_EQ(inner("roleTalent"), talents);

    press(widget("close"));
    EXPECT_TRUE(m_role->isVisible()); // the close waits 0.1 s
    // Just past the 0.1 s wait, so the delayed close has run.
    seconds(0.15f);
    EXPECT_FALSE(m_role->isVisible());
    EXPECT_EQ(inner("roleTalent"), 0u);
    // The star count is cleared together with the rows.
    EXPECT_EQ(state()["stars"], "");
    // All three flags must be down, whichever tab was showing at the close.
    CLayerManager* layers = CLayerManager::getInstance();
    EXPECT_FALSE(layers->getRoleLayerOpen() || layers->getTalentTreeLayerOpen() ||
                 layers->getSkillLayerOpen());
    EXPECT_EQ(played(kSoundPanel), 1);

    // The menu's back key closes through the same call; a hidden screen stays whole for the next visit.
    CLayerManager::getInstance()->setSkillLayerOpen(true);
    open(RoleLayer::kSkillTab);
    // Unlike the close button this takes effect at once: the checks follow without letting any
    // time pass.
    m_role->_RemoveFromParent(0);
    EXPECT_FALSE(m_role->isVisible());
    EXPECT_EQ(inner("roleskill"), 0u);
    EXPECT_FALSE(CLayerManager::getInstance()->getSkillLayerOpen());
    open(RoleLayer::kSkillTab);
    EXPECT_EQ(inner("roleskill"), 3u);
}

// ---- Skills -----------------------------------------------------------------------------------------

struct SkillCase {
    // Names the case both in failure messages and in the generated test name, so it has to be
    // unique and made of letters, digits or underscores.
    const char* name;
    // The slot pressed and the skill row put in it. The level is the row's place within its slot:
    // row 15 in slot 2, whose rows start at 10, is level 6.
    int slot;
    int row;
    // Texts as the screen reports them. A cost of 0 marks the top level, where the next level
    // repeats the current one.
    std::string level, nextLevel, energy, nextEnergy, cost;
};
// GoogleTest finds this by the argument's namespace, so it must stay beside SkillCase; without it
// a failing case prints as raw bytes.
void PrintTo(const SkillCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds a SkillCase parameter to the screen fixture, so each case runs as its own test with a new
// SetUp.
class HeroSkillTabTest : public HeroScreenTest, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(HeroSkillTabTest, ShowsTheSlotsSkillNowAndAfterItsNextLevel) {
    const SkillCase& c = GetParam();
    // Far enough for the last slot, which opens at 66, so no case is refused as locked.
    CSingleton<CStageInfo>::getInstance()->setCurrnetStage(70);
    hero()->setSkillID(c.slot, c.row);
    open(RoleLayer::kSkillTab);
    // The container's children are taken to be in slot order; the loop at the end compares each
    // one's user data with the slot as well.
    press(scroll("roleskill") ? dynamic_cast<eng::ui::Widget*>(
                                    scroll("roleskill")->getInnerContainer()->getChildren()[c.slot].get())
                              : nullptr);
    const nlohmann::json s = state();
    EXPECT_EQ(s["skillSlot"], c.slot);
    EXPECT_EQ(s["currentLevel"], c.level);
    EXPECT_EQ(s["nextLevel"], c.nextLevel);
    EXPECT_EQ(s["currentEnergy"], c.energy);
    EXPECT_EQ(s["nextEnergy"], c.nextEnergy);
    EXPECT_EQ(s["cost"], c.cost);
    const CSkillInfo* skills = CSingleton<CSkillInfo>::getInstance();
    EXPECT_EQ(s["currentText"], skills->getSkillInfoById(c.row)->desc);
    // At the top there is no next row to read: row 9 ends slot 1, and row 10 already belongs to
    // slot 2.
    const bool top = c.cost == "0";
    EXPECT_EQ(s["nextText"], skills->getSkillInfoById(top ? c.row : c.row + 1)->desc);
    auto* big = dynamic_cast<eng::ui::ImageView*>(widget("roleskill/skillName/Image_91"));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->getTextureName(), skills->getSkillInfoById(c.row)->icon + ".png");
    // Only the shown slot wears the selection frame.
    int framed = 0;
    // The count and the check per slot together prove that the old frame goes away when another
    // slot is chosen.
    for (const auto& slot : scroll("roleskill")->getInnerContainer()->getChildren()) {
        eng::ui::Widget* frame =
            eng::ui::seekWidgetByName(dynamic_cast<eng::ui::Widget*>(slot.get()), "xuanzhong");
        framed += frame && frame->isVisible() ? 1 : 0;
        EXPECT_EQ(frame && frame->isVisible(), slot->getUserData() == c.slot);
    }
    EXPECT_EQ(framed, 1);
}

// Each slot is tried at its top level and at one below it. Energy falls by 5 a level in slot 0,
// from 100 at level 1 to 80 at level 5, and by 2 in the others, where level 6 costs 90 and level
// 10 costs 82.
INSTANTIATE_TEST_SUITE_P(Slots, HeroSkillTabTest,
                         ::testing::Values(SkillCase{"recolourFirstLevel", 0, 20, "1", "2", "100", "95",
                                                     "60"},
                                           SkillCase{"recolourTopLevel5", 0, 24, "5", "5", "80", "80", "0"},
                                           SkillCase{"clearAllMiddle", 1, 4, "5", "6", "92", "90", "400"},
                                           SkillCase{"clearAllTopLevel10", 1, 9, "10", "10", "82", "82", "0"},
                                           SkillCase{"slashMiddle", 2, 15, "6", "7", "90", "88", "600"},
                                           SkillCase{"slashTopLevel10", 2, 19, "10", "10", "82", "82", "0"}),
                         [](const ::testing::TestParamInfo<SkillCase>& info) { return info.param.name; });

// One press on a slot at a given progress, and the refusal it should bring.
struct LockCase {
    int stage;
    int slot;
    std::string prompt; // empty: the slot opens
};

TEST_F(HeroScreenTest, LockedSlotsTellTheStageTheyOpenAt) {
    // Pairs on both sides of each limit: at index 32 slot 1 is refused and at 33 it opens, and
    // likewise 65 and 66 for slot 2. The number in the prompt is the first index that opens the
    // slot.
    const LockCase cases[] = {{32, 1, "该技能33关开启"}, {33, 1, ""}, {65, 2, "该技能66关开启"}, {66, 2, ""}};
    for (const LockCase& c : cases) {
        SCOPED_TRACE("stage index " + std::to_string(c.stage));
        CSingleton<CStageInfo>::getInstance()->setCurrnetStage(c.stage);
        open(RoleLayer::kSkillTab);
        auto& slots = scroll("roleskill")->getInnerContainer()->getChildren();
        ASSERT_EQ(slots.size(), 3u) << "every slot shows whatever the progress";
        press(dynamic_cast<eng::ui::Widget*>(slots[c.slot].get()));
        // A refused press leaves slot 0 chosen. This holds for the third case too, although the
        // second one chose slot 1, because opening the tab starts at slot 0 again.
        EXPECT_EQ(state()["skillSlot"], c.prompt.empty() ? c.slot : 0);
        EXPECT_EQ(prompts(m_role), c.prompt.empty() ? std::vector<std::string>{} : std::vector{c.prompt});
        // A second refusal while the box shows is silent.
        press(dynamic_cast<eng::ui::Widget*>(slots[c.slot].get()));
        // At most one, as an opened slot shows no prompt at all.
        EXPECT_LE(prompts(m_role).size(), 1u);
        // Long enough for the prompt to go away, so the next case starts without one.
        seconds(1.8f);
        EXPECT_TRUE(prompts(m_role).empty());
    }
}

TEST_F(HeroScreenTest, TopLevelRefusesTheUpgradeAndCostsNothing) {
    // Row 24 is the last of slot 0, level 5.
    hero()->setSkillID(0, 24);
    // Plenty of blood, so a refusal can only come from the level and not from the price.
    own(kBlood, 5000);
    open(RoleLayer::kSkillTab);
    markReports();
    press(widget("roleskill/upgrade"));
    EXPECT_EQ(prompts(m_role), std::vector<std::string>{"技能已升级到顶级"});
    EXPECT_EQ(hero()->getSkillID(0), 24);
    EXPECT_EQ(owned(kBlood), 5000);
    EXPECT_EQ(state()["cost"], "0");
    EXPECT_TRUE(reportsSinceMark().empty());
}

TEST_F(HeroScreenTest, UpgradeWithExactlyTheCostLeavesNoneAndTheNextBattleUsesTheNewLevel) {
    CSkillInfo* skills = CSingleton<CSkillInfo>::getInstance();
    // Read from the table, where row 20 costs 60, so the purse holds the exact price and the limit
    // itself is tested.
    const int cost = skills->getSkillInfoById(20)->upgradeCost;
    own(kBlood, cost);
    open(RoleLayer::kSkillTab);
    markReports();
    // Lowered first, so that finding it raised below proves the upgrade asked the menu to redraw.
    CLayerManager::getInstance()->setMainSceneUpdate(false);
    press(widget("roleskill/upgrade"));
    EXPECT_TRUE(prompts(m_role).empty());
    EXPECT_EQ(owned(kBlood), 0);
    EXPECT_EQ(hero()->getSkillID(0), 21);
    const nlohmann::json s = state();
    EXPECT_EQ(s["currentLevel"], "2");
    EXPECT_EQ(s["nextLevel"], "3");
    // After the purchase the screen must show the price of the step after it, taken from row 21.
    EXPECT_EQ(s["cost"], std::to_string(skills->getSkillInfoById(21)->upgradeCost));
    EXPECT_EQ(reportsSinceMark(),
              (std::vector<std::pair<std::string, std::string>>{
                  {"DCCoin::lost", "[\"技能升级\",\"吸血鬼之血\"," + std::to_string(cost) + ",0]"}}));
    EXPECT_EQ(played(kSoundSkillUpgrade), 1);
    EXPECT_TRUE(CLayerManager::getInstance()->getMainSceneUpdate());
    // The battle reads the chosen slot's row: the new level's picks and energy.
    ASSERT_EQ(skills->getNowUseSkillType(), 0);
    EXPECT_EQ(skills->getChosenSkill()->recolourCount, skills->getSkillInfoById(21)->recolourCount);
    EXPECT_EQ(skills->getChosenSkillCost(), skills->getSkillExpMP(21));
    // The new row is what the next run of the app finds.
    restart();
    // Slot 0 is stored under kSkillId2, not under a key numbered 0. The default -1 would show that
    // nothing was saved.
    EXPECT_EQ(store().getIntegerForKey(SettingsKeys::kSkillId2, -1), 21);

    // One short of the next cost: refused, nothing taken.
    own(kBlood, skills->getSkillInfoById(21)->upgradeCost - 1);
    seconds(1.8f);
    markReports();
    press(widget("roleskill/upgrade"));
    EXPECT_EQ(prompts(m_role), std::vector<std::string>{"吸血鬼之血数量不足"});
    EXPECT_EQ(hero()->getSkillID(0), 21);
    // The refusal must leave the blood as it was, just as the row and the reports stay unchanged.
    EXPECT_EQ(owned(kBlood), skills->getSkillInfoById(21)->upgradeCost - 1);
    EXPECT_TRUE(reportsSinceMark().empty());
}

// ---- Looks ------------------------------------------------------------------------------------------

TEST_F(HeroScreenTest, EveryTabDrawsItsPanel) {
    // Opens every slot, so the skill panel is drawn with none of them locked.
    CSingleton<CStageInfo>::getInstance()->setCurrnetStage(70);
    // Two lit talents, so the talent panel shows both kinds of background.
    CSingleton<CTalentTreeInfo>::getInstance()->setTalentOn(kTalentComboDamage, true);
    CSingleton<CTalentTreeInfo>::getInstance()->setTalentOn(kTalentLongCombo, true);
    hero()->setPlayerExp(40);
    own(kBlood, 500);
    // As the menu frame's buttons leave it when they open the screen.
    hideMallButton();
    // Indexed by the tab number, so the order must follow the tabs: information, talents, skills.
    const char* names[] = {"hero_info", "hero_talents", "hero_skills"};
    for (int tab = 0; tab < 3; ++tab) {
        // The tabs are opened one after another on the same screen, so each picture after the
        // first also shows that the previous panel has gone.
        open(tab);
        const OffscreenShot shot(names[tab]);
        // Stops before a pixel is read from a picture that was not made.
        ASSERT_TRUE(shot.ok());
        // Parchment at the panel's foot, between the menu's buttons, bright against the dark menu.
        EXPECT_GT(shot.brightness(270, 140), 400) << names[tab];
    }
}

} // namespace
