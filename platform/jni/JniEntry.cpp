// What the Java side calls: the library's load hooks, which install the JNI host, and the share result.
// Both arrive on a Java thread; the game is touched only on the engine's main thread, so they are
// handed over to it and run at the start of its next frame.

#include "engine/base/Log.h"
#include "engine/director/Scheduler.h"
#include "platform/AndroidCallBack.h"
#include "platform/jni/JniActivity.h"

#include <jni.h>
#include <memory>

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    eng::Scheduler::instance().performInMainThread(
        [vm] { AndroidCallBack::getInstance()->setHost(std::make_unique<JniActivity>(vm)); });
    return JNI_VERSION_1_6;
}

// The same, for a host that links the game into its own program: System.loadLibrary("tolva") finds it
// there.
JNIEXPORT jint JNICALL JNI_OnLoad_tolva(JavaVM* vm, void* reserved) {
    JNI_OnLoad(vm, reserved);
    return JNI_VERSION_1_8;
}

JNIEXPORT void JNICALL Java_com_kelpo_TolvaGame_AppActivity_WeiXinCallBack(JNIEnv*, jobject, jint value) {
    const int result = value;
    eng::Scheduler::instance().performInMainThread([result] {
        eng::log("走到JNI了-------->m_type:%d", result);
        AndroidCallBack::getInstance()->WeiXinCallBack(result);
    });
}

} // extern "C"
