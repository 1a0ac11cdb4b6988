#pragma once
// Writing a zip archive on libzip. Nothing at the target path changes until Finish succeeds:
// the archive is written beside it and renamed over it, so a failure part-way leaves the old
// file (or no file) in place.
#include <ctime>
#include <string>

#include "base/Bytes.h"

struct zip;

namespace qv {

class ZipWriter {
public:
    // level 0 stores, 1 to 9 deflate; any other level raises Engine::ArgumentError before
    // anything is touched. A target that cannot be created raises Engine::IoError.
    ZipWriter(const std::string& path, int level);
    // Without Finish the archive is dropped.
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Entry names are stored as given, with "/" separators; a duplicate name raises
    // Engine::ArgumentError. A file is read when the archive is finished.
    void AddFile(const std::string& name, const std::string& sourcePath, std::time_t mtime);
    void AddBytes(const std::string& name, ByteView data, std::time_t mtime);

    // Writes the archive and renames it onto the path; a source that has become unreadable
    // raises Engine::IoError, and the target is then unchanged.
    void Finish();

private:
    void Added(long long index, const std::string& name, std::time_t mtime);

    zip* zip_ = nullptr;
    std::string path_;
    int level_;
    size_t entries_ = 0;
};

}  // namespace qv
