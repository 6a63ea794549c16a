// The bridge test in a real JVM. "all" starts one JVM per scenario (with -Xcheck:jni, failing on
// any JNI warning) so each can load its own host class variant:
//   probe   - libvetlumo_probe.so with the full test host: host calls and their arguments, the
//             entry points (touch, accelerometer, Back, lost context, pause), call-backs raised
//             on other Java threads;
//   missing - libvetlumo_probe.so with a host lacking methods and a class: silent no-ops;
//   game    - libvetlumo.so with the full test host, driven like the Android view drives it:
//             splash, menu, patient selection, a watched video from a second thread;
//   drawing - libvetlumo_probe.so on a GL context made current the way the view does: the game
//             draws, the gallery photo is a real picture, and a lost context draws the same again.
package com.tovrel.vetlumo.test;

import com.quazzle.ApplovinX.ApplovinXBridge;
import com.tovrel.vetlumo.VetlumoNative;
import java.io.BufferedReader;
import java.io.File;
import java.io.IOException;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

public final class JvmTest {
    private static final List<String> failures = new ArrayList<>();

    private static void check(boolean ok, String what) {
        if (!ok) failures.add(what);
        System.out.println((ok ? "  ok   " : "  FAIL ") + what);
    }

    private static void checkEq(Object expected, Object actual, String what) {
        boolean ok = expected == null ? actual == null : expected.equals(actual);
        check(ok, what + (ok ? "" : " (expected " + expected + ", got " + actual + ")"));
    }

    public static void main(String[] args) throws Exception {
        switch (args[0]) {
            case "all" -> runAll(args);
            case "probe" -> probe(args[1], new File(args[2]));
            case "missing" -> missing(args[1], new File(args[2]));
            case "game" -> game(args[1], args[2], new File(args[3]));
            case "drawing" -> drawing(args[1], args[2], new File(args[3]));
            default -> throw new IllegalArgumentException(args[0]);
        }
        if (!failures.isEmpty()) {
            System.out.println(failures.size() + " check(s) failed");
            System.exit(1);
        }
    }

    // ---- the parent: one JVM per scenario ----

    // all <classpath full> <classpath partial> <libvetlumo.so> <libvetlumo_probe.so> <assets> <work>
    private static void runAll(String[] a) throws Exception {
        File work = new File(a[6]);
        work.mkdirs();
        child("probe", a[1], a[4], work.getPath());
        child("missing", a[2], a[4], work.getPath());
        child("game", a[1], a[3], a[5], work.getPath());
        child("drawing", a[1], a[4], a[5], work.getPath());
    }

    private static void child(String mode, String classpath, String... rest) throws Exception {
        List<String> cmd = new ArrayList<>(List.of(System.getProperty("java.home") + "/bin/java", "-Xcheck:jni",
                "-cp", classpath, JvmTest.class.getName(), mode));
        cmd.addAll(Arrays.asList(rest));
        System.out.println("== " + mode);
        Process p = new ProcessBuilder(cmd).redirectErrorStream(true).start();
        List<String> jniWarnings = new ArrayList<>();
        try (BufferedReader r = new BufferedReader(new InputStreamReader(p.getInputStream(), StandardCharsets.UTF_8))) {
            for (String line; (line = r.readLine()) != null; ) {
                System.out.println(line);
                if (line.contains("WARNING in native method") || line.contains("JNI local refs")
                        || line.contains("FATAL ERROR")) jniWarnings.add(line);
            }
        }
        int rc = p.waitFor();
        checkEq(0, rc, mode + ": the JVM ends cleanly");
        check(jniWarnings.isEmpty(), mode + ": no JNI warnings " + jniWarnings);
    }

    // ---- helpers for the scenarios ----

    private static void frames(int n) {
        for (int i = 0; i < n; ++i) VetlumoNative.nativeRender();
    }

    private static void onOtherThread(Runnable r) throws InterruptedException {
        Thread t = new Thread(r, "ad-bridge");
        t.start();
        t.join();
    }

    private static List<String> methods(List<HostLog.Call> calls) {
        List<String> out = new ArrayList<>();
        for (HostLog.Call c : calls) out.add(c.method);
        return out;
    }

    private static boolean allOnThread(List<HostLog.Call> calls, String thread) {
        for (HostLog.Call c : calls)
            if (!c.thread.equals(thread)) return false;
        return true;
    }

