// Buffers, textures, renderbuffers, framebuffers and programs: everything the device makes and
// destroys, with the live counts that the leak tests read.
#include <algorithm>
#include <string>
#include <vector>

#include "graphics/GlesDevice.h"

namespace qv {
namespace {

struct FormatGl {
    GLenum internal, format, type;
};

// The three values have to be a combination that ES 3.0 accepts for glTexImage2D; renderbuffers
// use only the internal format. Depth24 carries stencil as well, unlike Depth16, and
// CreateFramebuffer() has to know the difference. Formats without a case become RGBA8.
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

}  // namespace

// Null data with a size reserves storage without filling it; the instance buffer starts with
// neither and gets its storage from UpdateBuffer().
uint32_t GlesDevice::CreateBuffer(const void* data, size_t bytes) {
    GLuint b = 0;
    glGenBuffers(1, &b);
    glBindBuffer(GL_ARRAY_BUFFER, b);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), data, GL_STATIC_DRAW);
    ++counters.live[int(GpuObject::Buffer)];
    return b;
}

// Respecifies the whole storage rather than part of it, so the size may change from call to call,
// and draws already submitted keep the data they were given.
void GlesDevice::UpdateBuffer(uint32_t b, const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, b);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), data, GL_STREAM_DRAW);
}

uint32_t GlesDevice::CreateTexture(const TextureDesc& d, const void* pixels) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    auto f = ToGl(d.format);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(f.internal), d.width, d.height, 0, f.format, f.type,
                 pixels);
    // Without pixels there is nothing to build the smaller levels from, so a render target gets
    // none even if the description asks for them.
    if (d.mips && pixels) glGenerateMipmap(GL_TEXTURE_2D);
    // Must be recorded before SetSampling() below, which chooses the minifying filter from it.
    mips_[t] = d.mips && pixels;
    if (d.format == TexelFormat::Depth16) depthOnlyTextures_.insert(t);
    ++counters.live[int(GpuObject::Texture)];
    SetSampling(t, d.linear, d.repeat);
    return t;
}

void GlesDevice::SetSampling(uint32_t t, bool linear, bool repeat) {
    glBindTexture(GL_TEXTURE_2D, t);
    GLint mag = linear ? GL_LINEAR : GL_NEAREST;
    // A mipmap filter on a texture without its smaller levels makes it incomplete, and sampling it
    // would give black; such a texture uses the plain filter for both directions.
    GLint min = mips_[t] ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

uint32_t GlesDevice::CreateRenderbuffer(int w, int h, int samples, TexelFormat f) {
    GLuint r = 0;
    glGenRenderbuffers(1, &r);
    glBindRenderbuffer(GL_RENDERBUFFER, r);
    // One sample or fewer is passed as 0, which makes ordinary single-sampled storage.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, ToGl(f).internal,
                                     w, h);
    if (f == TexelFormat::Depth16) depthOnlyBuffers_.insert(r);
    ++counters.live[int(GpuObject::Renderbuffer)];
    return r;
}

// An id of 0 means that attachment is absent. The framebuffer is returned and counted even when
// complete comes back false, so the caller still has to destroy it.
uint32_t GlesDevice::CreateFramebuffer(uint32_t colorTex, uint32_t colorRb, uint32_t depthRb,
                                       uint32_t depthTex, bool& complete) {
    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    if (colorTex)
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex, 0);
    if (colorRb)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb);
    // A 16-bit depth buffer has no stencil, and a depth-stencil attachment of it is no
    // attachment at all: depth tests would silently pass.
    if (depthRb)
        glFramebufferRenderbuffer(
            GL_FRAMEBUFFER,
            depthOnlyBuffers_.count(depthRb) ? GL_DEPTH_ATTACHMENT : GL_DEPTH_STENCIL_ATTACHMENT,
            GL_RENDERBUFFER, depthRb);
    // Depth textures need the same choice of attachment point as depth renderbuffers.
    if (depthTex)
        glFramebufferTexture2D(
            GL_FRAMEBUFFER,
            depthOnlyTextures_.count(depthTex) ? GL_DEPTH_ATTACHMENT : GL_DEPTH_STENCIL_ATTACHMENT,
            GL_TEXTURE_2D, depthTex, 0);
    // A depth-only target tells GL that there is no colour to write or read. Both settings belong
    // to this framebuffer, so others are unaffected.
    if (!colorTex && !colorRb) {
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    // The check looks at the bound framebuffer, so it has to come before RestoreTarget().
    complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    ++counters.live[int(GpuObject::Framebuffer)];
    RestoreTarget();
    return fb;
}

// Returns 0 with the reason in error when a stage or the link fails. The fragment stage is not
// compiled after a failed vertex stage, so the message is that of the first failure.
uint32_t GlesDevice::CreateProgram(const std::string& vs, const std::string& fs,
                                   std::string& error) {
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
    // The shaders are no longer needed by name. GL keeps one attached to a linked program until
    // that program is deleted, so this is right after success and failure alike.
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    if (p) ++counters.live[int(GpuObject::Program)];
    return p;
}

std::vector<UniformInfo> GlesDevice::Uniforms(uint32_t p) {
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
        // GL reports an array by its first element: "name[0]" is stored as "name", with the number
        // of elements in size.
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
            // A shadow sampler is bound like an ordinary one, by unit number on the 2D target, so
            // both share a type.
            case GL_SAMPLER_2D:
            case GL_SAMPLER_2D_SHADOW:
                t = UniformType::Sampler;
                break;
            default:
                break;
        }
        // The location is asked for with GL's full name, not the shortened one. It is -1 for a
        // uniform inside a block, which SetUniform() skips.
        out.push_back({s, t, glGetUniformLocation(p, name), int(size)});
    }
    return out;
}

// GL hands out freed ids again, so what was remembered about an object goes with it. Otherwise a
// new texture could inherit the depth-only mark or mipmap flag of an old one. An id of 0 is
// ignored and not counted.
void GlesDevice::Destroy(GpuObject kind, uint32_t id) {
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
            // GL falls back to the default framebuffer when the bound one is deleted. The unknown
            // marker forces the next SetTarget() to bind, even if a new framebuffer gets the same
            // id.
            if (boundTarget_ == id) boundTarget_ = ~0u;
            break;
        case GpuObject::Program:
            glDeleteProgram(id);
            if (program_ == id) program_ = 0;
            break;
        default:
            // Returns before the count below, so a kind that was not destroyed does not lower it.
            return;
    }
    --counters.live[int(kind)];
}

// The program flag selects the matching GL query, as shaders and programs have separate ones. The
// reported length includes the terminating zero, which is trimmed with trailing newlines; the
// buffer has at least one byte even for an empty log.
std::string GlesDevice::InfoLog(GLuint o, bool program) {
    GLint n = 0;
    program ? glGetProgramiv(o, GL_INFO_LOG_LENGTH, &n) : glGetShaderiv(o, GL_INFO_LOG_LENGTH, &n);
    std::string s(size_t(std::max(n, 1)), '\0');
    program ? glGetProgramInfoLog(o, n, nullptr, s.data())
            : glGetShaderInfoLog(o, n, nullptr, s.data());
    while (!s.empty() && (s.back() == '\0' || s.back() == '\n')) s.pop_back();
    return s;
}

// The caller owns the shader returned. On failure the log is read before the shader is deleted,
// since it goes with it, and the prefix tells which stage failed.
GLuint GlesDevice::Compile(GLenum stage, const std::string& src, std::string& error) {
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

}  // namespace qv
