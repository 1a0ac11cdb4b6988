/*
 * Holds one flag per thread, which stays false until that thread calls MarkMainThread.
 */
#include "base/Thread.h"

namespace qv {

namespace detail {
constinit thread_local bool t_isMainThread [[gnu::tls_model("initial-exec")]] = false;
}

void MarkMainThread() {
    detail::t_isMainThread = true;
}

}  // namespace qv
