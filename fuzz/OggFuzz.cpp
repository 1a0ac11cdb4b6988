// Ogg Vorbis bytes, as a downloaded or packed sound reaches the clip decoder. The page checksums
// are set right before decoding, so that damage inside the pages reaches the Vorbis decoder
// instead of stopping at the page check; the result must be a whole number of frames of at
// most the decoder's channels, with values in [-1, 1].
#include <cmath>

#include "Fuzz.h"
#include "assets/OggVorbis.h"
#include "base/Error.h"
#include "base/File.h"

namespace qvfuzz {
namespace {

void FixChecksums(qv::Bytes& b) {
    for (size_t at = 0; b.size() - at >= 27 && b[at] == 'O' && b[at + 1] == 'g';) {
        const size_t segments = b[at + 26];
        if (b.size() - at < 27 + segments) return;
        size_t length = 27 + segments;
        for (size_t s = 0; s < segments; ++s) length += b[at + 27 + s];
        if (b.size() - at < length) return;
        const uint32_t crc = Engine::OggPageChecksum(b.data() + at, length);
        for (int k = 0; k < 4; ++k) b[at + 22 + size_t(k)] = uint8_t(crc >> (8 * k));
        at += length;
    }
}

void Feed(qv::ByteView input) {
    qv::Bytes bytes(input.begin(), input.end());
    FixChecksums(bytes);
    Engine::DecodedAudio a;
    try {
        a = Engine::DecodeOggVorbis(bytes, "fuzz");
    } catch (const Engine::FormatError&) {
        return;
    }
    Check(a.channels >= 1 && a.channels <= 16 && a.frequency >= 1, "channels and rate in range");
    Check(a.samples.size() % size_t(a.channels) == 0, "whole frames");
    Check(a.samples.size() <= Engine::kMaxDecodedSamples, "no more values than a clip may hold");
    for (float v : a.samples) Check(v >= -1.f && v <= 1.f, "values in [-1, 1]");
}

std::vector<qv::Bytes> Seeds() {
#ifdef QV_TEST_DIR
    return {qv::ReadFile(std::string(QV_TEST_DIR) + "/fixtures/audio/tone.ogg")};
#else
    return {};
#endif
}

}  // namespace
}  // namespace qvfuzz

QV_FUZZ_KIND("Ogg", qvfuzz::Feed, qvfuzz::Seeds);
