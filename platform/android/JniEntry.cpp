// The library's JNI entry points: JNI_OnLoad keeps the VM and installs the JNI host port; the
// static native methods of com.tovrel.vetlumo.VetlumoNative hand the rendering view's and the
// activity's events to NativeApp. Java declarations: platform/android/README.md.
#include <jni.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "platform/android/JniHostPort.h"
#include "platform/android/NativeApp.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace {

// Reads the three parallel arrays of a touch event; a short or missing array limits the count.
std::vector<std::pair<int, engine::Vec2>> readTouches(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys) {
    std::vector<std::pair<int, engine::Vec2>> points;
    if (!ids || !xs || !ys) return points;
    const jsize n = std::min({env->GetArrayLength(ids), env->GetArrayLength(xs), env->GetArrayLength(ys)});
    if (n <= 0) return points;
    std::vector<jint> id(static_cast<size_t>(n));
    std::vector<jfloat> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
    env->GetIntArrayRegion(ids, 0, n, id.data());
    env->GetFloatArrayRegion(xs, 0, n, x.data());
    env->GetFloatArrayRegion(ys, 0, n, y.data());
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return points;
    }
    for (size_t i = 0; i < id.size(); ++i) points.emplace_back(id[i], engine::Vec2{x[i], y[i]});
    return points;
}

void touches(JNIEnv* env, engine::TouchPhase phase, jintArray ids, jfloatArray xs, jfloatArray ys) {
    android_host::touches(phase, readTouches(env, ids, xs, ys));
}

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    static JniHostPort* port = new JniHostPort(vm);  // never destroyed: host calls may come during exit
    setHostPort(port);
#ifdef __ANDROID__
    engine::setLogSink(
        [](const std::string& line) { __android_log_print(ANDROID_LOG_DEBUG, "vetlumo", "%s", line.c_str()); });
#endif
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_tovrel_vetlumo_VetlumoNative_nativeSetDataDir(JNIEnv* env, jclass, jstring dir) {
    android_host::setDataDir(fromJavaString(env, dir));
}

JNIEXPORT void JNICALL Java_com_tovrel_vetlumo_VetlumoNative_nativeSetAssetDir(JNIEnv* env, jclass, jstring dir) {
    android_host::setAssetDir(fromJavaString(env, dir));
}

JNIEXPORT void JNICALL Java_com_tovrel_vetlumo_VetlumoNative_nativeSetFixedStep(JNIEnv*, jclass, jfloat seconds) {
    android_host::setFixedStep(seconds);
}

JNIEXPORT void JNICALL Java_com_tovrel_vetlumo_VetlumoNative_nativeInit(JNIEnv*, jclass, jint w, jint h) {
    android_host::surfaceCreated(w, h);
}

JNIEXPORT void JNICALL Java_com_tovrel_vetlumo_VetlumoNative_nativeRender(JNIEnv*, jclass) {
    android_host::renderFrame();
}

JNIEXPORT void JNICALL Java_com_tovrel_vetlumo_VetlumoNative_nativeTouchesBegin(JNIEnv* env, jclass, jintArray ids,
                                                                                jfloatArray xs, jfloatArray ys) {
    touches(env, engine::TouchPhase::Began, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_com_tovrel_vetlumo_VetlumoNative_nativeTouchesMove(JNIEnv* env, jclass, jintArray ids,
                                                                               jfloatArray xs, jfloatArray ys) {
    touches(env, engine::TouchPhase::Moved, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_com_tovrel_vetlumo_VetlumoNative_nativeTouchesEnd(JNIEnv* env, jclass, jintArray ids,
                                                                              jfloatArray xs, jfloatArray ys) {
    touches(env, engine::TouchPhase::Ended, ids, xs, ys);
}

// The system took the touches away (a dialogue of the host came up over the view): the screens
// see them end where they were last.
JNIEXPORT void JNICALL Java_com_tovrel_vetlumo_VetlumoNative_nativeTouchesCancel(JNIEnv* env, jclass, jintArray ids,
                                                                                 jfloatArray xs, jfloatArray ys) {
    touches(env, engine::TouchPhase::Cancelled, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_com_tovrel_vetlumo_VetlumoNative_nativeBackPressed(JNIEnv*, jclass) {
    android_host::backPressed();
}

JNIEXPORT void JNICALL Java_com_tovrel_vetlumo_VetlumoNative_nativeAccelerometer(JNIEnv*, jclass, jfloat x, jfloat y,
                                                                                 jfloat z) {
    android_host::accelerometer(x, y, z);
}

JNIEXPORT void JNICALL Java_com_tovrel_vetlumo_VetlumoNative_nativeOnPause(JNIEnv*, jclass) { android_host::paused(); }

JNIEXPORT void JNICALL Java_com_tovrel_vetlumo_VetlumoNative_nativeOnResume(JNIEnv*, jclass) {
    android_host::resumed();
}

}  // extern "C"
