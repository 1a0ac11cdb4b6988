#include "assets/OggVorbis.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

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
// marked as the beginning and the last as the end, with nothing after it.
void CheckPages(qv::ByteView bytes, const std::string& name) {
    constexpr size_t kHeader = 27;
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
        uint32_t crc = 0;
        const auto& table = CrcTable();
        for (size_t i = 0; i < length; ++i) {
            const uint8_t b = (i >= 22 && i < 26) ? 0 : page[i];
            crc = (crc << 8) ^ table[((crc >> 24) ^ b) & 0xFF];
        }
        if (crc != U32(page + 22)) Refuse(name, "damaged Ogg page (checksum)" + where);
        const bool first = at == 0;
        if (first != bool(flags & 0x02))
            Refuse(name, first ? "the Ogg stream lacks its first page"
                               : "more than one Ogg stream" + where);
        if (first) serial = U32(page + 14);
        if (U32(page + 14) != serial) Refuse(name, "more than one Ogg stream" + where);
        if (U32(page + 18) != expected) Refuse(name, "an Ogg page is missing" + where);
        ++expected;
        ended = flags & 0x04;
        at += length;
    }
    if (!ended) Refuse(name, "truncated Ogg stream (no last page)");
}

struct Closer {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

}  // namespace

bool IsOgg(qv::ByteView bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

DecodedAudio DecodeOggVorbis(qv::ByteView bytes, const std::string& name) {
    if (!IsOgg(bytes)) Refuse(name, "not an Ogg Vorbis stream");
    if (bytes.size() > size_t(INT32_MAX)) Refuse(name, "too large for an audio clip");
    CheckPages(bytes, name);
    int error = 0;
    std::unique_ptr<stb_vorbis, Closer> v(
        stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &error, nullptr));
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
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c) out.samples.push_back(frame[c][i]);
    }
    const int left = stb_vorbis_get_error(v.get());
    if (left != VORBIS__no_error && left != VORBIS_unexpected_eof)
        Refuse(name, "damaged Vorbis audio (decoder error " + std::to_string(left) + ")");
    return out;
}

}  // namespace Engine
