#pragma once
#include <atomic>

#include "base/Thread.h"

namespace Engine {

// One replaceable method (or one overload). The generated table defines one per method of the
// framework's classes and the build puts `if (slot.Active()) return <patch>(...)` at the top of
// the method's body, so an unpatched call pays one relaxed load and a branch.
class PatchSlot {
public:
    // `invoker` is the generated function that forwards the call to the script's function.
    PatchSlot(const char* method, int params, void* invoker) noexcept
        : method(method), params(params), invoker(invoker) {}

    bool Active() const noexcept {
        return patched_.load(std::memory_order_relaxed) && qv::IsMainThread();
    }
    template <class F>
    F Invoker() const noexcept {
        return reinterpret_cast<F>(invoker);
    }

    const char* const method;
    const int params;  // -1 for a property accessor
    void* const invoker;

    // Owned by the script layer: the VM and the registry reference of the patch function.
    void* vm = nullptr;
    int ref = 0;
    void SetPatched(bool on) noexcept { patched_.store(on, std::memory_order_relaxed); }
    bool Patched() const noexcept { return patched_.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> patched_{false};
};

}  // namespace Engine
