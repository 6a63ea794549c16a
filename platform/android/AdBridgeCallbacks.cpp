// The three static native methods of the host's ad bridge, com.quazzle.ApplovinX.ApplovinXBridge.
// Each converts its Java arguments and hands over to ALX, which delivers on the rendering thread
// (the host may raise these on any thread).
#include <jni.h>

#include "host/ALX.h"
#include "platform/android/JniHostPort.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_quazzle_ApplovinX_ApplovinXBridge_didLoadAd(JNIEnv* env, jclass, jstring text) {
    ALX::sharedALX()->reportAdLoaded(fromJavaString(env, text));
}

JNIEXPORT void JNICALL Java_com_quazzle_ApplovinX_ApplovinXBridge_didFailToLoadAdWithError(JNIEnv*, jclass, jint code) {
    ALX::sharedALX()->reportAdFailed(code);
}

JNIEXPORT void JNICALL Java_com_quazzle_ApplovinX_ApplovinXBridge_WatchedRewardedVideo(JNIEnv*, jclass) {
    ALX::sharedALX()->reportWatchedVideo();
}

}  // extern "C"
