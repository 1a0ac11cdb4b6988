#pragma once
// Ogg Vorbis decoding for audio clips. The page structure is checked first (capture pattern,
// version, checksums, one logical stream with consecutive pages from its first page to its
// last), so that damage and truncation are refused with a reason rather than decoded into a
// shorter clip. Then the Vorbis packets are decoded into float samples, channels interleaved.
// Any thread: it touches no scene object.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Annotate.h"
#include "base/Bytes.h"

namespace Engine {

struct QV_HIDDEN DecodedAudio {
    int channels = 0, frequency = 0;
    std::vector<float> samples;  // frames times channels
};

// Whether the bytes begin like an Ogg stream.
QV_HIDDEN bool IsOgg(qv::ByteView bytes);
// Raises FormatError "<name>: <reason>" for bytes that are no whole Ogg Vorbis stream, or that
// decode to more than kMaxDecodedSamples values.
QV_HIDDEN DecodedAudio DecodeOggVorbis(qv::ByteView bytes, const std::string& name);

// The checksum of one Ogg page of length bytes (its own checksum field counts as zero).
QV_HIDDEN uint32_t OggPageChecksum(const uint8_t* page, size_t length);

// About 12 minutes of stereo at 44.1 kHz, 256 MB of samples.
inline constexpr size_t kMaxDecodedSamples = size_t(64) << 20;

}  // namespace Engine
