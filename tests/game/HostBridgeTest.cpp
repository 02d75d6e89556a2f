// The host bridge: calls handed to the installed host, saves committed before leaving, and the share
// result of both bridges paying the chosen stage's share reward once and raising the share flag.
#include "BridgeFixture.h"
#include "engine/director/Director.h"
#include "platform/IOSCallBack.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Writes each call down as a line of text and answers shares with canShare. The log belongs to the
// test and is held by reference, because the bridge takes ownership of the host and one log has to
// span several hosts.
class RecordingHost : public HostActivity {
public:
    RecordingHost(std::vector<std::string>& calls, bool canShare) : m_calls(calls), m_canShare(canShare) {}
    bool callWeiXin(int kind) override {
        m_calls.push_back("share " + std::to_string(kind));
        return m_canShare;
    }
    void openUrl(int which) override { m_calls.push_back("url " + std::to_string(which)); }
    void exit(int code) override {
        // Reads the store at the moment of leaving, so the text shows whether a staged value had
        // been committed by then.
        m_calls.push_back("exit " + std::to_string(code) + " committed " +
                          std::to_string(eng::UserDefault::instance().getIntegerForKey("exitProbe", 0)));
    }

private:
    std::vector<std::string>& m_calls;
    bool m_canShare;
};

using HostBridgeTest = BridgeFixture;

TEST_F(HostBridgeTest, WithoutAHostTheCallsDoNothingAndSaySoOnce) {
    AndroidCallBack* bridge = AndroidCallBack::getInstance();
    // The bridge is a singleton, so a host installed earlier in the same process could still
    // answer.
    bridge->setHost(nullptr);
    EXPECT_FALSE(bridge->CallWeiXin(1));
    bridge->CallMoreGame();
    bridge->exit();
    EXPECT_EQ(m_log, (std::vector<std::string>{"no host installed: share, more games and exit do nothing"}));
    EXPECT_FALSE(eng::Director::instance().isEnding());
}

TEST_F(HostBridgeTest, TheInstalledHostAnswersEveryCallAndLeavingCommitsFirst) {
    AndroidCallBack* bridge = AndroidCallBack::getInstance();
    std::vector<std::string> calls;
    for (bool canShare : {true, false}) {
        bridge->setHost(std::make_unique<RecordingHost>(calls, canShare));
        EXPECT_EQ(bridge->CallWeiXin(1), canShare);
    }
    // The host from the second pass, which refuses shares, is the one installed by now and
    // receives the last two calls.
    bridge->CallMoreGame();
    // Nothing here saves explicitly, so the 4 in the last entry shows that the bridge's exit()
    // committed before it called the host.
    CGameData::getInstance()->putData("exitProbe", 4);
    bridge->exit();
    EXPECT_EQ(calls, (std::vector<std::string>{"share 1", "share 1", "url 0", "exit 0 committed 4"}));
}

struct Bridge {
    const char* name;
    // The staging area lives for the whole process: each bridge takes stages of its own.
    int stage;
    // A plain function pointer: the lambdas given for it can capture nothing and fetch their
    // singleton on each call.
    void (*result)(int);
    const char* logLine;
};

class ShareResultTest : public HostBridgeTest, public ::testing::WithParamInterface<Bridge> {};

// Stages 3 to 6 pay 20 vampire blood for a share (their table rows: "2:20").
TEST_P(ShareResultTest, OneShareOfAStagePaysItsRewardOnceAndRaisesTheFlag) {
    const int kStage = GetParam().stage;
    constexpr int kBlood = 2, kReward = 20;
    CStageInfo* stages = CSingleton<CStageInfo>::getInstance();
    // The next stage is checked too, because the last step is paid for it. Starting at 3 and 5,
    // the bridges use stages 3, 4 and 5, 6 and do not meet.
    for (int stage : {kStage, kStage + 1})
        ASSERT_EQ(stages->getStageInfoById(stage)->shareReward, (std::vector<int>{kBlood, kReward}));
    stages->setClickStage(kStage);
    const int before = owned(kBlood);

    GetParam().result(0);
    GetParam().result(2);
    EXPECT_EQ(owned(kBlood), before) << "only 1 means shared";
    EXPECT_FALSE(CLayerManager::getInstance()->getWeiXinType());
    EXPECT_FALSE(stages->getShareRewardOn(kStage));
    EXPECT_TRUE(m_log.empty());

    GetParam().result(1);
    EXPECT_EQ(owned(kBlood), before + kReward);
    EXPECT_TRUE(stages->getShareRewardOn(kStage));
    EXPECT_TRUE(CLayerManager::getInstance()->getWeiXinType());
    // Lowered by hand, so that the repeat below can show it stays down when nothing is paid.
    CLayerManager::getInstance()->setWeiXinType(false);

    GetParam().result(1);
    EXPECT_EQ(owned(kBlood), before + kReward) << "paid once per stage";
    EXPECT_FALSE(CLayerManager::getInstance()->getWeiXinType());
    // Both results of 1 are logged, the unpaid one as well.
    EXPECT_EQ(m_log, (std::vector<std::string>{GetParam().logLine, GetParam().logLine}));

    // Paid stays paid in the next run of the app; another stage still pays.
    restart();
    // Reloading makes the singletons take their state from what was saved, not from what they
    // still held in memory.
    stages->load();
    CSingleton<CItemInfo>::getInstance()->load();
    EXPECT_EQ(owned(kBlood), before + kReward);
    GetParam().result(1);
    EXPECT_EQ(owned(kBlood), before + kReward);
    stages->setClickStage(kStage + 1);
    GetParam().result(1);
    // Two stages have paid by now: before + 40.
    EXPECT_EQ(owned(kBlood), before + 2 * kReward);
}

INSTANTIATE_TEST_SUITE_P(
    Bridges, ShareResultTest,
    ::testing::Values(Bridge{"Android", 3, [](int r) { AndroidCallBack::getInstance()->WeiXinCallBack(r); },
                             "Android成功分享......"},
                      Bridge{"IOS", 5, [](int r) { IOSCallBack::getInstance()->WeiXinCallBack(r); },
                             "IOS成功分享......"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
