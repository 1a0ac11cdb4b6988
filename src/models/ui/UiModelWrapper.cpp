/*
 * Shows a model inside the UI by taking over its renderers' materials and sorting orders, and puts
 * both back afterwards. Update runs each UI pass: it calls DoCacheRenderers when the cache is
 * stale, then refreshes shadow, stencil and alpha; renderingOrder follows and gives the sorted
 * groups their UI orders, using the context Update left behind. DoCacheRenderers begins with
 * RecoverMaterials, so it reads the model's original state and not its own earlier changes. The
 * cached lists are parallel, matched by index, and must be filled and cleared together.
 */
#include "models/ui/UiModelWrapper.h"

#include <cmath>

#include <algorithm>

#include "animation/Animation.h"
#include "graphics/MeshRenderer.h"
#include "graphics/SortingGroup.h"
#include "models/bones/ModelNodeMark.h"
#include "render/shader/ShaderManager.h"
#include "scene/Transform.h"
#include "ui/Painter.h"

namespace QVGame {

UiModelWrapper::UiModelWrapper() {
    touchable(false);
    shadowNodeScale_ = 15;
    shadowZOffset_ = ShaderManager::IsGLDeviceType() ? 0.05f : -0.025f;
}

UiModelWrapper::UiModelWrapper(Engine::Node* target) : UiModelWrapper() {
    SetWrapTarget(target, false);
}

UiModelWrapper::~UiModelWrapper() = default;

// The lists describe the old target and are dropped. The saved sorting orders and source arrays
// may stay: RecoverMaterials walks _renderers, now empty, and DoCacheRenderers clears them before
// refilling.
void UiModelWrapper::SetWrapTarget(Engine::Node* target, bool cloneMaterial) {
    UiModelBase::SetWrapTarget(target, cloneMaterial);
    _renderers.clear();
    _sortingOrders.clear();
    _materials.clear();
    _materialsBackup.clear();
    // The ground shadow is made again under the new target.
    if (_shadowEnabled) {
        // Switching off and on again is what rebuilds the shadow; _shadowEnabled ends as it began.
        SetShadowEnabled(false);
        SetShadowEnabled(true);
    }
}

void UiModelWrapper::SetPerspectiveInfo(bool enable, float fov, float focusToNear, float focusToFar,
                                        bool autoFocus) {
    UiModelBase::SetPerspectiveInfo(enable, fov, focusToNear, focusToFar);
    _sim3dAutoFocus = autoFocus;
    CalculatePerspectiveUniforms();
}

void UiModelWrapper::CalculatePerspectiveUniforms() {
    // A reported change marks the whole cache stale, so the new perspective reaches the materials
    // through RenderStencilShadow and the GPU players through StartUI.
    if (CalculatePerspective(1)) _needCacheRenderers = true;
}

std::vector<Engine::Renderer*> UiModelWrapper::LiveRenderers() const {
    std::vector<Engine::Renderer*> out;
    for (auto& r : _renderers)
        if (r) out.push_back(r.Raw());
    return out;
}

std::vector<int> UiModelWrapper::GetSortingGroups() const {
    return _sortingOrders;
}

std::vector<Engine::Ref<Engine::Renderer>> UiModelWrapper::GetRenderers() const {
    return _renderers;
}

int UiModelWrapper::copiedMaterialCount() const {
    // In shared mode _materials holds the model's own materials, so none of them counts as copied.
    return _cloneMaterial ? int(_materials.size()) : 0;
}

// Scratch maps shared by the wrappers and keyed by raw pointers. DoCacheRenderers and Reoptmize
// clear them before filling, so an entry means nothing outside the run that wrote it.
std::map<Engine::Renderer*, long> UiModelWrapper::s_tempPriorityMap;
std::map<Engine::Transform*, Engine::Transform*> UiModelWrapper::s_tempParents;

// Scaling by 5000 lets the sorting order outweigh the render queue: order 1 with queue 2000 gives
// 7000 and sorts after order 0 with queue 3000.
long UiModelWrapper::GetSortingOrder(Engine::Renderer* renderer) {
    if (!renderer) return 0;
    // A sorting group on the renderer gives the order and is switched off until the materials
    // are restored: the UI orders the renderers itself.
    if (auto* group = renderer->node()->GetComponent<Engine::SortingGroup>()) {
        // Only a group that was on is recorded, so RecoverMaterials does not switch on one the
        // model itself had off. Its order counts in both cases.
        if (group->enabled()) {
            group->enabled(false);
            _sortingGroups.emplace_back(group);
        }
        return long(group->sortingOrder()) * 5000;
    }
    return long(renderer->sortingOrder()) * 5000;
}

// Runs once per slot, and each material that sets a priority overwrites the one before, so the
// last such slot decides for the renderer. Skipped materials are neither recorded nor copied and
// stay in their slots as they are.
bool UiModelWrapper::CheckMaterialSkip(Engine::Material* material, Engine::Renderer* renderer,
                                       long order) {
    if (!material || !material->shader()) return true;
    const std::string& name = material->shader()->name();
    if (material == _shadowMaterial.Raw()) {
        // The fixed 2800 ignores the sorting order. Against materials at order 0 it falls after
        // queue 2000 and before queue 3000.
        s_tempPriorityMap[renderer] = 2800;
        return true;
    }
    if (name == bubbleShaderName) return true;
    // A depth-only material is still copied and set up, but leaves the priority at the default
    // 2560 or at what an earlier slot set.
    if (name != "QV/DepthOnly") s_tempPriorityMap[renderer] = material->renderQueue() + order;
    return false;
}

// Prepares one material, a copy or the model's own depending on the mode. With the ground shadow
// on, base model materials and shadow-only placeholders take the shadow properties, and opaque
// base materials also change to the stencil shader; the remaining materials take the UI keyword
// and perspective.
void UiModelWrapper::RenderStencilShadow(Engine::Material* m) {
    if (_shadowEnabled && m->shader()) {
        const std::string& name = m->shader()->name();
        if (name == "QV/ModelBase" && !ShaderManager::IsTransparentModelMaterial(m))
            m->shader(ShaderManager::Get(ShaderName::QVModelBaseStencilShadow));
        if (name == "QV/ModelBase" || name == shadowOnlyShaderName) {
            ApplyShadowProperties(m);
            return;
        }
    }
    m->EnableKeyword("IS_UI");
    ApplyPerspective(m);
}

void UiModelWrapper::CreateTempRenderer(std::vector<Engine::Ref<Engine::Renderer>>& renderers) {
    // The count is fixed before the loop because copies are appended to the same list; they must
    // not be split again.
    const size_t n = renderers.size();
    for (size_t k = 0; k < n; ++k) {
        Engine::Renderer* r = renderers[k].Raw();
        if (!r || std::string(typeid(*r).name()).find("Particle") != std::string::npos) continue;
        const auto mats = r->sharedMaterials();
        int models = 0;
        for (auto& m : mats) models += m && ShaderManager::IsModelMaterial(m.Raw()) ? 1 : 0;
        // Splitting needs at least two model materials. A renderer with one model material and one
        // of another kind stays whole.
        if (mats.size() < 2 || models <= 1) continue;
        // The untouched array is saved before the first slot is replaced. The loop below also
        // reads this local array, since the renderer itself changes at i = 0.
        _multiMaterialBackup.emplace_back(r, mats);
        for (size_t i = 0; i < mats.size(); ++i) {
            // The original renderer keeps slot 0 and each later slot gets a copy. With materials
            // A, B and C, the original draws A and two copies draw B and C, so each can have its
            // own place in the drawing order.
            Engine::Renderer* target = r;
            if (i > 0) {
                Engine::Node* copy =
                    Engine::Node::Instantiate(r->node(), r->node()->transform()->parent());
                _tempRenderObjects.emplace_back(copy);
                target = copy->GetComponent<Engine::Renderer>();
                if (!target) continue;
                renderers.emplace_back(target);
            }
            std::vector<Engine::Ref<Engine::Material>> slots(mats.size());
            for (size_t j = 0; j < mats.size(); ++j) {
                if (!mats[j]) continue;
                // The array keeps its length, so material i stays in slot i. Opaque neighbours
                // become the bubble placeholder, which CheckMaterialSkip passes over; transparent
                // ones become the shadow-only one.
                slots[j] = j == i
                               ? mats[j]
                               : Engine::Ref<Engine::Material>(ShaderManager::GetMaterialInstance(
                                     ShaderManager::IsTransparentModelMaterial(mats[j].Raw())
                                         ? shadowOnlyShaderName
                                         : bubbleShaderName));
            }
            target->sharedMaterials(slots);
        }
    }
}

namespace {

// Counts the root itself as below, and gives false for a null node or root. Reoptmize relies on
// that: with no live target, nothing is held back.
bool Below(Engine::Node* node, Engine::Node* root) {
    for (Engine::Transform* t = node ? node->transform() : nullptr; t; t = t->parent())
        if (root && t == root->transform()) return true;
    return false;
}

}  // namespace

void UiModelWrapper::Deoptmize() {
    if (!_wrapTarget || !_wrapTarget->IsAlive()) return;
    for (auto* o : _wrapTarget->GetComponentsInChildren<ModelBonesOptimize>(false)) {
        if (!o->IsOptimezedSelf()) continue;
        // Reoptmize(false) keeps entries still under the target, so a later pass can meet the same
        // component again; the search keeps it from being listed twice. Hierarchies that were not
        // optimised are not recorded and so are not optimised later.
        if (std::none_of(_modelBonesOptimizes.begin(), _modelBonesOptimizes.end(),
                         [o](const auto& r) { return r.Raw() == o; }))
            _modelBonesOptimizes.emplace_back(o);
        o->Deoptmize(nullptr, true);
        if (auto* a = o->node()->GetComponent<Engine::Animator>()) a->Update(0.001f);
    }
    for (auto* b : _wrapTarget->GetComponentsInChildren<BoneChainData>(false)) {
        if (std::none_of(_boneChainDatas.begin(), _boneChainDatas.end(),
                         [b](const auto& r) { return r.Raw() == b; }))
            _boneChainDatas.emplace_back(b);
        b->DelayApply(true);
    }
}

void UiModelWrapper::Reoptmize(bool all) {
    Engine::Node* target = _wrapTarget && _wrapTarget->IsAlive() ? _wrapTarget.Raw() : nullptr;
    // Walks backwards so that erasing an entry does not shift those still to be visited. An entry
    // stays only while its component lives below the target and all is false.
    for (size_t i = _boneChainDatas.size(); i-- > 0;) {
        BoneChainData* b = _boneChainDatas[i].Get();
        if (b && !all && Below(b->node(), target)) continue;
        if (b) b->Apply(false);
        _boneChainDatas.erase(_boneChainDatas.begin() + long(i));
    }
    for (size_t i = _modelBonesOptimizes.size(); i-- > 0;) {
        ModelBonesOptimize* o = _modelBonesOptimizes[i].Get();
        if (o && !all && Below(o->node(), target)) continue;
        _modelBonesOptimizes.erase(_modelBonesOptimizes.begin() + long(i));
        if (!o) continue;
        // Child models (animated, or with a legacy animation) wait beside the optimiser while
        // its bones are folded away, then go back under the bones they hung from.
        Engine::Transform* self = o->transform();
        Engine::Transform* up = self->parent();
        s_tempParents.clear();
        // Parents are recorded for the whole hierarchy before anything moves. A child model nested
        // in another would otherwise record the temporary parent. The map also keeps a node with
        // both kinds of animation from being taken twice.
        auto take = [&](Engine::Component* c) {
            Engine::Transform* t = c->transform();
            if (t == self || s_tempParents.count(t) || !t->parent()) return;
            s_tempParents[t] = t->parent();
        };
        for (auto* a : o->node()->GetComponentsInChildren<Engine::Animator>(true)) take(a);
        for (auto* a : o->node()->GetComponentsInChildren<Engine::Animation>(true)) take(a);
        for (auto& [t, parent] : s_tempParents) {
            parent->node()->GetOrAddComponent<ModelNodeMark>();
            t->SetParent(up, false);
        }
        o->Optimize(nullptr, true, true);
        if (auto* a = o->node()->GetComponent<Engine::Animator>()) a->Update(0.001f);
        for (auto& [t, parent] : s_tempParents)
            if (Engine::Object::IsValid(t) && Engine::Object::IsValid(parent))
                t->SetParent(parent, false);
        s_tempParents.clear();
    }
}

void UiModelWrapper::SwitchBoneData(bool open) {
    for (auto& b : _boneChainDatas)
        if (b) b->DelayApply(open);
}

// Rebuilds the cache from scratch. Restoring comes first and needs the old lists, so they are
// cleared only after it; Deoptmize then runs before the renderers are collected.
void UiModelWrapper::DoCacheRenderers() {
    _needCacheRenderers = false;
    RecoverMaterials();
    Deoptmize();
    _renderers.clear();
    _sortingOrders.clear();
    _oldSortingOrders.clear();
    _sourceArrays.clear();
    s_tempPriorityMap.clear();
    _modelShaderEffects.clear();
    // Effects are gathered only in copy mode and are told before the first copy is made. In shared
    // mode the list stays empty, and ApplyModelAlpha passes on no effects.
    if (_cloneMaterial && _wrapTarget && _wrapTarget->IsAlive())
        for (auto* fx : _wrapTarget->GetComponentsInChildren<ModelShaderEffect>(false)) {
            _modelShaderEffects.emplace_back(fx);
            fx->BeforeUiModelCloneMaterials();
        }
    // The result is not needed here: the materials and players set up below read the refreshed
    // shadow values anyway.
    UpdateShadowProperties();
    if (!_wrapTarget || !_wrapTarget->IsAlive()) return;
    std::vector<Engine::Ref<Engine::Renderer>> list;
    // The ground shadow's quad is listed too: its material is passed over but gives it the
    // priority that draws it after the model.
    for (auto* r : _wrapTarget->GetComponentsInChildren<Engine::Renderer>(true))
        list.emplace_back(r);
    CreateTempRenderer(list);
    struct Entry {
        Engine::Ref<Engine::Renderer> renderer;
        long priority;
        std::vector<Engine::Ref<Engine::Material>> source;
    };
    std::vector<Entry> entries;
    for (auto& ref : list) {
        Engine::Renderer* r = ref.Raw();
        s_tempPriorityMap[r] = 2560;
        // A GPU-skinned renderer shows through its player, in either mode, and nothing more.
        if (auto* mono = r->node()->GetComponent<GPUSkinningPlayerMono>(); mono && mono->player) {
            _gpuPlayers.emplace_back(mono);
            mono->player->StartUI(_uiPerspectiveUniforms0, _uiPerspectiveUniforms1);
            if (_shadowNode)
                mono->player->StartStencilShadow(_shadowXZScale, _worldToShadowLocal,
                                                 _shadowLocalToWorld);
            // Such a renderer never enters the sorted lists, so its materials are not replaced and
            // renderingOrder does not touch it.
            continue;
        }
        Entry e{ref, 2560, r->sharedMaterials()};
        const long order = GetSortingOrder(r);
        // A working array to edit; e.source keeps the originals for RecoverMaterials.
        auto mats = e.source;
        for (auto& slot : mats) {
            Engine::Material* m = slot.Get();
            if (CheckMaterialSkip(m, r, order)) continue;
            // The first time a material is met it is recorded, and copied in copy mode.
            auto at =
                std::find_if(_materialsBackup.begin(), _materialsBackup.end(),
                             [&](const Engine::Ref<Engine::Material>& b) { return b.Raw() == m; });
            Engine::Material* use = m;
            if (at == _materialsBackup.end()) {
                _materialsBackup.emplace_back(m);
                if (_cloneMaterial) {
                    Engine::Ref<Engine::Material> copy(new Engine::Material(m));
                    copy->name(m->name() + " (UI)");
                    _materials.push_back(copy);
                } else {
                    _materials.emplace_back(m);
                }
                use = _materials.back().Raw();
            } else {
                use = _materials[size_t(at - _materialsBackup.begin())].Raw();
            }
            if (_cloneMaterial) slot = use;
            RenderStencilShadow(use);
            if (_cloneMaterial) {
                // The copies all get one queue. Nothing is lost, since CheckMaterialSkip has
                // already taken the priority from the source material's own queue.
                use->renderQueue(3000);
                use->SetFloat("_SrcBlend", 5);
                use->SetFloat("_DstBlend", 10);
            }
        }
        e.priority = s_tempPriorityMap[r];
        if (_cloneMaterial) r->sharedMaterials(mats);
        entries.push_back(std::move(e));
    }
    if (!_cloneMaterial) _materialsBackup.clear();
    // By priority; equal priorities keep the order found.
    for (size_t i = 1; i < entries.size(); ++i)
        for (size_t j = i; j > 0 && entries[j].priority < entries[j - 1].priority; --j)
            std::swap(entries[j], entries[j - 1]);
    // Group numbers rise with each change of priority: priorities 2000, 2000, 3000 and 8000 give
    // groups 0, 0, 1 and 2.
    int group = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0 && entries[i].priority != entries[i - 1].priority) ++group;
        _renderers.push_back(entries[i].renderer);
        _sortingOrders.push_back(group);
        _oldSortingOrders.push_back(entries[i].renderer->sortingOrder());
        _sourceArrays.push_back(entries[i].source);
    }
    if (_cloneMaterial) {
        // The effects take the copies of their own renderers and of the split ones.
        std::vector<Engine::Ref<Engine::Renderer>> split;
        for (auto& n : _tempRenderObjects)
            if (n && n->IsAlive())
                for (auto* r : n->GetComponentsInChildren<Engine::Renderer>(true))
                    split.emplace_back(r);
        for (auto& fx : _modelShaderEffects)
            if (Engine::Object::IsValid(fx.Raw())) fx->AfterUiModelCloneMaterialsLegacy(split);
    }
    // Newly made copies have not received the current alpha, so it is applied again.
    if (_alphaDirty >= 0) ApplyEffectAlpha(_alphaDirty);
}

