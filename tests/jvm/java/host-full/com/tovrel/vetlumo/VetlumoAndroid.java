// Test version of the host activity's static methods: each records its call.
package com.tovrel.vetlumo;

import com.tovrel.vetlumo.test.HostLog;
import java.io.File;

public final class VetlumoAndroid {
    private VetlumoAndroid() {}

    public static final float RANDOM_ANSWER = 0.625f;
    private static final String H = "com/tovrel/vetlumo/VetlumoAndroid";

    public static void ShowInterstitial() { HostLog.record(H, "ShowInterstitial"); }
    public static void ShowBanner() { HostLog.record(H, "ShowBanner"); }
    public static void HideBanner() { HostLog.record(H, "HideBanner"); }
    public static void ShowRatingDialogue(String title, String message, String rate, String later) {
        HostLog.record(H, "ShowRatingDialogue", title, message, rate, later);
    }
    // Records whether the picture was there when the host was told about it.
    public static void addImageToGallery(String path) {
        HostLog.record(H, "addImageToGallery", path, new File(path).isFile() ? "exists" : "missing");
    }
    public static void SendAnalyticsInfo(String name) { HostLog.record(H, "SendAnalyticsInfo", name); }
    public static float getRandomZerotoOne() {
        HostLog.record(H, "getRandomZerotoOne");
        return RANDOM_ANSWER;
    }
}
