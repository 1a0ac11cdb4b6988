#pragma once
// A texture that cameras and command buffers draw into. Sizes are clamped to 1..the device's
// largest texture and samples to what it supports; a multisampled target resolves when it is
// next sampled. Its GPU objects are made on first use. Temporaries come from a pool: a released
// one keeps its pixels until the frame ends (a later camera may still sample it through a
// global), is reused from then on, and freed after 30 frames unused.
#include "graphics/Texture.h"

namespace Engine {

enum class RenderTextureFormat {
    ARGB32 = 0,
    Depth = 1,
    ARGBHalf = 2,
    RGB565 = 4,
    Default = 7,
    DefaultHDR = 9,
    RGHalf = 13,
    RHalf = 15,
    R8 = 16,
    RGB111110Float = 22
};

}  // namespace Engine

namespace qv {
enum class TexelFormat;
}

namespace Engine {

// The device's texel format of a render-texture format; one mapping for targets and queries.
QV_HIDDEN qv::TexelFormat TexelFormatOf(RenderTextureFormat format);

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth);
    RenderTexture(int width, int height, int depth, RenderTextureFormat format);
    ~RenderTexture() override;

    // 0, 16 or 24 bits (24 comes with an 8-bit stencil); other values round up.
    QV_PROPERTY int depth() const;
    QV_PROPERTY RenderTextureFormat format() const;
    // Samples: 1, 2, 4 or 8; a change releases the GPU objects.
    QV_PROPERTY int antiAliasing() const;
    QV_PROPERTY void antiAliasing(int value);
    bool Create();
    bool IsCreated() const;
    void Release();

    static RenderTexture* GetTemporary(int width, int height, int depth, RenderTextureFormat format,
                                       int antiAliasing);
    static RenderTexture* GetTemporary(int width, int height, int depth);
    // Nothing for a texture that is not a pooled temporary in use.
    static void ReleaseTemporary(RenderTexture* texture);
    // What drawing with no explicit target goes to; none is the screen.
    QV_PROPERTY static RenderTexture* active();
    QV_PROPERTY static void active(RenderTexture* value);

    QV_HIDDEN uint32_t SampleHandle() override;
    // The framebuffer to draw into; marks the pixels changed for sampling.
    QV_HIDDEN uint32_t DrawTarget();
    // The single-sample framebuffer that holds the resolved pixels.
    QV_HIDDEN uint32_t ReadTarget();
    // Frees temporaries long unused and hands released ones back to the pool.
    QV_HIDDEN static void EndFrame();
    QV_HIDDEN static int PooledCount();

protected:
    void ReleaseGpu() override;

private:
    int depth_ = 24, samples_ = 1;
    RenderTextureFormat format_ = RenderTextureFormat::ARGB32;
    uint32_t color_ = 0, depthTex_ = 0, depthRb_ = 0, colorRb_ = 0, fbo_ = 0, msaaFbo_ = 0;
    bool needsResolve_ = false;
};

}  // namespace Engine