std::vector<GPUSkinningPlayer*> UiModelWrapper::GpuPlayers() const {
    std::vector<GPUSkinningPlayer*> players;
    for (auto& mono : _gpuPlayers)
        if (Engine::Object::IsValid(mono.Raw()) && mono->player)
            players.push_back(mono->player.Raw());
    return players;
}

void UiModelWrapper::ApplyModelAlpha(float a) {
    UiModelBase::ApplyModelAlpha(a, _modelShaderEffects, GpuPlayers());
}

// Undoes DoCacheRenderers, and does nothing new when there is nothing to undo. It leaves
// _renderers filled; DoCacheRenderers and Reset clear it themselves.
void UiModelWrapper::RecoverMaterials() {
    // Hierarchies still under the target stay unfolded here; only those that have left it are
    // optimised again.
    Reoptmize(false);
    for (auto& mono : _gpuPlayers)
        if (Engine::Object::IsValid(mono.Raw()) && mono->player) {
            mono->player->StopUI();
            mono->player->StopStencilShadow();
        }
    _gpuPlayers.clear();
    for (auto& group : _sortingGroups)
        if (Engine::Object::IsValid(group.Raw())) group->enabled(true);
    _sortingGroups.clear();
    for (auto& fx : _modelShaderEffects)
        if (Engine::Object::IsValid(fx.Raw())) fx->ClearUiModelCloneMaterials();
    _modelShaderEffects.clear();
    for (size_t i = 0; i < _renderers.size(); ++i) {
        if (!_renderers[i]) continue;
        if (i < _oldSortingOrders.size()) _renderers[i]->sortingOrder(_oldSortingOrders[i]);
        if (_cloneMaterial && i < _sourceArrays.size())
            _renderers[i]->sharedMaterials(_sourceArrays[i]);
    }
    // This must follow the loop above: the source arrays were read after splitting and still hold
    // placeholders, and only this backup has the full original array.
    for (auto& [r, mats] : _multiMaterialBackup)
        if (r) r->sharedMaterials(mats);
    _multiMaterialBackup.clear();
    // The copies must be gone at once, because DoCacheRenderers goes on to collect the target's
    // renderers and would list them as the model's own.
    for (auto& n : _tempRenderObjects)
        if (n && n->IsAlive()) Engine::Object::DestroyImmediate(n.Raw());
    _tempRenderObjects.clear();
    // Only copies are destroyed: in shared mode the list holds the model's own materials.
    if (_cloneMaterial)
        for (auto& m : _materials)
            if (m) Engine::Object::Destroy(m.Raw());
    _materials.clear();
    _materialsBackup.clear();
}

