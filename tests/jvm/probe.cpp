// Test-only natives of com.tovrel.vetlumo.test.Probe, linked into libvetlumo_probe.so together
// with the real JNI bridge sources (never into libvetlumo.so). They call the host singletons
// directly, stand in for a screen registered with ALX, and read back the director's queued input,
// so the JVM test can check the bridge without depending on any screen.
#include <jni.h>

#include <cstdio>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/director.h"
#include "engine/scene.h"
#include "host/ALX.h"
#include "host/AdManager.h"
#include "host/AnalyticsManager.h"
#include "host/Random.h"
#include "platform/android/JniHostPort.h"

#if VETLUMO_ANDROID_GL
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "engine/renderer.h"
#endif

namespace {

// A screen stand-in: counts deliveries and remembers the threads they ran on.
struct ProbeReceiver : ALXAdLoadDelegate {
    void didLoadAd(const char* text) override {
        loaded.push_back(text);
        threads.push_back(std::this_thread::get_id());
    }
    void didFailToLoadAdWithError(int code) override {
        failed.push_back(code);
        threads.push_back(std::this_thread::get_id());
    }
    void didWatchedFullVideo() override {
        ++videos;
        threads.push_back(std::this_thread::get_id());
    }
    int videos = 0;
    std::vector<std::string> loaded;
    std::vector<int> failed;
    std::vector<std::thread::id> threads;
};

ProbeReceiver& receiver() {
    static ProbeReceiver* r = new ProbeReceiver();
    return *r;
}

int pendingAfter(JNIEnv* env) { return env->ExceptionCheck() ? 1 : 0; }

#if VETLUMO_ANDROID_GL
// What the Android view does before calling nativeInit: a GL ES 2.0 context with a surface of the
// view's size, current on the rendering thread. Mesa's surfaceless platform needs no display.
struct GlView {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
};

GlView& glView() {
    static GlView* v = new GlView();
    return *v;
}

bool openDisplay(GlView& v) {
    if (v.display != EGL_NO_DISPLAY) return true;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return false;
    v.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (v.display == EGL_NO_DISPLAY || !eglInitialize(v.display, &major, &minor)) return false;
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_ES2_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_NONE};
    EGLint count = 0;
    return eglChooseConfig(v.display, attributes, &v.config, 1, &count) && count == 1 && eglBindAPI(EGL_OPENGL_ES_API);
}

void dropContext(GlView& v) {
    if (v.display == EGL_NO_DISPLAY) return;
    eglMakeCurrent(v.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (v.surface != EGL_NO_SURFACE) eglDestroySurface(v.display, v.surface);
    if (v.context != EGL_NO_CONTEXT) eglDestroyContext(v.display, v.context);
    v.surface = EGL_NO_SURFACE;
    v.context = EGL_NO_CONTEXT;
}
#endif

}  // namespace

