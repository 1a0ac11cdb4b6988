#pragma once
#include <cstdint>

namespace QVGame {

// The kind of a cloud result.
enum class EState : int32_t { None = 0, Uploading = 1, Downloading = 2, Varifying = 3 };

}  // namespace QVGame
