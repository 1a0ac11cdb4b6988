/*
 * Reads and writes the bundle layout: a header, an index, then the payloads end to end. ReadIndex
 * fetches the header to learn the index size, then header and index together for Parse, which
 * checks every range before an entry is accepted. Payload later reads one entry's bytes by the
 * offsets Parse has checked. BundleWriter produces the same layout, so a change to the field order
 * in Build must be matched in IndexSize and Parse.
 */
#include "assets/BundleFormat.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>

#include "base/Error.h"

namespace qv {
namespace {

constexpr char kMagic[4] = {'Q', 'V', 'A', 'B'};
// The least an entry takes in the index: three empty strings and the fixed fields.
constexpr uint64_t kMinEntry = 4 * 3 + 4 + 8 + 8 + 4;

uint32_t Crc(ByteView b) {
    uLong c = crc32(0, nullptr, 0);
    // zlib takes a 32-bit length: feed it in pieces.
    for (size_t at = 0; at < b.size(); at += 1u << 30)
        c = crc32(c, b.data() + at, uInt(std::min<size_t>(b.size() - at, 1u << 30)));
    return uint32_t(c);
}

// A cursor over the index that checks what is left before each read, so damaged lengths raise
// FormatError instead of reading past the view.
class In {
public:
    In(ByteView b, size_t at) : b_(b), at_(at) {}
    size_t left() const { return b_.size() - at_; }
    uint64_t U(int bytes) {
        Need(bytes);
        uint64_t v = 0;
        // Lowest byte first: the bytes 0x34, 0x12 give 0x1234. Out::U writes the same order.
        for (int i = 0; i < bytes; ++i) v |= uint64_t(b_[at_ + i]) << (8 * i);
        at_ += bytes;
        return v;
    }
    std::string Str() {
        uint64_t n = U(4);
        Need(n);
        std::string s(reinterpret_cast<const char*>(b_.data() + at_), n);
        at_ += n;
        return s;
    }
    // A count of items of at least `least` bytes each, checked against what is left.
    uint64_t Count(uint64_t least) {
        uint64_t n = U(4);
        // With 100 bytes left and entries of at least 36, a count of 3 is refused before memory is
        // reserved for it.
        if (least && n > left() / least) throw Engine::FormatError("bundle index: count too large");
        return n;
    }

private:
    void Need(uint64_t n) const {
        if (n > left()) throw Engine::FormatError("bundle index: cut short");
    }
    ByteView b_;
    size_t at_;
};

class Out {
public:
    void U(uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
    }
    void Str(const std::string& s) {
        U(s.size(), 4);
        b.insert(b.end(), s.begin(), s.end());
    }
    Bytes b;
};

class FileSource : public BundleSource {
public:
    FileSource(int fd, uint64_t size) : fd_(fd), size_(size) {}
    ~FileSource() override { ::close(fd_); }
    uint64_t size() const override { return size_; }
    Bytes Read(uint64_t offset, uint64_t n) const override {
        // Compares with the room left, since offset + n could wrap around. For size 100 and offset
        // 90, an n of 20 exceeds the 10 left.
        if (offset > size_ || n > size_ - offset)
            throw Engine::FormatError("bundle: beyond its end");
        Bytes out(n);
        for (uint64_t got = 0; got < n;) {
            // pread takes its own offset and may return less than asked, hence the loop. It leaves
            // the shared file position alone, so concurrent reads don't disturb each other.
            ssize_t r = ::pread(fd_, out.data() + got, n - got, off_t(offset + got));
            if (r < 0 && errno == EINTR) continue;
            // Zero means the file has shrunk since its size was taken at opening.
            if (r <= 0) throw Engine::FormatError("bundle: the file was cut short");
            got += uint64_t(r);
        }
        return out;
    }

private:
    int fd_;
    uint64_t size_;
};

class MemorySource : public BundleSource {
public:
    explicit MemorySource(Bytes b) : b_(std::move(b)) {}
    uint64_t size() const override { return b_.size(); }
    Bytes Read(uint64_t offset, uint64_t n) const override {
        if (offset > b_.size() || n > b_.size() - offset)
            throw Engine::FormatError("bundle: beyond its end");
        return Bytes(b_.begin() + offset, b_.begin() + offset + n);
    }

private:
    Bytes b_;
};

}  // namespace

uint64_t BundleIndex::IndexSize(ByteView header, uint64_t fileSize) {
    if (header.size() < kHeaderSize || fileSize < kHeaderSize)
        throw Engine::FormatError("bundle: too short for a header");
    if (std::memcmp(header.data(), kMagic, 4) != 0)
        throw Engine::FormatError("bundle: not a bundle");
    // After the magic come version, flags, index size and index checksum, four bytes each. The
    // flags are skipped here and read by Parse.
    In in(header, 4);
    uint32_t version = uint32_t(in.U(4));
    if (version != kVersion)
        throw Engine::FormatError("bundle: version " + std::to_string(version) + " is not known");
    in.U(4);
    uint64_t indexSize = in.U(4);
    if (indexSize > fileSize - kHeaderSize)
        throw Engine::FormatError("bundle: index beyond the end");
    return indexSize;
}

// bytes needs to hold only the header and index; fileSize is the size of the whole bundle, against
// which the payload ranges are checked.
BundleIndex BundleIndex::Parse(ByteView bytes, uint64_t fileSize) {
    const uint64_t indexSize = IndexSize(bytes, fileSize);
    if (bytes.size() < kHeaderSize + indexSize)
        throw Engine::FormatError("bundle: index cut short");
    BundleIndex index;
    In head(bytes, 8);
    index.flags = uint32_t(head.U(4));
    head.U(4);
    uint32_t crc = uint32_t(head.U(4));
    ByteView indexBytes = bytes.subspan(kHeaderSize, indexSize);
    // The checksum is tested before any field of the index is read.
    if (Crc(indexBytes) != crc) throw Engine::FormatError("bundle: index checksum mismatch");
    index.payloadStart = kHeaderSize + indexSize;
    // Can't go below zero, because IndexSize has checked that the index fits in the file.
    const uint64_t payloadSize = fileSize - index.payloadStart;

    In in(indexBytes, 0);
    index.name = in.Str();
    if (index.name.empty()) throw Engine::FormatError("bundle: no name");
    for (uint64_t n = in.Count(4); n > 0; --n) index.dependencies.push_back(in.Str());
    uint64_t count = in.Count(kMinEntry);
    index.entries.reserve(count);
    for (uint64_t i = 0; i < count; ++i) {
        BundleEntry e;
        e.path = in.Str();
        e.kind = in.Str();
        e.type = in.Str();
        // The stored value 0xFFFFFFFF becomes -1, which marks an entry without a parent.
        e.parent = int32_t(uint32_t(in.U(4)));
        e.offset = in.U(8);
        e.size = in.U(8);
        e.crc = uint32_t(in.U(4));
        if (e.path.empty()) throw Engine::FormatError("bundle: an entry without a path");
        // A parent must come earlier and have no parent itself, so sub-assets are one level deep
        // and cycles can't occur. The range tests must stay ahead of the lookup they protect.
        if (e.parent != -1 &&
            (e.parent < 0 || uint64_t(e.parent) >= i || index.entries[e.parent].parent != -1))
            throw Engine::FormatError("bundle: entry '" + e.path + "' has a bad parent");
        // Offsets count from payloadStart. An empty payload may sit exactly at the end.
        if (e.offset > payloadSize || e.size > payloadSize - e.offset)
            throw Engine::FormatError("bundle: entry '" + e.path + "' lies beyond the end");
        index.entries.push_back(std::move(e));
    }
    if (in.left() != 0) throw Engine::FormatError("bundle: bytes after the index");
    return index;
}

Bytes BundleSource::Payload(const BundleIndex& index, const BundleEntry& e) const {
    // The index must come from this same source; the sum can't wrap because Parse has bounded the
    // offset.
    Bytes b = Read(index.payloadStart + e.offset, e.size);
    if (Crc(b) != e.crc) throw Engine::FormatError("bundle: '" + e.path + "' checksum mismatch");
    return b;
}

BundleIndex BundleSource::ReadIndex() const {
    const uint64_t total = size();
    // A source shorter than a header is read whole, so that IndexSize reports it as too short.
    Bytes header = Read(0, std::min<uint64_t>(total, BundleIndex::kHeaderSize));
    uint64_t indexSize = BundleIndex::IndexSize(header, total);
    Bytes all = Read(0, BundleIndex::kHeaderSize + indexSize);
    return BundleIndex::Parse(all, total);
}

std::shared_ptr<BundleSource> BundleSource::OpenFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw Engine::IoError(path + ": " + std::strerror(errno));
    struct stat st {};
    // Opening a folder for reading can succeed, so the kind is checked here. No FileSource owns
    // the descriptor yet, so it is closed by hand.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw Engine::IoError(path + ": not a file");
    }
    return std::make_shared<FileSource>(fd, uint64_t(st.st_size));
}

