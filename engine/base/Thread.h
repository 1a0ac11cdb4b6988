#pragma once

namespace qv {

namespace detail {
// Constant-initialised and in the initial-exec model, so that reading it is one thread-local
// load with no call, also in position-independent code: the patch test at the top of every
// framework method reads it.
extern constinit thread_local bool t_isMainThread [[gnu::tls_model("initial-exec")]];
}  // namespace detail

// The thread that runs frames and Lua. Set once at start-up by the owner of the frame loop.
void MarkMainThread();
inline bool IsMainThread() noexcept {
    return detail::t_isMainThread;
}

}  // namespace qv
