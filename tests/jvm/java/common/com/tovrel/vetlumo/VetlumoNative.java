// The library's entry points as the Android host's rendering view and activity call them
// (the same declarations the app's own VetlumoNative carries; see platform/android/README.md).
package com.tovrel.vetlumo;

public final class VetlumoNative {
    private VetlumoNative() {}

    public static native void nativeSetDataDir(String dir);
    public static native void nativeSetAssetDir(String dir);
    public static native void nativeSetFixedStep(float seconds);
    public static native void nativeInit(int width, int height);
    public static native void nativeRender();
    public static native void nativeTouchesBegin(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesEnd(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);
    public static native void nativeBackPressed();
    public static native void nativeAccelerometer(float x, float y, float z);
    public static native void nativeOnPause();
    public static native void nativeOnResume();
}
