/*
 * Reads, appends, copies and replaces files with POSIX calls, reporting failures through Fail.
 * Replacing goes through AtomicFile: the constructor creates a temporary file beside the target,
 * Write fills it, and Commit flushes, closes and moves it into place. Its two fields carry the
 * state: a negative fd_ means that writing is over, and an empty tmp_ that the destructor has
 * nothing to remove.
 */
#include "base/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "base/Error.h"

namespace qv {
namespace {

[[noreturn]] void Fail(const char* what, const std::string& path, int err) {
    throw Engine::IoError(std::string(what) + " " + path + ": " + std::strerror(err));
}

// Owns a descriptor; closing reports its error only through Close().
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int Close() {
        int rc = ::close(fd_);
        // Cleared even when close fails: Linux has released the descriptor by then, and a second
        // close could hit one that another thread just opened.
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

// write may take fewer bytes than asked, so the loop continues from done: with 60 of 100 bytes
// taken, the next call gets the other 40. A call interrupted by a signal before writing is
// repeated.
void WriteAll(int fd, ByteView data, const std::string& path) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail("cannot write", path, errno);
        done += size_t(n);
    }
}

}  // namespace

// The process id keeps processes apart and the counter keeps calls apart: the first call in
// process 812 for "a.txt" gives "a.txt.~812-1.tmp". The same folder matters because rename cannot
// cross file systems. Only the name is made here, no file.
std::string TempPathBeside(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".~" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
}

Bytes ReadFile(const std::string& path) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) Fail("cannot open", path, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) Fail("cannot read", path, errno);
    // Opening a directory read-only succeeds, so it has to be refused here.
    if (S_ISDIR(st.st_mode)) Fail("cannot read", path, EISDIR);
    Bytes out;
    // The size is a hint only: the file may change while it is read.
    out.reserve(st.st_size > 0 ? size_t(st.st_size) : 0);
    uint8_t buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail("cannot read", path, errno);
        // Only a read of 0 bytes ends the loop, so a file that reports size 0 but has content is
        // still read whole.
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    return out;
}

std::string ReadTextFile(const std::string& path) {
    return AsText(ReadFile(path));
}

AtomicFile::AtomicFile(const std::string& path) : path_(path), tmp_(TempPathBeside(path)) {
    // O_EXCL makes open fail when the name is taken, so no existing file is overwritten. The umask
    // narrows the 0666.
    fd_ = ::open(tmp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0) Fail("cannot create", tmp_, errno);
}

// Does nothing after a successful Commit; after a failed or absent one it removes the temporary
// file.
AtomicFile::~AtomicFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!tmp_.empty()) ::unlink(tmp_.c_str());
}

void AtomicFile::Write(ByteView data) {
    if (fd_ < 0) throw Engine::IoError("cannot write " + path_ + ": already committed");
    WriteAll(fd_, data, tmp_);
}

void AtomicFile::Commit(bool overwrite) {
    if (fd_ < 0) throw Engine::IoError("cannot write " + path_ + ": already committed");
    // Flushed before the move, or a power loss could leave the target's name on a file whose bytes
    // never reached the disk.
    if (::fsync(fd_) != 0) Fail("cannot flush", tmp_, errno);
    const int rc = ::close(fd_);
    // Cleared before rc is tested, so the destructor does not close it again; Write and a second
    // Commit refuse from here on.
    fd_ = -1;
    if (rc != 0) Fail("cannot close", tmp_, errno);
    if (overwrite) {
        if (::rename(tmp_.c_str(), path_.c_str()) != 0) Fail("cannot replace", path_, errno);
    } else if (::link(tmp_.c_str(), path_.c_str()) == 0) {
        // link() refuses an existing target atomically, where a test before rename would race.
        ::unlink(tmp_.c_str());
    } else if (errno == EEXIST || ::access(path_.c_str(), F_OK) == 0) {
        // EEXIST is given outright, because errno may still hold another reason from link when the
        // access test found the target.
        Fail("cannot create", path_, EEXIST);
    } else if (::rename(tmp_.c_str(), path_.c_str()) != 0) {
        // File systems without hard links fall back to the test above, then rename.
        Fail("cannot create", path_, errno);
    }
    // Reached only on success; every failure above leaves the name set, so the destructor cleans
    // up.
    tmp_.clear();
}

void WriteFileAtomic(const std::string& path, ByteView data) {
    AtomicFile f(path);
    f.Write(data);
    f.Commit();
}

void AppendFile(const std::string& path, ByteView data) {
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
    if (fd.get() < 0) Fail("cannot open", path, errno);
    WriteAll(fd.get(), data, path);
    // Some file systems report a failed write only at close, so the result is checked here and not
    // left to the destructor.
    if (fd.Close() != 0) Fail("cannot close", path, errno);
}

// An error midway drops the AtomicFile and leaves dst as it was. The temporary file has default
// permissions, so those of src are put on dst after the commit.
void CopyFileAtomic(const std::string& src, const std::string& dst, bool overwrite) {
    Fd in(::open(src.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) Fail("cannot open", src, errno);
    struct stat st {};
    if (::fstat(in.get(), &st) != 0) Fail("cannot read", src, errno);
    if (S_ISDIR(st.st_mode)) Fail("cannot copy", src, EISDIR);
    AtomicFile out(dst);
    uint8_t buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(in.get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail("cannot read", src, errno);
        if (n == 0) break;
        out.Write(ByteView(buf, size_t(n)));
    }
    out.Commit(overwrite);
    ::chmod(dst.c_str(), st.st_mode & 07777);
}

}  // namespace qv
