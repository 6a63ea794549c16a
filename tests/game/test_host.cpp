// Host bridge at the port level: what each singleton hands the host, the ALX receiver rules
// (the later screen wins, a dying earlier screen leaves it registered) and delivery of call-backs
// raised on other threads only when the rendering thread drains its queue.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/task_queue.h"
#include "host/ALX.h"
#include "host/AdManager.h"
#include "host/AnalyticsManager.h"
#include "host/HostPort.h"
#include "host/Random.h"

namespace {

// A RecordingHostPort takes the place of the platform, so what a singleton sends to the host
// becomes a record of class, method, signature and arguments that a test can compare. The other
// direction runs through ALX: a report method queues a call-back, and drainRenderThreadQueue
// delivers it to the delegate registered at that moment. Tests of that direction therefore report,
// drain and then check. Port, delegate, queue, log sink and capture hook are shared by the whole
// process, so the fixture sets up or resets them around each test.
const char* kHost = "com/tovrel/vetlumo/VetlumoAndroid";

// GoogleTest builds a new fixture object for each test, so port and logLines start empty; only the
// process-wide state needs resetting by hand.
class HostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Call-backs still queued from elsewhere in the process would otherwise be delivered at
        // this test's first drain.
        engine::clearRenderThreadQueue();
        setHostPort(&port);
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        // The port is a member of this fixture, so the global pointer has to go before the fixture
        // does.
        setHostPort(nullptr);
        engine::clearRenderThreadQueue();
        // The sink from SetUp captures this fixture; a line logged after its end would otherwise
        // be written into a dead object.
        engine::setLogSink({});
        ALX::sharedALX()->setDelegate(nullptr);
        // Tests install hooks that capture their local variables by reference, and those are gone
        // once the test body has ended.
        AdManager::getinstance()->captureScreen = nullptr;
    }
    RecordingHostPort port;
    std::vector<std::string> logLines;
};

// A screen stand-in that counts what reaches it and on which thread.
struct Receiver : ALXAdLoadDelegate {
    // Storing into a std::string copies the text, so the record does not depend on how long the
    // caller's pointer stays valid.
    void didLoadAd(const char* text) override { loaded.push_back(text); }
    void didFailToLoadAdWithError(int code) override { failed.push_back(code); }
    void didWatchedFullVideo() override {
        ++videos;
        // Keeps the thread of the latest delivery, which a test compares with its own to show that
        // the draining thread ran the call-back.
        videoThread = std::this_thread::get_id();
    }
    std::vector<std::string> loaded;
    std::vector<int> failed;
    int videos = 0;
    std::thread::id videoThread;
};

// A screen that registers when built and unregisters when destroyed, as the game's screens do.
struct Screen : Receiver {
    Screen() { ALX::sharedALX()->setDelegate(this); }
    // Passing itself lets ALX tell whether this screen is still the receiver, so a screen that has
    // already been replaced does not remove its successor.
    ~Screen() override { ALX::sharedALX()->removeDelegate(this); }
};

// ---- calls into the host ----

TEST_F(HostBridgeTest, EachOperationCallsItsStaticMethodWithItsSignatureAndArguments) {
    struct Row {
        std::function<void()> call;
        std::string cls, method, signature;
        std::vector<std::string> args;
    };
    // The signatures are in JNI form: ()V takes nothing and returns nothing, (Ljava/lang/String;)V
    // takes one string. The last row goes to a different class from the others, and its address
    // ends in a two-byte UTF-8 character that has to arrive unchanged.
    const std::vector<Row> rows = {
        {[] { AdManager::getinstance()->showadmobinterstitial(); }, kHost, "ShowInterstitial", "()V", {}},
        {[] { AdManager::getinstance()->showBannerAdd(); }, kHost, "ShowBanner", "()V", {}},
        {[] { AdManager::getinstance()->hideBannerAdd(); }, kHost, "HideBanner", "()V", {}},
        {[] { AnalyticsManager::getinstance()->SendAnalyticsInfo("MM_Play_Btn"); },
         kHost,
         "SendAnalyticsInfo",
         "(Ljava/lang/String;)V",
         {"MM_Play_Btn"}},
        {[] { AdManager::getinstance()->openUrl("https://example.com/dev?id=7&x=\xc3\xa9"); },
         "com/tovrel/vetlumo/VetlumoActivity",
         "openUrl",
         "(Ljava/lang/String;)V",
         {"https://example.com/dev?id=7&x=\xc3\xa9"}},
    };
    for (const Row& row : rows) {
        // Dropping the records of the previous row makes calls()[0] belong to this one.
        port.clear();
        row.call();
        // An assertion that stops the test, since the next line indexes the list; asking for
        // exactly one also catches an operation that calls the host twice.
        ASSERT_EQ(port.calls().size(), 1u) << row.method;
        const RecordingHostPort::Call& c = port.calls()[0];
        EXPECT_EQ(c.cls, row.cls) << row.method;
        EXPECT_EQ(c.method, row.method);
        EXPECT_EQ(c.signature, row.signature) << row.method;
        EXPECT_EQ(c.args, row.args) << row.method;
    }
}

