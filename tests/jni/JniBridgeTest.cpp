// The JNI host bridge inside a real Java VM started here through the invocation interface, against a
// Java stand-in of the host activity with the names the game calls: each call's three steps and its
// argument, an activity that is gone, lacks a method or throws, no activity class at all, and share
// results sent from Java paying the chosen stage's reward once, on the engine's main thread.
#include "BridgeFixture.h"
#include "engine/director/Director.h"
#include "platform/jni/JniActivity.h"

#include <cstdarg>
#include <functional>
#include <gtest/gtest.h>
#include <jni.h>
#include <thread>

namespace {

constexpr int kBlood = 2;
constexpr int kShareReward = 20; // stages 3 and 4 of the table: "2:20"

// What the VM itself prints (the -Xcheck:jni warnings among it).
std::string& vmOutput() {
    static std::string text;
    return text;
}

extern "C" jint keepVmOutput(FILE*, const char* format, va_list args) {
    // A longer message is cut to 1023 characters, while the returned count is still its full
    // length, as vfprintf would report.
    char line[1024];
    const int n = std::vsnprintf(line, sizeof line, format, args);
    vmOutput() += line;
    return n;
}

struct Vm {
    JavaVM* vm = nullptr;
    std::string activity;
};

Vm& theVm() {
    static Vm vm;
    return vm;
}

// One VM per process, on the class folder of one stand-in; ctest runs each stand-in's tests alone.
JNIEnv* startVm(const std::string& activity) {
    Vm& vm = theVm();
    if (!vm.vm) {
        // The name is appended directly, so TOLVA_JNI_CLASSES has to bring any separator itself.
        // The string must stay alive until JNI_CreateJavaVM returns, because the options only
        // point into it.
        std::string classPath = "-Djava.class.path=" + std::string(TOLVA_JNI_CLASSES) + activity;
        // -Xcheck:jni makes the VM report misuse of JNI, -Xrs keeps it from taking over the
        // process's signals, and the vfprintf hook sends its messages to vmOutput().
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("-Xrs"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&keepVmOutput)},
        };
        JavaVMInitArgs args{JNI_VERSION_10, static_cast<jint>(std::size(options)), options, JNI_FALSE};
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&vm.vm, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return nullptr;
        vm.activity = activity;
    }
    if (vm.activity != activity)
        return nullptr;
    JNIEnv* env = nullptr;
    // Gives the environment of the calling thread, which is attached because it created the VM; an
    // unattached thread would get null.
    vm.vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    return env;
}

class JniBridgeTest : public BridgeFixture {
protected:
    virtual const char* activity() const = 0;

    void SetUp() override {
        BridgeFixture::SetUp();
        m_env = startVm(activity());
        if (!m_env)
            GTEST_SKIP() << "this process's VM runs another stand-in; run each Jni...Activity suite alone";
    }
    void TearDown() override {
        // Teardown also runs after a skip in SetUp, when there is no environment to ask.
        if (m_env) {
            EXPECT_FALSE(m_env->ExceptionCheck()) << "no Java exception left pending";
            EXPECT_EQ(vmOutput(), "") << "the VM's JNI checks found nothing";
        }
        eng::Director::instance().reset();
        BridgeFixture::TearDown();
    }

    // One turn of the engine's loop; work that was queued for the main thread takes effect here.
    static void frame() { eng::Director::instance().mainLoop(); }
    static AndroidCallBack* bridge() { return AndroidCallBack::getInstance(); }

    // Returns a local reference, which the caller deletes.
    jclass activityClass() {
        jclass c = m_env->FindClass(JniActivity::kActivityClass);
        EXPECT_TRUE(c) << "the stand-in is on the class path";
        return c;
    }
    // The stand-in's loading loads the game's library (once per process), which installs the JNI host a
    // frame later, on the main thread; later tests install it again after the fixture took it away.
    void loadActivity() {
        static bool loaded = false;
        // Looking up a static method initialises the class, which sets off the loading on first
        // use; it also drops calls left over from an earlier test.
        takeCalls();
        if (!loaded) {
            // The loading has only queued the installation so far; the frame below carries it out.
            EXPECT_EQ(dynamic_cast<JniActivity*>(bridge()->getHost()), nullptr);
            frame();
            loaded = true;
        } else {
            bridge()->setHost(std::make_unique<JniActivity>(theVm().vm));
        }
        ASSERT_NE(dynamic_cast<JniActivity*>(bridge()->getHost()), nullptr);
    }
    // Returns the calls recorded since the last time it was asked. Failures come back as text, so
    // they show up in the caller's comparison.
    std::string takeCalls() {
        jclass c = activityClass();
        if (!c)
            return "(no class)";
        auto text = static_cast<jstring>(m_env->CallStaticObjectMethod(
            c, m_env->GetStaticMethodID(c, "takeCalls", "()Ljava/lang/String;")));
        // A pending exception has to be cleared before other JNI calls are made.
        if (m_env->ExceptionCheck() || !text) {
            m_env->ExceptionClear();
            return "(takeCalls failed)";
        }
        const char* chars = m_env->GetStringUTFChars(text, nullptr);
        std::string calls(chars);
        m_env->ReleaseStringUTFChars(text, chars);
        m_env->DeleteLocalRef(text);
        m_env->DeleteLocalRef(c);
        return calls;
    }
    void callJava(const char* method, int argument) {
        jclass c = activityClass();
        m_env->CallStaticVoidMethod(c, m_env->GetStaticMethodID(c, method, "(I)V"), argument);
        EXPECT_FALSE(m_env->ExceptionCheck()) << method;
        m_env->DeleteLocalRef(c);
    }

