/*
 * Records drawing work as a list of commands and plays it back later against a camera's context.
 * The recording methods only append a Command through Add; Execute walks the list in order and
 * does the GPU and shader work. Render targets are kept as identifiers and looked up at playback,
 * so a command can name a temporary that an earlier one creates. Playback shares state through the
 * context's bound target, the table of temporaries and Shader::globals(), so the order of commands
 * matters and some effects outlast the run.
 */
#include "graphics/CommandBuffer.h"

#include <map>

#include "graphics/CommandContext.h"
#include "graphics/Device.h"
#include "graphics/Material.h"
#include "graphics/Mesh.h"
#include "graphics/Renderer.h"
#include "graphics/Shader.h"
#include "scene/Transform.h"

namespace Engine {
namespace {

// Values of Command::kind. Execute has a case for each except kSample, which reaches its default
// branch and does nothing.
enum Kind {
    kSetTarget,
    kClearTarget,
    kBlit,
    kCopy,
    kDrawMesh,
    kDrawRenderer,
    kGetTemp,
    kReleaseTemp,
    kGlobalTexture,
    kGlobalValue,
    kKeyword,
    kSample
};

// Temporaries by property id, shared by every buffer in the frame.
std::map<int, Ref<RenderTexture>>& Temporaries() {
    // Allocated once and never deleted, so static destruction at exit does not release the
    // textures still held here.
    static auto* t = new std::map<int, Ref<RenderTexture>>();
    return *t;
}

// Looks in a fixed order: explicit texture, then property id, then builtin kind. Null can mean the
// screen, as when the camera has no target texture, or a failed lookup; callers use Dead to tell
// these apart.
Texture* Resolve(const RenderTargetIdentifier& id, const qv::CommandContext& c) {
    if (id.texture.Raw()) return id.texture.Get();
    if (id.nameID >= 0) {
        auto& t = Temporaries();
        // A live temporary hides a global texture of the same id; an emptied slot falls through to
        // the global.
        if (auto it = t.find(id.nameID); it != t.end() && it->second) return it->second.Get();
        return Shader::globals().GetTexture(id.nameID);
    }
    if (id.builtin == BuiltinRenderTextureType::CameraTarget) return c.cameraTarget;
    if (id.builtin == BuiltinRenderTextureType::CurrentActive) return c.current;
    return nullptr;
}

// Whether the identifier names something that can no longer be found.
bool Dead(const RenderTargetIdentifier& id, const qv::CommandContext& c) {
    // Raw set while Get gives null marks a texture that was named but has since died, as opposed
    // to one never given.
    if (id.texture.Raw()) return !id.texture.Get();
    if (id.nameID >= 0) return Resolve(id, c) == nullptr;
    return false;
}

// Binds the target; false when it names a dead texture or one that cannot be drawn into.
bool BindTarget(const RenderTargetIdentifier& id, qv::CommandContext& c) {
    if (Dead(id, c)) return false;
    // The camera target goes through BindCamera so that its viewport offset and size are restored;
    // Bind would cover the whole texture instead.
    if (id.builtin == BuiltinRenderTextureType::CameraTarget && !id.texture.Raw() &&
        id.nameID < 0) {
        c.BindCamera();
        return true;
    }
    // Nothing to do, and passing the current target through Bind would lose the camera's viewport
    // when the camera is what is bound.
    if (id.builtin == BuiltinRenderTextureType::CurrentActive && !id.texture.Raw() && id.nameID < 0)
        return true;
    // With no texture, no id and a builtin that Resolve doesn't handle, t is null and Bind selects
    // the screen. A texture that isn't a RenderTexture is refused.
    Texture* t = Resolve(id, c);
    auto* rt = dynamic_cast<RenderTexture*>(t);
    if (t && !rt) return false;
    c.Bind(rt);
    return true;
}

}  // namespace

// One flat record for all kinds; each kind fills only its own fields and leaves the rest at their
// defaults. For a blit or copy, a is the source and b the destination; elsewhere a is the only
// identifier used. The Ref fields are checked again at playback, because their objects can die
// after recording.
struct CommandBuffer::Command {
    int kind = 0;
    RenderTargetIdentifier a, b;
    Ref<Material> material;
    Ref<Mesh> mesh;
    Ref<Renderer> renderer;
    Matrix4x4 matrix;
    int submesh = 0, pass = -1, id = -1, width = 0, height = 0, depth = 0, samples = 1;
    FilterMode filter = FilterMode::Bilinear;
    RenderTextureFormat format = RenderTextureFormat::ARGB32;
    qv::PropertySet block;
    // SetGlobalFloat doesn't set this and relies on the Float default.
    qv::PropertySet::Kind valueKind = qv::PropertySet::Kind::Float;
    float v[16] = {};
    // EndSample and DisableShaderKeyword rely on enable starting out false.
    bool clearDepth = false, clearColor = false, enable = false;
    Color color;
    std::string keyword;
};

// Defined here, like the destructor, because Command is complete only in this file and the vector
// needs its full type to destroy elements.
CommandBuffer::CommandBuffer() = default;
CommandBuffer::~CommandBuffer() = default;

int CommandBuffer::commandCount() const {
    return int(commands_.size());
}

void CommandBuffer::Clear() {
    commands_.clear();
}

// The returned reference is good only until the next Add, since growing the vector can move its
// elements. Callers fill it in at once and don't keep it.
CommandBuffer::Command& CommandBuffer::Add(int kind) {
    commands_.emplace_back();
    commands_.back().kind = kind;
    return commands_.back();
}

void CommandBuffer::SetRenderTarget(const RenderTargetIdentifier& target) {
    Add(kSetTarget).a = target;
}

void CommandBuffer::SetRenderTarget(const RenderTargetIdentifier& target, RenderBufferLoadAction,
                                    RenderBufferStoreAction) {
    SetRenderTarget(target);
}

void CommandBuffer::SetRenderTarget(const RenderTargetIdentifier& color,
                                    const RenderTargetIdentifier&) {
    SetRenderTarget(color);
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, const Color& background) {
    auto& c = Add(kClearTarget);
    c.clearDepth = clearDepth;
    c.clearColor = clearColor;
    c.color = background;
}

void CommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest) {
    Blit(source, dest, nullptr, -1);
}

void CommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest,
                         Material* material, int pass) {
    auto& c = Add(kBlit);
    c.a = source;
    c.b = dest;
    c.material = material;
    c.pass = pass;
}

void CommandBuffer::CopyTexture(const RenderTargetIdentifier& source,
                                const RenderTargetIdentifier& dest) {
    auto& c = Add(kCopy);
    c.a = source;
    c.b = dest;
}

void CommandBuffer::DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material) {
    DrawMesh(mesh, matrix, material, 0, -1, nullptr);
}

void CommandBuffer::DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int submesh,
                             int pass, MaterialPropertyBlock* properties) {
    auto& c = Add(kDrawMesh);
    c.mesh = mesh;
    c.matrix = matrix;
    c.material = material;
    c.submesh = submesh;
    c.pass = pass;
    // Copies the values, so the caller may change or reuse its block afterwards. Without
    // properties the block stays empty, which Execute turns into a null pointer.
    if (properties) c.block = properties->values;
}

void CommandBuffer::DrawRenderer(Renderer* renderer, Material* material, int submesh, int pass) {
    auto& c = Add(kDrawRenderer);
    c.renderer = renderer;
    c.material = material;
    c.submesh = submesh;
    c.pass = pass;
}

// Negative sizes are stored as given and worked out in Execute, so one buffer can serve cameras of
// different sizes.
void CommandBuffer::GetTemporaryRT(int nameID, int width, int height, int depth, FilterMode filter,
                                   RenderTextureFormat format, int antiAliasing) {
    auto& c = Add(kGetTemp);
    c.id = nameID;
    c.width = width;
    c.height = height;
    c.depth = depth;
    c.filter = filter;
    c.format = format;
    c.samples = antiAliasing;
}

