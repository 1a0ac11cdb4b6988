#pragma once

namespace qv {

// The thread that runs frames and Lua. Set once at start-up by the owner of the frame loop.
void MarkMainThread();
bool IsMainThread() noexcept;

}  // namespace qv
