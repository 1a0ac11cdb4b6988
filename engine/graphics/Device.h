#pragma once
// The one boundary between the engine and the GPU: nothing else calls GL. Objects are plain
// ids owned by whoever made them; destroying id 0 does nothing. The context is made on the first
// call of Get(), so a client that never draws pays for none; Get() throws Engine::Error when no
// context can be made.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

enum class GpuObject { Buffer, Texture, Renderbuffer, Framebuffer, Program, Count };

// Texel formats the engine asks for. Depth24 carries an 8-bit stencil; RG11B10F is the packed
// floating-point colour without alpha.
enum class TexelFormat { RGBA8, RGBA16F, R8, RG16F, R16F, RGB565, Depth16, Depth24, RG11B10F };

struct TextureDesc {
    int width = 1, height = 1;
    TexelFormat format = TexelFormat::RGBA8;
    bool linear = true, repeat = false, mips = false;
};

// Numbers as scripts give them: blend factors 0 zero, 1 one, 2 dst colour, 3 src colour,
// 4 one minus dst colour, 5 src alpha, 6 one minus src colour, 7 dst alpha, 8 one minus dst
// alpha, 9 src alpha saturate, 10 one minus src alpha; compare 0 disabled, 1 never, 2 less,
// 3 equal, 4 less-equal, 5 greater, 6 not equal, 7 greater-equal, 8 always; stencil operations
// 0 keep, 1 zero, 2 replace, 3 incr-sat, 4 decr-sat, 5 invert, 6 incr-wrap, 7 decr-wrap;
// cull 0 off, 1 front, 2 back (front faces wind clockwise on screen).
struct RenderState {
    int srcBlend = 1, dstBlend = 0;
    bool zwrite = true;
    int ztest = 4;
    int cull = 2;
    bool stencil = false;
    int stencilRef = 0, stencilReadMask = 255, stencilWriteMask = 255;
    int stencilComp = 8, stencilPass = 0, stencilFail = 0, stencilZFail = 0;
    int colorMask = 15;
};

enum class UniformType { Float, Vec2, Vec3, Vec4, Mat4, Sampler, Other };

struct UniformInfo {
    std::string name;  // without an array suffix
    UniformType type;
    int location, count;
};

// One indexed draw. Attribute offsets are byte offsets into `vertices`, or -1 when the mesh has
// none (the attribute then reads a constant). Bone indices and weights are four floats a vertex
// each. Instance data is 20 floats per instance: the object-to-world matrix by columns, then a
// colour.
struct DrawCall {
    uint32_t vertices = 0, indices = 0, instances = 0;
    long position = -1, normal = -1, uv = -1, color = -1, boneIndices = -1, boneWeights = -1;
    int indexCount = 0, indexOffset = 0, instanceCount = 1;
    bool wideIndices = true;
};

struct GpuCounters {
    long draws = 0, cameraRenders = 0;
    long live[int(GpuObject::Count)] = {};
    long LiveTotal() const;
};

class Device {
public:
    static Device& Get();
    // The device when one was made, else null.
    static Device* IfMade();
    virtual ~Device() = default;

    virtual std::string Name() const = 0;
    virtual int MaxSamples() const = 0;
    virtual int MaxTextureSize() const = 0;
    virtual bool CanRenderTo(TexelFormat format) const = 0;
    // Whether the driver lists the extension ("GL_EXT_color_buffer_float").
    virtual bool HasExtension(const std::string& name) const = 0;
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;

    virtual uint32_t CreateBuffer(const void* data, size_t bytes) = 0;
    virtual void UpdateBuffer(uint32_t buffer, const void* data, size_t bytes) = 0;
    virtual uint32_t CreateTexture(const TextureDesc& desc, const void* rgba) = 0;
    virtual void SetSampling(uint32_t texture, bool linear, bool repeat) = 0;
    virtual uint32_t CreateRenderbuffer(int width, int height, int samples, TexelFormat f) = 0;
    // A framebuffer of a colour texture or renderbuffer and a depth renderbuffer or texture
    // (any may be 0); false from `complete` when the driver refuses it.
    virtual uint32_t CreateFramebuffer(uint32_t colorTexture, uint32_t colorRenderbuffer,
                                       uint32_t depthRenderbuffer, uint32_t depthTexture,
                                       bool& complete) = 0;
    // 0 and the driver's message when either stage or the link fails.
    virtual uint32_t CreateProgram(const std::string& vertex, const std::string& fragment,
                                   std::string& error) = 0;
    virtual std::vector<UniformInfo> Uniforms(uint32_t program) = 0;
    virtual void Destroy(GpuObject kind, uint32_t id) = 0;

    // Framebuffer 0 is the screen. The viewport is in pixels, origin bottom left.
    virtual void SetTarget(uint32_t framebuffer, int x, int y, int width, int height) = 0;
    virtual void Clear(bool color, bool depth, const float rgba[4]) = 0;
    virtual void SetState(const RenderState& state) = 0;
    virtual void UseProgram(uint32_t program) = 0;
    virtual void SetUniform(const UniformInfo& u, const float* values, int count) = 0;
    virtual void BindTexture(int unit, uint32_t texture) = 0;
    virtual void Draw(const DrawCall& call) = 0;
    virtual void Resolve(uint32_t from, uint32_t to, int width, int height) = 0;
    virtual void CopyTexture(uint32_t from, uint32_t toTexture, int width, int height) = 0;
    // Rows bottom first, RGBA.
    virtual std::vector<uint8_t> ReadPixels(uint32_t framebuffer, int x, int y, int width,
                                            int height) = 0;
    virtual void Present() = 0;

    GpuCounters counters;
    // Test overrides: a device name, and formats reported as unsupported.
    std::string nameOverride;
    std::vector<TexelFormat> refused;
};

}  // namespace qv
