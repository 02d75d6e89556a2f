/*
 * Checks how item counts and the one chosen item per type pass between the inventory and the saved
 * store. Tests build twelve items, change counts or choices, and look at the inventory or at the
 * staged values. Where it matters which keys are written, the keys are marked first and those
 * staged again are asked for afterwards.
 */
#include "FreshStoreTest.h"

#include "TolvaData/CItemInfo.h"
#include "engine/base/Log.h"

namespace {

// Rows 5 and 6 are of type 1, rows 9 and 10 of type 2 (revives), the others of type 3.
std::unique_ptr<CItemInfo> makeInventory() {
    auto items = std::make_unique<CItemInfo>();
    for (int row = 0; row < 12; ++row) {
        const int type = row == 5 || row == 6 ? 1 : row == 9 || row == 10 ? 2 : 3;
        auto item = std::make_unique<_ItemInfo>();
        item->id = row;
        item->itemType = type;
        items->addItemInfo(std::move(item));
    }
    // Comes after the rows are in, as it fills their counts from the store; a test that wants a
    // stored count must write it before calling makeInventory().
    items->load();
    return items;
}

std::vector<std::string> countKeys() {
    std::vector<std::string> keys;
    for (int row = 0; row < 12; ++row)
        keys.push_back("iCount" + std::to_string(row));
    return keys;
}

using InventoryTest = FreshStoreTest;

TEST_F(InventoryTest, CountsComeFromTheStoreAndStartAtZero) {
    store().setIntegerForKey("iCount3", 7);
    auto items = makeInventory();
    EXPECT_EQ(items->getItemCount(3), 7);
    EXPECT_EQ(items->getItemCount(2), 0);
}

TEST_F(InventoryTest, AddingCountsHasNoBoundsAndStagesOnlyThatRow) {
    auto items = makeInventory();
    mark(countKeys());
    items->addItemCount(2, 5);
    items->addItemCount(2, -8);
    // 0 + 5 - 8: the count may go below zero.
    EXPECT_EQ(items->getItemCount(2), -3);
    EXPECT_EQ(restaged(), std::set<std::string>{"iCount2"});
    EXPECT_EQ(stagedInt("iCount2"), -3);

    items->save();
    EXPECT_EQ(restaged().size(), 12u);
}

TEST_F(InventoryTest, DestroyingTheInventorySavesEveryCount) {
    mark(countKeys());
    {
        auto items = makeInventory();
        // Set directly, without addItemCount(), so it takes the save on destruction to stage the
        // 6.
        items->getInfoById(4)->count = 6;
    }
    EXPECT_EQ(restaged().size(), 12u);
    EXPECT_EQ(stagedInt("iCount4"), 6);
}

TEST_F(InventoryTest, OneChosenItemPerTypeAndTheSavedText) {
    auto items = makeInventory();
    items->usedItem(5);
    items->usedItem(9);
    EXPECT_EQ(stagedText("UsedItem"), "5:9");
    items->usedItem(6);
    // Item 6 is of type 1 like item 5 and takes its place; the type 2 choice stays.
    EXPECT_EQ(stagedText("UsedItem"), "6:9");
    EXPECT_EQ(items->getItemByType(kItemTypeExp), items->getInfoById(6));
    EXPECT_EQ(items->getItemByType(kItemTypeRevive), items->getInfoById(9));
    EXPECT_EQ(items->getItemByType(static_cast<_ItemType>(4)), nullptr);
}

TEST_F(InventoryTest, ClearingByMode) {
    struct Case {
        int mode;
        std::map<_ItemType, int> left;
    };
    // Mode 0 drops the type 1 choice, mode 1 the type 2 choice and mode 5 neither; the saved text
    // becomes -1 in each case.
    const Case cases[] = {
        {0, {{kItemTypeRevive, 9}}},
        {1, {{kItemTypeExp, 5}}},
        {5, {{kItemTypeExp, 5}, {kItemTypeRevive, 9}}},
    };
    for (const auto& c : cases) {
        auto items = makeInventory();
        items->usedItem(5);
        items->usedItem(9);
        items->clearUsedItemList(c.mode);
        EXPECT_EQ(items->getUseItemList(), c.left) << "mode " << c.mode;
        EXPECT_EQ(stagedText("UsedItem"), "-1") << "mode " << c.mode;
    }
}

TEST_F(InventoryTest, ChoicesAreReadBackAfterARestart) {
    {
        auto items = makeInventory();
        items->usedItem(9);
        // Chosen second but written first: the text follows the order of types, not of choices.
        items->usedItem(5);
    }
    restart();
    EXPECT_EQ(store().getStringForKey("UsedItem", ""), "5:9");
    auto items = makeInventory();
    items->loadUsedItemArchive();
    const std::map<_ItemType, int> expected = {{kItemTypeExp, 5}, {kItemTypeRevive, 9}};
    EXPECT_EQ(items->getUseItemList(), expected);
}

TEST_F(InventoryTest, ReadingTheSavedTextSkipsWhatIsNotAnItem) {
    auto items = makeInventory();
    items->usedItem(5);
    // Reading replaces the choices in memory instead of adding to them, so item 5 is gone
    // afterwards.
    items->loadUsedItemArchive();
    EXPECT_TRUE(items->getUseItemList().empty());

    std::vector<std::string> log;
    const auto old = eng::setLogSink([&log](const std::string& line) { log.push_back(line); });
    // Row 10 exists and is of type 2; there is no row 99, so that part is skipped and logged.
    store().setStringForKey("UsedItem", "10:99");
    items->loadUsedItemArchive();
    eng::setLogSink(old);
    const std::map<_ItemType, int> expected = {{kItemTypeRevive, 10}};
    EXPECT_EQ(items->getUseItemList(), expected);
    EXPECT_FALSE(log.empty());
}

} // namespace
