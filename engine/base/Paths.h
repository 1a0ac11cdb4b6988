#pragma once
#include <string>

namespace qv {

// Where the client keeps what survives a restart: preferences, downloads, logs, crash reports.
// The app sets it (from --data) before anything asks. Nothing here creates the directory: the
// first launch step takes a missing one for a fresh install, so only the code that writes into
// it makes it, and only when it writes.
class Paths {
public:
    // The directory set last, or $XDG_DATA_HOME/qvgame, ~/.local/share/qvgame, or "data"
    // in the working directory when neither variable is set. Safe on any thread.
    static std::string PersistentData();
    static void SetPersistentData(const std::string& directory);
    // The installed package's folder (what qvpack wrote as "package"): the files that ship
    // with the application. The working directory until the app sets it.
    static std::string Package();
    static void SetPackage(const std::string& directory);
};

}  // namespace qv
