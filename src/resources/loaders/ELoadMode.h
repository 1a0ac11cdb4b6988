#pragma once
#include <cstdint>

namespace QVGame {

// Sync does all it can inside the call that starts a load; Async spreads the work over frames.
enum class ELoadMode : int32_t { Async = 0, Sync = 1 };

}  // namespace QVGame
