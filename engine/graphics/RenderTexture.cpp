/*
 * Builds GPU targets on demand and keeps a process-wide pool of temporaries. A multisampled
 * texture is drawn into one framebuffer and read from another: DrawTarget marks it as needing a
 * resolve, ReadTarget does that resolve, and SampleHandle goes through ReadTarget before it gives
 * out the texture. Pool entries go from in use to released to free, and that last step happens in
 * EndFrame, so temporaries are reused only if it runs every frame.
 */
#include "graphics/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "base/Log.h"
#include "graphics/Device.h"

namespace Engine {
namespace {

struct PoolEntry {
    Ref<RenderTexture> texture;
    int state;  // 0 free, 1 in use, 2 released this frame
    // Counts the EndFrame calls spent free; GetTemporary sets it back to 0.
    long idleFrames;
};

// Allocated once and not deleted, so code that runs during static destruction can still reach the
// pool.
std::vector<PoolEntry>& Pool() {
    static auto* p = new std::vector<PoolEntry>();
    return *p;
}

Ref<RenderTexture>& Active() {
    static auto* a = new Ref<RenderTexture>();
    return *a;
}

// Rounds up to a depth that exists: 10 gives 16, 17 gives 24, and anything larger also ends at 24.
int RoundDepth(int bits) {
    return bits <= 0 ? 0 : bits <= 16 ? 16 : 24;
}

// Rounds up to a power of two and stops at 8: 0 gives 1, 3 gives 4, 5 gives 8.
int RoundSamples(int s) {
    return s <= 1 ? 1 : s <= 2 ? 2 : s <= 4 ? 4 : 8;
}

}  // namespace

qv::TexelFormat TexelFormatOf(RenderTextureFormat f) {
    switch (f) {
        case RenderTextureFormat::ARGBHalf:
        case RenderTextureFormat::DefaultHDR:
            return qv::TexelFormat::RGBA16F;
        case RenderTextureFormat::RGB565:
            return qv::TexelFormat::RGB565;
        case RenderTextureFormat::RGHalf:
            return qv::TexelFormat::RG16F;
        case RenderTextureFormat::RHalf:
            return qv::TexelFormat::R16F;
        case RenderTextureFormat::R8:
            return qv::TexelFormat::R8;
        case RenderTextureFormat::RGB111110Float:
            return qv::TexelFormat::RG11B10F;
        case RenderTextureFormat::Depth:
            return qv::TexelFormat::Depth24;
        default:
            return qv::TexelFormat::RGBA8;
    }
}

RenderTexture::RenderTexture(int width, int height, int depth)
    : RenderTexture(width, height, depth, RenderTextureFormat::ARGB32) {}

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format) {
    // The constructor does not touch the device, so this is a fixed cap; Create lowers the size to
    // the device's own limit.
    width_ = std::clamp(width, 1, 16384);
    height_ = std::clamp(height, 1, 16384);
    depth_ = RoundDepth(depth);
    format_ = format;
    wrap_ = TextureWrapMode::Clamp;
}

RenderTexture::~RenderTexture() {
    // Has to happen here: once the base destructor runs, a virtual call no longer reaches this
    // class's ReleaseGpu.
    ReleaseGpu();
}

int RenderTexture::depth() const {
    return depth_;
}

RenderTextureFormat RenderTexture::format() const {
    return format_;
}

int RenderTexture::antiAliasing() const {
    return samples_;
}

// Compares after rounding and capping, so asking for 3 on a 4-sample target keeps its GPU objects.
// Otherwise they are released and the next use builds them with the new count.
void RenderTexture::antiAliasing(int value) {
    int s = RoundSamples(value);
    if (auto* d = qv::Device::IfMade()) s = std::min(s, d->MaxSamples());
    if (s == samples_) return;
    ReleaseGpu();
    samples_ = s;
}

// A nonzero fbo_ is the mark of a created target, which makes repeated calls cheap. Limits and
// fallbacks are written back to the fields, so the getters then report what was really made.
bool RenderTexture::Create() {
    if (!IsAlive()) return false;
    if (fbo_) return true;
    auto& d = qv::Device::Get();
    width_ = std::min(width_, d.MaxTextureSize());
    height_ = std::min(height_, d.MaxTextureSize());
    samples_ = std::min(samples_, d.MaxSamples());
    bool complete = false;
    if (format_ == RenderTextureFormat::Depth) {
        qv::TextureDesc desc{
            width_, height_, depth_ == 16 ? qv::TexelFormat::Depth16 : qv::TexelFormat::Depth24,
            false,  false,   false};
        depthTex_ = d.CreateTexture(desc, nullptr);
        // The depth texture is attached directly, with no multisampled framebuffer beside it, so
        // DrawTarget must not ask for a resolve.
        samples_ = 1;
        fbo_ = d.CreateFramebuffer(0, 0, 0, depthTex_, complete);
    } else {
        qv::TexelFormat texel = TexelFormatOf(format_);
        if (!d.CanRenderTo(texel)) {
            qv::LogWarning("RenderTexture " + name() + ": format not supported, using ARGB32");
            format_ = RenderTextureFormat::ARGB32;
            texel = qv::TexelFormat::RGBA8;
        }
        color_ = d.CreateTexture({width_, height_, texel, true, false, false}, nullptr);
        qv::TexelFormat depthTexel =
            depth_ == 16 ? qv::TexelFormat::Depth16 : qv::TexelFormat::Depth24;
        if (depth_) depthRb_ = d.CreateRenderbuffer(width_, height_, samples_, depthTexel);
        // Multisampled drawing goes to renderbuffers, which cannot be sampled; fbo_ wraps the
        // plain texture that receives the resolve. The depth buffer belongs to the drawing side
        // only, and both framebuffers must be complete.
        if (samples_ > 1) {
            colorRb_ = d.CreateRenderbuffer(width_, height_, samples_, texel);
            msaaFbo_ = d.CreateFramebuffer(0, colorRb_, depthRb_, 0, complete);
            bool resolved = false;
            fbo_ = d.CreateFramebuffer(color_, 0, 0, 0, resolved);
            complete = complete && resolved;
        } else {
            fbo_ = d.CreateFramebuffer(color_, 0, depthRb_, 0, complete);
        }
    }
    samplingDirty_ = true;
    if (!complete) {
        qv::LogError("RenderTexture " + name() + ": the device refused the target");
        // Drops whatever was made before the failure and zeroes fbo_, so a later call tries again.
        ReleaseGpu();
        return false;
    }
    return true;
}

