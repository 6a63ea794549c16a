// The host port over JNI: every call looks up the class and the static method anew, turns each
// text into a new Java string, calls, and releases every local reference it made. A missing
// class or method, or an exception thrown by the Java method, is cleared and the call is a no-op.
// Works on any thread: one not yet known to the VM is attached, and detached when it ends.
#pragma once

#include <jni.h>

#include "host/HostPort.h"

class JniHostPort : public HostPort {
public:
    explicit JniHostPort(JavaVM* vm) : vm_(vm) {}

    void callStaticVoid(const std::string& cls, const std::string& method, const std::string& signature,
                        const std::vector<std::string>& args) override;
    bool callStaticFloat(const std::string& cls, const std::string& method, const std::string& signature,
                         float& out) override;

private:
    JavaVM* vm_;
};

// The calling thread's JNI environment (attaching the thread if needed); null if the VM refuses.
JNIEnv* jniEnvForThisThread(JavaVM* vm);

// UTF-8 bytes to a new Java string. Decoded by hand rather than with NewStringUTF, which expects
// "modified UTF-8" and may abort the VM on characters outside the basic plane or on bad bytes
// (those become U+FFFD here). Null (with the exception cleared) when the VM is out of memory.
jstring newJavaString(JNIEnv* env, const std::string& utf8);

// A Java string to UTF-8 text ("" for null).
std::string fromJavaString(JNIEnv* env, jstring s);
