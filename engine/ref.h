// Intrusive reference counting for engine objects (nodes, actions, textures).
// create() functions return autoreleased objects: the pool drained at the end of each frame drops
// the creation reference, so an object lives on only while a parent, an action or a holder retains it.
#pragma once

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refs_; }
    void release();
    Ref* autorelease();
    int referenceCount() const { return refs_; }

protected:
    Ref() = default;

private:
    int refs_ = 1;
};

// Drops the creation references of every object autoreleased since the last drain.
void drainAutoreleasePool();

// Holds a retained reference for as long as it lives (screens keep non-scene nodes with it).
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    explicit RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr& operator=(const RefPtr& o) {
        reset(o.p_);
        return *this;
    }
    ~RefPtr() {
        if (p_) p_->release();
    }
    void reset(T* p = nullptr) {
        if (p) p->retain();
        if (p_) p_->release();
        p_ = p;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

}  // namespace engine
