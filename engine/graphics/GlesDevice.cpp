// The device on OpenGL ES 3.0 through SDL2. Without a display SDL's offscreen driver gives a
// pbuffer of the screen's size. The context lives for the process: tearing it down would
// unload the driver, and a leak checker could then no longer name what the driver holds.
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "base/Error.h"
#include "base/Format.h"
#include "base/Log.h"
#include "graphics/Device.h"
#include "scene/Application.h"

namespace qv {
namespace {

struct FormatGl {
    GLenum internal, format, type;
};

FormatGl ToGl(TexelFormat f) {
    switch (f) {
        case TexelFormat::RGBA16F:
            return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
        case TexelFormat::R8:
            return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
        case TexelFormat::RG16F:
            return {GL_RG16F, GL_RG, GL_HALF_FLOAT};
        case TexelFormat::R16F:
            return {GL_R16F, GL_RED, GL_HALF_FLOAT};
        case TexelFormat::RGB565:
            return {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
        case TexelFormat::RG11B10F:
            return {GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV};
        case TexelFormat::Depth16:
            return {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT};
        case TexelFormat::Depth24:
            return {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8};
        default:
            return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
    }
}

const GLenum kBlend[] = {GL_ZERO,
                         GL_ONE,
                         GL_DST_COLOR,
                         GL_SRC_COLOR,
                         GL_ONE_MINUS_DST_COLOR,
                         GL_SRC_ALPHA,
                         GL_ONE_MINUS_SRC_COLOR,
                         GL_DST_ALPHA,
                         GL_ONE_MINUS_DST_ALPHA,
                         GL_SRC_ALPHA_SATURATE,
                         GL_ONE_MINUS_SRC_ALPHA};
const GLenum kCompare[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                           GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
const GLenum kStencilOp[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                             GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};

template <size_t N>
GLenum Pick(const GLenum (&table)[N], int i, GLenum fallback) {
    return i >= 0 && size_t(i) < N ? table[i] : fallback;
}

// Keeps the GL libraries mapped until exit (see the file comment).
void PinDriver() {
    for (const char* lib : {"libEGL.so.1", "libGLESv2.so.2", "libGLX.so.0", "libGL.so.1"})
        dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

class GlesDevice final : public Device {
public:
    GlesDevice() {
        bool headless = Engine::Application::isHeadless() ||
                        (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"));
        if (headless) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        PinDriver();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw Engine::Error(FormatN("no graphics device: {0}", SDL_GetError()));
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        width_ = std::max(1, Engine::Application::screenWidth());
        height_ = std::max(1, Engine::Application::screenHeight());
        Uint32 flags = SDL_WINDOW_OPENGL | (headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
        window_ = SDL_CreateWindow("QVGame", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   width_, height_, flags);
        if (!window_) throw Engine::Error(FormatN("no graphics device: {0}", SDL_GetError()));
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            SDL_DestroyWindow(window_);
            throw Engine::Error(FormatN("no graphics device: {0}", SDL_GetError()));
        }
        SDL_GL_SetSwapInterval(0);
        SDL_GL_GetDrawableSize(window_, &width_, &height_);
        name_ = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture_);
        GLint n = 0;
        glGetIntegerv(GL_NUM_EXTENSIONS, &n);
        for (GLint i = 0; i < n; ++i)
            extensions_.emplace_back(reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i)));
        floatTargets_ = HasExtension("GL_EXT_color_buffer_float");
        glFrontFace(GL_CW);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        qv::LogInfo(FormatN("graphics: {0}, {1}x{2}", name_, width_, height_));
    }

    std::string Name() const override { return nameOverride.empty() ? name_ : nameOverride; }
    int MaxSamples() const override { return std::max(1, int(maxSamples_)); }
    int MaxTextureSize() const override { return maxTexture_; }
    bool CanRenderTo(TexelFormat f) const override {
        if (std::find(refused.begin(), refused.end(), f) != refused.end()) return false;
        bool isFloat = f == TexelFormat::RGBA16F || f == TexelFormat::RG16F ||
                       f == TexelFormat::R16F || f == TexelFormat::RG11B10F;
        return !isFloat || floatTargets_;
    }
    bool HasExtension(const std::string& name) const override {
        return std::find(extensions_.begin(), extensions_.end(), name) != extensions_.end();
    }
    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }

    uint32_t CreateBuffer(const void* data, size_t bytes) override {
        GLuint b = 0;
        glGenBuffers(1, &b);
        glBindBuffer(GL_ARRAY_BUFFER, b);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), data, GL_STATIC_DRAW);
        ++counters.live[int(GpuObject::Buffer)];
        return b;
    }

