/*
 * Draws a mesh with a material once for each shader pass that applies, for a batch of instances.
 * Draw() checks the request, picks the shader and sub-shader, lets DrawOwnCaster() take over when
 * the material's shader has its own caster passes, and uploads the instances. For each pass it
 * then resolves the fixed-function state, selects the program, binds uniforms and textures and
 * submits. Values are found through Lookup, which puts the request's block before the material,
 * the globals and finally the shader's defaults. The instance buffer is shared by successive
 * draws, so its contents last only until the next upload.
 */
#include "graphics/Draw.h"

#include <cstring>
#include <vector>

#include "graphics/Device.h"
#include "graphics/Graphics.h"
#include "graphics/Material.h"
#include "graphics/Mesh.h"
#include "graphics/Shader.h"
#include "graphics/Texture.h"
#include "graphics/Texture2D.h"

namespace qv {
namespace {

// The names become ids once, at static initialization, so that BindValues() compares integers for
// every uniform instead of strings.
const int kMatrixV = PropertyId("qv_MatrixV");
const int kMatrixP = PropertyId("qv_MatrixP");
const int kMatrixVP = PropertyId("qv_MatrixVP");
const int kTime = PropertyId("qv_Time");
const int kCameraPos = PropertyId("qv_WorldSpaceCameraPos");
const int kScreen = PropertyId("qv_ScreenParams");
const int kColor = PropertyId("_Color");

// Borrows its pointers for the length of one draw, and each of them may be null. Find() covers
// values that were set, Default() those the shader declares; they stay apart so that a global
// still wins over a default.
struct Lookup {
    const PropertySet* block;
    const PropertySet* material;
    const Engine::Shader* shader;

