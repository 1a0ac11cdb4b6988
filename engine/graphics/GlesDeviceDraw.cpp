// Draw submission: the target, clears, fixed-function state, uniforms, draws and copies between
// framebuffers. Script numbers for blend, compare and stencil become GL enums here.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "graphics/GlesDevice.h"

namespace qv {
namespace {

// Indexed by the blend number, so the order is fixed: source 5 with destination 10 is ordinary
// alpha blending, GL_SRC_ALPHA with GL_ONE_MINUS_SRC_ALPHA.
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
// Both 0 and 8 mean that the test always passes; 4 is less-or-equal.
const GLenum kCompare[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                           GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
const GLenum kStencilOp[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                             GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};

// The numbers can come from material properties, so one outside the table gives the fallback
// instead of reading past the end.
template <size_t N>
GLenum Pick(const GLenum (&table)[N], int i, GLenum fallback) {
    return i >= 0 && size_t(i) < N ? table[i] : fallback;
}

}  // namespace

// The binding is skipped for the current target, but the rectangle is set each time because it can
// change on the same framebuffer. The scissor is needed besides the viewport: glClear ignores the
// viewport and would wipe the whole target.
void GlesDevice::SetTarget(uint32_t fb, int x, int y, int w, int h) {
    if (fb != boundTarget_) glBindFramebuffer(GL_FRAMEBUFFER, fb);
    boundTarget_ = fb;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
}

// glClear obeys the write masks left by the last SetState(), so they are opened first; after a
// pass with zwrite off the depth clear would otherwise do nothing. Stencil is cleared together
// with depth.
void GlesDevice::Clear(bool color, bool depth, const float c[4]) {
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
}

void GlesDevice::SetState(const RenderState& s) {
    // Source one and destination zero simply replace the old colour, which is what GL does with
    // blending disabled.
    bool blend = !(s.srcBlend == 1 && s.dstBlend == 0);
    if (blend) {
        glEnable(GL_BLEND);
        glBlendFunc(Pick(kBlend, s.srcBlend, GL_ONE), Pick(kBlend, s.dstBlend, GL_ZERO));
    } else {
        glDisable(GL_BLEND);
    }
    // Stays enabled even for passes that ignore depth, because GL also stops writing depth when
    // the test is off. Such passes use the "always" comparison instead.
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
    // The mask's bits run from red at 8 through green and blue to alpha at 1: 15 writes
    // everything, 14 leaves alpha alone.
    glColorMask(s.colorMask & 8 ? GL_TRUE : GL_FALSE, s.colorMask & 4 ? GL_TRUE : GL_FALSE,
                s.colorMask & 2 ? GL_TRUE : GL_FALSE, s.colorMask & 1 ? GL_TRUE : GL_FALSE);
}

// The remembered id must follow every change of program, which is why Destroy() clears it when
// that program goes.
void GlesDevice::UseProgram(uint32_t p) {
    if (p != program_) glUseProgram(p);
    program_ = p;
}

// Writes to the program in use, so UseProgram() comes first. The count is cut to the declared
// length, and v must hold that many whole elements of the uniform's type. A sampler's unit arrives
// as a float, exact for such small integers.
void GlesDevice::SetUniform(const UniformInfo& u, const float* v, int count) {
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

// The unit stays active afterwards, so a later texture call that binds for its own work replaces
// the texture on this unit.
void GlesDevice::BindTexture(int unit, uint32_t t) {
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, t);
}

void GlesDevice::Draw(const DrawCall& c) {
    // glVertexAttribPointer records the buffer bound at the time of the call, so the vertex
    // attributes must be set before the instance buffer is bound.
    glBindBuffer(GL_ARRAY_BUFFER, c.vertices);
    Attribute(0, 3, c.position, 0, 0, 0, 1);
    Attribute(1, 3, c.normal, 0, 0, 1, 0);
    Attribute(2, 2, c.uv, 0, 0, 0, 1);
    Attribute(3, 4, c.color, 1, 1, 1, 1);
    Attribute(9, 4, c.boneIndices, 0, 0, 0, 0);
    Attribute(10, 4, c.boneWeights, 0, 0, 0, 0);
    glBindBuffer(GL_ARRAY_BUFFER, c.instances);
    // Locations 4 to 7 take the matrix columns at bytes 0, 16, 32 and 48, and location 8 the
    // colour at 64; the stride of 80 is one Instance. A divisor of 1 advances them once per
    // instance instead of once per vertex.
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(4 + i);
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, 80,
                              reinterpret_cast<const void*>(uintptr_t(i * 16)));
        glVertexAttribDivisor(4 + i, 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, c.indices);
    GLenum type = c.wideIndices ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    size_t size = c.wideIndices ? 4 : 2;
    // The offset counts indices, while GL wants bytes: index 300 is byte 600 with short indices
    // and 1200 with wide ones.
    glDrawElementsInstanced(GL_TRIANGLES, c.indexCount, type,
                            reinterpret_cast<const void*>(size_t(c.indexOffset) * size),
                            c.instanceCount);
    ++counters.draws;
}

void GlesDevice::Resolve(uint32_t from, uint32_t to, int w, int h) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // A blit is clipped by the scissor, which still holds the rectangle of the last target.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    RestoreTarget();
}

// Overwrites the lower left w by h texels of level 0, so the destination needs storage of at least
// that size. It stays bound on the active unit.
void GlesDevice::CopyTexture(uint32_t from, uint32_t to, int w, int h) {
    glBindFramebuffer(GL_FRAMEBUFFER, from);
    glBindTexture(GL_TEXTURE_2D, to);
    glDisable(GL_SCISSOR_TEST);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w, h);
    RestoreTarget();
}

std::vector<uint8_t> GlesDevice::ReadPixels(uint32_t fb, int x, int y, int w, int h) {
    // Four bytes a pixel, so 2 by 3 gives 24. A zero or negative size returns an empty result
    // without touching GL. Rows come bottom first, as GL stores them.
    std::vector<uint8_t> out(size_t(std::max(w, 0)) * size_t(std::max(h, 0)) * 4);
    if (out.empty()) return out;
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    RestoreTarget();
    return out;
}

// Called after any method that binds a framebuffer directly, or SetTarget() would trust a stale id
// and skip a binding it needs. An unknown target becomes the default framebuffer, while the marker
// stays, so the next SetTarget() binds for certain.
void GlesDevice::RestoreTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, boundTarget_ == ~0u ? 0 : boundTarget_);
    glEnable(GL_SCISSOR_TEST);
}

void GlesDevice::Attribute(GLuint index, GLint size, long offset, float x, float y, float z,
                           float w) {
    // A negative offset marks an attribute the mesh lacks. With a stride of 0 each attribute is a
    // packed run of its own, not interleaved with the others.
    if (offset < 0) {
        glDisableVertexAttribArray(index);
        glVertexAttrib4f(index, x, y, z, w);
        return;
    }
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, 0,
                          reinterpret_cast<const void*>(uintptr_t(offset)));
}

}  // namespace qv