bool RenderTexture::IsCreated() const {
    return fbo_ != 0;
}

void RenderTexture::Release() {
    ReleaseGpu();
}

void RenderTexture::ReleaseGpu() {
    auto* d = qv::Device::IfMade();
    if (!d) return;
    d->Destroy(qv::GpuObject::Framebuffer, fbo_);
    d->Destroy(qv::GpuObject::Framebuffer, msaaFbo_);
    d->Destroy(qv::GpuObject::Texture, color_);
    d->Destroy(qv::GpuObject::Texture, depthTex_);
    d->Destroy(qv::GpuObject::Renderbuffer, depthRb_);
    d->Destroy(qv::GpuObject::Renderbuffer, colorRb_);
    // Zeroed handles make IsCreated false and let the next use rebuild the target; its old pixels
    // are gone.
    fbo_ = msaaFbo_ = color_ = depthTex_ = depthRb_ = colorRb_ = 0;
    needsResolve_ = false;
}

// Call it again for each new round of drawing: ReadTarget clears the mark, and without a new one
// later draws would not be resolved.
uint32_t RenderTexture::DrawTarget() {
    if (!Create()) return 0;
    needsResolve_ = samples_ > 1;
    return msaaFbo_ ? msaaFbo_ : fbo_;
}

uint32_t RenderTexture::ReadTarget() {
    if (!Create()) return 0;
    if (needsResolve_) {
        qv::Device::Get().Resolve(msaaFbo_, fbo_, width_, height_);
        needsResolve_ = false;
    }
    return fbo_;
}

uint32_t RenderTexture::SampleHandle() {
    // Called for its resolve; the framebuffer it returns is only tested for failure.
    if (!ReadTarget()) return 0;
    uint32_t h = depthTex_ ? depthTex_ : color_;
    ApplySampling(h);
    return h;
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depth,
                                           RenderTextureFormat format, int antiAliasing) {
    // The request is normalised as the constructor would do it, so it can be compared with stored
    // fields: depth 10 with 3 samples looks for 16 and 4.
    int w = std::clamp(width, 1, 16384), h = std::clamp(height, 1, 16384);
    int bits = RoundDepth(depth), samples = RoundSamples(antiAliasing);
    if (auto* d = qv::Device::IfMade()) samples = std::min(samples, d->MaxSamples());
    for (auto& e : Pool()) {
        auto* t = e.texture.Get();
        // Only state 0 matches, so a texture released earlier in this frame is passed over. A
        // reused one is not cleared and still holds its last pixels.
        if (e.state == 0 && t && t->width_ == w && t->height_ == h && t->depth_ == bits &&
            t->format_ == format && t->samples_ == samples) {
            e.state = 1;
            e.idleFrames = 0;
            return t;
        }
    }
    Ref<RenderTexture> t(new RenderTexture(w, h, bits, format));
    t->name("TempBuffer " + std::to_string(Pool().size()));
    // Set directly because no GPU objects exist yet that the setter would have to release.
    t->samples_ = samples;
    t->wrap_ = TextureWrapMode::Clamp;
    Pool().push_back({t, 1, 0});
    return t.Get();
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depth) {
    return GetTemporary(width, height, depth, RenderTextureFormat::ARGB32, 1);
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    for (auto& e : Pool())
        if (e.texture.Raw() == texture && e.state == 1) e.state = 2;
}

void RenderTexture::EndFrame() {
    auto& pool = Pool();
    for (auto& e : pool) {
        // A texture released in this frame becomes free here and is counted at once, so its count
        // is 1 after this call and it is dropped on the 31st call if nobody takes it.
        if (e.state == 2) e.state = 0;
        if (e.state == 0) ++e.idleFrames;
    }
    std::erase_if(pool, [](PoolEntry& e) {
        bool drop = !e.texture || (e.state == 0 && e.idleFrames > 30);
        if (drop && e.texture) Object::DestroyImmediate(e.texture.Get());
        return drop;
    });
    if (Active() && !Active().Get()) Active() = nullptr;
}

int RenderTexture::PooledCount() {
    return int(Pool().size());
}

RenderTexture* RenderTexture::active() {
    return Active().Get();
}

void RenderTexture::active(RenderTexture* value) {
    Active() = value;
}

}  // namespace Engine