    // Belongs to the thread that ran SetUp and must not be used from another; null when the test
    // was skipped.
    JNIEnv* m_env = nullptr;
};

// Each game call and what the activity saw of it.
struct HostCall {
    const char* name;
    // Tells whether the call was made. The bridge calls that return nothing answer true here, so
    // only the shares can report a failure.
    std::function<bool()> call;
    const char* javaSide;
    const char* skipped; // the log line when the call cannot be made, before the reason
};

// The order matters: tests pick entries by index, with 0 and 1 the shares, 2 more games and 3
// leave.
const std::vector<HostCall>& hostCalls() {
    static const std::vector<HostCall> calls = {
        {"share with a friend", [] { return AndroidCallBack::getInstance()->CallWeiXin(0); },
         "getActivity, CallWeiXin(0) on the activity", "host call CallWeiXin(0) not made: "},
        {"share to the feed", [] { return AndroidCallBack::getInstance()->CallWeiXin(1); },
         "getActivity, CallWeiXin(1) on the activity", "host call CallWeiXin(1) not made: "},
        {"more games",
         [] {
             AndroidCallBack::getInstance()->CallMoreGame();
             return true;
         },
         "getActivity, openUrl(0) on the activity", "host call openUrl(0) not made: "},
        {"leave",
         [] {
             AndroidCallBack::getInstance()->exit();
             return true;
         },
         "getActivity, exit(0) on the activity", "host call exit(0) not made: "},
    };
    return calls;
}

class JniFullActivity : public JniBridgeTest {
    const char* activity() const override { return "full"; }
};

TEST_F(JniFullActivity, EveryCallGetsTheActivityThenCallsItsMethodWithItsArgument) {
    loadActivity();
    for (const HostCall& c : hostCalls()) {
        EXPECT_TRUE(c.call()) << c.name;
        EXPECT_EQ(takeCalls(), c.javaSide) << c.name;
    }
    EXPECT_TRUE(m_log.empty());
}

TEST_F(JniFullActivity, WithTheActivityGoneEachCallIsSkippedWithOneLine) {
    loadActivity();
    jclass c = activityClass();
    // The field lives in the VM, which outlasts this test, so it is set back below for the tests
    // that follow.
    m_env->SetStaticBooleanField(c, m_env->GetStaticFieldID(c, "gone", "Z"), JNI_TRUE);
    for (const HostCall& call : hostCalls()) {
        m_log.clear();
        if (std::string(call.name).starts_with("share"))
            EXPECT_FALSE(call.call()) << call.name;
        else
            call.call();
        // The activity was asked for and nothing further was called on it.
        EXPECT_EQ(takeCalls(), "getActivity") << call.name;
        EXPECT_EQ(m_log, std::vector<std::string>{std::string(call.skipped) + "no running activity"});
    }
    m_env->SetStaticBooleanField(c, m_env->GetStaticFieldID(c, "gone", "Z"), JNI_FALSE);
    m_env->DeleteLocalRef(c);
    EXPECT_TRUE(hostCalls()[0].call()) << "the next call finds the activity back";
}

