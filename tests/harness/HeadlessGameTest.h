#pragma once
// A headless game on a fresh store with seed 7 and silent sound, played by lines of driver script. The
// test launches it when its store is ready.

#include "AppDelegate.h"
#include "FreshStoreTest.h"
#include "TolvaTools/CGameTools.h"
#include "engine/base/FileUtils.h"
#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "harness/Driver.h"
#include "harness/StateDump.h"

#include <sstream>
#include <string>

class HeadlessGameTest : public FreshStoreTest {
protected:
    void SetUp() override {
        FreshStoreTest::SetUp();
        eng::FileUtils::instance().setAssetRoot(TOLVA_TEST_ASSETS);
        eng::AudioEngine::instance().setBackend(std::make_unique<eng::SilentAudioBackend>());
        CGameTools::setSeedOverride(7);
    }
    void TearDown() override {
        CGameTools::setSeedOverride(std::nullopt);
        eng::Director::instance().reset();
        eng::AudioEngine::instance().setBackend(nullptr);
        FreshStoreTest::TearDown();
    }
    // Runs the lines; a failed one fails the test with the driver's reason and the game's state.
    void run(const std::string& lines, const std::string& name = "test script") {
        std::istringstream script(lines);
        Driver driver(m_host, m_app);
        ASSERT_EQ(driver.run(script, name), 0) << driver.failure() << "\n" << dumpState().dump(1);
    }

    eng::HeadlessHost m_host;
    AppDelegate m_app;
};
