#include "platform/jni/JniActivity.h"

#include "engine/base/Log.h"

#include <string>

namespace {

// A failed lookup leaves a Java exception pending; no other JNI call is allowed until it is cleared.
bool failed(JNIEnv* env) {
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    return true;
}

// The three steps; null when the call was made, else why it was not (or why it did not finish).
const char* callThrough(JNIEnv* env, const char* method, int argument) {
    jclass activityClass = env->FindClass(JniActivity::kActivityClass);
    if (failed(env) || !activityClass)
        return "no class com/kelpo/TolvaGame/AppActivity";
    jmethodID getActivity =
        env->GetStaticMethodID(activityClass, JniActivity::kGetActivity, JniActivity::kGetActivitySignature);
    if (failed(env) || !getActivity)
        return "no static method getActivity()Ljava/lang/Object;";
    jobject activity = env->CallStaticObjectMethod(activityClass, getActivity);
    if (failed(env))
        return "getActivity threw";
    if (!activity)
        return "no running activity";
    jmethodID call = env->GetMethodID(activityClass, method, JniActivity::kIntCallSignature);
    if (failed(env) || !call)
        return "no method of that name taking (I)V";
    env->CallVoidMethod(activity, call, static_cast<jint>(argument));
    if (failed(env))
        return "the activity threw";
    return nullptr;
}

} // namespace

bool JniActivity::callActivity(const char* method, int argument) {
    JNIEnv* env = nullptr;
    // The engine's thread on a phone is the host's own render thread, known to the VM.
    if (!m_vm || m_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK || !env) {
        eng::log("host call %s(%d) skipped: this thread has no Java environment", method, argument);
        return false;
    }
    // The lookups make local references; the frame frees them even on a thread that never returns to Java.
    if (env->PushLocalFrame(4) != JNI_OK) {
        env->ExceptionClear();
        eng::log("host call %s(%d) skipped: out of local references", method, argument);
        return false;
    }
    const char* why = callThrough(env, method, argument);
    env->PopLocalFrame(nullptr);
    if (why)
        eng::log("host call %s(%d) not made: %s", method, argument, why);
    return why == nullptr;
}