    private static final String DEFAULT_MESSAGE = "If you enjoy using Vetlumo would you mind taking a moment to "
            + "rate it? It would not take more than a minute.\n\nThanks for your support!";

    // ---- probe: the full host ----

    private static void probe(String lib, File work) throws Exception {
        System.load(lib);
        String photo = new File(work, "probe-photo.png").getPath();
        new File(photo).delete();
        String custom = "Gr\u00fc\u00dfe \uD83D\uDC3C line\n\nend";  // a panda outside the basic plane
        String url = "https://example.com/app?id=1&q=\u00e9";

        checkEq(0, Probe.callEveryHostOperation(photo, custom, url), "no host call leaves an exception pending");
        List<HostLog.Call> calls = HostLog.take();
        checkEq(List.of("ShowInterstitial", "ShowBanner", "HideBanner", "ShowRatingDialogue", "ShowRatingDialogue",
                "addImageToGallery", "openUrl", "SendAnalyticsInfo"), methods(calls), "every host method is called");
        if (calls.size() == 8) {
            checkEq(List.of(), calls.get(0).args, "ShowInterstitial has no arguments");
            checkEq(List.of("Vetlumo", DEFAULT_MESSAGE, "RATE", "REMIND ME LATER"), calls.get(3).args,
                    "rating without texts passes the held texts exactly");
            checkEq(List.of("Rate Vetlumo", custom, "RATE", "REMIND ME LATER"), calls.get(4).args,
                    "rating texts arrive unchanged, characters outside the basic plane included");
            checkEq(List.of(photo, "exists"), calls.get(5).args, "the photo exists when the gallery is told");
            checkEq(List.of(url), calls.get(6).args, "openUrl gets the address");
            checkEq("com/tovrel/vetlumo/VetlumoActivity", calls.get(6).cls, "openUrl is the activity's");
            checkEq(List.of("Probe_Event"), calls.get(7).args, "analytics gets the event name");
        }
        check(allOnThread(calls, "main"), "host calls run on the calling (rendering) thread");

        // Bytes that are not UTF-8 reach Java as U+FFFD, one per bad byte, and the rest intact.
        Object[][] rows = {
            {"a lone continuation byte", new byte[] {'a', (byte) 0x80, 'z'}, "a\uFFFDz"},
            {"a cut sequence", new byte[] {'a', (byte) 0xE2, (byte) 0x82}, "a\uFFFD\uFFFD"},
            {"an overlong C0 80", new byte[] {(byte) 0xC0, (byte) 0x80}, "\uFFFD\uFFFD"},
            {"a surrogate ED A0 80", new byte[] {(byte) 0xED, (byte) 0xA0, (byte) 0x80}, "\uFFFD\uFFFD\uFFFD"},
            {"above U+10FFFF", new byte[] {(byte) 0xF4, (byte) 0x90, (byte) 0x80, (byte) 0x80},
                "\uFFFD\uFFFD\uFFFD\uFFFD"},
            {"a four-byte panda", new byte[] {(byte) 0xF0, (byte) 0x9F, (byte) 0x90, (byte) 0xBC}, "\uD83D\uDC3C"},
        };
        for (Object[] row : rows) {
            Probe.sendRawAnalytics((byte[]) row[1]);
            List<HostLog.Call> sent = HostLog.take();
            checkEq(List.of(row[2]), sent.size() == 1 ? sent.get(0).args : List.of(), "bad UTF-8: " + row[0]);
        }

        checkEq(0.625f, Probe.random(), "the host's random number comes back");
        checkEq(List.of("getRandomZerotoOne"), methods(HostLog.take()), "getRandomZerotoOne is asked");

        Probe.manyCalls();
        checkEq(40, HostLog.take().size(), "forty calls in one native frame all arrive");

        Probe.callFromNativeThread("From_Native_Thread");
        List<HostLog.Call> fromNative = HostLog.take();
        checkEq(1, fromNative.size(), "a thread unknown to the VM reaches the host");
        if (fromNative.size() == 1) {
            checkEq(List.of("From_Native_Thread"), fromNative.get(0).args, "with its argument");
            check(!fromNative.get(0).thread.equals("main"), "on that thread");
        }

        entryPoints(work);
        callBacks();
    }

