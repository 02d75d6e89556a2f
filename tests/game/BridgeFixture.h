#pragma once
// The host bridge's tests: a fresh store with the stage and item tables read back from it, the layer
// flags at their start, no host, and the log kept. Stage models live for the whole process, so every
// share reward a test paid is unpaid again afterwards.

#include "FreshStoreTest.h"
#include "TolvaData/CItemInfo.h"
#include "TolvaData/CStageInfo.h"
#include "TolvaManager/CLayerManager.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "platform/AndroidCallBack.h"

#include <string>
#include <vector>

class BridgeFixture : public FreshStoreTest {
protected:
    void SetUp() override {
        FreshStoreTest::SetUp();
        eng::FileUtils::instance().setAssetRoot(TOLVA_TEST_ASSETS);
        CGameData::getInstance()->loadBattleTables();
        CSingleton<CStageInfo>::getInstance()->load();
        CSingleton<CItemInfo>::getInstance()->load();
        CLayerManager::getInstance()->reset();
        m_oldSink = eng::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override {
        CStageInfo* stages = CSingleton<CStageInfo>::getInstance();
        for (int stage = 0; stage < static_cast<int>(stages->getStageInfo().size()); ++stage)
            if (stages->getShareRewardOn(stage))
                stages->setShareRewardOn(stage, false);
        eng::setLogSink(m_oldSink);
        AndroidCallBack::getInstance()->setHost(nullptr);
        CLayerManager::getInstance()->reset();
        FreshStoreTest::TearDown();
    }
    static int owned(int item) { return CSingleton<CItemInfo>::getInstance()->getItemCount(item); }

    std::vector<std::string> m_log;
    eng::LogSink m_oldSink;
};
