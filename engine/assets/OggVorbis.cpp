#include "assets/OggVorbis.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "base/Error.h"

namespace Engine {
namespace {

// The Ogg checksum: CRC-32 with the polynomial 0x04C11DB7, not reflected, starting at 0.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

[[noreturn]] void Refuse(const std::string& name, const std::string& reason) {
    throw FormatError(name + ": " + reason);
}

// Walks every page: each must be whole and intact, of one stream, numbered in order, the first
// marked as the beginning and the last as the end, with nothing after it. Returns the stream's
// first three packets (the identification, comment and setup headers).
std::vector<qv::Bytes> CheckPages(qv::ByteView bytes, const std::string& name) {
    constexpr size_t kHeader = 27;
    std::vector<qv::Bytes> packets(1);
    size_t at = 0;
    uint32_t serial = 0, expected = 0;
    bool ended = false;
    while (at < bytes.size()) {
        const std::string where = " at byte " + std::to_string(at);
        if (ended) Refuse(name, "data after the end of the Ogg stream" + where);
        if (bytes.size() - at < kHeader) Refuse(name, "truncated Ogg page" + where);
        const uint8_t* page = bytes.data() + at;
        if (std::memcmp(page, "OggS", 4) != 0) Refuse(name, "no Ogg page" + where);
        if (page[4] != 0) Refuse(name, "unknown Ogg version" + where);
        const uint8_t flags = page[5];
        const size_t segments = page[26];
        if (bytes.size() - at < kHeader + segments) Refuse(name, "truncated Ogg page" + where);
        size_t body = 0;
        for (size_t s = 0; s < segments; ++s) body += page[kHeader + s];
        const size_t length = kHeader + segments + body;
        if (bytes.size() - at < length) Refuse(name, "truncated Ogg page" + where);
        if (OggPageChecksum(page, length) != U32(page + 22))
            Refuse(name, "damaged Ogg page (checksum)" + where);
        const bool first = at == 0;
        if (first != bool(flags & 0x02))
            Refuse(name, first ? "the Ogg stream lacks its first page"
                               : "more than one Ogg stream" + where);
        if (first) serial = U32(page + 14);
        if (U32(page + 14) != serial) Refuse(name, "more than one Ogg stream" + where);
        if (U32(page + 18) != expected) Refuse(name, "an Ogg page is missing" + where);
        ++expected;
        // A packet ends with a segment shorter than 255 bytes.
        const uint8_t* data = page + kHeader + segments;
        for (size_t s = 0; s < segments && packets.size() <= 3; ++s) {
            packets.back().insert(packets.back().end(), data, data + page[kHeader + s]);
            data += page[kHeader + s];
            if (page[kHeader + s] < 255) packets.emplace_back();
        }
        ended = flags & 0x04;
        at += length;
    }
    if (!ended) Refuse(name, "truncated Ogg stream (no last page)");
    packets.resize(3);
    return packets;
}

// Bits of a packet, least significant first; a read past the end refuses the stream.
class Bits {
public:
    Bits(const qv::Bytes& bytes, const std::string& name) : bytes_(bytes), name_(name) {}
    uint32_t Read(int n) {
        if (left() < uint64_t(n)) Refuse(name_, "damaged Vorbis setup header");
        uint32_t v = 0;
        for (int i = 0; i < n; ++i, ++pos_)
            v |= uint32_t((bytes_[size_t(pos_ >> 3)] >> (pos_ & 7)) & 1) << i;
        return v;
    }
    void Skip(uint64_t n) {
        if (left() < n) Refuse(name_, "damaged Vorbis setup header");
        pos_ += n;
    }
    uint64_t left() const { return uint64_t(bytes_.size()) * 8 - pos_; }

private:
    const qv::Bytes& bytes_;
    const std::string& name_;
    uint64_t pos_ = 0;
};

int ILog(uint32_t v) {
    int n = 0;
    for (; v; v >>= 1) ++n;
    return n;
}

// The largest r whose dims-th power is at most entries.
uint64_t Lookup1Values(uint64_t entries, uint64_t dims) {
    auto fits = [&](uint64_t r) {
        uint64_t p = 1;
        for (uint64_t i = 0; i < dims; ++i)
            if ((p *= r) > entries) return false;
        return true;
    };
    uint64_t r = uint64_t(std::pow(double(entries), 1.0 / double(dims)));
    while (r > 0 && !fits(r)) --r;
    while (fits(r + 1)) ++r;
    return r;
}

// The codebooks of the setup header, walked as the decoder will read them: the decoder sizes
// its tables from entries times dimensions in 32-bit arithmetic, so a product that a real
// codebook never reaches is refused here.
void CheckCodebooks(const qv::Bytes& setup, const std::string& name) {
    constexpr uint64_t kMaxTable = uint64_t(1) << 24;
    if (setup.size() < 8 || setup[0] != 5 || std::memcmp(setup.data() + 1, "vorbis", 6) != 0)
        Refuse(name, "no Vorbis setup header");
    Bits bits(setup, name);
    bits.Skip(56);
    const uint32_t count = bits.Read(8) + 1;
    for (uint32_t b = 0; b < count; ++b) {
        if (bits.Read(24) != 0x564342) Refuse(name, "damaged Vorbis codebook");
        const uint32_t dims = bits.Read(16), entries = bits.Read(24);
        if (dims == 0 && entries != 0) Refuse(name, "damaged Vorbis codebook");
        if (uint64_t(entries) * dims > kMaxTable) Refuse(name, "a Vorbis codebook is too large");
        if (bits.Read(1) == 0) {
            const bool sparse = bits.Read(1);
            for (uint32_t e = 0; e < entries; ++e)
                if (!sparse || bits.Read(1)) bits.Skip(5);
        } else {
            bits.Skip(5);
            for (uint32_t e = 0; e < entries;) {
                const uint32_t n = bits.Read(ILog(entries - e));
                if (n > entries - e) Refuse(name, "damaged Vorbis codebook");
                e += n;
                if (n == 0 && bits.left() == 0) break;  // the read above refuses next time
            }
        }
        const uint32_t lookup = bits.Read(4);
        if (lookup > 2) Refuse(name, "damaged Vorbis codebook");
        if (lookup == 0) continue;
        bits.Skip(64);
        const uint32_t valueBits = bits.Read(4) + 1;
        bits.Skip(1);
        const uint64_t values =
            lookup == 1 ? Lookup1Values(entries, dims) : uint64_t(entries) * dims;
        bits.Skip(values * valueBits);
    }
}

// The headers the decoder trusts before it checks them: every length in the comment header must
// lie within the packet (a length past it makes the decoder free memory it never allocated).
void CheckHeaders(const std::vector<qv::Bytes>& packets, const std::string& name) {
    const qv::Bytes& id = packets[0];
    if (id.size() < 30 || id[0] != 1 || std::memcmp(id.data() + 1, "vorbis", 6) != 0)
        Refuse(name, "no Vorbis identification header");
    const qv::Bytes& c = packets[1];
    if (c.size() < 7 || c[0] != 3 || std::memcmp(c.data() + 1, "vorbis", 6) != 0)
        Refuse(name, "no Vorbis comment header");
    size_t at = 7;
    auto length = [&]() -> size_t {
        if (c.size() - at < 4) Refuse(name, "damaged Vorbis comment header");
        const size_t n = U32(c.data() + at);
        at += 4;
        return n;
    };
    auto skip = [&](size_t n) {
        if (c.size() - at < n) Refuse(name, "damaged Vorbis comment header");
        at += n;
    };
    skip(length());  // the vendor
    const size_t comments = length();
    if (comments > (c.size() - at) / 4) Refuse(name, "damaged Vorbis comment header");
    for (size_t i = 0; i < comments; ++i) skip(length());
    CheckCodebooks(packets[2], name);
}

// The decoder's memory: 256 KiB holds the codebooks of ordinary streams; 64 MiB at the most.
constexpr size_t kFirstArena = size_t(256) << 10, kMaxArena = size_t(64) << 20;

struct Closer {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

}  // namespace

uint32_t OggPageChecksum(const uint8_t* page, size_t length) {
    uint32_t crc = 0;
    const auto& table = CrcTable();
    for (size_t i = 0; i < length; ++i) {
        const uint8_t b = (i >= 22 && i < 26) ? 0 : page[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ b) & 0xFF];
    }
    return crc;
}

bool IsOgg(qv::ByteView bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

DecodedAudio DecodeOggVorbis(qv::ByteView bytes, const std::string& name) {
    if (!IsOgg(bytes)) Refuse(name, "not an Ogg Vorbis stream");
    if (bytes.size() > size_t(INT32_MAX)) Refuse(name, "too large for an audio clip");
    CheckHeaders(CheckPages(bytes, name), name);
    // The decoder takes all its memory from a buffer of ours and frees nothing itself, so a
    // damaged header can neither leak inside it nor free what it never allocated. A buffer too
    // small for the stream's codebooks is tried again larger.
    int error = 0;
    std::vector<char> arena(kFirstArena);
    stb_vorbis* opened = nullptr;
    for (;;) {
        stb_vorbis_alloc alloc{arena.data(), int(arena.size())};
        opened = stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &error, &alloc);
        if (opened || error != VORBIS_outofmem || arena.size() >= kMaxArena) break;
        arena.assign(arena.size() * 4, 0);
    }
    std::unique_ptr<stb_vorbis, Closer> v(opened);
    if (!v) Refuse(name, "no Vorbis headers (decoder error " + std::to_string(error) + ")");
    const stb_vorbis_info info = stb_vorbis_get_info(v.get());
    if (info.channels < 1 || info.sample_rate < 1)
        Refuse(name, "Vorbis headers without channels or sample rate");
    DecodedAudio out;
    out.channels = info.channels;
    out.frequency = int(std::min(info.sample_rate, unsigned(INT32_MAX)));
    for (;;) {
        int channels = 0;
        float** frame = nullptr;
        const int n = stb_vorbis_get_frame_float(v.get(), &channels, &frame);
        if (n <= 0) break;
        if (channels != out.channels) Refuse(name, "the channel count changes");
        if (out.samples.size() + size_t(n) * size_t(channels) > kMaxDecodedSamples)
            Refuse(name, "longer than an audio clip may be");
        // Clips hold values in [-1, 1]; damaged audio can decode to anything, NaN included.
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c) {
                const float v = frame[c][i];
                out.samples.push_back(v >= -1.f && v <= 1.f ? v
                                      : v > 1.f             ? 1.f
                                      : v < -1.f            ? -1.f
                                                            : 0.f);
            }
    }
    const int left = stb_vorbis_get_error(v.get());
    if (left != VORBIS__no_error && left != VORBIS_unexpected_eof)
        Refuse(name, "damaged Vorbis audio (decoder error " + std::to_string(left) + ")");
    return out;
}

}  // namespace Engine