    void UpdateBuffer(uint32_t b, const void* data, size_t bytes) override {
        glBindBuffer(GL_ARRAY_BUFFER, b);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), data, GL_STREAM_DRAW);
    }

    uint32_t CreateTexture(const TextureDesc& d, const void* pixels) override {
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        auto f = ToGl(d.format);
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(f.internal), d.width, d.height, 0, f.format, f.type,
                     pixels);
        if (d.mips && pixels) glGenerateMipmap(GL_TEXTURE_2D);
        mips_[t] = d.mips && pixels;
        if (d.format == TexelFormat::Depth16) depthOnlyTextures_.insert(t);
        ++counters.live[int(GpuObject::Texture)];
        SetSampling(t, d.linear, d.repeat);
        return t;
    }

    void SetSampling(uint32_t t, bool linear, bool repeat) override {
        glBindTexture(GL_TEXTURE_2D, t);
        GLint mag = linear ? GL_LINEAR : GL_NEAREST;
        GLint min = mips_[t] ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }

    uint32_t CreateRenderbuffer(int w, int h, int samples, TexelFormat f) override {
        GLuint r = 0;
        glGenRenderbuffers(1, &r);
        glBindRenderbuffer(GL_RENDERBUFFER, r);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0,
                                         ToGl(f).internal, w, h);
        if (f == TexelFormat::Depth16) depthOnlyBuffers_.insert(r);
        ++counters.live[int(GpuObject::Renderbuffer)];
        return r;
    }

    uint32_t CreateFramebuffer(uint32_t colorTex, uint32_t colorRb, uint32_t depthRb,
                               uint32_t depthTex, bool& complete) override {
        GLuint fb = 0;
        glGenFramebuffers(1, &fb);
        glBindFramebuffer(GL_FRAMEBUFFER, fb);
        if (colorTex)
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex,
                                   0);
        if (colorRb)
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      colorRb);
        // A 16-bit depth buffer has no stencil, and a depth-stencil attachment of it is no
        // attachment at all: depth tests would silently pass.
        if (depthRb)
            glFramebufferRenderbuffer(GL_FRAMEBUFFER,
                                      depthOnlyBuffers_.count(depthRb)
                                          ? GL_DEPTH_ATTACHMENT
                                          : GL_DEPTH_STENCIL_ATTACHMENT,
                                      GL_RENDERBUFFER, depthRb);
        if (depthTex)
            glFramebufferTexture2D(GL_FRAMEBUFFER,
                                   depthOnlyTextures_.count(depthTex) ? GL_DEPTH_ATTACHMENT
                                                                      : GL_DEPTH_STENCIL_ATTACHMENT,
                                   GL_TEXTURE_2D, depthTex, 0);
        if (!colorTex && !colorRb) {
            GLenum none = GL_NONE;
            glDrawBuffers(1, &none);
            glReadBuffer(GL_NONE);
        }
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        ++counters.live[int(GpuObject::Framebuffer)];
        RestoreTarget();
        return fb;
    }

    uint32_t CreateProgram(const std::string& vs, const std::string& fs,
                           std::string& error) override {
        GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
        GLuint f = v ? Compile(GL_FRAGMENT_SHADER, fs, error) : 0;
        GLuint p = 0;
        if (v && f) {
            p = glCreateProgram();
            glAttachShader(p, v);
            glAttachShader(p, f);
            glLinkProgram(p);
            GLint ok = 0;
            glGetProgramiv(p, GL_LINK_STATUS, &ok);
            if (!ok) {
                error = "link: " + InfoLog(p, true);
                glDeleteProgram(p);
                p = 0;
            }
        }
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        if (p) ++counters.live[int(GpuObject::Program)];
        return p;
    }

    std::vector<UniformInfo> Uniforms(uint32_t p) override {
        std::vector<UniformInfo> out;
        GLint n = 0;
        glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &n);
        for (GLint i = 0; i < n; ++i) {
            char name[256];
            GLsizei len = 0;
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(p, GLuint(i), sizeof name, &len, &size, &type, name);
            std::string s(name, size_t(len));
            if (auto br = s.find('['); br != std::string::npos) s.resize(br);
            UniformType t = UniformType::Other;
            switch (type) {
                case GL_FLOAT:
                    t = UniformType::Float;
                    break;
                case GL_FLOAT_VEC2:
                    t = UniformType::Vec2;
                    break;
                case GL_FLOAT_VEC3:
                    t = UniformType::Vec3;
                    break;
                case GL_FLOAT_VEC4:
                    t = UniformType::Vec4;
                    break;
                case GL_FLOAT_MAT4:
                    t = UniformType::Mat4;
                    break;
                case GL_SAMPLER_2D:
                case GL_SAMPLER_2D_SHADOW:
                    t = UniformType::Sampler;
                    break;
                default:
                    break;
            }
            out.push_back({s, t, glGetUniformLocation(p, name), int(size)});
        }
        return out;
    }

    void Destroy(GpuObject kind, uint32_t id) override {
        if (!id) return;
        switch (kind) {
            case GpuObject::Buffer:
                glDeleteBuffers(1, &id);
                break;
            case GpuObject::Texture:
                glDeleteTextures(1, &id);
                mips_.erase(id);
                depthOnlyTextures_.erase(id);
                break;
            case GpuObject::Renderbuffer:
                glDeleteRenderbuffers(1, &id);
                depthOnlyBuffers_.erase(id);
                break;
            case GpuObject::Framebuffer:
                glDeleteFramebuffers(1, &id);
                if (boundTarget_ == id) boundTarget_ = ~0u;
                break;
            case GpuObject::Program:
                glDeleteProgram(id);
                if (program_ == id) program_ = 0;
                break;
            default:
                return;
        }
        --counters.live[int(kind)];
    }

    void SetTarget(uint32_t fb, int x, int y, int w, int h) override {
        if (fb != boundTarget_) glBindFramebuffer(GL_FRAMEBUFFER, fb);
        boundTarget_ = fb;
        glViewport(x, y, w, h);
        glScissor(x, y, w, h);
        glEnable(GL_SCISSOR_TEST);
    }

    void Clear(bool color, bool depth, const float c[4]) override {
        GLbitfield bits = 0;
        if (color) {
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glClearColor(c[0], c[1], c[2], c[3]);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        if (depth) {
            glDepthMask(GL_TRUE);
            glStencilMask(0xff);
            glClearDepthf(1);
            glClearStencil(0);
            bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        }
        if (bits) glClear(bits);
        stateKnown_ = false;
    }

    void SetState(const RenderState& s) override {
        bool blend = !(s.srcBlend == 1 && s.dstBlend == 0);
        if (blend) {
            glEnable(GL_BLEND);
            glBlendFunc(Pick(kBlend, s.srcBlend, GL_ONE), Pick(kBlend, s.dstBlend, GL_ZERO));
        } else {
            glDisable(GL_BLEND);
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(Pick(kCompare, s.ztest, GL_LEQUAL));
        glDepthMask(s.zwrite ? GL_TRUE : GL_FALSE);
        if (s.cull == 1 || s.cull == 2) {
            glEnable(GL_CULL_FACE);
            glCullFace(s.cull == 1 ? GL_FRONT : GL_BACK);
        } else {
            glDisable(GL_CULL_FACE);
        }
        if (s.stencil) {
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(Pick(kCompare, s.stencilComp, GL_ALWAYS), s.stencilRef,
                          GLuint(s.stencilReadMask));
            glStencilOp(Pick(kStencilOp, s.stencilFail, GL_KEEP),
                        Pick(kStencilOp, s.stencilZFail, GL_KEEP),
                        Pick(kStencilOp, s.stencilPass, GL_KEEP));
            glStencilMask(GLuint(s.stencilWriteMask));
        } else {
            glDisable(GL_STENCIL_TEST);
        }
        glColorMask(s.colorMask & 8 ? GL_TRUE : GL_FALSE, s.colorMask & 4 ? GL_TRUE : GL_FALSE,
                    s.colorMask & 2 ? GL_TRUE : GL_FALSE, s.colorMask & 1 ? GL_TRUE : GL_FALSE);
        stateKnown_ = true;
    }

    void UseProgram(uint32_t p) override {
        if (p != program_) glUseProgram(p);
        program_ = p;
    }

    void SetUniform(const UniformInfo& u, const float* v, int count) override {
        count = std::min(count, u.count);
        if (count <= 0 || u.location < 0) return;
        switch (u.type) {
            case UniformType::Float:
                glUniform1fv(u.location, count, v);
                break;
            case UniformType::Vec2:
                glUniform2fv(u.location, count, v);
                break;
            case UniformType::Vec3:
                glUniform3fv(u.location, count, v);
                break;
            case UniformType::Vec4:
                glUniform4fv(u.location, count, v);
                break;
            case UniformType::Mat4:
                glUniformMatrix4fv(u.location, count, GL_FALSE, v);
                break;
            case UniformType::Sampler:
                glUniform1i(u.location, GLint(v[0]));
                break;
            default:
                break;
        }
    }

    void BindTexture(int unit, uint32_t t) override {
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, t);
    }

    void Draw(const DrawCall& c) override {
        glBindBuffer(GL_ARRAY_BUFFER, c.vertices);
        Attribute(0, 3, c.position, 0, 0, 0, 1);
        Attribute(1, 3, c.normal, 0, 0, 1, 0);
        Attribute(2, 2, c.uv, 0, 0, 0, 1);
        Attribute(3, 4, c.color, 1, 1, 1, 1);
        Attribute(9, 4, c.boneIndices, 0, 0, 0, 0);
        Attribute(10, 4, c.boneWeights, 0, 0, 0, 0);
        glBindBuffer(GL_ARRAY_BUFFER, c.instances);
        for (GLuint i = 0; i < 5; ++i) {
            glEnableVertexAttribArray(4 + i);
            glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, 80,
                                  reinterpret_cast<const void*>(uintptr_t(i * 16)));
            glVertexAttribDivisor(4 + i, 1);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, c.indices);
        GLenum type = c.wideIndices ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
        size_t size = c.wideIndices ? 4 : 2;
        glDrawElementsInstanced(GL_TRIANGLES, c.indexCount, type,
                                reinterpret_cast<const void*>(size_t(c.indexOffset) * size),
                                c.instanceCount);
        ++counters.draws;
    }

    void Resolve(uint32_t from, uint32_t to, int w, int h) override {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
        glDisable(GL_SCISSOR_TEST);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        RestoreTarget();
    }

    void CopyTexture(uint32_t from, uint32_t to, int w, int h) override {
        glBindFramebuffer(GL_FRAMEBUFFER, from);
        glBindTexture(GL_TEXTURE_2D, to);
        glDisable(GL_SCISSOR_TEST);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w, h);
        RestoreTarget();
    }

    std::vector<uint8_t> ReadPixels(uint32_t fb, int x, int y, int w, int h) override {
        std::vector<uint8_t> out(size_t(std::max(w, 0)) * size_t(std::max(h, 0)) * 4);
        if (out.empty()) return out;
        glBindFramebuffer(GL_FRAMEBUFFER, fb);
        glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        RestoreTarget();
        return out;
    }

    void Present() override {
        if (!Engine::Application::isHeadless()) SDL_GL_SwapWindow(window_);
    }

