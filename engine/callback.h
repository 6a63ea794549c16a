// A move-only call-back whose callable lives in the engine's recycled memory (engine/pool), so a
// call-back action made every few seconds with a large capture does not touch the heap once its
// size has been seen. Empty when made from an empty std::function or a null function pointer.
#pragma once
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/pool.h"

namespace engine {

template <class Sig>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
public:
    Callback() = default;
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Callback> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
        Callback(F&& f) {  // NOLINT: converts like std::function
        using T = std::decay_t<F>;
        if constexpr (std::is_pointer_v<T> || std::is_member_pointer_v<T>) {
            if (f == nullptr) return;
        } else if constexpr (requires { typename T::result_type; } && std::is_constructible_v<bool, const T&>) {
            if (!static_cast<bool>(f)) return;  // an empty std::function
        }
        target_ = new (pool::allocate(sizeof(T))) T(std::forward<F>(f));
        invoke_ = [](void* t, Args... args) -> R {
            return std::invoke(*static_cast<T*>(t), std::forward<Args>(args)...);
        };
        destroy_ = [](void* t) {
            static_cast<T*>(t)->~T();
            pool::deallocate(t, sizeof(T));
        };
    }
    Callback(Callback&& o) noexcept { swap(o); }
    Callback& operator=(Callback&& o) noexcept {
        Callback(std::move(o)).swap(*this);
        return *this;
    }
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;
    ~Callback() {
        if (target_) destroy_(target_);
    }

    explicit operator bool() const { return target_ != nullptr; }
    R operator()(Args... args) const { return invoke_(target_, std::forward<Args>(args)...); }

private:
    void swap(Callback& o) noexcept {
        std::swap(target_, o.target_);
        std::swap(invoke_, o.invoke_);
        std::swap(destroy_, o.destroy_);
    }
    void* target_ = nullptr;
    R (*invoke_)(void*, Args...) = nullptr;
    void (*destroy_)(void*) = nullptr;
};

}  // namespace engine
