#pragma once
#include <cstdint>

namespace QVGame {

// The resource type of a listed file. SCRIPT files live under "S/"; UNCOMPRESS_RES bundles carry
// ".respack" in the package.
enum class EResType : uint32_t { SCRIPT = 0, SPROTO = 1, NORMAL_RES = 2, UNCOMPRESS_RES = 3 };

}  // namespace QVGame