void UiModelWrapper::Update(UI::Context& context) {
    context_ = &context;

    // Runs before the stale check, so a change of perspective is cached in the same update.
    if (_sim3d && _sim3dAutoFocus) CalculatePerspectiveUniforms();
    if (_needCacheRenderers) DoCacheRenderers();
    // The ground shadow follows the target as it turns or moves.
    if (_shadowEnabled && UpdateShadowProperties()) {
        for (auto& m : _materials)
            if (m) ApplyShadowProperties(m.Raw());
        for (auto* player : GpuPlayers())
            player->StartStencilShadow(_shadowXZScale, _worldToShadowLocal, _shadowLocalToWorld);
    }
    if (onUpdate) onUpdate();
    // Stencil values come from the current context and are written on every update, to the GPU
    // players and to the cached materials alike.
    if (supportStencil) {
        const UiModelBase::StencilValues clip = ClipStencil(context);
        const UiModelBase::StencilValues shadow = ShadowStencil(context);
        for (auto* player : GpuPlayers()) {
            player->UpdateClip(clip.ref, clip.comp, clip.op, clip.readMask);
            if (_shadowEnabled)
                player->UpdateStencilShadowInfo(shadow.ref, shadow.comp, shadow.op,
                                                shadow.readMask);
        }
        for (auto& m : _materials) {
            if (!m) continue;
            ApplyClip(m.Raw(), context);
            ApplyShadowStencil(m.Raw(), shadow);
        }
    }
    // The UI's alpha and the element's own multiply: 0.5 and 0.8 give 0.4.
    SetAlpha(context.alpha * alpha_);
}

