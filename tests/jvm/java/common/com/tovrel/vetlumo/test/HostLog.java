// What the test versions of the host classes were asked, in order, with the calling thread.
package com.tovrel.vetlumo.test;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

public final class HostLog {
    private HostLog() {}

    public static final class Call {
        public final String cls, method, thread;
        public final List<String> args;

        Call(String cls, String method, String thread, String[] args) {
            this.cls = cls;
            this.method = method;
            this.thread = thread;
            this.args = Arrays.asList(args);
        }

        @Override
        public String toString() {
            return method + args;
        }
    }

    private static final List<Call> calls = new ArrayList<>();

    public static synchronized void record(String cls, String method, String... args) {
        calls.add(new Call(cls, method, Thread.currentThread().getName(), args));
    }

    public static synchronized List<Call> take() {
        List<Call> out = new ArrayList<>(calls);
        calls.clear();
        return out;
    }
}
