#pragma once
// Sound as sample values in [-1, 1], channels interleaved. A clip holds samples per channel times
// channels values; its length in samples counts one channel. Values set past the end are
// dropped; a read gives at most the values that are there.
#include <vector>

#include "scene/Object.h"

namespace Engine {

class AudioClip : public Object {
public:
    AudioClip();
    // lengthSamples per channel; channels and frequency of at least 1 (else ArgumentError).
    static Ref<AudioClip> Create(const std::string& name, int lengthSamples, int channels,
                                 int frequency, bool stream);
    // A clip over decoded values (frames times channels; a partial last frame is dropped).
    QV_HIDDEN static Ref<AudioClip> FromSamples(const std::string& name, int channels,
                                                int frequency, std::vector<float> data);

    QV_PROPERTY int samples() const;
    QV_PROPERTY int channels() const;
    QV_PROPERTY int frequency() const;
    // Seconds: samples over frequency.
    QV_PROPERTY float length() const;

    // Writes data from the sample frame offsetSamples on; false when the offset is outside.
    bool SetData(const std::vector<float>& data, int offsetSamples);
    // Up to count values from the frame offsetSamples on (none for an offset outside).
    std::vector<float> GetData(int count, int offsetSamples) const;

private:
    std::vector<float> data_;
    int channels_ = 1, frequency_ = 44100;
};

}  // namespace Engine
