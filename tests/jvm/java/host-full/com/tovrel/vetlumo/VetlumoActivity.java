// Test version of the activity's static open-address method.
package com.tovrel.vetlumo;

import com.tovrel.vetlumo.test.HostLog;

public final class VetlumoActivity {
    private VetlumoActivity() {}

    public static void openUrl(String address) {
        HostLog.record("com/tovrel/vetlumo/VetlumoActivity", "openUrl", address);
    }
}
