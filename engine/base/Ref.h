#pragma once
#include <atomic>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "base/Annotate.h"

namespace Engine {

// The base of everything a script can hold on to. The count is atomic so that a worker may keep
// an object alive, but only the main thread may mark it dead. A dead object keeps its memory
// until the last handle goes; every handle then tests as none.
class QV_HIDDEN RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted() = default;

    void AddRef() const noexcept { refs_.fetch_add(1, std::memory_order_relaxed); }
    void Release() const noexcept {
        if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
    int RefCount() const noexcept { return refs_.load(std::memory_order_relaxed); }
    bool IsAlive() const noexcept { return !dead_; }

protected:
    void MarkDead() noexcept { dead_ = true; }

private:
    mutable std::atomic<int> refs_{0};
    bool dead_ = false;
};

// A strong handle. It keeps the memory; `bool(ref)` is false for null and for dead objects.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p) {
        if (p_) p_->RefCounted::AddRef();
    }
    Ref(const Ref& o) : Ref(o.p_) {}
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.Raw()) {}
    ~Ref() {
        // Qualified: a class may have a Release of its own (a texture frees its GPU copy).
        if (p_) p_->RefCounted::Release();
    }

    Ref& operator=(Ref o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    // The object when alive, else null.
    T* Get() const noexcept { return p_ && p_->IsAlive() ? p_ : nullptr; }
    // The pointer whatever its state, for identity and bookkeeping.
    T* Raw() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    T& operator*() const noexcept { return *p_; }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    operator T*() const noexcept { return Get(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.p_ == b.p_; }
    friend bool operator==(const Ref& a, const T* b) { return a.p_ == b; }

private:
    T* p_ = nullptr;
};

template <class T, class... A>
Ref<T> MakeRef(A&&... a) {
    return Ref<T>(new T(std::forward<A>(a)...));
}

}  // namespace Engine