    const PropertySet::Value* Find(int id) const {
        if (block)
            if (auto* v = block->Find(id)) return v;
        if (material)
            if (auto* v = material->Find(id)) return v;
        return Engine::Shader::globals().Find(id);
    }
    const PropertyDefault* Default(int id) const {
        if (shader)
            for (auto& p : shader->desc().properties)
                if (p.id == id) return &p;
        return nullptr;
    }
    // A state is either a literal or a property reference; a negative property id marks the
    // literal. A reference tries the values that were set, then the shader's default, and ends at
    // the literal when neither exists. The float is cut to an integer, so 4.9 gives 4.
    int Int(const StateValue& s) const {
        if (s.property < 0) return s.literal;
        if (auto* v = Find(s.property)) return int(v->v[0]);
        if (auto* d = Default(s.property)) return int(d->v[0]);
        return s.literal;
    }
};

// Turns a pass description into concrete state. The same pass can give different state for two
// materials, because nearly every field may refer to a property.
RenderState Resolve(const PassDesc& p, const Lookup& l, bool fullscreen) {
    RenderState s;
    s.srcBlend = l.Int(p.srcBlend);
    s.dstBlend = l.Int(p.dstBlend);
    s.zwrite = l.Int(p.zwrite) != 0;
    s.ztest = l.Int(p.ztest);
    s.cull = l.Int(p.cull);
    s.colorMask = l.Int(p.colorMask);
    s.stencil = p.stencil;
    s.stencilRef = l.Int(p.stencilRef);
    s.stencilReadMask = l.Int(p.stencilReadMask);
    s.stencilWriteMask = l.Int(p.stencilWriteMask);
    s.stencilComp = l.Int(p.stencilComp);
    s.stencilPass = l.Int(p.stencilPass);
    s.stencilFail = l.Int(p.stencilFail);
    s.stencilZFail = l.Int(p.stencilZFail);
    // Inverted culling swaps 1 and 2: 3 - 1 is 2 and 3 - 2 is 1. The guard leaves 0, no culling,
    // as it is, where the subtraction would give 3.
    if (Engine::Graphics::invertCulling() && (s.cull == 1 || s.cull == 2)) s.cull = 3 - s.cull;
    // Applied last so that it wins over both the pass and the inverted culling. Compare number 8
    // is "always" in the device's table.
    if (fullscreen) {
        s.cull = 0;
        s.ztest = 8;
        s.zwrite = false;
    }
    return s;
}

// Yields a handle to bind whatever was found: a value of another kind counts as no texture, and
// then the default's name picks black, or white for any other name or no default. A texture whose
// handle is 0 is replaced by white too.
uint32_t TextureHandle(const PropertySet::Value* v, const PropertyDefault* d) {
    Engine::Texture* t = v && v->kind == PropertySet::Kind::Texture ? v->texture.Get() : nullptr;
    if (!t) {
        bool black = d && d->texture == "black";
        t = black ? Engine::Texture2D::blackTexture() : Engine::Texture2D::whiteTexture();
    }
    uint32_t h = t->SampleHandle();
    return h ? h : Engine::Texture2D::whiteTexture()->SampleHandle();
}

// Expects the program to be in use already, since uniforms are written to the current program.
// prog.properties runs parallel to prog.uniforms: index i in one belongs to index i in the other.
void BindValues(Device& d, const Engine::Shader::Program& prog, const Lookup& l, const View& view) {
    // Every texture is made ready before any is bound: readying one (a resolve, new sampling
    // state) may touch the texture bound on the active unit.
    uint32_t handles[16] = {};
    int samplers = 0;
    for (size_t i = 0; i < prog.uniforms.size() && samplers < 16; ++i)
        if (prog.uniforms[i].type == UniformType::Sampler)
            handles[samplers++] =
                TextureHandle(l.Find(prog.properties[i]), l.Default(prog.properties[i]));
    int unit = 0;
    // Walks the uniforms in the same order as the loop above, so the n-th sampler finds its
    // texture in handles[n]. Changing the order or the filter of one loop alone would pair
    // samplers with the wrong textures.
    for (size_t i = 0; i < prog.uniforms.size(); ++i) {
        auto& u = prog.uniforms[i];
        int id = prog.properties[i];
        if (u.type == UniformType::Sampler) {
            // Only sixteen units are filled; a sampler beyond them gets neither a texture nor a
            // unit number.
            if (unit >= 16) continue;
            d.BindTexture(unit, handles[unit]);
            float f = float(unit++);
            d.SetUniform(u, &f, 1);
            continue;
        }
        // Camera values are tested before any lookup, so a material property of the same name
        // cannot override them. The time is different: it uses a value that was set if there is
        // one, and zeros otherwise.
        if (id == kMatrixV) {
            d.SetUniform(u, &view.view.m[0][0], 1);
        } else if (id == kMatrixP) {
            d.SetUniform(u, &view.projection.m[0][0], 1);
        } else if (id == kMatrixVP) {
            d.SetUniform(u, &view.viewProjection.m[0][0], 1);
        } else if (id == kCameraPos) {
            d.SetUniform(u, &view.cameraPosition.x, 1);
        } else if (id == kScreen) {
            // The last two components are one plus the size of a pixel: a view 800 wide gives
            // 1.00125.
            float s[4] = {float(view.width), float(view.height), 1 + 1.f / float(view.width),
                          1 + 1.f / float(view.height)};
            d.SetUniform(u, s, 1);
        } else if (id == kTime && !l.Find(id)) {
            float t[4] = {};
            d.SetUniform(u, t, 1);
        } else if (auto* v = l.Find(id); v && v->kind == PropertySet::Kind::VectorArray) {
            // The array is a flat run of floats, four to a vector: 12 floats upload 3 vectors, and
            // SetUniform() cuts that to the length declared in the shader. An empty array uploads
            // nothing.
            if (u.type == UniformType::Vec4 && !v->array.empty())
                d.SetUniform(u, v->array.data(), int(v->array.size() / 4));
        } else if (auto* v = l.Find(id)) {
            d.SetUniform(u, v->v, 1);
        } else if (auto* def = l.Default(id)) {
            d.SetUniform(u, def->v, 1);
        } else {
            // A program keeps its uniform values between draws, so an unknown property is written
            // as zero rather than left with what an earlier material put there. Sixteen floats are
            // enough for a matrix, the largest type uploaded.
            static const float zero[16] = {};
            d.SetUniform(u, zero, 1);
        }
    }
}

// One buffer is made on first use and refilled for every request. An Instance is 20 floats, 80
// bytes, so three of them upload 240 bytes; GlesDevice::Draw() relies on that stride.
uint32_t InstanceBuffer(Device& d, const Instance* data, int count) {
    static uint32_t buffer = 0;
    if (!buffer) buffer = d.CreateBuffer(nullptr, 0);
    d.UpdateBuffer(buffer, data, sizeof(Instance) * size_t(count));
    return buffer;
}

bool IsCaster(const PassDesc& pass) {
    auto it = pass.tags.find("LightMode");
    return it != pass.tags.end() && it->second == "ShadowCaster";
}

// A shader whose vertices move in ways a replacement cannot know (skinning, bending) carries
// its own caster passes, tagged LightMode=ShadowCaster and named like the replacement's pass;
// a camera with that replacement draws them in its place. Other cameras never draw them.
bool DrawOwnCaster(const View& view, const DrawRequest& r, int sub) {
    // True means the request is finished, false that Draw() should go on with the replacement's
    // passes. Draw() has already checked that the material, its shader and the replacement are
    // usable and that sub is not negative.
    Engine::Shader* own = r.material->shader();
    if (!r.replacementTag.empty() && own->GetTag(r.replacementTag).empty()) return false;
    int replacementSub =
        r.replacementTag.empty()
            ? r.replacement->ActiveSubShader()
            : r.replacement->SubShaderWithTag(r.replacementTag, own->GetTag(r.replacementTag));
    if (replacementSub < 0) return false;
    auto& wanted = r.replacement->desc().subShaders[size_t(replacementSub)].passes;
    auto& passes = own->desc().subShaders[size_t(sub)].passes;
    bool drawn = false;
    DrawCall call;
    for (auto& w : wanted)
        for (size_t p = 0; p < passes.size(); ++p) {
            if (!IsCaster(passes[p]) || passes[p].name != w.name) continue;
            // The mesh is prepared only once a matching pass turns up. If that fails the answer is
            // still true, because the replacement would have to draw the same submesh.
            if (!drawn && !r.mesh->Prepare(r.submesh, call)) return true;
            auto* prog = own->GetProgram(sub, int(p), r.material->keywords());
            if (!prog) continue;
            auto& d = Device::Get();
            // Defaults come from the material's own shader here, while the main path in Draw()
            // takes them from the replacement.
            Lookup l{r.block, &r.material->values(), own};
            call.instanceCount = r.count;
            call.instances = InstanceBuffer(d, r.instances, r.count);
            d.SetState(Resolve(passes[p], l, false));
            d.UseProgram(prog->id);
            BindValues(d, *prog, l, view);
            d.Draw(call);
            drawn = true;
        }
    return drawn;
}

}  // namespace

// Follows the same precedence as uniforms do, so the instance colour agrees with what a uniform of
// that name would receive. Material and block may both be null; with no value and no default the
// colour is white.
void InstanceColor(const Engine::Material* material, const PropertySet* block, float out[4]) {
    Lookup l{block, material ? &material->values() : nullptr,
             material ? material->shader() : nullptr};
    const float* v = nullptr;
    if (auto* f = l.Find(kColor))
        v = f->v;
    else if (auto* def = l.Default(kColor))
        v = def->v;
    static const float white[4] = {1, 1, 1, 1};
    std::memcpy(out, v ? v : white, sizeof(float) * 4);
}

Instance MakeInstance(const Engine::Matrix4x4& m, const Engine::Material* material,
                      const PropertySet* block) {
    Instance i;
    std::memcpy(i.matrix, m.m, sizeof i.matrix);
    InstanceColor(material, block, i.color);
    return i;
}

void Draw(const View& view, const DrawRequest& r) {
    Engine::Material* mat = r.material;
    if (!r.mesh || !r.mesh->IsAlive() || !mat || !mat->IsAlive() || r.count <= 0) return;
    Engine::Shader* shader = mat->shader();
    if (!shader) return;
    // This is the sub-shader of the material's own shader, which DrawOwnCaster() needs; with a
    // replacement it is overwritten below.
    int sub = shader->ActiveSubShader();
    if (r.replacement && r.replacement->IsAlive() && sub >= 0 && DrawOwnCaster(view, r, sub))
        return;
    if (r.replacement) {
        if (!r.replacement->IsAlive()) return;
        if (r.replacementTag.empty()) {
            sub = r.replacement->ActiveSubShader();
        } else {
            sub =
                r.replacement->SubShaderWithTag(r.replacementTag, shader->GetTag(r.replacementTag));
            // A material without the tag must not be drawn, whatever sub-shader the lookup gave
            // for an empty value.
            if (shader->GetTag(r.replacementTag).empty()) sub = -1;
        }
        shader = r.replacement;
    }
    if (sub < 0) return;
    DrawCall call;
    if (!r.mesh->Prepare(r.submesh, call)) return;
    auto& d = Device::Get();
    auto& passes = shader->desc().subShaders[size_t(sub)].passes;
    // With a replacement, the values and keywords are still the material's; only the passes and
    // the defaults come from the replacement shader.
    Lookup l{r.block, &mat->values(), shader};
    call.instanceCount = r.count;
    call.instances = InstanceBuffer(d, r.instances, r.count);
    // The instances were uploaded once above and serve every pass. A requested index outside the
    // list matches no pass and draws nothing, and a pass without a program is skipped while the
    // others still draw.
    for (size_t p = 0; p < passes.size(); ++p) {
        if (r.pass >= 0 && size_t(r.pass) != p) continue;
        if (!r.replacement && IsCaster(passes[p])) continue;
        auto* prog = shader->GetProgram(sub, int(p), mat->keywords());
        if (!prog) continue;
        d.SetState(Resolve(passes[p], l, r.fullscreen));
        d.UseProgram(prog->id);
        BindValues(d, *prog, l, view);
        d.Draw(call);
    }
}

}  // namespace qv