    private static void entryPoints(File work) throws Exception {
        File data = new File(work, "probe-data");
        data.mkdirs();
        new File(data, "vetlumo.settings").delete();
        VetlumoNative.nativeSetDataDir(data.getPath());
        VetlumoNative.nativeSetFixedStep(1f / 60);
        VetlumoNative.nativeInit(1080, 1920);
        long scene = Probe.runningScene();
        check(scene != 0, "the first surface launches the game");
        long f0 = Probe.frameCount();
        double t0 = Probe.totalTime();
        frames(12);
        checkEq(12L, Probe.frameCount() - f0, "one frame per nativeRender");
        check(Math.abs(Probe.totalTime() - t0 - 12.0 / 60) < 1e-6, "a fixed step of 1/60 s per frame");
        HostLog.take();

        // Pixels from the top left of a 1080 x 1920 surface to design points (origin bottom left).
        VetlumoNative.nativeTouchesBegin(new int[] {3, 5}, new float[] {540, 0}, new float[] {960, 1920});
        VetlumoNative.nativeTouchesMove(new int[] {3}, new float[] {1080}, new float[] {0});
        VetlumoNative.nativeTouchesEnd(new int[] {3, 9}, new float[] {540}, new float[] {960, 10});  // short array
        VetlumoNative.nativeTouchesEnd(null, null, null);
        VetlumoNative.nativeTouchesCancel(new int[] {5}, new float[] {1080}, new float[] {1920});
        VetlumoNative.nativeAccelerometer(0f, 9.81f, 0f);  // upright portrait
        VetlumoNative.nativeAccelerometer(4.905f, -9.81f, 9.81f);
        VetlumoNative.nativeBackPressed();
        double[][] expected = {
            {'t', 0, 3, 320, 480}, {'t', 0, 5, 0, 0}, {'t', 1, 3, 640, 960}, {'t', 2, 3, 320, 480},
            {'t', 3, 5, 640, 0}, {'a', 0, -1, 0}, {'a', -0.5, 1, -1}, {'b'},
        };
        String[] lines = Probe.takeInput().split("\n");
        checkEq(expected.length, lines.length, "every input event is queued, a short array limits the points");
        for (int i = 0; i < Math.min(lines.length, expected.length); ++i)
            check(sameEvent(expected[i], lines[i]), "input event " + i + ": " + lines[i]);

        // A later surface is a lost context: no relaunch.
        VetlumoNative.nativeInit(1080, 1920);
        checkEq(scene, Probe.runningScene(), "a second surface keeps the running screen");

        // Background: no frames, no call-back deliveries; back again: both resume.
        Probe.installReceiver();
        VetlumoNative.nativeOnPause();
        long paused = Probe.frameCount();
        int videos = Probe.videos();
        onOtherThread(ApplovinXBridge::WatchedRewardedVideo);
        frames(5);
        checkEq(paused, Probe.frameCount(), "no frames while in the background");
        checkEq(videos, Probe.videos(), "no call-back delivered while in the background");
        VetlumoNative.nativeOnResume();
        double before = Probe.totalTime();
        frames(1);
        checkEq(videos + 1, Probe.videos(), "the queued call-back arrives on the first frame back");
        check(Math.abs(Probe.totalTime() - before - 1.0 / 60) < 1e-6, "no time jump after the background");
        Probe.removeReceiver();
    }

    // "touch <phase> <id> <x> <y>" / "accel <x> <y> <z>" / "back" against the expected numbers.
    private static boolean sameEvent(double[] e, String line) {
        String[] f = line.trim().split(" ");
        char kind = (char) e[0];
        if (kind == 'b') return f.length == 1 && f[0].equals("back");
        String name = kind == 't' ? "touch" : "accel";
        if (!f[0].equals(name) || f.length != e.length) return false;
        for (int i = 1; i < e.length; ++i)
            if (Math.abs(Double.parseDouble(f[i]) - e[i]) > 1e-3) return false;
        return true;
    }

