#pragma once
// A fixture with an empty settings store per test, and a way to see exactly which keys a save stages:
// the staging area is shared by the whole run and only grows, so keys are marked first.

#include "TolvaData/CGameData.h"
#include "TolvaData/CMusicInfo.h"
#include "TolvaData/CMusicInfoManager.h"
#include "TolvaData/CPlayerGuideInfo.h"
#include "TolvaData/CTalentTreeInfo.h"
#include "TolvaTools/CSingleton.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/storage/UserDefault.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

class FreshStoreTest : public ::testing::Test {
protected:
    static constexpr int kMark = -777;

    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir =
            std::filesystem::temp_directory_path() / ("tolva-" + std::string(test->test_suite_name()) + "-" +
                                                      test->name() + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        eng::UserDefault::openAt(storePath());
    }

    void TearDown() override {
        eng::UserDefault::close();
        std::filesystem::remove_all(m_dir);
    }

    // Sounds go to a recording backend, with the music table read (once per process) and its switches.
    eng::SilentAudioBackend* useSilentAudioAndMusic() {
        auto backend = std::make_unique<eng::SilentAudioBackend>();
        eng::SilentAudioBackend* audio = backend.get();
        eng::AudioEngine::instance().setBackend(std::move(backend));
        auto* music = CSingleton<CMusicInfo>::getInstance();
        if (music->getMusicInfo().empty())
            CSingleton<CMusicInfoManager>::getInstance()->LoadAllTheMusicInfo();
        music->loadType();
        return audio;
    }

    // The tutorial as the store holds it: nothing done in a fresh one.
    static void loadTutorial() { CSingleton<CPlayerGuideInfo>::getInstance()->load(); }
    // A returning player, past the menus' tutorial and its item lesson.
    static void finishTutorial() {
        CPlayerGuideInfo* guide = CSingleton<CPlayerGuideInfo>::getInstance();
        guide->setGuideIndex(kTutorialDoneIndex);
        guide->setGuideOn(2, true);
        guide->setGuideOn(3, true);
    }
    static constexpr int kTutorialDoneIndex = 19;

    std::string storePath() const { return (m_dir / "settings.db").string(); }
    eng::SettingsStore& store() { return eng::UserDefault::instance(); }

    // Commits what is staged and opens the store again, as the next run of the app would.
    void restart() {
        ASSERT_TRUE(CGameData::getInstance()->flushToUserDefaultImpl());
        eng::UserDefault::close();
        eng::UserDefault::openAt(storePath());
    }

    void mark(const std::vector<std::string>& intKeys) {
        m_marked = intKeys;
        for (const auto& key : intKeys)
            CGameData::getInstance()->putData(key, kMark);
    }

    // The marked keys staged again since mark().
    std::set<std::string> restaged() const {
        std::set<std::string> keys;
        const auto& staged = CGameData::getInstance()->staged();
        for (const auto& key : m_marked) {
            const auto it = staged.find(key);
            if (it != staged.end() && it->second.getInt() != kMark)
                keys.insert(key);
        }
        return keys;
    }

    static int stagedInt(const std::string& key) {
        const auto& staged = CGameData::getInstance()->staged();
        const auto it = staged.find(key);
        return it != staged.end() ? it->second.getInt() : kMark;
    }

    static std::string stagedText(const std::string& key) {
        const auto& staged = CGameData::getInstance()->staged();
        const auto it = staged.find(key);
        return it != staged.end() ? it->second.getString() : std::string("(not staged)");
    }

    // The shared talent tree: 20 talents, all unlit and without effects.
    static void resetTalents() {
        auto* tree = CSingleton<CTalentTreeInfo>::getInstance();
        while (tree->getTalentTreeInfo().size() < 20)
            tree->addTalentTreeInfo(std::make_unique<_TalentTreeInfo>());
        int id = 0;
        for (_TalentTreeInfo* talent : tree->getTalentTreeInfo()) {
            *talent = _TalentTreeInfo();
            talent->id = id++;
        }
    }

    static _TalentTreeInfo& talent(_TalentID id) {
        return *CSingleton<CTalentTreeInfo>::getInstance()->getTalentTreeInfoById(id);
    }

private:
    std::filesystem::path m_dir;
    std::vector<std::string> m_marked;
};
