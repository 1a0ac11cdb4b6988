#pragma once
#include <cstdint>

namespace QVGame {

// Where a file lies: in the package (Local), in the update directory (Update), in both, or only
// on the download server (listed, present in neither place).
enum class EExistLocation : uint32_t {
    None = 0,
    Local = 1,
    Update = 2,
    LocalAndUpdate = 3,
    Server = 4
};

}  // namespace QVGame