void CommandBuffer::GetTemporaryRT(int nameID, int width, int height, int depth) {
    GetTemporaryRT(nameID, width, height, depth, FilterMode::Bilinear, RenderTextureFormat::ARGB32,
                   1);
}

void CommandBuffer::ReleaseTemporaryRT(int nameID) {
    Add(kReleaseTemp).id = nameID;
}

void CommandBuffer::SetGlobalTexture(int nameID, const RenderTargetIdentifier& value) {
    auto& c = Add(kGlobalTexture);
    c.id = nameID;
    c.a = value;
}

// The name is turned into an id while recording; playback works with the id alone.
void CommandBuffer::SetGlobalTexture(const std::string& name, const RenderTargetIdentifier& value) {
    SetGlobalTexture(qv::PropertyId(name), value);
}

void CommandBuffer::SetGlobalFloat(int nameID, float value) {
    auto& c = Add(kGlobalValue);
    c.id = nameID;
    c.v[0] = value;
}

void CommandBuffer::SetGlobalVector(int nameID, const Vector4& value) {
    auto& c = Add(kGlobalValue);
    c.id = nameID;
    c.valueKind = qv::PropertySet::Kind::Vector;
    c.v[0] = value.x;
    c.v[1] = value.y;
    c.v[2] = value.z;
    c.v[3] = value.w;
}

// Stored as a vector in r, g, b, a order, so at playback it is no different from a SetGlobalVector
// command.
void CommandBuffer::SetGlobalColor(int nameID, const Color& value) {
    SetGlobalVector(nameID, {value.r, value.g, value.b, value.a});
}

// Travels in the command's matrix field, not in v, and Execute reads it from there.
void CommandBuffer::SetGlobalMatrix(int nameID, const Matrix4x4& value) {
    auto& c = Add(kGlobalValue);
    c.id = nameID;
    c.valueKind = qv::PropertySet::Kind::Matrix;
    c.matrix = value;
}

void CommandBuffer::BeginSample(const std::string& name) {
    auto& c = Add(kSample);
    c.keyword = name;
    c.enable = true;
}

void CommandBuffer::EndSample(const std::string& name) {
    Add(kSample).keyword = name;
}

void CommandBuffer::EnableShaderKeyword(const std::string& keyword) {
    auto& c = Add(kKeyword);
    c.keyword = keyword;
    c.enable = true;
}

void CommandBuffer::DisableShaderKeyword(const std::string& keyword) {
    Add(kKeyword).keyword = keyword;
}

