#pragma once
// Our bundle file, version 1. All integers little-endian; a string is a u32 byte length and UTF-8.
//
//   header   "QVAB", u32 version, u32 flags (1: a scene bundle), u32 index size, u32 index CRC-32
//   index    string name, u32 dependency count + strings, u32 entry count + entries
//   entry    string path, string kind, string type, i32 parent (-1, or the index of the entry
//            whose sub-asset this is, which comes earlier), u64 offset (from the payload start),
//            u64 size, u32 payload CRC-32
//   payload  the entries' bytes
//
// The index is read whole and checked when a bundle opens: every count against the bytes left,
// every offset and size against the file, so damage raises FormatError before anything is
// allocated for it. Payloads are read one entry at a time, when that entry loads, and checked
// against their checksum then. Sources are safe to read from any thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Annotate.h"
#include "base/Bytes.h"

namespace qv {

struct QV_HIDDEN BundleEntry {
    std::string path, kind, type;
    int32_t parent = -1;
    uint64_t offset = 0, size = 0;
    uint32_t crc = 0;
};

struct QV_HIDDEN BundleIndex {
    static constexpr uint32_t kVersion = 1;
    static constexpr uint32_t kSceneFlag = 1;
    static constexpr size_t kHeaderSize = 20;

    uint32_t flags = 0;
    std::string name;
    std::vector<std::string> dependencies;
    std::vector<BundleEntry> entries;
    uint64_t payloadStart = 0;

    // The index size the header announces, checked against the file size.
    static uint64_t IndexSize(ByteView header, uint64_t fileSize);
    // Parses header and index (the first kHeaderSize + IndexSize bytes of a file of that size).
    static BundleIndex Parse(ByteView headerAndIndex, uint64_t fileSize);
};

// Where payloads are read from: a file kept open, or bytes in memory.
class QV_HIDDEN BundleSource {
public:
    virtual ~BundleSource() = default;
    virtual uint64_t size() const = 0;
    // Raises FormatError when the bytes are not there (a file cut short since it was opened).
    virtual Bytes Read(uint64_t offset, uint64_t size) const = 0;
    // An entry's payload, checked against its checksum.
    Bytes Payload(const BundleIndex& index, const BundleEntry& entry) const;

    // Raises IoError when the file cannot be opened.
    static std::shared_ptr<BundleSource> OpenFile(const std::string& path);
    static std::shared_ptr<BundleSource> FromBytes(Bytes bytes);
    // Reads and checks the index only.
    BundleIndex ReadIndex() const;
};

// Writes a bundle; entries keep the order in which they are added, sub-assets right after their
// asset.
class QV_HIDDEN BundleWriter {
public:
    explicit BundleWriter(std::string name) : name_(std::move(name)) {}
    void AddDependency(const std::string& bundle) { deps_.push_back(bundle); }
    void SetSceneBundle(bool value) { flags_ = value ? BundleIndex::kSceneFlag : 0; }
    struct Sub {
        std::string path, type;
    };
    void Add(const std::string& path, const std::string& kind, const std::string& type,
             Bytes payload, const std::vector<Sub>& subs = {});
    Bytes Build() const;

private:
    std::string name_;
    std::vector<std::string> deps_;
    uint32_t flags_ = 0;
    std::vector<BundleEntry> entries_;
    std::vector<Bytes> payloads_;
};

}  // namespace qv
