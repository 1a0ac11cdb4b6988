#pragma once
// Whole-file reads and writes. Every failure raises Engine::IoError with the path and the
// system's reason. A write that replaces a file goes to a new file beside the target, which is
// flushed and renamed over it, so a reader or a kill mid-write sees the old bytes or the new ones,
// never a mixture.
#include <string>
#include <string_view>

#include "base/Bytes.h"

namespace qv {

Bytes ReadFile(const std::string& path);
std::string ReadTextFile(const std::string& path);

void WriteFileAtomic(const std::string& path, ByteView data);
inline void WriteTextFileAtomic(const std::string& path, std::string_view text) {
    WriteFileAtomic(path, AsBytes(text));
}

// Appends, creating the file when it is missing. Appending is not atomic by nature.
void AppendFile(const std::string& path, ByteView data);

// Copies src to dst through a file beside dst; an existing dst is replaced only when asked
// (otherwise the copy raises and dst is untouched).
void CopyFileAtomic(const std::string& src, const std::string& dst, bool overwrite);

// A file written in pieces and put in place whole: the bytes go to a new file beside the
// target, which Commit flushes and renames over it. Dropped without Commit, it leaves no trace.
class AtomicFile {
public:
    // Raises when the file beside path cannot be created (a missing folder, no rights).
    explicit AtomicFile(const std::string& path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void Write(ByteView data);
    // overwrite false refuses an existing target (raising, the target untouched).
    void Commit(bool overwrite = true);

private:
    std::string path_, tmp_;
    int fd_ = -1;
};

// A name beside path, unique within this process and not yet present, for a file that will be
// renamed onto path.
std::string TempPathBeside(const std::string& path);

}  // namespace qv