// Leaves the command list unchanged, so a buffer can be run again. A command that can't run is
// skipped and the loop goes on with the next. The target left in ctx carries over from command to
// command.
void CommandBuffer::Execute(qv::CommandContext& ctx) const {
    for (size_t i = 0; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        switch (c.kind) {
            case kSetTarget:
                // When binding fails the previous target stays bound, and later clears and draws
                // go to it.
                BindTarget(c.a, ctx);
                break;
            case kClearTarget: {
                float rgba[4] = {c.color.r, c.color.g, c.color.b, c.color.a};
                // Clears whatever is bound at this point. Device::Clear takes colour before depth,
                // the reverse of ClearRenderTarget.
                qv::Device::Get().Clear(c.clearColor, c.clearDepth, rgba);
                break;
            }
            case kBlit: {
                // A material that was given but has died skips the blit. One that was never given
                // passes as null, and BlitBound then uses the copy material.
                if (c.material.Raw() && !c.material.Get()) break;
                if (Dead(c.a, ctx)) break;
                // The source must be resolved before BindTarget changes ctx.current; otherwise a
                // CurrentActive source would turn into the destination.
                Texture* src = Resolve(c.a, ctx);
                // A blit leaves its destination bound, as the next command expects.
                if (BindTarget(c.b, ctx)) qv::BlitBound(ctx.view, src, c.material.Get(), c.pass);
                break;
            }
            case kCopy: {
                auto* src = dynamic_cast<RenderTexture*>(Resolve(c.a, ctx));
                auto* dst = Resolve(c.b, ctx);
                // A live identifier can still resolve to null, as the screen does, and then there
                // is no texture to copy into.
                if (Dead(c.a, ctx) || Dead(c.b, ctx) || !dst) break;
                if (src) {
                    // Copies only the area both textures share: 512x512 into 256x1024 copies
                    // 256x512.
                    qv::Device::Get().CopyTexture(src->ReadTarget(), dst->SampleHandle(),
                                                  std::min(src->width(), dst->width()),
                                                  std::min(src->height(), dst->height()));
                    // Sets the context's target and viewport again, so later draws don't depend on
                    // what the copy left bound.
                    ctx.Rebind();
                }
                break;
            }
            case kDrawRenderer: {
                Renderer* renderer = c.renderer.Get();
                Mesh* mesh = renderer ? renderer->drawnMesh() : nullptr;
                if (!mesh || !c.material.Get()) break;
                // The transform and property block are read now, so the draw follows changes made
                // to the renderer since recording.
                qv::Instance inst = qv::MakeInstance(renderer->transform()->localToWorldMatrix(),
                                                     c.material.Get(), renderer->block());
                qv::DrawRequest r;
                r.mesh = mesh;
                r.submesh = c.submesh;
                r.material = c.material.Get();
                r.pass = c.pass;
                r.block = renderer->block();
                r.instances = &inst;
                qv::Draw(ctx.view, r);
                break;
            }
            case kDrawMesh: {
                if (!c.mesh.Get() || !c.material.Get()) break;
                // Points into the recorded command, which outlives the draw call below.
                const qv::PropertySet* block = c.block.Empty() ? nullptr : &c.block;
                qv::Instance inst = qv::MakeInstance(c.matrix, c.material.Get(), block);
                qv::DrawRequest r;
                r.mesh = c.mesh.Get();
                r.submesh = c.submesh;
                r.material = c.material.Get();
                r.pass = c.pass;
                r.block = block;
                r.instances = &inst;
                qv::Draw(ctx.view, r);
                break;
            }
            case kGetTemp: {
                // Negative sizes divide the camera's viewport, not the current target: with a
                // width of 1920, -2 gives 960. The floor of 1 keeps a large divisor from giving
                // zero, as -8 would for 5 pixels. Zero and positive sizes pass unchanged.
                auto size = [](int v, int camera) { return v < 0 ? std::max(1, camera / -v) : v; };
                RenderTexture* t = RenderTexture::GetTemporary(size(c.width, ctx.width),
                                                               size(c.height, ctx.height), c.depth,
                                                               c.format, c.samples);
                t->filterMode(c.filter);
                auto& slot = Temporaries()[c.id];
                // A repeated request for an id replaces its texture. The old one is released only
                // after the new one was obtained, so the two can't be the same texture.
                if (slot) RenderTexture::ReleaseTemporary(slot.Get());
                slot = t;
                break;
            }
            case kReleaseTemp: {
                // The slot stays (empty), so that the next frame's request allocates nothing.
                auto& t = Temporaries();
                if (auto it = t.find(c.id); it != t.end() && it->second.Raw()) {
                    RenderTexture::ReleaseTemporary(it->second.Get());
                    it->second = nullptr;
                }
                break;
            }
            case kGlobalTexture:
                // A dead identifier leaves the global's earlier value in place. A live one that
                // resolves to null, such as a camera target that is the screen, sets null.
                if (!Dead(c.a, ctx)) Shader::globals().SetTexture(c.id, Resolve(c.a, ctx));
                break;
            case kGlobalValue:
                if (c.valueKind == qv::PropertySet::Kind::Float)
                    Shader::globals().SetFloat(c.id, c.v[0]);
                else if (c.valueKind == qv::PropertySet::Kind::Vector)
                    Shader::globals().SetVector(c.id, {c.v[0], c.v[1], c.v[2], c.v[3]});
                else
                    Shader::globals().SetMatrix(c.id, c.matrix);
                break;
            case kKeyword:
                c.enable ? Shader::EnableKeyword(c.keyword) : Shader::DisableKeyword(c.keyword);
                break;
            // Samples end up here: they count in commandCount but have no effect at playback.
            default:
                break;
        }
    }
}

}  // namespace Engine
