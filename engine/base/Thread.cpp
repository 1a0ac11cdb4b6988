#include "base/Thread.h"

namespace qv {
namespace {
thread_local bool t_isMain = false;
}

void MarkMainThread() {
    t_isMain = true;
}
bool IsMainThread() noexcept {
    return t_isMain;
}

}  // namespace qv
