#pragma once
// What a shader samples. The GPU copy is made on first use, so a texture that is never drawn
// costs no context. Sizes are at least 1.
#include <cstdint>

#include "scene/Object.h"

namespace Engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1 };

class Texture : public Object {
public:
    ~Texture() override;
    QV_PROPERTY int width() const;
    QV_PROPERTY int height() const;
    QV_PROPERTY FilterMode filterMode() const;
    QV_PROPERTY void filterMode(FilterMode value);
    QV_PROPERTY TextureWrapMode wrapMode() const;
    QV_PROPERTY void wrapMode(TextureWrapMode value);

    // The GPU texture to sample, made or brought up to date first; 0 once destroyed.
    QV_HIDDEN virtual uint32_t SampleHandle() = 0;

protected:
    Texture() = default;
    void OnDestroy() override;
    // Frees the GPU objects; the texture may make them again.
    virtual void ReleaseGpu() = 0;
    void ApplySampling(uint32_t handle);
    int width_ = 1, height_ = 1;
    FilterMode filter_ = FilterMode::Bilinear;
    TextureWrapMode wrap_ = TextureWrapMode::Repeat;
    bool samplingDirty_ = true;
};

}  // namespace Engine