// The first group uses the given value and each later group takes a fresh order from the painter.
// With groups 0, 0, 1, a value of 10 and a painter that returns 11, the renderers get 10, 10 and
// 11. Without a context they all get the given value.
void UiModelWrapper::renderingOrder(int value) {
    UI::Element::renderingOrder(value);
    int order = value;
    for (size_t i = 0; i < _renderers.size(); ++i) {
        if (!_renderers[i]) continue;
        if (i > 0 && _sortingOrders[i] != _sortingOrders[i - 1] && context_ && context_->painter)
            order = context_->painter->TakeOrder(*context_);
        _renderers[i]->sortingOrder(order);
    }
    // The context serves one pass only; Update must set it again before further orders can be
    // taken.
    context_ = nullptr;
}

void UiModelWrapper::Reset() {
    if (disposed_) return;
    SetAlpha(-1);
    SetShadowEnabled(false);
    // RecoverMaterials needs _renderers, so the list is cleared last. It also keeps bone
    // hierarchies that are still under the target, which the next call then optimises too.
    RecoverMaterials();
    Reoptmize(true);
    _renderers.clear();
}

void UiModelWrapper::Dispose() {
    if (disposed_) return;
    // Reset does nothing once disposed_ is set, so it has to come before the base class's Dispose.
    // It also switches the shadow off before its material is destroyed.
    Reset();
    if (_shadowMaterial) Engine::Object::Destroy(_shadowMaterial.Raw());
    UiModelBase::Dispose();
}

}  // namespace QVGame
