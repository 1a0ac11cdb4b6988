#pragma once
// Listing directories. Entries come in the order the file system lists them. Links to
// directories are followed, but each directory is entered at most once (known by device and
// inode), so a link cycle cannot make a walk run forever.
#include <functional>
#include <string>

namespace qv {

struct DirEntry {
    std::string path;  // dir joined with the names below it by "/"
    bool isDir = false;
};

enum class WalkOrder {
    // A sub-directory is entered where it is met: its whole content comes before the next
    // entry of its parent. Directories are reported after their content.
    DepthFirst,
    // All entries of a directory, then those of each of its sub-directories in turn.
    // Directories are reported when they are met, before their content.
    BreadthFirst,
};

struct WalkOptions {
    bool recursive = true;
    WalkOrder order = WalkOrder::DepthFirst;
};

// Calls visit for every file and directory below dir (dir itself excluded). An entry that
// cannot be examined, or a directory that cannot be read, raises Engine::IoError naming it;
// visit may raise too, and that ends the walk.
void WalkDir(const std::string& dir, const WalkOptions& options,
             const std::function<void(const DirEntry&)>& visit);

}  // namespace qv