TEST_F(JniFullActivity, ShareResultsFromJavaPayTheChosenStageOnceOnTheMainThread) {
    loadActivity();
    CStageInfo* stages = CSingleton<CStageInfo>::getInstance();
    CLayerManager* flags = CLayerManager::getInstance();
    // The reward goes to the stage chosen here, so it has to be set before the result is applied.
    stages->setClickStage(3);
    const int before = owned(kBlood);

    callJava("shareEnded", 1);
    EXPECT_EQ(owned(kBlood), before) << "nothing touched before the engine's next frame";
    EXPECT_TRUE(m_log.empty());
    frame();
    EXPECT_EQ(owned(kBlood), before + kShareReward);
    EXPECT_TRUE(flags->getWeiXinType());
    EXPECT_TRUE(stages->getShareRewardOn(3));
    EXPECT_EQ(m_log, (std::vector<std::string>{"走到JNI了-------->m_type:1", "Android成功分享......"}));

    // Cleared by hand so that the check below shows whether the second result sets it again.
    flags->setWeiXinType(false);
    m_log.clear();
    callJava("shareEnded", 1);
    frame();
    EXPECT_EQ(owned(kBlood), before + kShareReward) << "the same stage pays once";
    EXPECT_FALSE(flags->getWeiXinType());
    // The success line is logged for a repeated share as well; only the reward and the flag are
    // held back.
    EXPECT_EQ(m_log, (std::vector<std::string>{"走到JNI了-------->m_type:1", "Android成功分享......"}));

    // Stage 4 has not been paid yet, so the result 0 is the only thing that can keep its reward
    // away.
    stages->setClickStage(4);
    m_log.clear();
    callJava("shareEnded", 0);
    frame();
    EXPECT_EQ(owned(kBlood), before + kShareReward) << "0 pays nothing";
    EXPECT_FALSE(flags->getWeiXinType());
    EXPECT_FALSE(stages->getShareRewardOn(4));
    EXPECT_EQ(m_log, std::vector<std::string>{"走到JNI了-------->m_type:0"});

    // From a thread of the host's own: still applied on this thread, at the next frame.
    callJava("shareEndedElsewhere", 1);
    EXPECT_EQ(owned(kBlood), before + kShareReward);
    frame();
    // Stage 4 now pays its own 20, making 40 in all with stage 3, so the earlier 0 did not use up
    // its reward.
    EXPECT_EQ(owned(kBlood), before + 2 * kShareReward);
    EXPECT_TRUE(flags->getWeiXinType());
}

class JniLackingActivity : public JniBridgeTest {
    const char* activity() const override { return "lacking"; }
};

TEST_F(JniLackingActivity, AMissingMethodOrAThrowLeavesTheCallWithoutEffectAndOneLine) {
    loadActivity();
    const struct {
        const HostCall& call;
        const char* javaSide;
        const char* reason;
    } cases[] = {
        {hostCalls()[1], "getActivity, CallWeiXin(1)", "the activity threw"},
        {hostCalls()[2], "getActivity", "no method of that name taking (I)V"},
        {hostCalls()[3], "getActivity", "no method of that name taking (I)V"},
    };
    for (const auto& c : cases) {
        m_log.clear();
        const bool done = c.call.call();
        if (std::string(c.call.name).starts_with("share")) {
            EXPECT_FALSE(done) << "a share that threw went nowhere";
        }
        EXPECT_EQ(takeCalls(), c.javaSide) << c.call.name;
        EXPECT_EQ(m_log, std::vector<std::string>{std::string(c.call.skipped) + c.reason});
    }
    // The leave call was among those that failed, and it must not end the game by another way.
    EXPECT_FALSE(eng::Director::instance().isEnding()) << "the game goes on";
}

class JniNoActivity : public JniBridgeTest {
    const char* activity() const override { return "none"; }
};

TEST_F(JniNoActivity, WithoutTheActivityClassEveryCallIsSkippedWithOneLine) {
    // With no class to load there is nothing to install the host, so it is set directly.
    // takeCalls() needs the class as well, which leaves the log as the only evidence.
    bridge()->setHost(std::make_unique<JniActivity>(theVm().vm));
    for (const HostCall& c : hostCalls()) {
        m_log.clear();
        if (std::string(c.name).starts_with("share"))
            EXPECT_FALSE(c.call()) << c.name;
        else
            c.call();
        EXPECT_EQ(m_log, std::vector<std::string>{std::string(c.skipped) +
                                                  "no class com/kelpo/TolvaGame/AppActivity"});
    }
    // A thread the VM does not know cannot make the call either.
    m_log.clear();
    // Joined at once, so the log is complete before it is read. The bridge does not attach the
    // thread to the VM; it skips the call with a line of its own.
    std::thread([] { AndroidCallBack::getInstance()->CallMoreGame(); }).join();
    EXPECT_EQ(m_log,
              std::vector<std::string>{"host call openUrl(0) skipped: this thread has no Java environment"});
    bridge()->setHost(nullptr);
}

} // namespace