    private static void callBacks() throws Exception {
        Probe.installReceiver();
        int start = Probe.videos();
        onOtherThread(() -> {
            ApplovinXBridge.WatchedRewardedVideo();
            ApplovinXBridge.didLoadAd("rewarded \u2713");
            ApplovinXBridge.didFailToLoadAdWithError(204);
        });
        checkEq(start, Probe.videos(), "a call-back from another thread waits for the rendering thread");
        frames(1);
        checkEq(start + 1, Probe.videos(), "it reaches the receiver on the next frame");
        checkEq("loaded rewarded \u2713|failed 204|", Probe.adEvents(), "ad texts and codes arrive unchanged");
        check(Probe.allDeliveriesOnThisThread(), "deliveries run on the rendering thread");
        frames(3);
        checkEq(start + 1, Probe.videos(), "exactly once");

        Thread[] threads = new Thread[4];
        for (int i = 0; i < threads.length; ++i) {
            threads[i] = new Thread(() -> {
                for (int k = 0; k < 5; ++k) ApplovinXBridge.WatchedRewardedVideo();
            });
            threads[i].start();
        }
        for (Thread t : threads) t.join();
        frames(1);
        checkEq(start + 21, Probe.videos(), "call-backs raised on four threads at once all arrive once");

        Probe.removeReceiver();
        onOtherThread(ApplovinXBridge::WatchedRewardedVideo);
        frames(1);
        Probe.installReceiver();
        frames(2);
        checkEq(start + 21, Probe.videos(), "without a receiver the call-back is dropped, not replayed later");
        Probe.removeReceiver();
    }

    // ---- missing: a host without some methods ----

    private static void missing(String lib, File work) throws Exception {
        System.load(lib);
        String photo = new File(work, "missing-photo.png").getPath();
        int pending = -1;
        try {
            pending = Probe.callEveryHostOperation(photo, "text", "https://example.com");
        } catch (Throwable t) {
            check(false, "an exception escaped to Java: " + t);
        }
        checkEq(0, pending, "missing class, missing method, wrong signature, throwing method: nothing pending");
        List<HostLog.Call> calls = HostLog.take();
        checkEq(List.of("ShowInterstitial", "HideBanner", "addImageToGallery", "SendAnalyticsInfo"), methods(calls),
                "only the methods the host has are reached; the rest are skipped");

        float first = Probe.random();
        boolean inRange = true, varies = false;
        for (int i = 0; i < 100; ++i) {
            float v = Probe.random();
            inRange &= v >= 0f && v < 1f;
            varies |= v != first;
        }
        check(inRange && first >= 0f && first < 1f, "without the host's random method numbers stay in [0, 1)");
        check(varies, "and come from a generator");
        checkEq(List.of(), methods(HostLog.take()), "the missing method is never reached");

        Probe.callFromNativeThread("After_Missing");
        checkEq(List.of("SendAnalyticsInfo"), methods(HostLog.take()), "the bridge still works afterwards");
    }

    // ---- drawing: the renderer on the view's GL context ----

