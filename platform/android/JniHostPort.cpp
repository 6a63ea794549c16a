// JNI host port: lookups, string conversion and reference hygiene (see JniHostPort.h).
#include "platform/android/JniHostPort.h"

#include <cstdint>

namespace {

// Detaches, at thread exit, a thread that we attached to the VM (the VM would wait for it).
struct AttachedThread {
    // Stays null on a thread the VM already knew, so the destructor detaches only threads that
    // jniEnvForThisThread attached.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread t_attached;

// True (and the exception cleared) when the last JNI operation threw.
bool failed(JNIEnv* env) {
    // Must run after each JNI call that can throw, because most JNI functions may not be called
    // while an exception is pending.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// Finds cls.method(signature); on failure nothing is left pending and no reference is held.
bool lookup(JNIEnv* env, const std::string& cls, const std::string& method, const std::string& signature,
            jclass& outClass, jmethodID& outMethod) {
    outClass = env->FindClass(cls.c_str());
    if (failed(env) || !outClass) return false;
    outMethod = env->GetStaticMethodID(outClass, method.c_str(), signature.c_str());
    if (failed(env) || !outMethod) {
        env->DeleteLocalRef(outClass);
        return false;
    }
    // The caller now owns the local reference in outClass and has to delete it; after a false
    // return outClass must not be used.
    return true;
}

// Code points above U+FFFF take a surrogate pair: U+1F600 leaves 0xF600, whose upper bits give
// 0xD83D and lower ten bits 0xDE00.
void appendUtf16(std::u16string& out, uint32_t cp) {
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(cp));
    }
}

// Bytes that do not form a well-formed UTF-8 sequence become U+FFFD, one per byte.
std::u16string utf8ToUtf16(const std::string& in) {
    std::u16string out;
    // Enough for any input: no byte yields more than one unit, and a four-byte sequence yields
    // two.
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        const auto lead = static_cast<unsigned char>(in[i]);
        size_t extra = 0;
        uint32_t cp = lead;
        // Smallest code point that needs this sequence length; it exposes overlong forms, such as
        // C0 80 for zero.
        uint32_t minimum = 0;
        bool ok = true;
        if (lead >= 0x80) {
            if ((lead & 0xE0) == 0xC0) {
                extra = 1, cp = lead & 0x1F, minimum = 0x80;
            } else if ((lead & 0xF0) == 0xE0) {
                extra = 2, cp = lead & 0x0F, minimum = 0x800;
            } else if ((lead & 0xF8) == 0xF0) {
                extra = 3, cp = lead & 0x07, minimum = 0x10000;
            } else {
                ok = false;
            }
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC. The bounds test
        // comes first, so a sequence cut off by the end of the string is rejected without reading
        // past it.
        for (size_t k = 1; ok && k <= extra; ++k) {
            if (i + k >= in.size() || (static_cast<unsigned char>(in[i + k]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(in[i + k]) & 0x3F);
        }
        if (ok && (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(u'\uFFFD');
            // Skipping just one byte keeps valid text after a broken sequence: E2 82 41 becomes
            // two U+FFFD and then "A".
            ++i;  // resynchronise on the next byte
            continue;
        }
        appendUtf16(out, cp);
        i += extra + 1;
    }
    return out;
}

// Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(const std::u16string& in) {
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        uint32_t cp = in[i];
        // A high surrogate counts only with a low one right after it: D83D DE00 gives 0x10000 +
        // 0xF400 + 0x200 = U+1F600. The extra increment then steps over the low half.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (in[i + 1] - 0xDC00u);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace

// Returns null without a VM, when attaching fails or when the VM rejects the JNI version. The
// pointer is valid only on the calling thread, so fetch it per call and don't store it.
JNIEnv* jniEnvForThisThread(JavaVM* vm) {
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (rc == JNI_OK) return env;
    if (rc != JNI_EDETACHED) return nullptr;
#ifdef __ANDROID__
    // Android's jni.h declares this parameter as JNIEnv**, the desktop JDK's as void**.
    if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
#else
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
#endif
    t_attached.vm = vm;
    return env;
}

// Goes through UTF-16 because NewStringUTF expects modified UTF-8, which encodes characters above
// U+FFFF differently. The caller owns the returned local reference; null means failure, with the
// exception already cleared.
jstring newJavaString(JNIEnv* env, const std::string& utf8) {
    const std::u16string text = utf8ToUtf16(utf8);
    jstring s = env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    if (failed(env)) return nullptr;
    return s;
}

// The region call copies the units, so there is nothing to release. A null string and a failed
// copy both come back empty.
std::string fromJavaString(JNIEnv* env, jstring s) {
    if (!s) return std::string();
    const jsize n = env->GetStringLength(s);
    std::u16string units(static_cast<size_t>(n), u'\0');
    env->GetStringRegion(s, 0, n, reinterpret_cast<jchar*>(units.data()));
    if (failed(env)) return std::string();
    return utf16ToUtf8(units);
}

// The signature must take exactly args.size() parameters that accept a String and return void.
// Failures are silent.
void JniHostPort::callStaticVoid(const std::string& cls, const std::string& method, const std::string& signature,
                                 const std::vector<std::string>& args) {
    JNIEnv* env = jniEnvForThisThread(vm_);
    if (!env) return;
    jclass klass = nullptr;
    jmethodID id = nullptr;
    if (!lookup(env, cls, method, signature, klass, id)) return;

    std::vector<jvalue> values(args.size());
    bool ready = true;
    for (size_t i = 0; i < args.size(); ++i) {
        // After one failed conversion the remaining slots stay null, the call is skipped, and the
        // cleanup loop still frees the strings already made.
        values[i].l = ready ? newJavaString(env, args[i]) : nullptr;
        if (!values[i].l) ready = false;
    }
    if (ready) {
        env->CallStaticVoidMethodA(klass, id, values.data());
        failed(env);  // whatever the Java side threw stays on the Java side
    }
    // A thread attached from native code has no Java frame to return to, so undeleted local
    // references would pile up until it detaches.
    for (jvalue& v : values)
        if (v.l) env->DeleteLocalRef(v.l);
    env->DeleteLocalRef(klass);
}

bool JniHostPort::callStaticFloat(const std::string& cls, const std::string& method, const std::string& signature,
                                  float& out) {
    JNIEnv* env = jniEnvForThisThread(vm_);
    if (!env) return false;
    jclass klass = nullptr;
    jmethodID id = nullptr;
    if (!lookup(env, cls, method, signature, klass, id)) return false;
    const jfloat value = env->CallStaticFloatMethod(klass, id);
    const bool ok = !failed(env);
    env->DeleteLocalRef(klass);
    // The result is meaningless if the method threw, so out keeps its old value on every failure.
    if (ok) out = value;
    return ok;
}
