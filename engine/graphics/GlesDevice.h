#pragma once
// The device on OpenGL ES 3.0 through SDL2, made only by Device::Get(). Its sources are split by
// topic: setup and capabilities, resources, draw submission.
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "graphics/Device.h"

namespace qv {

class GlesDevice final : public Device {
public:
    // Throws Engine::Error when no window or context can be made.
    GlesDevice();

    std::string Name() const override { return nameOverride.empty() ? name_ : nameOverride; }
    int MaxSamples() const override { return std::max(1, int(maxSamples_)); }
    int MaxTextureSize() const override { return maxTexture_; }
    bool CanRenderTo(TexelFormat f) const override;
    bool HasExtension(const std::string& name) const override;
    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }

    uint32_t CreateBuffer(const void* data, size_t bytes) override;
    void UpdateBuffer(uint32_t b, const void* data, size_t bytes) override;
    uint32_t CreateTexture(const TextureDesc& d, const void* pixels) override;
    void SetSampling(uint32_t t, bool linear, bool repeat) override;
    uint32_t CreateRenderbuffer(int w, int h, int samples, TexelFormat f) override;
    uint32_t CreateFramebuffer(uint32_t colorTex, uint32_t colorRb, uint32_t depthRb,
                               uint32_t depthTex, bool& complete) override;
    uint32_t CreateProgram(const std::string& vs, const std::string& fs,
                           std::string& error) override;
    std::vector<UniformInfo> Uniforms(uint32_t p) override;
    void Destroy(GpuObject kind, uint32_t id) override;

    void SetTarget(uint32_t fb, int x, int y, int w, int h) override;
    void Clear(bool color, bool depth, const float c[4]) override;
    void SetState(const RenderState& s) override;
    void UseProgram(uint32_t p) override;
    void SetUniform(const UniformInfo& u, const float* v, int count) override;
    void BindTexture(int unit, uint32_t t) override;
    void Draw(const DrawCall& c) override;
    void Resolve(uint32_t from, uint32_t to, int w, int h) override;
    void CopyTexture(uint32_t from, uint32_t to, int w, int h) override;
    std::vector<uint8_t> ReadPixels(uint32_t fb, int x, int y, int w, int h) override;
    void Present() override;

private:
    // Work on other framebuffers leaves the drawing target as it was.
    void RestoreTarget();
    static std::string InfoLog(GLuint o, bool program);
    static GLuint Compile(GLenum stage, const std::string& src, std::string& error);
    // A missing attribute reads the constant given.
    static void Attribute(GLuint index, GLint size, long offset, float x, float y, float z,
                          float w);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string name_;
    std::vector<std::string> extensions_;
    int width_ = 0, height_ = 0;
    GLint maxSamples_ = 1, maxTexture_ = 2048;
    bool floatTargets_ = false;
    // The bound framebuffer (~0 when unknown) and program, so that repeats cost no GL call.
    uint32_t boundTarget_ = ~0u, program_ = 0;
    std::unordered_map<uint32_t, bool> mips_;
    std::unordered_set<uint32_t> depthOnlyTextures_, depthOnlyBuffers_;
};

}  // namespace qv
