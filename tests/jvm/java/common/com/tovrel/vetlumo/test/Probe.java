// Test-only natives of libvetlumo_probe.so (tests/jvm/probe.cpp): direct host calls, a stand-in
// ALX receiver and a look at the director's queued input.
package com.tovrel.vetlumo.test;

public final class Probe {
    private Probe() {}

    public static native int callEveryHostOperation(String photoPath, String customMessage, String url);
    public static native void manyCalls();
    // Sends these raw bytes as an analytics event name (they need not be UTF-8).
    public static native void sendRawAnalytics(byte[] bytes);
    public static native float random();
    public static native void callFromNativeThread(String event);
    public static native void installReceiver();
    public static native void removeReceiver();
    public static native int videos();
    public static native String adEvents();
    public static native boolean allDeliveriesOnThisThread();
    public static native String takeInput();
    public static native long frameCount();
    public static native double totalTime();
    public static native long runningScene();
    public static native boolean makeGlContext(int width, int height);
    public static native int screenPixel(int x, int y);
    public static native boolean savePhoto(String path);
}
