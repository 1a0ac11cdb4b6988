/*
 * Looks up package files either through an installed reader or in a folder on disk. Exists and
 * Read try the matching reader function first and otherwise turn the relative path into a folder
 * path. The root and the reader are process-wide state, so a change affects the calls that follow.
 */
#include "update/PackageFiles.h"

#include <filesystem>

#include "base/Error.h"
#include "base/File.h"
#include "base/Path.h"

namespace QVGame {
namespace {

// A function-local static is built on first use, so the root can be set even during static
// initialisation.
std::string& RootFolder() {
    static std::string root;
    return root;
}

PackageFiles::Reader& Installed() {
    static PackageFiles::Reader reader;
    return reader;
}

std::optional<std::string> FolderPath(const std::string& relativePath) {
    auto clean = qv::CleanRelativePath(relativePath);
    if (!clean || clean->empty()) return std::nullopt;
    const std::string& root = RootFolder();
    return root.empty() ? *clean : root + "/" + *clean;
}

}  // namespace

// Trailing slashes are cut because FolderPath adds its own: "pkg//" becomes "pkg", but "/" stays.
void PackageFiles::SetRoot(const std::string& folder) {
    RootFolder() = folder;
    while (RootFolder().size() > 1 && RootFolder().back() == '/') RootFolder().pop_back();
}

const std::string& PackageFiles::Root() {
    return RootFolder();
}

void PackageFiles::SetReader(Reader reader) {
    Installed() = std::move(reader);
}

bool PackageFiles::Exists(const std::string& relativePath) {
    if (Installed().exists) return Installed().exists(relativePath);
    auto path = FolderPath(relativePath);
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec);
}

std::optional<qv::Bytes> PackageFiles::Read(const std::string& relativePath) {
    // Tested separately from exists, so a reader with only one function set leaves the other call
    // to the folder.
    if (Installed().read) return Installed().read(relativePath);
    auto path = FolderPath(relativePath);
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) return std::nullopt;
    // The file can still vanish or be unreadable after the check; that counts as missing.
    try {
        return qv::ReadFile(*path);
    } catch (const Engine::IoError&) {
        return std::nullopt;
    }
}

}  // namespace QVGame
