/*
 * Holds a clip as one flat array of interleaved values. Offsets count frames and are multiplied by
 * the channel count to reach a value, while GetData's count and the size of SetData's input count
 * single values.
 */
#include "assets/AudioClip.h"

#include <algorithm>

#include "base/Error.h"

namespace Engine {

AudioClip::AudioClip() = default;

Ref<AudioClip> AudioClip::Create(const std::string& name, int lengthSamples, int channels,
                                 int frequency, bool stream) {
    (void)stream;  // clips are always held whole
    if (lengthSamples < 0 || channels < 1 || frequency < 1)
        throw ArgumentError(
            "AudioClip.Create: a clip needs a length of 0 or more, and at least "
            "one channel and one sample a second");
    Ref<AudioClip> clip(new AudioClip);
    clip->name(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->data_.assign(size_t(lengthSamples) * size_t(channels), 0.f);
    return clip;
}

Ref<AudioClip> AudioClip::FromSamples(const std::string& name, int channels, int frequency,
                                      std::vector<float> data) {
    // Create comes first because it rejects a channel count below 1, which the remainder below
    // divides by. With 2 channels, 7 values are cut to 6.
    Ref<AudioClip> clip = Create(name, 0, channels, frequency, false);
    data.resize(data.size() - data.size() % size_t(channels));
    clip->data_ = std::move(data);
    return clip;
}

int AudioClip::samples() const {
    return int(data_.size() / size_t(channels_));
}

int AudioClip::channels() const {
    return channels_;
}

int AudioClip::frequency() const {
    return frequency_;
}

float AudioClip::length() const {
    return float(samples()) / float(frequency_);
}

bool AudioClip::SetData(const std::vector<float>& data, int offsetSamples) {
    // An offset equal to samples() passes: nothing is written and the result is still true.
    if (offsetSamples < 0 || offsetSamples > samples()) return false;
    const size_t at = size_t(offsetSamples) * size_t(channels_);
    for (size_t i = 0; i < data.size() && at + i < data_.size(); ++i) data_[at + i] = data[i];
    return true;
}

std::vector<float> AudioClip::GetData(int count, int offsetSamples) const {
    if (count <= 0 || offsetSamples < 0 || offsetSamples > samples()) return {};
    const size_t at = size_t(offsetSamples) * size_t(channels_);
    // For 10 stereo frames, offset 8 starts at value 16 of 20, so a count of 10 gives 4 values.
    const size_t n = std::min(size_t(count), data_.size() - at);
    return std::vector<float>(data_.begin() + long(at), data_.begin() + long(at + n));
}

}  // namespace Engine