    // Width and height from a PNG's header; null when it is not a PNG.
    private static int[] pngSize(File f) throws IOException {
        byte[] b = Files.readAllBytes(f.toPath());
        byte[] signature = {(byte) 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        if (b.length < 24 || !Arrays.equals(Arrays.copyOf(b, 8), signature)) return null;
        java.nio.ByteBuffer header = java.nio.ByteBuffer.wrap(b, 16, 8);
        return new int[] {header.getInt(), header.getInt()};
    }

    private static void drawing(String lib, String assets, File work) throws Exception {
        System.load(lib);
        if (!Probe.makeGlContext(W, H)) {
            check(false, "the test can make a GL ES 2.0 context (Mesa, surfaceless)");
            return;
        }
        File data = new File(work, "drawing-data");
        data.mkdirs();
        new File(data, "vetlumo.settings").delete();
        VetlumoNative.nativeSetDataDir(data.getPath());
        VetlumoNative.nativeSetAssetDir(assets);
        VetlumoNative.nativeSetFixedStep(1f / 60);
        VetlumoNative.nativeInit(W, H);
        frames(2);
        long scene = Probe.runningScene();
        int[][] spots = {{W / 2, H / 2}, {W / 4, H / 3}, {3 * W / 4, 2 * H / 3}};
        int[] splash = new int[spots.length];
        boolean drawn = false;
        for (int i = 0; i < spots.length; ++i) {
            splash[i] = Probe.screenPixel(spots[i][0], spots[i][1]);
            drawn |= splash[i] > 0;
        }
        check(splash[0] != -1, "a surface with a GL context installs the renderer");
        check(drawn, "the splash is drawn, not just the black clear");

        File photo = new File(work, "drawing-photo.png");
        photo.delete();
        HostLog.take();
        check(Probe.savePhoto(photo.getPath()), "the gallery photo is captured");
        List<HostLog.Call> calls = HostLog.take();
        checkEq(List.of("addImageToGallery"), methods(calls), "then the host is told");
        if (calls.size() == 1) checkEq(List.of(photo.getPath(), "exists"), calls.get(0).args, "about the written file");
        int[] size = photo.isFile() ? pngSize(photo) : null;
        check(size != null && size[0] == 640 && size[1] == 960, "the photo is a 640 x 960 PNG");

        // The context goes away with every texture in it; the view makes a new one and calls again.
        check(Probe.makeGlContext(W, H), "a new context replaces the lost one");
        VetlumoNative.nativeInit(W, H);
        frames(1);
        checkEq(scene, Probe.runningScene(), "no screen is rebuilt");
        for (int i = 0; i < spots.length; ++i)
            checkEq(splash[i], Probe.screenPixel(spots[i][0], spots[i][1]),
                    "the splash looks the same after the lost context at spot " + i);
    }

    // ---- game: the real library, driven like the Android view ----

    // Design points (640 x 960, origin bottom left) to pixels of a 1080 x 1920 surface.
    private static final int W = 1080, H = 1920;

    private static void tap(float x, float y) {
        int[] id = {0};
        float[] px = {x * W / 640f};
        float[] py = {(960f - y) * H / 960f};
        VetlumoNative.nativeTouchesBegin(id, px, py);
        frames(1);
        VetlumoNative.nativeTouchesEnd(id, px, py);
        frames(1);
    }

    private static int storedStars(File settings) throws IOException {
        if (!settings.isFile()) return -1;
        for (String line : Files.readAllLines(settings.toPath(), StandardCharsets.UTF_8)) {
            String[] f = line.trim().split(" ");
            if (f.length == 3 && f[0].equals("i") && f[1].equals("stars")) return Integer.parseInt(f[2]);
        }
        return -1;
    }

    private static List<String> events(List<HostLog.Call> calls) {
        List<String> out = new ArrayList<>();
        for (HostLog.Call c : calls)
            out.add(c.method.equals("SendAnalyticsInfo") ? c.args.get(0) : c.method);
        return out;
    }

    private static void game(String lib, String assets, File work) throws Exception {
        System.load(lib);
        File data = new File(work, "game-data");
        data.mkdirs();
        File settings = new File(data, "vetlumo.settings");
        settings.delete();
        VetlumoNative.nativeSetDataDir(data.getPath());
        VetlumoNative.nativeSetAssetDir(assets);
        VetlumoNative.nativeSetFixedStep(1f / 60);
        VetlumoNative.nativeInit(W, H);

        frames(179);
        List<String> splash = events(HostLog.take());
        checkEq(List.of("HideBanner"), splash, "the splash hides the banner and waits 3 s");
        frames(2);
        List<HostLog.Call> menuCalls = HostLog.take();
        checkEq(List.of("MainMenu_ScreenLoad", "HideBanner"), events(menuCalls), "then the main menu loads");
        check(allOnThread(menuCalls, "main"), "host calls come on the rendering thread");

        tap(545.802f, 319.885f);  // play
        frames(2);
        checkEq(List.of("ShowBanner", "MM_Play_Btn", "ShowBanner", "Character_Selection_ScreenLoad"),
                events(HostLog.take()), "play opens patient selection");

        onOtherThread(ApplovinXBridge::WatchedRewardedVideo);
        frames(1);
        checkEq(3, storedStars(settings), "a video watched on patient selection stores one star at once");
        frames(300);  // the star flight
        checkEq(3, storedStars(settings), "exactly one star, the flight adds none");

        VetlumoNative.nativeBackPressed();
        frames(2);
        checkEq(List.of("MainMenu_ScreenLoad", "HideBanner"), events(HostLog.take()), "Back returns to the menu");
        onOtherThread(ApplovinXBridge::WatchedRewardedVideo);
        frames(300);
        checkEq(3, storedStars(settings), "a video after patient selection has gone adds nothing");
    }
}
