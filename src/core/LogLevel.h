#pragma once

namespace QVGame {

// The logger's levels, lowest first. None filters out everything.
enum class LogLevel { Info = 1, Warning = 2, Error = 3, Exception = 4, None = 5 };

}  // namespace QVGame
