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
            case engine::InputEvent::Kind::Back:
                out << "back\n";
                break;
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

// Identity of the running screen, to tell a relaunch from a kept screen.
JNIEXPORT jlong JNICALL Java_com_tovrel_vetlumo_test_Probe_runningScene(JNIEnv*, jclass) {
    return static_cast<jlong>(reinterpret_cast<intptr_t>(engine::Director::instance().getRunningScene()));
}

}  // extern "C"
