/*
 * Draws a wrapped model inside the UI by giving its renderers UI copies of their materials, or by
 * moving the shared materials to queue 3000. Update is the heart of it: it rebuilds the renderer
 * records when they are marked stale, then writes clip, stencil, perspective and alpha onto the
 * recorded materials or the GPU players. The renderingOrder setter then spreads the records over
 * sorting orders, using the context that Update stored, so it belongs after Update in the same
 * walk. RecoverMaterials is the way back, run before every rebuild and by Reset and Dispose. It
 * needs the records still filled, so they are cleared only after it.
 */
#include "models/ui/UiModelHost.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "graphics/MeshFilter.h"
#include "graphics/MeshRenderer.h"
#include "models/spring/BoneChainData.h"
#include "particles/ParticleSystem.h"
#include "render/shader/ShaderManager.h"
#include "scene/Application.h"
#include "scene/Layers.h"
#include "scene/Transform.h"
#include "ui/Painter.h"

namespace QVGame {
namespace {

// A unit cube centred on its origin, built once and shared by all wrappers. The bits of the index
// pick the corner: i = 5 has bits 0 and 2 set, giving (0.5, -0.5, 0.5). SetCullingCube relies on
// the half height of 0.5 when it places the top face.
Engine::Mesh* Cube() {
    static Engine::Ref<Engine::Mesh> mesh = [] {
        Engine::Ref<Engine::Mesh> m(new Engine::Mesh());
        m->name("UiModelCube");
        std::vector<Engine::Vector3> v;
        for (int i = 0; i < 8; ++i)
            v.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
        m->vertices(v);
        m->triangles({0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                      2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5});
        return m;
    }();
    return mesh.Raw();
}

Engine::Mesh* Quad() {
    static Engine::Ref<Engine::Mesh> mesh = [] {
        Engine::Ref<Engine::Mesh> m(new Engine::Mesh());
        m->name("UiModelQuad");
        m->vertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
        m->triangles({0, 1, 2, 0, 2, 3});
        return m;
    }();
    return mesh.Raw();
}

// The node hangs under the wrapped target, so the renderer search in CacheRenderersImmediate would
// find it and has to skip it by node. The order given here lasts until renderingOrder replaces it.
Engine::Node* Helper(Engine::Node* parent, const char* name, Engine::Mesh* mesh,
                     Engine::Material* material, int order) {
    auto* n = new Engine::Node(name);
    n->transform()->SetParent(parent->transform(), false);
    n->layer(Engine::Layers::NameToLayer("UI"));
    n->AddComponent<Engine::MeshFilter>()->sharedMesh(mesh);
    auto* r = n->AddComponent<Engine::MeshRenderer>();
    r->sharedMaterial(material);
    r->sortingOrder(order);
    return n;
}

}  // namespace

UiModelHost::UiModelHost() {
    touchable(false);
}

// Wraps in shared mode. A virtual call made in a constructor runs this class's version, not that
// of a class derived from it.
UiModelHost::UiModelHost(Engine::Node* target) : UiModelHost() {
    SetWrapTarget(target, false);
}

UiModelHost::~UiModelHost() = default;

// The records go only after the base has run, so anything it puts back through RecoverMaterials
// still finds the previous target's renderers.
void UiModelHost::SetWrapTarget(Engine::Node* target, bool cloneMaterial) {
    UiModelBase::SetWrapTarget(target, cloneMaterial);
    _renderers.clear();
}

std::vector<Engine::Renderer*> UiModelHost::LiveRenderers() const {
    std::vector<Engine::Renderer*> out;
    for (auto& r : _renderers)
        if (r.renderer) out.push_back(r.renderer.Raw());
    return out;
}

// Empty slots are left out and a material used in several slots appears once for each, so
// positions here do not match slot numbers. A record with a GPU player lists the materials as
// read, since its player makes its own.
std::vector<Engine::Ref<Engine::Material>> UiModelHost::GetMaterials() const {
    std::vector<Engine::Ref<Engine::Material>> out;
    for (auto& r : _renderers)
        for (auto& m : r.materials)
            if (m) out.push_back(m);
    return out;
}

// Rebuilds the records from the target. The old records must be recovered first: they alone know
// the source materials, and reading the renderers earlier would take the previous copies for
// sources. The flag drops before the target is tested, so a dead target is not retried at each
// update.
void UiModelHost::CacheRenderersImmediate() {
    _needCacheRenderers = false;
    RecoverMaterials();
    _renderers.clear();
    if (!_wrapTarget || !_wrapTarget->IsAlive()) return;
    // The renderers then hold the effect component's own copies, which the UI copies are made
    // from.
    if (_cloneMaterial)
        if (auto* fx = _wrapTarget->GetComponent<ModelShaderEffect>())
            fx->BeforeUiModelCloneMaterials();
    for (auto* r : _wrapTarget->GetComponentsInChildren<Engine::Renderer>(true)) {
        if (_shadowNode && r->node() == _shadowNode.Raw()) continue;
        // The wrapper's own helpers sit under the target too. Recorded, they would get material
        // copies and take part in the ordering as if they were parts of the model.
        if ((_cullingNode && r->node() == _cullingNode.Raw()) ||
            (_depthCleanNode && r->node() == _depthCleanNode.Raw()))
            continue;
        RendererInfo info;
        info.renderer = r;
        info.sources = r->sharedMaterials();
        // Starting from the sources keeps both lists the same length, which the slot loop below
        // relies on, and leaves GPU player records with usable materials.
        info.materials = info.sources;
        info.sortingOrder = r->sortingOrder();
        info.gpuPlayer = r->node()->GetComponent<GPUSkinningPlayerMono>();
        // A GPU-skinned model shows in the UI through its player (copy mode only).
        if (auto* player = info.Player(); player && _cloneMaterial) {
            player->StartUI(_uiPerspectiveUniforms0, _uiPerspectiveUniforms1);
            if (_shadowNode)
                player->StartStencilShadow(_shadowXZScale, _worldToShadowLocal,
                                           _shadowLocalToWorld);
            else
                player->StopStencilShadow();
        }
        _renderers.push_back(std::move(info));
    }
    // By recorded order; equal orders keep the order found.
    for (size_t i = 1; i < _renderers.size(); ++i)
        for (size_t j = i; j > 0 && _renderers[j].sortingOrder < _renderers[j - 1].sortingOrder;
             --j)
            std::swap(_renderers[j], _renderers[j - 1]);
    for (auto& info : _renderers) {
        if (info.Player()) continue;  // its player makes its materials
        // Slot by slot: a slot without a live material keeps its place empty.
        for (size_t i = 0; i < info.materials.size(); ++i) {
            Engine::Material* m = info.sources[i].Get();
            if (!m) continue;
            if (_cloneMaterial) {
                // One copy serves each source, however many slots or renderers use it, so parts
                // that shared a material still share one.
                auto& copy = _materialsBackup[m];
                if (!copy) {
                    copy = new Engine::Material(m);
                    copy->name(m->name() + " (UI)");
                    copy->EnableKeyword("IS_UI");
                    copy->EnableKeyword("_QV_MODEL_SELF_SHADOW_OFF");
                    copy->SetFloat("_SrcBlend", 5);
                    copy->SetFloat("_DstBlend", 10);
                    copy->renderQueue(3000);
                    if (ShaderManager::IsModelMaterial(copy.Raw())) _modelMaterials.push_back(copy);
                }
                // Current values are written at once because Update writes perspective and shadow
                // matrices only when they change, and a new copy could otherwise wait long for
                // them.
                ApplyShadowProperties(copy.Raw());
                ApplyPerspective(copy.Raw());
                if (_selfShadow) _selfShadow->ApplyProperties(copy.Raw());
                info.materials[i] = copy;
            } else {
                // A material met twice keeps the queue it had when first met.
                if (!_materialRenderQueueBackup.count(m))
                    _materialRenderQueueBackup[m] = {info.sources[i], m->renderQueue()};
                m->renderQueue(3000);
            }
        }
        if (info.renderer) info.renderer->sharedMaterials(info.materials);
    }
    // The effects reach the copies: material effects get the model copies, texture animations
    // the copy of each of their materials that has one, in their own order.
    if (_cloneMaterial) {
        // Both effect lists were filled by CollectEffects during the recovery at the top of this
        // method. Effects destroyed since then are passed over.
        for (auto& fx : _modelShaderEffects)
            if (Engine::Object::IsValid(fx.Raw())) fx->AfterUiModelCloneMaterials(_modelMaterials);
        for (auto& anim : _effectControlTextures) {
            if (!Engine::Object::IsValid(anim.Raw())) continue;
            anim->cloneMaterials.clear();
            for (auto& m : anim->materials) {
                auto it = m ? _materialsBackup.find(m.Raw()) : _materialsBackup.end();
                if (it != _materialsBackup.end() && it->second)
                    anim->cloneMaterials.push_back(it->second);
            }
        }
    }
    // Fresh copies and renderers take the alpha already in force.
    if (_alphaDirty >= 0) ApplyEffectAlpha(_alphaDirty);
}

// Both lists are emptied before the tests, so switching to shared mode or losing the target also
// drops the effects found earlier.
void UiModelHost::CollectEffects() {
    _modelShaderEffects.clear();
    _effectControlTextures.clear();
    if (!_cloneMaterial || !_wrapTarget || !_wrapTarget->IsAlive()) return;
    for (auto* fx : _wrapTarget->GetComponentsInChildren<ModelShaderEffect>(true))
        _modelShaderEffects.emplace_back(fx);
    for (auto* anim : _wrapTarget->GetComponentsInChildren<EffectControlTexture>(true))
        _effectControlTextures.emplace_back(anim);
}

// Players are gathered from the records at each call, so one whose component has gone is left out.
// With the records cleared no player is reached, which is why Reset sets the alpha before clearing
// them.
void UiModelHost::ApplyModelAlpha(float a) {
    std::vector<GPUSkinningPlayer*> players;
    for (auto& info : _renderers)
        if (auto* player = info.Player()) players.push_back(player);
    UiModelBase::ApplyModelAlpha(a, _modelShaderEffects, players);
}

// Undoes what caching did, in an order that matters: renderers return to their sources and effects
// let go of their copies before the copies are destroyed. The records stay, so the caller clears
// them if it is finished with them.
void UiModelHost::RecoverMaterials() {
    for (auto& info : _renderers) {
        if (!info.renderer) continue;
        info.renderer->sortingOrder(info.sortingOrder);
        info.renderer->sharedMaterials(info.sources);
    }
    _modelMaterials.clear();
    for (auto& info : _renderers)
        if (auto* player = info.Player()) {
            player->StopUI();
            player->StopStencilShadow();
        }
    for (auto& fx : _modelShaderEffects)
        if (Engine::Object::IsValid(fx.Raw())) fx->ClearUiModelCloneMaterials();
    // The old effects had to be told above, before this replaces the list that names them.
    CollectEffects();
    for (auto& [m, saved] : _materialRenderQueueBackup)
        if (saved.first) saved.first->renderQueue(saved.second);
    _materialRenderQueueBackup.clear();
    for (auto& [m, copy] : _materialsBackup)
        if (copy) Engine::Object::Destroy(copy.Raw());
    _materialsBackup.clear();
    // Records that outlive this call must not keep pointing at destroyed copies.
    for (auto& info : _renderers) info.materials = info.sources;
    // Brings the matrices up to date before CacheRenderersImmediate writes them onto new copies.
    UpdateShadowProperties();
}

void UiModelHost::Update(UI::Context& context) {
    context_ = &context;
    bool changed = _perspectiveChangedInUpdate;
    // Comes before caching so that fresh copies and GPU players start with this update's
    // perspective.
    if (_sim3d) changed |= CalculatePerspective(_sim3dFocusToNear);
    if (_needCacheRenderers) CacheRenderersImmediate();
    if (_shadowNode && _wrapTarget) {
        const float sx = _wrapTarget->transform()->localScale().x;
        // Keeps the product of both scales at 600: a target scale of 200 gives 3, a scale of 300
        // gives 2. A zero scale cannot be divided by and takes the fixed size.
        const float s = sx != 0 ? 600.f / sx : shadowNodeScale_;
        _shadowNode->transform()->localScale({s, s, s});
    }
    if (_selfShadow && _wrapTarget) _selfShadow->UpdatePosition(_wrapTarget->transform());
    // The ground shadow follows the target as it turns or moves.
    if (_shadowEnabled && UpdateShadowProperties()) {
        changed = true;
        // Players take the new matrices here because the material loop below passes over their
        // records.
        for (auto& info : _renderers)
            if (auto* player = info.Player(); player && _cloneMaterial)
                player->StartStencilShadow(_shadowXZScale, _worldToShadowLocal,
                                           _shadowLocalToWorld);
    }
    if (onUpdate) onUpdate();
    // With mask support the clip is written at every update. Without it the whole pass is skipped
    // unless the perspective or the ground shadow changed.
    if (_supportMask || changed) {
        const UiModelBase::StencilValues clip = ClipStencil(context);
        const UiModelBase::StencilValues shadow = ShadowStencil(context);
        for (auto& info : _renderers) {
            if (!info.renderer) continue;
            if (auto* player = info.Player()) {
                player->UpdateClip(clip.ref, clip.comp, clip.op, clip.readMask);
                if (_shadowEnabled)
                    player->UpdateStencilShadowInfo(shadow.ref, shadow.comp, shadow.op,
                                                    shadow.readMask);
                if (changed)
                    player->UpdatePerspective(_uiPerspectiveUniforms0, _uiPerspectiveUniforms1);
                continue;
            }
            for (auto& m : info.materials) {
                if (!m) continue;
                ApplyClip(m.Raw(), context);
                // Also while the shadow is off, so that no mark outlives it.
                ApplyShadowStencil(m.Raw(), shadow);
                if (changed) {
                    ApplyPerspective(m.Raw());
                    ApplyShadowProperties(m.Raw());
                }
                if (_selfShadow && _cloneMaterial) _selfShadow->ApplyProperties(m.Raw());
            }
            if (_cloneMaterial && !info.materials.empty()) {
                // If something else has given the renderer other materials, the copies are put
                // back. The first slot decides, and the list is set again only on a difference.
                auto now = info.renderer->sharedMaterials();
                if (now.empty() || now[0].Raw() != info.materials[0].Raw())
                    info.renderer->sharedMaterials(info.materials);
            }
        }
    }
    // Context alpha 0.5 and own alpha 0.8 give 0.4. The ground shadow below reads the alpha in
    // force, so it must follow this call.
    SetAlpha(context.alpha * alpha_);
    if (_shadowNode) {
        if (auto* r = _shadowNode->GetComponent<Engine::MeshRenderer>()) {
            Engine::Color c = _shadowColor;
            c.a *= _alphaDirty < 0 ? 1.f : _alphaDirty;
            // The block is read from the renderer first so that setting the colour keeps its other
            // properties. A negative alpha means none is in force and counts as 1.
            r->GetPropertyBlock(_materialPropertyBlock.Raw());
            _materialPropertyBlock->SetColor("_Color", c);
            r->SetPropertyBlock(_materialPropertyBlock.Raw());
        }
    }
    _perspectiveChangedInUpdate = false;
}

// Recorded orders 1, 1, 4 with value 10 put the first two renderers at 10 and the third at the
// next order taken from the painter. Without a context or painter everything shares the one value.
void UiModelHost::renderingOrder(int value) {
    UI::Element::renderingOrder(value);
    int order = value, previous = INT32_MIN;
    bool first = true;
    for (auto& info : _renderers) {
        if (!info.renderer) continue;
        // Renderers of another recorded order take the next order of the UI's walk.
        if (!first && info.sortingOrder != previous && context_ && context_->painter)
            order = context_->painter->TakeOrder(*context_);
        info.renderer->sortingOrder(order);
        previous = info.sortingOrder;
        first = false;
    }
    // The ground shadow fills what the renderers marked, so it draws after all of them; the
    // depth clear comes last.
    auto after = [&] {
        // When no renderer used the given value, it is still free and the helper takes it instead
        // of a new order.
        return !first && context_ && context_->painter ? context_->painter->TakeOrder(*context_)
                                                       : order;
    };
    if (_shadowNode)
        if (auto* r = _shadowNode->GetComponent<Engine::MeshRenderer>()) r->sortingOrder(after());
    if (_cullingNode)
        if (auto* r = _cullingNode->GetComponent<Engine::MeshRenderer>()) r->sortingOrder(value);
    if (_depthCleanNode)
        if (auto* r = _depthCleanNode->GetComponent<Engine::MeshRenderer>())
            r->sortingOrder(after());
    // The context belongs to the current walk. Cleared here, it cannot be used by a later call
    // made outside one.
    context_ = nullptr;
}

// Only marks the records stale; the copies are rebuilt at the next Update. Repeating the current
// state costs nothing.
void UiModelHost::SetSelfShadowEnabled(bool enable) {
    if (enable == _selfShadowEnabled) return;
    _selfShadowEnabled = enable;
    // Fresh copies take the caster's keyword and values, or go without them once it is gone.
    if (_wrapTarget) _needCacheRenderers = true;
    if (enable) {
        if (!_selfShadow) _selfShadow = UiModelHostShadow::Create();
    } else if (_selfShadow) {
        _selfShadow->Dispose();
        _selfShadow = nullptr;
    }
}

void UiModelHost::SetSelfShadowInfo(bool enable, float alpha, float angle, float direction) {
    // Enabling comes first because it creates the object that takes the values. When disabling,
    // the values are dropped.
    SetSelfShadowEnabled(enable);
    if (_selfShadow) _selfShadow->SetInfo(alpha, angle, direction);
}

Engine::Camera* UiModelHost::GetSelfShadowCamera() const {
    return _selfShadow ? _selfShadow->camera() : nullptr;
}

// Calling it again while enabled moves and resizes the existing cube.
void UiModelHost::SetCullingCube(bool enable, float yPos, float scale) {
    if (!enable) {
        if (_cullingNode) Engine::Object::Destroy(_cullingNode.Raw());
        _cullingNode = nullptr;
        return;
    }
    if (!_wrapTarget || !_wrapTarget->IsAlive()) return;
    if (!_cullingNode) {
        _cullingMaterial = ShaderManager::CreateMaterial("QV/DepthOnly");
        if (_cullingMaterial) _cullingMaterial->renderQueue(3000);
        _cullingNode =
            Helper(_wrapTarget.Raw(), "CullingCube", Cube(), _cullingMaterial.Raw(), -32766);
    }
    const float s = std::max(0.001f, scale);
    _cullingNode->transform()->localScale({s, s, s});
    // Puts the top face 0.001 below yPos: with yPos 0 and scale 2 the centre lies at -1.001 and
    // the top at -0.001.
    _cullingNode->transform()->localPosition({0, yPos - s / 2 - 0.001f, 0});
}

void UiModelHost::SetDepthClear(bool enable) {
    if (!enable) {
        if (_depthCleanNode) Engine::Object::Destroy(_depthCleanNode.Raw());
        _depthCleanNode = nullptr;
        return;
    }
    // The quad has no settings, so enabling it twice leaves the first one in place.
    if (_depthCleanNode || !_wrapTarget || !_wrapTarget->IsAlive()) return;
    _depthCleanMaterial = ShaderManager::CreateMaterial(ShaderName::QVDepthClearUIModelHost);
    if (_depthCleanMaterial) _depthCleanMaterial->renderQueue(3000);
    _depthCleanNode =
        Helper(_wrapTarget.Raw(), "DepthClear", Quad(), _depthCleanMaterial.Raw(), 32766);
}

// Scales particles by screen aspect over design aspect: a 2000 by 1000 screen with a 1000 by 1000
// design gives 2. Sizes are multiplied in place, so each further call on the same target scales
// them again.
void UiModelHost::ResetParticleSystemSize(float designWidth, float designHeight) {
    if (!_wrapTarget || designHeight == 0 || designWidth == 0) return;
    const float sh = float(std::max(1, Engine::Application::screenHeight()));
    const float k = (float(Engine::Application::screenWidth()) / sh) / (designWidth / designHeight);
    if (!std::isfinite(k)) return;
    for (auto* p : _wrapTarget->GetComponentsInChildren<Engine::ParticleSystem>(true))
        p->startSize *= k;
}

void UiModelHost::EnableBoneChain(bool open) {
    if (!display_) return;
    for (auto* b : display_->GetComponentsInChildren<BoneChainData>(true)) b->DelayApply(open);
}

// Returns the model to its own look but leaves the wrapper usable. The negative alpha must come
// while the records still lead to the GPU players.
void UiModelHost::Reset() {
    if (disposed_) return;
    SetAlpha(-1);
    SetShadowEnabled(false);
    SetSelfShadowEnabled(false);
    RecoverMaterials();
    _renderers.clear();
}

// Recovery comes before the base's teardown, while records and effects can still be reached. The
// helper materials were made by this wrapper, so it destroys them itself.
void UiModelHost::Dispose() {
    if (disposed_) return;
    // Shared materials get their queues back, copies go, and the caster frees its camera.
    RecoverMaterials();
    _renderers.clear();
    SetSelfShadowEnabled(false);
    for (auto* m : {_shadowMaterial.Raw(), _cullingMaterial.Raw(), _depthCleanMaterial.Raw()})
        if (m) Engine::Object::Destroy(m);
    UiModelBase::Dispose();
}

}  // namespace QVGame
