/*
 * Walks a directory tree and hands its entries to a callback in one of two orders. WalkDir builds
 * one Walker, marks the root as entered and starts the chosen walk. Both walks read a directory
 * through List and ask Enter before going into a sub-directory. An exception from a system call's
 * failure or from the callback passes straight out and ends the walk.
 */
#include "base/DirWalk.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "base/Error.h"

namespace qv {
namespace {

using DirId = std::pair<dev_t, ino_t>;

// Callers pass errno as an argument, so it is read before the message is built, which could change
// it.
[[noreturn]] void Fail(const char* what, const std::string& path, int err) {
    throw Engine::IoError(std::string(what) + " " + path + ": " + std::strerror(err));
}

struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};

// The entries of one directory, read whole so that no handle stays open while callers work.
std::vector<DirEntry> List(const std::string& dir) {
    std::unique_ptr<DIR, DirCloser> d(::opendir(dir.c_str()));
    if (!d) Fail("cannot read directory", dir, errno);
    std::vector<DirEntry> out;
    // "a" and "a/" both give "a/", and the root "/" does not become "//".
    const std::string prefix = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    for (;;) {
        // readdir returns null both at the end and on failure, and only errno tells which. It is
        // cleared in each pass because the stat below may have left ENOENT in it.
        errno = 0;
        dirent* e = ::readdir(d.get());
        if (!e) {
            if (errno != 0) Fail("cannot read directory", dir, errno);
            break;
        }
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        DirEntry entry{prefix + e->d_name, false};
        struct stat st {};
        // stat follows links, so a link to a directory counts as a directory here.
        if (::stat(entry.path.c_str(), &st) == 0) {
            entry.isDir = S_ISDIR(st.st_mode);
        } else if (errno != ENOENT) {
            Fail("cannot examine", entry.path, errno);
        }
        // A dangling link (ENOENT) is listed as a file, as a plain listing shows it.
        out.push_back(std::move(entry));
    }
    return out;
}

class Walker {
public:
    Walker(const WalkOptions& o, const std::function<void(const DirEntry&)>& v)
        : options_(o), visit_(v) {}

    // Whether dir has not been entered before; remembers it.
    bool Enter(const std::string& dir) {
        struct stat st {};
        if (::stat(dir.c_str(), &st) != 0) Fail("cannot examine", dir, errno);
        // insert gives false for a pair already held, whatever path or link led to the directory
        // this time.
        return seen_.insert({st.st_dev, st.st_ino}).second;
    }

    void DepthFirst(const std::string& dir) {
        for (const DirEntry& e : List(dir)) {
            // Enter comes last in the test, so it marks only directories about to be walked. One
            // seen before is still reported, just not opened again. With a (holding x) and b in
            // the root, the order is a/x, a, b.
            if (e.isDir && options_.recursive && Enter(e.path)) DepthFirst(e.path);
            visit_(e);
        }
    }

    void BreadthFirst(const std::string& root) {
        // A queue takes the place of recursion, so deep trees use no extra stack. The same tree
        // gives a, b, a/x.
        std::deque<std::string> pending{root};
        while (!pending.empty()) {
            std::string dir = std::move(pending.front());
            pending.pop_front();
            for (const DirEntry& e : List(dir)) {
                visit_(e);
                if (e.isDir && options_.recursive && Enter(e.path)) pending.push_back(e.path);
            }
        }
    }

private:
    const WalkOptions& options_;
    const std::function<void(const DirEntry&)>& visit_;
    std::set<DirId> seen_;
};

}  // namespace

void WalkDir(const std::string& dir, const WalkOptions& options,
             const std::function<void(const DirEntry&)>& visit) {
    Walker w(options, visit);
    // Without this, a link leading back to the root would have the root listed a second time.
    w.Enter(dir);
    if (options.order == WalkOrder::DepthFirst)
        w.DepthFirst(dir);
    else
        w.BreadthFirst(dir);
}

}  // namespace qv
