/*
 * Converts between WAV bytes and audio clips in both directions. Loading checks the header, walks
 * the chunks to the sample data and turns each sample into a float, with the channels interleaved.
 * Writing checks that the clip fits the header's fields, then emits a 16-bit PCM file in memory
 * and optionally saves it under the persistent data folder. Malformed input raises FormatError,
 * while a clip that cannot be written raises ArgumentError.
 */
#include "platform/WavUtil.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "base/Error.h"
#include "base/File.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/Paths.h"
#include "scene/Application.h"

namespace QVGame {
namespace {

using Engine::FormatError;

// Little-endian reads that check every offset against the bytes that are there.
struct Reader {
    // Held by reference, so the byte vector must outlive the reader.
    const std::vector<uint8_t>& b;
    // Reads n bytes, at most 4, starting from the highest: 0x10 0x27 gives 0x27 first, then
    // 0x2710, which is 10000. The second test catches an offset so large that the sum wraps round.
    uint32_t U(size_t at, int n) const {
        if (at + size_t(n) > b.size() || at + size_t(n) < at)
            throw FormatError(
                qv::FormatN("[WavUtil] the file ends at byte {0}, before the header "
                            "field at {1}",
                            b.size(), at));
        uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[at + size_t(i)];
        return v;
    }
    // Values from 2^31 up come out negative, so the lower-bound checks on format size and sample
    // rate reject them too.
    int32_t I32(size_t at) const { return int32_t(U(at, 4)); }
    uint16_t U16(size_t at) const { return uint16_t(U(at, 2)); }
    // Answers false near the end of the data instead of raising, which leaves the error to the
    // next U call.
    bool Is(size_t at, const char* id) const {
        return at + 4 <= b.size() && std::memcmp(b.data() + at, id, 4) == 0;
    }
};

// Whether path lies below root, both made absolute and normal first ("a/../b" and "/data2" do
// not pass for "/data").
bool IsBelow(const std::string& path, const std::string& root) {
    // A root that is not set admits no path at all.
    if (root.empty()) return false;
    namespace fs = std::filesystem;
    // Works on the text of the path, so the file need not exist: "/data/a/../b.wav" becomes
    // "/data/b.wav".
    const fs::path p = fs::absolute(path).lexically_normal();
    const fs::path r = fs::absolute(root).lexically_normal();
    auto pi = p.begin();
    // Compares whole components, not characters. A path equal to the root passes as well.
    for (auto ri = r.begin(); ri != r.end(); ++ri, ++pi) {
        if (ri->empty() && std::next(ri) == r.end()) break;  // a trailing separator
        if (pi == p.end() || *pi != *ri) return false;
    }
    return true;
}

// Lowest byte first, so 16 in two bytes is written as 0x10 0x00.
void Put(std::vector<uint8_t>& out, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
// Copies exactly four characters without the ending zero, so id must have at least four.
void Put(std::vector<uint8_t>& out, const char* id) {
    out.insert(out.end(), id, id + 4);
}

// UTC date, time and milliseconds, largest unit first, so names sort by time within a century. The
// text takes 17 characters, well inside the buffer.
std::string StampNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    const int ms = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char s[32];
    std::snprintf(s, sizeof s, "%02d%02d%02d-%02d%02d%02d-%03d", tm.tm_year % 100, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return s;
}

}  // namespace

// A path outside both roots gives a warning and a null clip, whereas a file with a bad header
// raises, so callers must expect both outcomes.
Engine::Ref<Engine::AudioClip> WavUtil::ToAudioClip(const std::string& filePath) {
    if (!IsBelow(filePath, qv::Paths::PersistentData()) &&
        !IsBelow(filePath, Engine::Application::packagePath())) {
        qv::LogWarning("[WavUtil] only files under the application's data paths are supported: " +
                       filePath);
        return nullptr;
    }
    return ToAudioClip(qv::ReadFile(filePath), 0, "wav");
}

Engine::Ref<Engine::AudioClip> WavUtil::ToAudioClip(const std::vector<uint8_t>& fileBytes,
                                                    int offsetSamples, const std::string& name) {
    (void)offsetSamples;
    const Reader r{fileBytes};
    const int32_t fmtSize = r.I32(SUBCHUNK_SIZE);
    const uint16_t code = r.U16(AUDIO_FORMAT);
    const uint16_t channels = r.U16(CHANNELS);
    const int32_t rate = r.I32(SAMPLE_RATE);
    const uint16_t bits = r.U16(BITS_PER_SAMPLE);
    // An unknown code only warns, since decoding goes by bit depth. The code matters again only at
    // 32 bits, where 3 selects floats.
    if (code != 1 && code != 2 && code != 3 && code != 7 && code != 65534)
        qv::LogWarning(qv::FormatN("Unknown wav code format:{0}", code));
    // Also stops a negative size before it is converted to size_t for the chunk offset.
    if (fmtSize < 16)
        throw FormatError(qv::FormatN("[WavUtil] a format chunk of {0} bytes", fmtSize));
    // Zero channels would divide by zero in the frame count below.
    if (channels < 1 || rate < 1)
        throw FormatError(qv::FormatN("[WavUtil] {0} channels at {1} Hz", channels, rate));
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        throw FormatError(qv::FormatN("{0} bit depth is not supported.", bits));

    // The data chunk, past any others (lists, facts) that stand between it and the format.
    size_t at = size_t(FMT_ID) + 8 + size_t(fmtSize);
    // Each step moves at least 8 bytes on, and U raises once the offset leaves the file, so a file
    // without a data chunk cannot loop forever.
    while (!r.Is(at, "data")) {
        const uint32_t size = r.U(at + 4, 4);
        // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14.
        at += 8 + size_t(size) + (size & 1);
    }
    const uint32_t dataSize = r.U(at + 4, 4);
    const size_t start = at + 8;
    // Keeps the decoding loop inside the file. The size field was just read, so start is at most
    // the file size and the subtraction cannot wrap.
    if (start + dataSize > fileBytes.size())
        throw FormatError(qv::FormatN("[WavUtil] {0} data bytes declared, {1} there", dataSize,
                                      fileBytes.size() - start));

    const size_t width = bits / 8, count = dataSize / width;
    // Whole frames only. Ten bytes of 16-bit stereo hold 5 samples, which make 2 frames, and the
    // fifth sample is dropped.
    const size_t frames = count / channels;
    std::vector<float> values(frames * channels);
    const uint8_t* d = fileBytes.data() + start;
    for (size_t i = 0; i < values.size(); ++i, d += width) {
        switch (bits) {
            // 128 is silence; 0 reads as -1 so that every value can be written again.
            case 8:
                values[i] = float(int(d[0]) - 128) / 128.f;
                break;
            case 16:
                // The lowest sample, -32768, lands slightly below -1; FromAudioClip scales it back
                // to -32768 and accepts it.
                values[i] = float(int16_t(d[0] | d[1] << 8)) / 32767.f;
                break;
            case 24:
                // The three bytes fill the top of a 32-bit word, so its sign bit is the sample's.
                // Bytes 00 00 C0 give 0xC0000000, which reads as -0.5.
                values[i] = float(int32_t(uint32_t(d[0]) << 8 | uint32_t(d[1]) << 16 |
                                          uint32_t(d[2]) << 24)) /
                            2147483648.f;
                break;
            default: {
                const uint32_t u = d[0] | d[1] << 8 | d[2] << 16 | uint32_t(d[3]) << 24;
                if (code == 3) {
                    float f;
                    // Copies the bits unchanged; a stored float beyond 1 is kept, not clamped.
                    std::memcpy(&f, &u, 4);
                    values[i] = f;
                } else {
                    values[i] = float(int32_t(u)) / 2147483648.f;
                }
            }
        }
    }
    auto clip = Engine::AudioClip::Create(name, int(frames), channels, rate, false);
    clip->SetData(values, 0);
    return clip;
}

uint16_t WavUtil::BitDepth(Engine::AudioClip* audioClip) {
    if (!audioClip || audioClip->frequency() <= 0) return 0;
    const double v = double(audioClip->length()) * audioClip->samples() * audioClip->channels() /
                     audioClip->frequency();
    if (!(v > 0)) return 0;
    return uint16_t(std::min(std::round(v), 65535.0));
}

std::vector<uint8_t> WavUtil::FromAudioClip(Engine::AudioClip* audioClip) {
    std::string unused;
    // With saving off, the folder name has no effect and no file is written.
    return FromAudioClip(audioClip, unused, false, "recordings");
}

std::vector<uint8_t> WavUtil::FromAudioClip(Engine::AudioClip* audioClip, std::string& filepath,
                                            bool saveAsFile, const std::string& dirname) {
    if (!audioClip) throw Engine::ArgumentError("WavUtil.FromAudioClip: no clip");
    // Stays empty unless the file has been written, so a caller can tell from it whether a save
    // took place.
    filepath.clear();
    const int channels = audioClip->channels();
    const std::vector<float> values = audioClip->GetData(audioClip->samples() * channels, 0);
    // A clip read from a file may carry a rate or channel count that the header's fields cannot
    // hold at 16 bits a sample: refuse it rather than write a wrong header.
    const uint64_t dataSize = uint64_t(values.size()) * 2;
    // Widened to 64 bits before multiplying, so the limits are tested on true products. For 40000
    // channels the block is 80000 bytes, above 65535, and is refused.
    const uint64_t blockAlign = uint64_t(channels) * 2;
    const uint64_t byteRate = blockAlign * uint64_t(audioClip->frequency());
    if (blockAlign > 0xFFFF || byteRate > 0xFFFFFFFF || dataSize + 36 > 0xFFFFFFFF)
        throw Engine::ArgumentError(qv::FormatN(
            "WavUtil.FromAudioClip: {0} channels at {1} Hz and {2} values do not fit a WAV header",
            channels, audioClip->frequency(), values.size()));
    std::vector<uint8_t> out;
    out.reserve(DATA + dataSize);
    Put(out, "RIFF");
    // The 36 counts the header after this field: 4 for "WAVE", 24 for the format chunk, 8 for the
    // data id and size.
    Put(out, uint32_t(dataSize + 36), 4);
    Put(out, "WAVE");
    Put(out, "fmt ");
    Put(out, 16, 4);
    // Format code 1 is plain PCM, matching the 16-bit integers written below.
    Put(out, 1, 2);
    Put(out, uint32_t(channels), 2);
    Put(out, uint32_t(audioClip->frequency()), 4);
    Put(out, uint32_t(byteRate), 4);
    Put(out, uint32_t(blockAlign), 2);
    Put(out, 16, 2);
    Put(out, "data");
    Put(out, uint32_t(dataSize), 4);
    for (float v : values) {
        // A value of 0.5 scales to 16383.5 and becomes 16384; -1 becomes -32767.
        const float scaled = std::nearbyint(v * 32767.f);  // halves go to the even neighbour
        // Out-of-range values are refused, not clipped: 1.1 scales to about 36044 and raises. The
        // negated form catches NaN too, as its comparisons are false.
        if (!(scaled >= -32768.f && scaled <= 32767.f))
            throw Engine::ArgumentError(qv::FormatN(
                "WavUtil.FromAudioClip: the value {0} does not fit a 16-bit sample", v));
        // The casts keep the two's complement bits, so a sample of -1 is written as FF FF.
        Put(out, uint32_t(uint16_t(int16_t(scaled))), 2);
    }
    if (saveAsFile) {
        const std::string path =
            qv::FormatN("{0}/{1}/{2}.{3}", qv::Paths::PersistentData(), dirname, StampNow(), "wav");
        // The folder must exist before the file can be written into it.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        qv::WriteFileAtomic(path, out);
        filepath = path;
    }
    return out;
}

}  // namespace QVGame
