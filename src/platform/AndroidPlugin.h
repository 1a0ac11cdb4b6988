#pragma once
// Files that ship inside the application package, by path relative to its asset folder. With
// a Java host each call goes to the static method of the same name of the host's resource
// helper class (looked up once, kept for the process), and host exceptions reach the caller.
// Without one the package folder (qv::Paths::Package) answers; a path that would leave it
// raises Engine::ArgumentError. C++ only; main thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Annotate.h"

namespace QVGame {

class QV_HIDDEN QV_NOSLOT AndroidPlugin {
public:
    static constexpr const char* kHelperClass = "com.quendar.vq5t.utils.ResourceLoader";

    static bool IsAssetExists(const std::string& path);
    // A missing file raises Engine::IoError (without a host) or the host's error.
    static std::string GetAssetString(const std::string& path);
    // None when the package does not hold the file.
    static std::optional<std::vector<uint8_t>> GetAssetBytes(const std::string& path);
    // The text up to (not including) the emptyLines-th empty line, or all of it.
    static std::string readByEmptyLines(const std::string& path, int emptyLines);
};

}  // namespace QVGame
