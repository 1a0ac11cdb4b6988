#pragma once
// WAV files (RIFF, PCM) to audio clips and back. Reading takes 8, 16, 24 and 32-bit integer
// samples and 32-bit floats (format 3), skips any chunk between the format and the data, and
// raises Engine::FormatError for a header that is cut short or declares more than is there.
// Writing always gives the 44-byte header and 16-bit samples, so a 16-bit file read and written
// again is the same bytes. Main thread or any other: nothing here is shared.
#include <cstdint>
#include <string>
#include <vector>

#include "assets/AudioClip.h"
#include "base/Annotate.h"

namespace QVGame {

class WavUtil {
public:
    // The header fields as written, by offset.
    static constexpr int ID = 0, CHUNK_SIZE = 4, FORMAT = 8, FMT_ID = 12, SUBCHUNK_SIZE = 16,
                         AUDIO_FORMAT = 20, CHANNELS = 22, SAMPLE_RATE = 24, BYTE_RATE = 28,
                         BLOCK_ALIGN = 32, BITS_PER_SAMPLE = 34, DATA_ID = 36, SAMPLES = 40,
                         DATA = 44;

    // A clip named "wav" from a file below the persistent data path or the package's folder;
    // any other path logs a warning and gives null. A missing file raises.
    static Engine::Ref<Engine::AudioClip> ToAudioClip(const std::string& filePath);
    // offsetSamples has no effect: the samples fill the clip from its start.
    static Engine::Ref<Engine::AudioClip> ToAudioClip(const std::vector<uint8_t>& fileBytes,
                                                      int offsetSamples, const std::string& name);
    static std::vector<uint8_t> FromAudioClip(Engine::AudioClip* audioClip);
    // With saveAsFile, also writes "<persistent data>/<dirname>/yyMMdd-HHmmss-fff.wav" (UTC) and
    // gives its path in filepath ("" otherwise). A value that does not fit 16 bits raises.
    static std::vector<uint8_t> FromAudioClip(Engine::AudioClip* audioClip,
                                              QV_OUT std::string& filepath, bool saveAsFile,
                                              const std::string& dirname);
    // Length in seconds times samples per channel times channels over the frequency, rounded
    // and saturated to 16 bits; 0 for no clip.
    static uint16_t BitDepth(Engine::AudioClip* audioClip);
};

}  // namespace QVGame
