/*
 * Checks when talents light up, what they cost and that both outlast a restart. The fixture fills
 * an item model and a talent model with four rows each; the tests then hand out items, call
 * lightTalents with a star total and the items to pay from, and compare the lit talents with the
 * counts left. Items have to be added before the call that is to spend them.
 */
#include "FreshStoreTest.h"
#include "TolvaData/CItemInfo.h"

namespace {

struct TalentRow {
    int starNeed;
    std::vector<int> itemNeed; // {item, count}, or {-1, 0} for none
};

class TalentLightingTest : public FreshStoreTest {
protected:
    void SetUp() override {
        FreshStoreTest::SetUp();
        for (int row = 0; row < 4; ++row) {
            auto item = std::make_unique<_ItemInfo>();
            item->id = row;
            m_items.addItemInfo(std::move(item));
        }
        m_items.load();
        const TalentRow rows[] = {
            {5, {-1, 0}},  // 0: stars only
            {5, {0, 1}},   // 1: stars, then one of item 0
            {-1, {1, 2}},  // 2: two of item 1, no stars
            {-1, {-1, 0}}, // 3: neither: never lit
        };
        for (const TalentRow& r : rows) {
            auto t = std::make_unique<_TalentTreeInfo>();
            // The talent gets no id here; the tests address it by the order of adding, so the
            // order of rows matters.
            t->starNeed = r.starNeed;
            t->itemNeed = r.itemNeed;
            m_tree.addTalentTreeInfo(std::move(t));
        }
        m_tree.load();
    }
    std::vector<bool> lit() const {
        std::vector<bool> out;
        for (int i = 0; i < 4; ++i)
            out.push_back(m_tree.getTalentOn(static_cast<_TalentID>(i)));
        return out;
    }
    CItemInfo m_items;
    CTalentTreeInfo m_tree;
};

TEST_F(TalentLightingTest, StarsAndItemsLightTalentsAndItemsArePaidOnlyOnce) {
    m_items.addItemCount(0, 3);
    m_items.addItemCount(1, 2);
    m_tree.lightTalents(4, m_items);
    EXPECT_EQ(lit(), (std::vector<bool>{false, false, true, false})) << "too few stars for 0 and 1";
    // Talent 2 took both of item 1, although the star total was too low for the others.
    EXPECT_EQ(m_items.getItemCount(1), 0);

    m_tree.lightTalents(5, m_items);
    EXPECT_EQ(lit(), (std::vector<bool>{true, true, true, false}));
    // Talent 1 paid one of the three; talent 0 needs stars alone and cost nothing.
    EXPECT_EQ(m_items.getItemCount(0), 2);

    // Every later menu build keeps them lit and takes nothing more.
    for (int build = 0; build < 3; ++build)
        m_tree.lightTalents(5, m_items);
    EXPECT_EQ(lit(), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(m_items.getItemCount(0), 2);
    EXPECT_EQ(m_items.getItemCount(1), 0);
}

TEST_F(TalentLightingTest, ATalentWithoutItsItemsStaysDarkAndCostsNothing) {
    m_items.addItemCount(1, 1);
    m_tree.lightTalents(10, m_items);
    EXPECT_FALSE(m_tree.getTalentOn(static_cast<_TalentID>(2)));
    // One item of the two needed is not taken as part payment.
    EXPECT_EQ(m_items.getItemCount(1), 1);
}

TEST_F(TalentLightingTest, ALitTalentSurvivesARestartWithoutPayingAgain) {
    m_items.addItemCount(1, 2);
    m_tree.lightTalents(0, m_items);
    restart();
    CItemInfo items;
    CTalentTreeInfo tree;
    for (int row = 0; row < 4; ++row) {
        auto item = std::make_unique<_ItemInfo>();
        item->id = row;
        items.addItemInfo(std::move(item));
        auto t = std::make_unique<_TalentTreeInfo>();
        t->starNeed = -1;
        t->itemNeed = row == 2 ? std::vector<int>{1, 2} : std::vector<int>{-1, 0};
        tree.addTalentTreeInfo(std::move(t));
    }
    items.load();
    tree.load();
    // The first payment left none of item 1. These two would be enough to pay again, so a count of
    // 2 at the end shows both that the payment was saved and that no second one was made.
    items.addItemCount(1, 2);
    tree.lightTalents(0, items);
    EXPECT_TRUE(tree.getTalentOn(static_cast<_TalentID>(2)));
    EXPECT_EQ(items.getItemCount(1), 2);
}

} // namespace
