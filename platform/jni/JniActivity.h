#pragma once
// The phone host reached through JNI: each call looks up the running activity with the static
// "getActivity", then the instance method by name and signature, and calls it with one int. A missing
// class, method or activity leaves the call without effect and writes one log line.

#include "platform/HostActivity.h"

#include <jni.h>

class JniActivity : public HostActivity {
public:
    static constexpr const char* kActivityClass = "com/kelpo/TolvaGame/AppActivity";
    static constexpr const char* kGetActivity = "getActivity";
    static constexpr const char* kGetActivitySignature = "()Ljava/lang/Object;";
    static constexpr const char* kIntCallSignature = "(I)V";

    explicit JniActivity(JavaVM* vm) : m_vm(vm) {}

    bool callWeiXin(int kind) override { return callActivity("CallWeiXin", kind); }
    void openUrl(int which) override { callActivity("openUrl", which); }
    void exit(int code) override { callActivity("exit", code); }

private:
    // True when the activity's method ran to its end.
    bool callActivity(const char* method, int argument);
    JavaVM* m_vm;
};
