#pragma once
// Reading zip archives on libzip, from a file or from bytes in memory. Archives arrive from the
// network, so nothing they claim is trusted: an entry's sizes are checked against the archive's
// length and against what actually decompresses, and buffers grow with the data read, never
// with a size read from a header. Entry names are handed out as stored; callers that make paths
// of them go through CleanRelativePath or SafeJoin.
#include <cstdint>
#include <functional>
#include <string>

#include "base/Bytes.h"

struct zip;

namespace qv {

// libzip's text for one of its error codes.
std::string ZipErrorText(int code);

struct ZipEntryInfo {
    std::string name;  // as stored, "/" or "\" separated
    uint64_t size = 0;
    uint64_t compressedSize = 0;
    bool isDir = false;  // the name ends with a separator
};

class ZipReader {
public:
    // The bytes are not copied: they must outlive the reader. A damaged archive raises
    // Engine::FormatError.
    explicit ZipReader(ByteView archive);
    // A missing or unreadable file raises Engine::IoError, a damaged one Engine::FormatError.
    explicit ZipReader(const std::string& path);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    size_t Count() const { return count_; }
    // Raises Engine::ArgumentError for an index out of range, FormatError for a damaged entry.
    ZipEntryInfo Entry(size_t index) const;

    // The entry's bytes, checked against its recorded size and checksum.
    Bytes Read(size_t index) const;
    // The same, handed out in pieces of at most chunk bytes.
    void Read(size_t index, size_t chunk, const std::function<void(ByteView)>& sink) const;

private:
    void Init(const std::string& what);

    zip* zip_ = nullptr;
    size_t count_ = 0;
    uint64_t length_ = 0;  // of the whole archive, the bound for every entry's compressed size
};

}  // namespace qv
