#pragma once
// Files inside the installed package, by their path relative to the package root. By default
// they are read from the package folder the app names; a host that keeps its package elsewhere
// (the Java host's asset manager) installs its own reader. A path that is absolute or climbs
// out of the root is reported missing. Main thread (the reader may not be thread-safe).
#include <functional>
#include <optional>
#include <string>

#include "base/Annotate.h"
#include "base/Bytes.h"

namespace QVGame {

class QV_HIDDEN QV_NOSLOT PackageFiles {
public:
    struct Reader {
        std::function<bool(const std::string& relativePath)> exists;
        // Nothing when the file is missing or unreadable.
        std::function<std::optional<qv::Bytes>(const std::string& relativePath)> read;
    };

    // The package folder; "" (the default) is the working directory.
    static void SetRoot(const std::string& folder);
    static const std::string& Root();
    // An empty reader restores the folder reader.
    static void SetReader(Reader reader);

    static bool Exists(const std::string& relativePath);
    static std::optional<qv::Bytes> Read(const std::string& relativePath);
};

}  // namespace QVGame
