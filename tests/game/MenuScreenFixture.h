/*
 * Brings up a real GameMenuScene for tests of the screens that hang on it, and gives them helpers
 * to press widgets, pass time, set item counts and read back prompts, sounds and reports. SetUp
 * puts the shared singletons into a known state before it creates the scene, and TearDown removes
 * the scene before it resets the layer flags and the audio backend. Time moves only through
 * frames() and seconds(), so an effect that needs a tick shows up after one of them. A test calls
 * markReports() before the action whose reports it wants to see.
 */
#pragma once
// A screen of the main menu on the menu's own scene, headless on virtual time: the tables read, an empty
// settings store, silent audio, analytics recorded, and touches given as a finger would.

#include "FreshStoreTest.h"
#include "ScreenProbe.h"
#include "TolvaData/CGameData.h"
#include "TolvaData/CItemInfo.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/CShopInfo.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaData/CTalentTreeInfoManager.h"
#include "TolvaData/CsvTable.h"
#include "TolvaManager/CLayerManager.h"
#include "TolvaScene/GameMenuScene.h"
#include "engine/base/FileUtils.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/NodeQuery.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/WidgetLookup.h"
#include "layers/PromptBoxLayer.h"
#include "platform/AndroidCallBack.h"
#include "platform/analytics/Analytics.h"

#include <algorithm>
#include <string>
#include <vector>

class MenuScreenFixture : public FreshStoreTest {
protected:
    static constexpr int kBlood = 2;

    void SetUp() override {
        FreshStoreTest::SetUp();
        eng::FileUtils::instance().setAssetRoot(TOLVA_TEST_ASSETS);
        m_audio = useSilentAudioAndMusic();
        CGameData::getInstance()->loadBattleTables();
        loadTutorial();
        finishTutorial();
        // The shop info is a singleton shared by the tests of a run, so it is read only while it
        // is still empty.
        if (CSingleton<CShopInfo>::getInstance()->getShopInfo().empty())
            CGameData::getInstance()->loadShopInfo();
        useTableTalents();
        CLayerManager::getInstance()->reset();
        AndroidCallBack::getInstance()->setCanPrompt(true);
        auto sink = std::make_unique<RecordingSink>();
        // The plain pointer is taken before the move, which leaves `sink` empty. Analytics holds
        // the recorder from then on, so m_reports must not be used after TearDown has replaced the
        // sink.
        m_reports = sink.get();
        Analytics::setSink(std::move(sink));
        eng::Director::instance().reset();
        // A stage left open by an earlier test would bring up the skill news over the screens, and a
        // battle's end would open the preparation a moment after the menu is built.
        CSingleton<CStageInfo>::getInstance()->setCurrnetStage(0);
        CSingleton<CStageInfo>::getInstance()->setNewStageOpen(0);
        // Created only now, after the flags and stage values above, because the build acts on
        // them.
        eng::Director::instance().runWithScene(GameMenuScene::createScene());
        frames(1);
    }

    void TearDown() override {
        Analytics::setSink(nullptr);
        eng::Director::instance().reset();
        eng::ui::LayoutReader::releaseCaches();
        AndroidCallBack::getInstance()->setCanPrompt(true);
        CLayerManager::getInstance()->reset();
        eng::AudioEngine::instance().setBackend(nullptr);
        FreshStoreTest::TearDown();
    }

    // Other tests of the run blank the shared talent tree; these screens show the game's own.
    static void useTableTalents() {
        auto rows = CsvTable::read(CTalentTreeInfoManager::kTableFile, CTalentTreeInfoManager::kColumnCount)
                        .makeRecords(&CTalentTreeInfoManager::fillRecord);
        auto* tree = CSingleton<CTalentTreeInfo>::getInstance();
        // The tree is only ever grown here. Rows are then copied into the entries by value, so the
        // entries stay the same objects and entries beyond the table's rows keep what they had.
        while (tree->getTalentTreeInfo().size() < rows.size())
            tree->addTalentTreeInfo(std::make_unique<_TalentTreeInfo>());
        for (std::size_t i = 0; i < rows.size(); ++i)
            *tree->getTalentTreeInfo()[i] = *rows[i];
    }

    static GameMenuScene* menu() { return GameMenuScene::running(); }
    // Holds only for a while: with no screen open, the menu's own refresh shows the button again.
    static void hideMallButton() {
        for (const auto& child : menu()->getChildren())
            if (auto* root = dynamic_cast<eng::ui::Widget*>(child.get()))
                if (eng::ui::Widget* mall = eng::ui::seekWidgetByName(root, "mallIcon"))
                    mall->setVisible(false);
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            eng::Director::instance().mainLoop();
    }
    // Sixty frames make a second. The added half rounds to the nearest frame where the cast alone
    // would cut off: 0.33 seconds gives 19.8, then 20.3, so 20 frames.
    static void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    static void press(eng::ui::Widget* w) { pressCentre(w); }

    static void own(int item, int count) {
        CItemInfo* items = CSingleton<CItemInfo>::getInstance();
        // addItemCount takes a change, so the difference is passed: with 5 held and 2 wanted it
        // adds -3.
        items->addItemCount(item, count - items->getItemCount(item));
    }
    static int owned(int item) { return CSingleton<CItemInfo>::getInstance()->getItemCount(item); }
    static CPlayerInfo* hero() { return CSingleton<CPlayerInfo>::getInstance(); }

    static std::vector<std::string> prompts(const eng::Node* on) {
        std::vector<std::string> texts;
        // Looks at direct children only, in their order; a box deeper in the tree is not found.
        for (const auto& child : on->getChildren())
            if (auto* box = dynamic_cast<PromptBoxLayer*>(child.get()))
                texts.push_back(box->reportState()["text"]);
        return texts;
    }

    // The reports since the mark, as operation and arguments in JSON.
    std::vector<std::pair<std::string, std::string>> reportsSinceMark() const {
        std::vector<std::pair<std::string, std::string>> all;
        // The mark is 0 until markReports() is called, so without a mark this includes reports
        // made while the menu was built.
        for (std::size_t i = m_reportsFrom; i < m_reports->reports().size(); ++i)
            all.emplace_back(m_reports->reports()[i].operation, m_reports->reports()[i].arguments.dump());
        return all;
    }
    void markReports() { m_reportsFrom = m_reports->reports().size(); }

    int played(MusicId id) const {
        // The whole request line must be equal, so only effect plays count; music and other
        // requests for the same path do not.
        const std::string line =
            "effect play " + CSingleton<CMusicInfo>::getInstance()->getRealUrlWithId(id, -1);
        return static_cast<int>(std::count(m_audio->requests().begin(), m_audio->requests().end(), line));
    }

    eng::SilentAudioBackend* m_audio = nullptr;
    RecordingSink* m_reports = nullptr;
    std::size_t m_reportsFrom = 0;
};
