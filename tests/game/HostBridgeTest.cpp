#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "platform/AndroidCallBack.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class RecordingHost : public HostActivity {
public:
    explicit RecordingHost(std::vector<std::string>& calls) : m_calls(calls) {}
    void callWeiXin(int kind) override { m_calls.push_back("share " + std::to_string(kind)); }
    void openUrl(int which) override { m_calls.push_back("url " + std::to_string(which)); }
    void exit(int code) override { m_calls.push_back("exit " + std::to_string(code)); }

private:
    std::vector<std::string>& m_calls;
};

TEST(HostBridge, WithoutAHostTheCallsDoNothingAndSaySoOnce) {
    AndroidCallBack* bridge = AndroidCallBack::getInstance();
    bridge->setHost(nullptr);
    std::vector<std::string> log;
    const eng::LogSink previous = eng::setLogSink([&](const std::string& line) { log.push_back(line); });
    bridge->CallWeiXin(1);
    bridge->CallMoreGame();
    bridge->exit();
    eng::setLogSink(previous);
    EXPECT_EQ(log, (std::vector<std::string>{"no host installed: share, more games and exit do nothing"}));
    EXPECT_FALSE(eng::Director::instance().isEnding());
}

TEST(HostBridge, TheInstalledHostAnswersEveryCall) {
    AndroidCallBack* bridge = AndroidCallBack::getInstance();
    std::vector<std::string> calls;
    bridge->setHost(std::make_unique<RecordingHost>(calls));
    bridge->CallWeiXin(1);
    bridge->CallMoreGame();
    bridge->exit();
    bridge->setHost(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"share 1", "url 0", "exit 0"}));
}

} // namespace
