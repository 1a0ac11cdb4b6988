#pragma once
// Callbacks with identity. A script function becomes a callback whose target knows its VM: once
// that VM is closed the callback does nothing and returns a default value. The same script
// function gives equal callbacks, so a listener can be removed with the function that added it.
#include <functional>
#include <type_traits>
#include <vector>

#include "base/Annotate.h"
#include "base/Ref.h"

namespace Engine {

template <class Sig>
class Callback;

template <class R, class... A>
class Callback<R(A...)> {
public:
    using IsCallbackType = void;  // not stored by templates: it holds code, not data
    struct Target : RefCounted {
        virtual R Call(A... a) = 0;
        // Whether two targets run the same function.
        virtual bool Same(const Target& o) const { return this == &o; }
        // False once the target's VM has closed.
        virtual bool Live() const { return true; }
    };

    Callback() = default;
    Callback(std::nullptr_t) {}
    explicit Callback(Ref<Target> t) : t_(std::move(t)) {}
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F&, A...> &&
                                                !std::is_same_v<std::decay_t<F>, Callback>>>
    Callback(F f) : t_(new Fn<std::decay_t<F>>(std::move(f))) {}

    R operator()(A... a) const {
        if (!t_ || !t_->Live()) {
            if constexpr (!std::is_void_v<R>)
                return R{};
            else
                return;
        }
        Ref<Target> keep = t_;  // the call may replace the callback that holds us
        return keep->Call(std::forward<A>(a)...);
    }
    explicit operator bool() const { return t_ && t_->Live(); }
    bool operator==(const Callback& o) const {
        if (!t_ || !o.t_) return !t_ && !o.t_;
        return t_->Same(*o.t_);
    }
    const Ref<Target>& target() const { return t_; }

private:
    template <class F>
    struct Fn final : Target {
        explicit Fn(F f) : f(std::move(f)) {}
        R Call(A... a) override { return f(std::forward<A>(a)...); }
        F f;
    };
    Ref<Target> t_;
};

// A list of callbacks. Delivery runs over a snapshot, so handlers may add and remove others;
// the owner given at construction is kept alive while a delivery runs.
template <class Sig>
class Multicast;

template <class... A>
class QV_HIDDEN Multicast<void(A...)> {
public:
    using IsCallbackType = void;
    using Handler = Callback<void(A...)>;
    explicit Multicast(RefCounted* owner = nullptr) : owner_(owner) {}

    // Handlers whose VM has closed are dropped here, so a list that outlives many VMs stays
    // as long as its live handlers.
    void Add(const Handler& h) {
        std::erase_if(list_, [](const Handler& x) { return !x; });
        if (h.target()) list_.push_back(h);
    }
    // Removes the last occurrence.
    void Remove(const Handler& h) {
        for (auto it = list_.rbegin(); it != list_.rend(); ++it)
            if (*it == h) {
                list_.erase(std::next(it).base());
                return;
            }
    }
    void Clear() { list_.clear(); }
    int Count() const { return int(list_.size()); }
    bool Empty() const { return list_.empty(); }

    // Delivers from a snapshot; the snapshot's storage is kept for the next call, so that a
    // steady stream of calls allocates nothing (a nested call makes its own).
    void Invoke(A... a) const {
        if (list_.empty()) return;
        Ref<RefCounted> keep(owner_);
        std::vector<Handler> snapshot = std::move(spare_);
        snapshot.assign(list_.begin(), list_.end());
        for (auto& h : snapshot) h(a...);
        snapshot.clear();
        if (spare_.capacity() < snapshot.capacity()) spare_ = std::move(snapshot);
    }

private:
    RefCounted* owner_;
    std::vector<Handler> list_;
    mutable std::vector<Handler> spare_;
};

}  // namespace Engine