std::shared_ptr<BundleSource> BundleSource::FromBytes(Bytes bytes) {
    return std::make_shared<MemorySource>(std::move(bytes));
}

void BundleWriter::Add(const std::string& path, const std::string& kind, const std::string& type,
                       Bytes payload, const std::vector<Sub>& subs) {
    // Size and checksum are taken before the payload is moved away below. The offset stays 0 until
    // Build works it out.
    BundleEntry e{path, kind, type, -1, 0, payload.size(), Crc(payload)};
    const int32_t parent = int32_t(entries_.size());
    entries_.push_back(e);
    payloads_.push_back(std::move(payload));
    for (auto& s : subs) {
        // A sub-asset takes its parent's kind and has an empty payload. It follows its parent
        // directly, which meets the order Parse demands.
        entries_.push_back({s.path, kind, s.type, parent, 0, 0, Crc({})});
        payloads_.emplace_back();
    }
}

Bytes BundleWriter::Build() const {
    // The index is built first because the header stores its size and checksum.
    Out index;
    index.Str(name_);
    index.U(deps_.size(), 4);
    for (auto& d : deps_) index.Str(d);
    index.U(entries_.size(), 4);
    uint64_t offset = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        auto& e = entries_[i];
        index.Str(e.path);
        index.Str(e.kind);
        index.Str(e.type);
        index.U(uint32_t(e.parent), 4);
        index.U(offset, 8);
        index.U(e.size, 8);
        index.U(e.crc, 4);
        // Entries and payloads run in parallel, and the offsets match the order in which the
        // payloads are appended below: sizes 10, 0 and 5 give offsets 0, 10 and 10.
        offset += payloads_[i].size();
    }
    Out file;
    file.b.reserve(BundleIndex::kHeaderSize + index.b.size() + offset);
    for (char c : kMagic) file.b.push_back(uint8_t(c));
    file.U(BundleIndex::kVersion, 4);
    file.U(flags_, 4);
    file.U(index.b.size(), 4);
    file.U(Crc(index.b), 4);
    file.b.insert(file.b.end(), index.b.begin(), index.b.end());
    for (auto& p : payloads_) file.b.insert(file.b.end(), p.begin(), p.end());
    return file.b;
}

}  // namespace qv