private:
    // Work on other framebuffers leaves the drawing target as it was.
    void RestoreTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, boundTarget_ == ~0u ? 0 : boundTarget_);
        glEnable(GL_SCISSOR_TEST);
    }

    static std::string InfoLog(GLuint o, bool program) {
        GLint n = 0;
        program ? glGetProgramiv(o, GL_INFO_LOG_LENGTH, &n)
                : glGetShaderiv(o, GL_INFO_LOG_LENGTH, &n);
        std::string s(size_t(std::max(n, 1)), '\0');
        program ? glGetProgramInfoLog(o, n, nullptr, s.data())
                : glGetShaderInfoLog(o, n, nullptr, s.data());
        while (!s.empty() && (s.back() == '\0' || s.back() == '\n')) s.pop_back();
        return s;
    }

    static GLuint Compile(GLenum stage, const std::string& src, std::string& error) {
        GLuint s = glCreateShader(stage);
        const char* text = src.c_str();
        glShaderSource(s, 1, &text, nullptr);
        glCompileShader(s);
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (ok) return s;
        error = (stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + InfoLog(s, false);
        glDeleteShader(s);
        return 0;
    }

    // A missing attribute reads the constant given.
    static void Attribute(GLuint index, GLint size, long offset, float x, float y, float z,
                          float w) {
        if (offset < 0) {
            glDisableVertexAttribArray(index);
            glVertexAttrib4f(index, x, y, z, w);
            return;
        }
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, 0,
                              reinterpret_cast<const void*>(uintptr_t(offset)));
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string name_;
    std::vector<std::string> extensions_;
    int width_ = 0, height_ = 0;
    GLint maxSamples_ = 1, maxTexture_ = 2048;
    bool floatTargets_ = false, stateKnown_ = false;
    uint32_t boundTarget_ = ~0u, program_ = 0;
    std::unordered_map<uint32_t, bool> mips_;
    std::unordered_set<uint32_t> depthOnlyTextures_, depthOnlyBuffers_;
};

std::unique_ptr<Device>& Slot() {
    static std::unique_ptr<Device>* d = new std::unique_ptr<Device>();
    return *d;
}

}  // namespace

long GpuCounters::LiveTotal() const {
    long n = 0;
    for (long v : live) n += v;
    return n;
}

Device& Device::Get() {
    auto& d = Slot();
    if (!d) d = std::make_unique<GlesDevice>();
    return *d;
}

Device* Device::IfMade() {
    return Slot().get();
}

}  // namespace qv
