// A host that lacks part of what the library calls: no ShowBanner, no getRandomZerotoOne,
// ShowRatingDialogue with the wrong signature, a HideBanner that throws, and no VetlumoActivity
// class at all. Each of those calls must be a silent no-op for the library.
package com.tovrel.vetlumo;

import com.tovrel.vetlumo.test.HostLog;
import java.io.File;

public final class VetlumoAndroid {
    private VetlumoAndroid() {}

    private static final String H = "com/tovrel/vetlumo/VetlumoAndroid";

    public static void ShowInterstitial() { HostLog.record(H, "ShowInterstitial"); }
    public static void HideBanner() {
        HostLog.record(H, "HideBanner");
        throw new IllegalStateException("banner service is gone");
    }
    public static void ShowRatingDialogue(String title, String message) {
        HostLog.record(H, "ShowRatingDialogue", title, message);
    }
    public static void addImageToGallery(String path) {
        HostLog.record(H, "addImageToGallery", path, new File(path).isFile() ? "exists" : "missing");
    }
    public static void SendAnalyticsInfo(String name) { HostLog.record(H, "SendAnalyticsInfo", name); }
}
