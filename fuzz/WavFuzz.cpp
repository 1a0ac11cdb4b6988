// WAV bytes, as a downloaded or recorded sound reaches the clip reader: read into a clip, whose
// values must be what the samples can give, then written again.
#include <cmath>

#include "Fuzz.h"
#include "base/Error.h"
#include "platform/WavUtil.h"

namespace qvfuzz {
namespace {

using QVGame::WavUtil;

void Feed(qv::ByteView input) {
    const std::vector<uint8_t> bytes(input.begin(), input.end());
    Engine::Ref<Engine::AudioClip> clip;
    try {
        clip = WavUtil::ToAudioClip(bytes, 0, "wav");
    } catch (const Engine::FormatError&) {
        return;
    }
    Check(clip != nullptr, "a file read gives a clip");
    // The smallest sample takes one byte, so frames times channels cannot exceed the file's
    // length.
    Check(size_t(clip->samples()) * size_t(clip->channels()) <= bytes.size(),
          "a clip holds no more values than the file has bytes");
    // In the layout Wav() builds, the format code follows 12 bytes of RIFF header and 8 of chunk
    // header, low byte first; code 3 means float samples.
    const bool floats = bytes[20] == 3 && bytes[21] == 0;
    if (!floats) {
        for (float v : clip->GetData(clip->samples() * clip->channels(), 0))
            // -32768 reads a little below -1, so that every 16-bit value is written back as is.
            Check(v >= -32768.f / 32767.f && v <= 1.f, "integer samples read into [-1, 1]");
    }
    try {
        const std::vector<uint8_t> again = WavUtil::FromAudioClip(clip.Get());
        // 44 is 12 bytes of RIFF header, 24 of format chunk and 8 of data header; three mono
        // samples give 44 + 6 = 50.
        Check(again.size() == 44 + size_t(clip->samples()) * size_t(clip->channels()) * 2,
              "a written file holds 16 bits a value after its header");
    } catch (const Engine::ArgumentError&) {
        // The bytes per frame go into a 16-bit field, so 0x7FFF channels still fit (65534) and one
        // more does not. The product is taken in 64 bits, as in 32 it could wrap and hide an
        // excess.
        const uint64_t byteRate = uint64_t(clip->channels()) * 2 * uint64_t(clip->frequency());
        Check(floats || clip->channels() > 0x7FFF || byteRate > 0xFFFFFFFF,
              "only float samples or a rate past the header's fields refuse to be written");
    }
}

// Builds a file with a 16-byte format chunk. An extra chunk lands between format and data and must
// bring its own id, size and padding.
qv::Bytes Wav(int code, int channels, int rate, int bits, const qv::Bytes& data,
              const qv::Bytes& extraChunk = {}) {
    qv::Bytes b;
    auto put = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto id = [&](const char* s) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(s[i]));
    };
    id("RIFF");
    // Counts what follows this field: 4 for the WAVE id, 24 for the format chunk, 8 for the data
    // header. The second seed gives 36 + 12 + 4 = 52.
    put(uint32_t(36 + extraChunk.size() + data.size()), 4);
    id("WAVE");
    id("fmt ");
    put(16, 4);
    put(uint32_t(code), 2);
    put(uint32_t(channels), 2);
    put(uint32_t(rate), 4);
    put(uint32_t(rate) * uint32_t(channels * bits / 8), 4);
    put(uint32_t(channels * bits / 8), 2);
    put(uint32_t(bits), 2);
    for (uint8_t x : extraChunk) b.push_back(x);
    id("data");
    put(uint32_t(data.size()), 4);
    for (uint8_t x : data) b.push_back(x);
    return b;
}

std::vector<qv::Bytes> Seeds() {
    // The chunk states 3 bytes and carries a fourth as padding, since RIFF chunks start on even
    // offsets.
    const qv::Bytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    return {
        Wav(1, 1, 8000, 16, {0, 0, 0xff, 0x7f, 0x00, 0x80}),
        Wav(1, 2, 22050, 8, {0, 128, 255, 1}, list),
        Wav(1, 1, 44100, 24, {1, 2, 3, 4, 5, 6}),
        Wav(3, 1, 48000, 32, {0, 0, 0x80, 0x3f, 0, 0, 0, 0}),
        Wav(1, 1, 44100, 32, {0, 0, 0, 0x80}),
    };
}

}  // namespace
}  // namespace qvfuzz

QV_FUZZ_KIND("Wav", qvfuzz::Feed, qvfuzz::Seeds);
