/*
 * Holds a texture's size and sampling modes. The setters only mark the modes as changed, and
 * ApplySampling sends both to the device together when it is next given a handle.
 */
#include "graphics/Texture.h"

#include "graphics/Device.h"

namespace Engine {

Texture::~Texture() = default;

int Texture::width() const {
    return width_;
}

int Texture::height() const {
    return height_;
}

FilterMode Texture::filterMode() const {
    return filter_;
}

void Texture::filterMode(FilterMode value) {
    filter_ = value;
    samplingDirty_ = true;
}

TextureWrapMode Texture::wrapMode() const {
    return wrap_;
}

void Texture::wrapMode(TextureWrapMode value) {
    wrap_ = value;
    samplingDirty_ = true;
}

void Texture::OnDestroy() {
    ReleaseGpu();
}

void Texture::ApplySampling(uint32_t handle) {
    // With handle 0 the mark stays set, so the change waits for a real texture.
    if (!samplingDirty_ || !handle) return;
    qv::Device::Get().SetSampling(handle, filter_ != FilterMode::Point,
                                  wrap_ == TextureWrapMode::Repeat);
    samplingDirty_ = false;
}

}  // namespace Engine
