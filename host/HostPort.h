// The one door into the host activity: "call static method M of class C with signature S and
// these text arguments". Android and the JVM test install a JNI port, the desktop and headless
// hosts a RecordingHostPort. No port installed: every call is a silent no-op.
// This file knows nothing of JNI; a missing class or method is the port's business (no-op).
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

class HostPort {
public:
    virtual ~HostPort();
    // Calls a static void method; every argument is passed as a Java string.
    virtual void callStaticVoid(const std::string& cls, const std::string& method, const std::string& signature,
                                const std::vector<std::string>& args) = 0;
    // Calls a static float method without arguments; false (out untouched) when it cannot be reached.
    virtual bool callStaticFloat(const std::string& cls, const std::string& method, const std::string& signature,
                                 float& out) = 0;
};

void setHostPort(HostPort* port);  // not owned; nullptr = no host
HostPort* hostPort();

// A host that remembers every call. Used by the desktop and headless hosts and by tests.
class RecordingHostPort : public HostPort {
public:
    struct Call {
        std::string cls;
        std::string method;
        std::string signature;
        std::vector<std::string> args;
    };
    using Observer = std::function<void(const std::string& method, const std::vector<std::string>& args)>;

    explicit RecordingHostPort(uint32_t seed = 1);

    void callStaticVoid(const std::string& cls, const std::string& method, const std::string& signature,
                        const std::vector<std::string>& args) override;
    // Answers "getRandomZerotoOne" with a value in [0, 1) from the seeded generator; any other
    // float method is unknown to this host (false).
    bool callStaticFloat(const std::string& cls, const std::string& method, const std::string& signature,
                         float& out) override;

    void setObserver(Observer observer) { observer_ = std::move(observer); }  // told of every call
    void setSeed(uint32_t seed) { random_.seed(seed); }
    // A method this host lacks: its calls are not recorded and reach nobody (like a missing
    // Java method).
    void setMissing(const std::string& method) { missing_.insert(method); }
    // Off: calls still reach the observer but are not kept (a long session would pile them up).
    void setKeepCalls(bool keep) { keepCalls_ = keep; }

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<std::string> methods() const;  // method names in call order
    void clear() { calls_.clear(); }

private:
    void record(const std::string& cls, const std::string& method, const std::string& signature,
                const std::vector<std::string>& args);

    std::vector<Call> calls_;
    Observer observer_;
    std::mt19937 random_;
    std::set<std::string> missing_;
    bool keepCalls_ = true;
};