TEST_F(HostBridgeTest, RatingWithoutTextsPassesTheFourHeldTextsExactly) {
    AdManager::getinstance()->ShowRatingDialogue();
    ASSERT_EQ(port.calls().size(), 1u);
    const RecordingHostPort::Call& c = port.calls()[0];
    EXPECT_EQ(c.cls, kHost);
    EXPECT_EQ(c.method, "ShowRatingDialogue");
    EXPECT_EQ(c.signature, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    // The two middle literals have no comma between them and join into one text, so the list holds
    // four entries, matching the four strings in the signature.
    const std::vector<std::string> expected = {
        "Vetlumo",
        "If you enjoy using Vetlumo would you mind taking a moment to rate it? It would not take more than a "
        "minute.\n\nThanks for your support!",
        "RATE", "REMIND ME LATER"};
    EXPECT_EQ(c.args, expected);
}

TEST_F(HostBridgeTest, RatingWithTextsPassesTheCallersTextsInOrder) {
    AdManager::getinstance()->ShowRatingDialogue("Rate Vetlumo", "line one\n\nline two", "RATE", "REMIND ME LATER");
    ASSERT_EQ(port.calls().size(), 1u);
    // The four texts all differ, so two swapped arguments would show up here; the blank line
    // inside the second has to survive as well.
    const std::vector<std::string> expected = {"Rate Vetlumo", "line one\n\nline two", "RATE", "REMIND ME LATER"};
    EXPECT_EQ(port.calls()[0].args, expected);
}

TEST_F(HostBridgeTest, ObserverSeesEveryCallWithItsMethodAndArguments) {
    std::vector<std::string> seen;
    port.setObserver([&](const std::string& method, const std::vector<std::string>& args) {
        // Notes the method name, followed by a colon and the first argument if there is one, so
        // ShowBanner stays bare.
        seen.push_back(method + (args.empty() ? "" : ":" + args[0]));
    });
    AnalyticsManager::getinstance()->SendAnalyticsInfo("Selection_Screen_Load");
    AdManager::getinstance()->showBannerAdd();
    // This call returns a float and so takes another route through the port than the void calls,
    // yet the observer has to see it too.
    Utilities::Random::getInstance()->getRandomZerotoOne();
    EXPECT_EQ(seen, (std::vector<std::string>{"SendAnalyticsInfo:Selection_Screen_Load", "ShowBanner",
                                              "getRandomZerotoOne"}));
}

TEST_F(HostBridgeTest, WithoutAHostEveryCallIsANoOp) {
    // Takes away the port that SetUp installed; the calls below must then return without crashing.
    setHostPort(nullptr);
    AdManager::getinstance()->showBannerAdd();
    AdManager::getinstance()->ShowRatingDialogue();
    AnalyticsManager::getinstance()->SendAnalyticsInfo("x");
    AdManager::getinstance()->openUrl("https://example.com");
    EXPECT_TRUE(logLines.empty());  // silent, as a missing host method is
}

// ---- the gallery photo ----

TEST_F(HostBridgeTest, GalleryGetsThePhotoPathOnlyAfterASuccessfulCapture) {
    AdManager* ads = AdManager::getinstance();
    EXPECT_EQ(ads->photoPath, "/sdcard/VetlumoScreenShot.png");
    // AdManager outlives the test, so the original path is kept here and put back at the end.
    const std::string saved = ads->photoPath;
    ads->photoPath = "/tmp/vetlumo-test-photo.png";

    // No capture hook, then a failing capture: the host is never told of a picture.
    EXPECT_FALSE(ads->savetoGallery());
    std::string capturedTo;
    ads->captureScreen = [&](const std::string& path) {
        capturedTo = path;
        return false;
    };
    EXPECT_FALSE(ads->savetoGallery());
    EXPECT_EQ(capturedTo, "/tmp/vetlumo-test-photo.png");
    EXPECT_TRUE(port.calls().empty());
    EXPECT_EQ(logLines.size(), 2u);  // one line per failed photo

    ads->captureScreen = [&](const std::string& path) {
        capturedTo = path;
        return true;
    };
    EXPECT_TRUE(ads->savetoGallery());
    // The two failures above left the record empty, so this single call can come only from the
    // successful capture.
    ASSERT_EQ(port.calls().size(), 1u);
    EXPECT_EQ(port.calls()[0].method, "addImageToGallery");
    EXPECT_EQ(port.calls()[0].signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(port.calls()[0].args, std::vector<std::string>{"/tmp/vetlumo-test-photo.png"});
    ads->photoPath = saved;
}

// ---- the random source ----

TEST_F(HostBridgeTest, HostRandomIsInRangeAndRepeatsForTheSameSeed) {
    auto draw = [&](uint32_t seed) {
        // Setting the seed restarts the port's sequence, which is why a second draw(42) can be
        // compared with the first value by value, without a tolerance.
        port.setSeed(seed);
        std::vector<float> values;
        for (int i = 0; i < 2000; ++i) values.push_back(Utilities::Random::getInstance()->getRandomZerotoOne());
        return values;
    };
    std::vector<float> first = draw(42);
    for (float v : first) {
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
    EXPECT_EQ(first, draw(42));
    // One differing value among the 2000 is enough for this to hold.
    EXPECT_NE(first, draw(43));
    EXPECT_EQ(port.calls().back().signature, "()F");
}

// A host whose random method answers a fixed value.
struct FixedRandomHost : HostPort {
    explicit FixedRandomHost(float v) : value(v) {}
    void callStaticVoid(const std::string&, const std::string&, const std::string&,
                        const std::vector<std::string>&) override {}
    // Returning true means that the host answered, so whether the value is usable is left for
    // Random to judge.
    bool callStaticFloat(const std::string&, const std::string&, const std::string&, float& out) override {
        out = value;
        return true;
    }
    float value;
};

TEST_F(HostBridgeTest, RandomFallsBackToOwnGeneratorWhenTheHostCannotAnswer) {
    struct Case {
        const char* what;
        std::function<void()> install;
    };
    RecordingHostPort missing;
    // Makes this port behave like a host that lacks the method, as opposed to one that answers
    // with a bad number.
    missing.setMissing("getRandomZerotoOne");
    // NaN needs its own case: comparisons such as v < 0 or v > 1 are both false for it, so a plain
    // range test would let it through.
    FixedRandomHost above(1.5f), negative(-0.25f), nan(std::numeric_limits<float>::quiet_NaN());
    const std::vector<Case> cases = {
        {"no host", [] { setHostPort(nullptr); }},
        {"missing method", [&] { setHostPort(&missing); }},
        {"value above 1", [&] { setHostPort(&above); }},
        {"negative value", [&] { setHostPort(&negative); }},
        {"NaN", [&] { setHostPort(&nan); }},
    };
    for (const Case& c : cases) {
        c.install();
        // The same seed for each case, so the values do not depend on how many draws the case
        // before it made.
        Utilities::Random::getInstance()->seedFallback(7);
        std::vector<float> values;
        for (int i = 0; i < 200; ++i) {
            float v = Utilities::Random::getInstance()->getRandomZerotoOne();
            ASSERT_FALSE(std::isnan(v)) << c.what;
            ASSERT_GE(v, 0.0f) << c.what;
            ASSERT_LT(v, 1.0f) << c.what;
            values.push_back(v);
        }
        Utilities::Random::getInstance()->seedFallback(7);
        // After reseeding, the first draw has to repeat the first value of the loop. That ties the
        // numbers to the fallback generator, not to the installed host.
        EXPECT_EQ(values.front(), Utilities::Random::getInstance()->getRandomZerotoOne()) << c.what;
        EXPECT_NE(values[0], values[1]) << c.what;  // a generator, not a constant
    }
    // The failed lookups leave no record, although the port was asked for 201 values.
    EXPECT_TRUE(missing.calls().empty());

    FixedRandomHost edge(1.0f);  // the host's own range may include 1
    setHostPort(&edge);
    // The accepted range includes its upper end: 1.0 comes back as it is, while 1.5 above was
    // replaced by a fallback value below 1.
    EXPECT_EQ(Utilities::Random::getInstance()->getRandomZerotoOne(), 1.0f);
}

// ---- call-backs from the host ----

TEST_F(HostBridgeTest, OnlyTheLaterOfTwoScreensReceivesAndTheEarlierOnesDeathKeepsIt) {
    // Made with new so that it can be destroyed while the later screen lives on; two local objects
    // would go in the opposite order.
    auto* first = new Screen();
    Screen second;  // built while the first still exists, as a replacement is
    delete first;   // the old screen goes after the new one is entered
    // The dying screen asked to be removed, but it was no longer the receiver, so the registration
    // of the second one stands.
    EXPECT_EQ(ALX::sharedALX()->getDelegate(), &second);

    // The three reports only queue up here; the single drain after them delivers them all.
    ALX::sharedALX()->reportWatchedVideo();
    ALX::sharedALX()->reportAdLoaded("interstitial");
    ALX::sharedALX()->reportAdFailed(204);
    engine::drainRenderThreadQueue();
    EXPECT_EQ(second.videos, 1);
    EXPECT_EQ(second.loaded, std::vector<std::string>{"interstitial"});
    EXPECT_EQ(second.failed, std::vector<int>{204});
}

TEST_F(HostBridgeTest, CallBackFromAnotherThreadArrivesOnlyWhenTheQueueIsDrained) {
    Screen screen;
    std::thread java([] { ALX::sharedALX()->reportWatchedVideo(); });
    // After the join the report has certainly been made, so the zero that follows shows that it is
    // waiting in the queue and not merely late.
    java.join();
    EXPECT_EQ(screen.videos, 0);
    // The log line, too, is written on delivery and not when the call-back is raised.
    EXPECT_TRUE(logLines.empty());

    engine::drainRenderThreadQueue();
    EXPECT_EQ(screen.videos, 1);
    EXPECT_EQ(screen.videoThread, std::this_thread::get_id());
    EXPECT_EQ(logLines,
              std::vector<std::string>{"calling cpp from java here **********************************************"});

    engine::drainRenderThreadQueue();  // delivered once only
    EXPECT_EQ(screen.videos, 1);
}

TEST_F(HostBridgeTest, DeliveryGoesToTheReceiverRegisteredWhenItRuns) {
    Receiver atRaise;
    {
        Screen selection;
        // Raised while this screen is registered, but the screen is gone before the drain. Had the
        // queue kept the receiver itself, the delivery would reach a destroyed object.
        ALX::sharedALX()->reportWatchedVideo();
        // The screen is replaced (by one that receives nothing) before the next frame.
    }
    engine::drainRenderThreadQueue();  // dropped: no receiver now
    EXPECT_EQ(ALX::sharedALX()->getDelegate(), nullptr);

    // A plain Receiver does not register itself, so the test does it by hand; the Screen built
    // below then takes its place.
    ALX::sharedALX()->setDelegate(&atRaise);
    ALX::sharedALX()->reportWatchedVideo();
    Screen later;  // registered after the call-back was raised, before the frame
    engine::drainRenderThreadQueue();
    EXPECT_EQ(atRaise.videos, 0);
    EXPECT_EQ(later.videos, 1);
}

TEST_F(HostBridgeTest, CallBacksWithoutAReceiverAreDropped) {
    std::vector<std::thread> threads;
    // Four threads report at the same time, which also exercises the queue under concurrent use.
    // Each lambda copies i, because the loop goes on changing it while the threads run.
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([i] {
            ALX::sharedALX()->reportWatchedVideo();
            ALX::sharedALX()->reportAdLoaded("banner");
            ALX::sharedALX()->reportAdFailed(i);
        });
    // Joining first makes sure that all 12 call-backs, three from each thread, are queued before
    // the drain.
    for (auto& t : threads) t.join();
    engine::drainRenderThreadQueue();
    // Nothing to reach; the watched-video line is still logged for each call-back.
    EXPECT_EQ(logLines.size(), 4u);

    Screen screen;  // registering afterwards does not replay them
    // The earlier drain emptied the queue even though nobody received anything, so nothing is left
    // for the new screen.
    engine::drainRenderThreadQueue();
    EXPECT_EQ(screen.videos, 0);
    EXPECT_TRUE(screen.loaded.empty());
}

}  // namespace
