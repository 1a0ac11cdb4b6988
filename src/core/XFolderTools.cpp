/*
 * Creates, deletes, moves, tests and walks directories. Operations that need an existing directory
 * check for it first and return quietly without one, while errors of the system call or the
 * filesystem library go through one function that raises them. The four traversals are one walk
 * with two choices: files or directories, and depth first or breadth first.
 */
#include "core/XFolderTools.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/DirWalk.h"
#include "base/Error.h"
#include "base/Path.h"

namespace QVGame {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& what, const std::string& path,
                       const std::error_code& ec) {
    throw Engine::IoError(what + " " + path + ": " + ec.message());
}

// stat follows links, so a link to a directory counts as a directory.
bool IsDir(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

using PathCallback = Engine::Callback<void(std::string)>;

// The walk behind all four traversals: which entries are reported, and in which order.
void Traverse(const std::string& dir, const PathCallback& callBack, bool isTraverse, bool isLower,
              bool wantDirs, qv::WalkOrder order) {
    if (!callBack || !IsDir(dir)) return;
    qv::WalkDir(dir, {isTraverse, order}, [&](const qv::DirEntry& e) {
        // This drops only the report. The walk covers both kinds of entry, so files below
        // sub-directories are still reached when only files are wanted.
        if (e.isDir != wantDirs) return;
        std::string path = qv::ToSlash(e.path);
        callBack(isLower ? qv::ToLowerAscii(path) : path);
    });
}

}  // namespace

bool XFolderTools::Exists(const std::string& path) {
    return IsDir(path);
}

void XFolderTools::CreateDirectory(const std::string& path) {
    if (path.empty() || IsDir(path)) return;
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) Fail("cannot create directory", path, ec);
}

void XFolderTools::DeleteDirectory(const std::string& path) {
    if (!IsDir(path)) return;
    // rmdir refuses a directory that still holds entries, and that refusal is raised; nothing
    // inside is deleted.
    if (::rmdir(path.c_str()) != 0)
        Fail("cannot delete directory", path, std::error_code(errno, std::generic_category()));
}

void XFolderTools::DeleteDirectory(const std::string& path, bool recursive) {
    if (!recursive) return DeleteDirectory(path);
    if (!IsDir(path)) return;
    // remove_all deletes links, never what they point to.
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) Fail("cannot delete directory", path, ec);
}

void XFolderTools::MoveDirectory(const std::string& srcDir, const std::string& destDir) {
    if (!IsDir(srcDir)) return;
    // rename would silently replace an empty directory at the destination.
    if (::access(destDir.c_str(), F_OK) == 0)
        Fail("cannot move " + srcDir + " to", destDir,
             std::make_error_code(std::errc::file_exists));
    // A move to another file system fails here with EXDEV and raises; there is no fallback to
    // copying.
    if (::rename(srcDir.c_str(), destDir.c_str()) != 0)
        Fail("cannot move " + srcDir + " to", destDir,
             std::error_code(errno, std::generic_category()));
}

bool XFolderTools::CheckNullFolder(const std::string& path) {
    if (!IsDir(path)) return true;
    std::error_code ec;
    fs::directory_iterator it(path, ec);
    // This test must come before the comparison: a failed open also yields the end iterator, and
    // an unreadable directory would pass for an empty one.
    if (ec) Fail("cannot read directory", path, ec);
    // The iterator leaves out "." and "..", so it starts at the end only when the directory has no
    // entries; hidden files count as entries.
    return it == fs::directory_iterator();
}

// Works on the text alone, without looking at the disk. A trailing separator counts: "a/b/" gives
// "b" but "a/b" gives "a", and a bare "c.txt" gives the empty text.
std::string XFolderTools::GetFolderName(const std::string& path) {
    return fs::path(path).parent_path().filename().string();
}

void XFolderTools::TraverseFiles(const std::string& dir,
                                 Engine::Callback<void(std::string)> callBack, bool isTraverse,
                                 bool isLower) {
    Traverse(dir, callBack, isTraverse, isLower, false, qv::WalkOrder::DepthFirst);
}

// Descendants come first: "d/a/b" is reported before "d/a". The start directory itself is not
// meant to be among the results.
void XFolderTools::TraverseFolder(const std::string& dir,
                                  Engine::Callback<void(std::string)> callBack, bool isTraverse,
                                  bool isLower) {
    Traverse(dir, callBack, isTraverse, isLower, true, qv::WalkOrder::DepthFirst);
}

void XFolderTools::TraverseFilesEX(const std::string& dir,
                                   Engine::Callback<void(std::string)> callBack, bool isTraverse,
                                   bool isLower) {
    Traverse(dir, callBack, isTraverse, isLower, false, qv::WalkOrder::BreadthFirst);
}

// Parents come first: "d/a" is reported before "d/a/b", the reverse of TraverseFolder.
void XFolderTools::TraverseFolderEX(const std::string& dir,
                                    Engine::Callback<void(std::string)> callBack, bool isTraverse,
                                    bool isLower) {
    Traverse(dir, callBack, isTraverse, isLower, true, qv::WalkOrder::BreadthFirst);
}

}  // namespace QVGame
