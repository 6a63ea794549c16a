// The host's ad bridge: its three call-backs are implemented by the library.
package com.quazzle.ApplovinX;

public final class ApplovinXBridge {
    private ApplovinXBridge() {}

    public static native void didLoadAd(String text);
    public static native void didFailToLoadAdWithError(int code);
    public static native void WatchedRewardedVideo();
}
