/*
 * Hosts a 3D node inside the UI and prepares the clip, stencil, perspective, shadow and alpha
 * values its materials need. Setters mostly store values and raise flags; the Calculate and Update
 * methods derive uniforms and matrices from them, and the Apply methods write the results into a
 * given material or the live renderers. Changes to the target, material cloning or the shadow
 * request that the renderers be read again. The shadow is a flat quad under the target with a
 * material of its own.
 */
#include "models/ui/UiModelBase.h"

#include <cmath>

#include "graphics/MeshFilter.h"
#include "graphics/MeshRenderer.h"
#include "render/shader/ShaderManager.h"
#include "scene/Application.h"
#include "scene/Layers.h"
#include "scene/Transform.h"
#include "ui/Stage.h"

namespace QVGame {
namespace {

// One quad of side 1 in the XZ plane, built on first use and shared by all shadow nodes, so it
// must not be changed for a single model.
Engine::Mesh* GroundQuad() {
    static Engine::Ref<Engine::Mesh> mesh = [] {
        Engine::Ref<Engine::Mesh> m(new Engine::Mesh());
        m->name("UiModelShadowPlane");
        m->vertices({{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}});
        m->uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        m->normals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
        m->triangles({0, 1, 2, 0, 2, 3});
        return m;
    }();
    return mesh.Raw();
}

}  // namespace

UiModelBase::UiModelBase() : _materialPropertyBlock(new Engine::MaterialPropertyBlock()) {}
UiModelBase::~UiModelBase() = default;

// Materials are recovered before the new target is attached, while the previous one is still in
// place. The renderers are only flagged here, and a null target has none to read.
void UiModelBase::SetWrapTarget(Engine::Node* target, bool cloneMaterial) {
    RecoverMaterials();
    _cloneMaterial = cloneMaterial;
    AttachTarget(target);
    _supportMask = true;
    _needCacheRenderers = target != nullptr;
    SetSize(0, 0);
}

void UiModelBase::setWrapTarget(Engine::Node* target, bool cloneMaterial) {
    SetWrapTarget(target, cloneMaterial);
}

void UiModelBase::wrapTarget(Engine::Node* value) {
    SetWrapTarget(value, false);
}

void UiModelBase::SetCloneMaterial(bool value) {
    if (value == _cloneMaterial) return;
    _cloneMaterial = value;
    _needCacheRenderers = true;
}

void UiModelBase::CacheRenderers() {
    _needCacheRenderers = true;
}

bool UiModelBase::shadowEnabled() const {
    return _shadowEnabled;
}
Engine::Node* UiModelBase::shadowNode() const {
    return _shadowNode.Get();
}

// Does nothing when the state is unchanged. Switching off destroys the node and puts the shadow
// matrices back to their defaults; switching on needs a live target to hang the quad on.
void UiModelBase::SetShadowEnabled(bool enable) {
    if (enable == _shadowEnabled) return;
    _shadowEnabled = enable;
    // The materials take the shadow's shaders and values when the renderers are read again.
    if (_wrapTarget) _needCacheRenderers = true;
    if (!enable) {
        if (_shadowNode) Engine::Object::Destroy(_shadowNode.Raw());
        _shadowNode = nullptr;
        UpdateShadowProperties();
        return;
    }
    if (!_wrapTarget || !_wrapTarget->IsAlive()) return;
    _shadowNode = new Engine::Node("ShadowStencil");
    // Passing false keeps the new node's local values, so the quad sits at the target's origin and
    // follows it.
    _shadowNode->transform()->SetParent(_wrapTarget->transform(), false);
    _shadowNode->layer(Engine::Layers::NameToLayer("UI"));
    _shadowNode->transform()->localScale({shadowNodeScale_, shadowNodeScale_, shadowNodeScale_});
    _shadowNode->AddComponent<Engine::MeshFilter>()->sharedMesh(GroundQuad());
    auto* r = _shadowNode->AddComponent<Engine::MeshRenderer>();
    _shadowMaterial = ShaderManager::CreateMaterial(ShaderName::QVStencilShadow);
    // Without a material the node still exists, but ShadowStencil then returns zeros as if the
    // shadow were off.
    if (_shadowMaterial) {
        _shadowMaterial->renderQueue(3000);
        _shadowMaterial->SetColor("_Color", _shadowColor);
        if (shadowZOffset_) _shadowMaterial->SetFloat("_ZOffset", *shadowZOffset_);
        r->sharedMaterial(_shadowMaterial.Raw());
    }
    r->sortingOrder(200);
    UpdateShadowProperties();
}

void UiModelBase::SetShadowInfo(bool enable, float xScale, float zScale, float alpha) {
    SetShadowEnabled(enable);
    _shadowXZScale = {xScale, zScale};
    _shadowColor.a = alpha;
    // A material made by the call above still got the earlier alpha, so the colour is set again
    // here.
    if (_shadowMaterial) _shadowMaterial->SetColor("_Color", _shadowColor);
}

// Returns whether either matrix differs from the stored one, so a caller can skip writing
// unchanged values. With the shadow off or no live target, both fall back to default matrices.
bool UiModelBase::UpdateShadowProperties() {
    Engine::Matrix4x4 toLocal, toWorld;
    if (_shadowEnabled && _wrapTarget && _wrapTarget->IsAlive()) {
        toWorld = _wrapTarget->transform()->localToWorldMatrix();
        toLocal = _wrapTarget->transform()->worldToLocalMatrix();
    }
    const bool changed = !(toLocal == _worldToShadowLocal) || !(toWorld == _shadowLocalToWorld);
    _worldToShadowLocal = toLocal;
    _shadowLocalToWorld = toWorld;
    return changed;
}

void UiModelBase::SetPerspectiveInfo(bool enable, float fov, float focusToNear, float focusToFar) {
    if (_sim3d && !enable) _perspectiveChangedInUpdate = true;  // off reaches the materials too
    _sim3d = enable;
    _sim3dFov = fov;
    _sim3dFocusToNear = focusToNear;
    _sim3dFocusToFar = focusToFar;
    _sim3dDirty = true;
    // Marks perspective as off at once, without waiting for the next calculation.
    if (!enable) _uiPerspectiveUniforms0.x = -1;
}

Engine::Vector4 UiModelBase::uiPerspective0() const {
    return _uiPerspectiveUniforms0;
}
Engine::Vector4 UiModelBase::uiPerspective1() const {
    return _uiPerspectiveUniforms1;
}

// Recomputes the perspective uniforms and returns true, or returns false when nothing has moved
// enough or there is no live target.
bool UiModelBase::CalculatePerspective(float u1w) {
    if (!_wrapTarget || !_wrapTarget->IsAlive()) return false;
    const float z = _wrapTarget->transform()->position().z;
    const Engine::Vector2 c = LocalToGlobal({0, 0});
    // Compared with the values last used, not with the last call, so slow movement adds up: at
    // 0.04 a call, the third call passes 0.1 and recalculates.
    if (!_sim3dDirty && std::fabs(z - _lastWrapTargetZ) < 0.1f &&
        std::fabs(c.x - _lastFocusCenter.x) < 0.1f && std::fabs(c.y - _lastFocusCenter.y) < 0.1f)
        return false;
    _lastWrapTargetZ = z;
    _lastFocusCenter = c;
    _sim3dDirty = false;
    Engine::Camera* cam = UI::Stage::instance()->camera();
    const float n = cam ? cam->nearClipPlane() : 0.3f, f = cam ? cam->farClipPlane() : 1000.f;
    const float r = f - n;
    // The target's depth is taken from the UI camera, which stands in front of the UI's plane.
    const float depth = z - (cam ? cam->node()->transform()->position().z : 0.f);
    Engine::Vector4& u0 = _uiPerspectiveUniforms0;
    Engine::Vector4& u1 = _uiPerspectiveUniforms1;
    u0.x = _sim3d ? 100.f : -1.f;
    // Clip depth spans two units on GL and one elsewhere, hence half the range against the full
    // one. With near 0, far 100 and depth 40, GL gets 50 and 10, the others -100 and 60.
    if (ShaderManager::IsGLDeviceType()) {
        u0.y = r / 2;
        u0.z = r / 2 - (depth - n);
    } else {
        u0.y = -r;
        u0.z = r - (depth - n);
    }
    const float sw = UI::Stage::instance()->width(), sh = UI::Stage::instance()->height();
    // The target's position negated, in units where the screen runs from -1 to 1. On a stage 1000
    // wide, x 500 gives 0 and x 750 gives -0.5. An empty stage gives 0 instead of dividing by
    // zero.
    u1.x = sw > 0 ? -2 * c.x / sw + 1 : 0;
    u1.y = sh > 0 ? 2 * c.y / sh - 1 : 0;
    const float tangent = std::tan(_sim3dFov / 2 * 3.14159265f / 180.f);
    // Half the field of view as a slope per unit of focus distance: 90 degrees has a tangent of 1,
    // so a distance of 500 gives 0.002. A zero distance gives 0.
    u1.z = _sim3dFocusToNear != 0 && std::isfinite(tangent) ? tangent / _sim3dFocusToNear : 0;
    u1.w = u1w;
    UpdateShadowProperties();
    return true;
}

UiModelBase::StencilValues UiModelBase::ClipStencil(const UI::Context& context) {
    StencilValues v;
    const int s = context.stencilRef;
    if (s >= 1) {
        // Sets the bit of s and, when s is a power of two, all bits below it: 4 gives 7. Reference
        // and read mask are equal, so the enclosing masks' bits are compared too.
        v.ref = v.readMask = (s - 1) | s;
        v.comp = context.reversedMask ? 6 : 3;
    }
    return v;
}

// Sets up the shadow's own material and returns the matching values for the model's materials.
// With stencilRef 4, a is 7 and b is 15, so the bit above the clip's bits, 8, serves the shadow.
UiModelBase::StencilValues UiModelBase::ShadowStencil(const UI::Context& context) {
    if (!_shadowEnabled || !_shadowMaterial) return {0, 0, 0, 0};
    const int s = context.stencilRef, a = 2 * s - 1, b = (a | (2 * s)) & 255;
    // ApplyClip also writes _Stencil and _StencilReadMask, so the shadow's own values have to be
    // set after it.
    ApplyClip(_shadowMaterial.Raw(), context);
    ApplyPerspective(_shadowMaterial.Raw());
    _shadowMaterial->SetFloat("_StencilReadMask", float(b));
    if (context.clipped && s > 0) {
        _shadowMaterial->SetFloat("_Stencil", float((s - 1) | s));
        return {b, 3, 2, a & 255};
    }
    _shadowMaterial->SetFloat("_Stencil", 0);
    return {1, 8, 2, 255};
}

void UiModelBase::ApplyShadowStencil(Engine::Material* m, const StencilValues& v) {
    if (!m) return;
    m->SetFloat("_ShadowStencil", float(v.ref));
    m->SetFloat("_ShadowStencilComp", float(v.comp));
    m->SetFloat("_ShadowStencilOp", float(v.op));
    m->SetFloat("_ShadowStencilReadMask", float(v.readMask));
}

void UiModelBase::ApplyClip(Engine::Material* m, const UI::Context& context) const {
    if (!m) return;
    if (context.clipped) {
        // The y axis is flipped, so the edges swap to keep the minimum first: a clip from y 100 to
        // 150 becomes -150 to -100.
        m->SetVector("_ClipBox", Engine::Vector4(context.clip.x, -context.clip.yMax(),
                                                 context.clip.xMax(), -context.clip.y));
        if (context.clipSoftness > 0) m->SetFloat("_ClipSoftness", context.clipSoftness);
        m->SetVector("_ClipOpen", Engine::Vector4(context.clipSoftness > 0 ? 1.f : 0.f, 1, 0, 0));
    } else {
        // Written in the unclipped case too, so a reused material does not keep its earlier clip
        // flags.
        m->SetVector("_ClipOpen", Engine::Vector4(0, 0, 0, 0));
    }
    const StencilValues v = ClipStencil(context);
    m->SetFloat("_Stencil", float(v.ref));
    m->SetFloat("_StencilComp", float(v.comp));
    m->SetFloat("_StencilOp", float(v.op));
    m->SetFloat("_StencilReadMask", float(v.readMask));
    m->SetFloat("_ColorMask", 15);
}

void UiModelBase::ApplyPerspective(Engine::Material* m) const {
    if (!m) return;
    m->SetVector("_UIPerspective0", _uiPerspectiveUniforms0);
    m->SetVector("_UIPerspective1", _uiPerspectiveUniforms1);
}

// Writes the matrices last stored by UpdateShadowProperties, which must run first for them to be
// current. Materials with other shaders are left alone.
void UiModelBase::ApplyShadowProperties(Engine::Material* m) const {
    if (!m || !_shadowEnabled || !m->shader()) return;
    const std::string& name = m->shader()->name();
    if (name == ShaderName::QVModelBaseStencilShadowOnly ||
        name == ShaderName::QVModelBaseStencilShadow ||
        name == ShaderName::QVModelHairStencilShadow) {
        m->SetVector("_StencilShadowXZScale",
                     Engine::Vector4(_shadowXZScale.x, _shadowXZScale.y, 0, 0));
        m->SetMatrix("_WorldToStencilShadowLocal", _worldToShadowLocal);
        m->SetMatrix("_StencilShadowLocalToWorld", _shadowLocalToWorld);
    }
}

// A negative alpha means no override. Steps of 0.01 or less from the last applied value are
// ignored, so 0.5 to 0.505 does nothing while 0.52 is applied.
void UiModelBase::SetAlpha(float a) {
    if (a < 0 && _alphaDirty < 0) return;
    if (std::fabs(a - _alphaDirty) <= 0.01f) return;
    _alphaDirty = a;
    ApplyModelAlpha(a);
    ApplyEffectAlpha(a);
}

// Players are used without a check, so the list must hold no null; effects that are no longer
// valid are skipped.
void UiModelBase::ApplyModelAlpha(float a,
                                  const std::vector<Engine::Ref<ModelShaderEffect>>& effects,
                                  const std::vector<GPUSkinningPlayer*>& players) {
    for (auto* player : players) {
        if (a >= 0)
            player->SetAlpha(a);
        else
            player->ResetColor();
    }
    for (auto& fx : effects) {
        if (!Engine::Object::IsValid(fx.Raw())) continue;
        if (a >= 0)
            fx->SetAlpha(a, true);
        else
            fx->ResetColor();
    }
}

void UiModelBase::ApplyEffectAlpha(float a) {
    if (!_wrapTarget || !_wrapTarget->IsAlive()) return;
    const float shown = a < 0 ? 1.f : a;
    for (Engine::Renderer* r : LiveRenderers()) {
        // The renderer's block is read before it is written, so that its other properties survive
        // the new tint.
        r->GetPropertyBlock(_materialPropertyBlock.Raw());
        _materialPropertyBlock->SetColor("_UiTintColor", Engine::Color(1, 1, 1, shown));
        r->SetPropertyBlock(_materialPropertyBlock.Raw());
    }
}

void UiModelBase::OnDispose() {
    // The model owns its target, so disposing it destroys that node; a caller must not go on using
    // it.
    if (_wrapTarget && _wrapTarget->IsAlive()) Engine::Object::Destroy(_wrapTarget.Raw());
    if (_shadowNode) Engine::Object::Destroy(_shadowNode.Raw());
    _shadowNode = nullptr;
    UI::ModelHost::OnDispose();
}

}  // namespace QVGame