extern "C" {

// Every host operation once, in a fixed order, with `custom` as the rating message of the second
// rating call; returns how many of them left a Java exception pending (must be 0).
JNIEXPORT jint JNICALL Java_com_tovrel_vetlumo_test_Probe_callEveryHostOperation(JNIEnv* env, jclass, jstring photo,
                                                                                 jstring custom, jstring url) {
    AdManager* ads = AdManager::getinstance();
    ads->photoPath = fromJavaString(env, photo);
    ads->captureScreen = [](const std::string& path) {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return false;
        std::fputs("photo", f);
        std::fclose(f);
        return true;
    };
    int pending = 0;
    ads->showadmobinterstitial();
    pending += pendingAfter(env);
    ads->showBannerAdd();
    pending += pendingAfter(env);
    ads->hideBannerAdd();
    pending += pendingAfter(env);
    ads->ShowRatingDialogue();
    pending += pendingAfter(env);
    ads->ShowRatingDialogue("Rate Vetlumo", fromJavaString(env, custom), "RATE", "REMIND ME LATER");
    pending += pendingAfter(env);
    ads->savetoGallery();
    pending += pendingAfter(env);
    ads->openUrl(fromJavaString(env, url));
    pending += pendingAfter(env);
    AnalyticsManager::getinstance()->SendAnalyticsInfo("Probe_Event");
    pending += pendingAfter(env);
    ads->captureScreen = nullptr;
    return pending;
}

JNIEXPORT void JNICALL Java_com_tovrel_vetlumo_test_Probe_sendRawAnalytics(JNIEnv* env, jclass, jbyteArray bytes) {
    const jsize n = env->GetArrayLength(bytes);
    std::string raw(size_t(n), '\0');
    env->GetByteArrayRegion(bytes, 0, n, reinterpret_cast<jbyte*>(raw.data()));
    AnalyticsManager::getinstance()->SendAnalyticsInfo(raw);
}

// Forty calls in one native frame: without releasing its local references the port would pile
// up far more than the 16 a native method may count on (-Xcheck:jni reports it).
JNIEXPORT void JNICALL Java_com_tovrel_vetlumo_test_Probe_manyCalls(JNIEnv*, jclass) {
    for (int i = 0; i < 40; ++i) AdManager::getinstance()->ShowRatingDialogue();
}

JNIEXPORT jfloat JNICALL Java_com_tovrel_vetlumo_test_Probe_random(JNIEnv*, jclass) {
    return Utilities::Random::getInstance()->getRandomZerotoOne();
}

// A host call from a thread the VM has never seen: the port attaches it (and detaches it when it
// ends, or the VM would wait for it at exit).
JNIEXPORT void JNICALL Java_com_tovrel_vetlumo_test_Probe_callFromNativeThread(JNIEnv* env, jclass, jstring event) {
    const std::string name = fromJavaString(env, event);
    std::thread t([name] { AnalyticsManager::getinstance()->SendAnalyticsInfo(name); });
    t.join();
}

JNIEXPORT void JNICALL Java_com_tovrel_vetlumo_test_Probe_installReceiver(JNIEnv*, jclass) {
    ALX::sharedALX()->setDelegate(&receiver());
}

JNIEXPORT void JNICALL Java_com_tovrel_vetlumo_test_Probe_removeReceiver(JNIEnv*, jclass) {
    ALX::sharedALX()->removeDelegate(&receiver());
}

JNIEXPORT jint JNICALL Java_com_tovrel_vetlumo_test_Probe_videos(JNIEnv*, jclass) { return receiver().videos; }

// "loaded text|..." and "failed code|..." in arrival order.
JNIEXPORT jstring JNICALL Java_com_tovrel_vetlumo_test_Probe_adEvents(JNIEnv* env, jclass) {
    std::string out;
    for (const std::string& t : receiver().loaded) out += "loaded " + t + "|";
    for (int c : receiver().failed) out += "failed " + std::to_string(c) + "|";
    return newJavaString(env, out);
}

// True when every delivery so far ran on the calling thread.
JNIEXPORT jboolean JNICALL Java_com_tovrel_vetlumo_test_Probe_allDeliveriesOnThisThread(JNIEnv*, jclass) {
    for (std::thread::id id : receiver().threads)
        if (id != std::this_thread::get_id()) return JNI_FALSE;
    return JNI_TRUE;
}

// The input the director has queued and not yet delivered, one event per line:
// "touch <phase> <id> <x> <y>", "back", "accel <x> <y> <z>" (design points, g). Taking it
// empties the queue.
JNIEXPORT jstring JNICALL Java_com_tovrel_vetlumo_test_Probe_takeInput(JNIEnv* env, jclass) {
    std::ostringstream out;
    out.precision(4);
    out << std::fixed;
    for (const engine::InputEvent& e : engine::Director::instance().input().take()) {
        switch (e.kind) {
            case engine::InputEvent::Kind::Touch:
                for (const auto& [id, p] : e.points)
                    out << "touch " << static_cast<int>(e.phase) << ' ' << id << ' ' << p.x << ' ' << p.y << '\n';
                break;
            case engine::InputEvent::Kind::Back: out << "back\n"; break;
            case engine::InputEvent::Kind::Accel:
                out << "accel " << e.accel.x << ' ' << e.accel.y << ' ' << e.accel.z << '\n';
                break;
        }
    }
    return newJavaString(env, out.str());
}

JNIEXPORT jlong JNICALL Java_com_tovrel_vetlumo_test_Probe_frameCount(JNIEnv*, jclass) {
    return static_cast<jlong>(engine::Director::instance().frameCount());
}

JNIEXPORT jdouble JNICALL Java_com_tovrel_vetlumo_test_Probe_totalTime(JNIEnv*, jclass) {
    return engine::Director::instance().totalTime();
}

// A fresh GL context with a w x h surface, current on this thread; an earlier one is destroyed
// first (with it every GL object the library made: a lost context). False without GL.
JNIEXPORT jboolean JNICALL Java_com_tovrel_vetlumo_test_Probe_makeGlContext(JNIEnv*, jclass, jint w, jint h) {
#if VETLUMO_ANDROID_GL
    GlView& v = glView();
    if (!openDisplay(v)) return JNI_FALSE;
    dropContext(v);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    v.context = eglCreateContext(v.display, v.config, EGL_NO_CONTEXT, contextAttributes);
    const EGLint surfaceAttributes[] = {EGL_WIDTH, w, EGL_HEIGHT, h, EGL_NONE};
    v.surface = eglCreatePbufferSurface(v.display, v.config, surfaceAttributes);
    if (v.context == EGL_NO_CONTEXT || v.surface == EGL_NO_SURFACE) return JNI_FALSE;
    return eglMakeCurrent(v.display, v.surface, v.surface, v.context) ? JNI_TRUE : JNI_FALSE;
#else
    (void)w;
    (void)h;
    return JNI_FALSE;
#endif
}

// The colour the last frame left on the screen at pixel (x, y) from the top left, as 0xRRGGBB;
// -1 when nothing draws.
JNIEXPORT jint JNICALL Java_com_tovrel_vetlumo_test_Probe_screenPixel(JNIEnv*, jclass, jint x, jint y) {
    engine::Renderer* r = engine::currentRenderer();
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!r || !r->readPixels(nullptr, w, h, rgba) || x < 0 || y < 0 || x >= w || y >= h) return -1;
    const uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
    return (p[0] << 16) | (p[1] << 8) | p[2];
}

// The gallery photo as the dress-up screen takes it: capture by the platform, then the host.
JNIEXPORT jboolean JNICALL Java_com_tovrel_vetlumo_test_Probe_savePhoto(JNIEnv* env, jclass, jstring path) {
    AdManager::getinstance()->photoPath = fromJavaString(env, path);
    return AdManager::getinstance()->savetoGallery() ? JNI_TRUE : JNI_FALSE;
}

// Identity of the running screen, to tell a relaunch from a kept screen.
JNIEXPORT jlong JNICALL Java_com_tovrel_vetlumo_test_Probe_runningScene(JNIEnv*, jclass) {
    return static_cast<jlong>(reinterpret_cast<intptr_t>(engine::Director::instance().getRunningScene()));
}

}  // extern "C"
