#include "models/ui/UiModelWrapper.h"

#include <algorithm>

#include "graphics/MeshRenderer.h"
#include "render/shader/ShaderManager.h"
#include "ui/Painter.h"

namespace QVGame {

UiModelWrapper::UiModelWrapper() {
    touchable(false);
    shadowNodeScale_ = 15;
}

UiModelWrapper::UiModelWrapper(Engine::Node* target) : UiModelWrapper() {
    SetWrapTarget(target, false);
}

UiModelWrapper::~UiModelWrapper() = default;

void UiModelWrapper::SetWrapTarget(Engine::Node* target, bool cloneMaterial) {
    UiModelBase::SetWrapTarget(target, cloneMaterial);
    _renderers.clear();
    _sortingOrders.clear();
    _materials.clear();
    _materialsBackup.clear();
    // The ground shadow is made again under the new target.
    if (_shadowEnabled) {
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
    return _cloneMaterial ? int(_materials.size()) : 0;
}

void UiModelWrapper::DoCacheRenderers() {
    _needCacheRenderers = false;
    RecoverMaterials();
    _renderers.clear();
    _sortingOrders.clear();
    _oldSortingOrders.clear();
    _sourceArrays.clear();
    UpdateShadowProperties();
    if (!target_ || !target_->IsAlive()) return;
    struct Entry {
        Engine::Ref<Engine::Renderer> renderer;
        long priority;
        std::vector<Engine::Ref<Engine::Material>> source;
    };
    std::vector<Entry> entries;
    for (auto* r : target_->GetComponentsInChildren<Engine::Renderer>(true)) {
        if (_shadowNode && r->node() == _shadowNode.Raw()) continue;
        Entry e{r, 2560, r->sharedMaterials()};
        const long order = long(r->sortingOrder()) * 5000;
        auto mats = e.source;
        for (auto& slot : mats) {
            Engine::Material* m = slot.Get();
            if (!m || !m->shader()) continue;
            if (m->shader()->name() == bubbleShaderName) continue;
            if (m->shader()->name() != "QV/DepthOnly") e.priority = m->renderQueue() + order;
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
            if (_shadowEnabled) {
                ApplyShadow(use);
            } else {
                use->EnableKeyword("IS_UI");
                ApplyPerspective(use);
            }
            if (_cloneMaterial) {
                use->renderQueue(3000);
                use->SetFloat("_SrcBlend", 5);
                use->SetFloat("_DstBlend", 10);
            }
        }
        if (_cloneMaterial) r->sharedMaterials(mats);
        entries.push_back(std::move(e));
    }
    if (!_cloneMaterial) _materialsBackup.clear();
    // By priority; equal priorities keep the order found.
    for (size_t i = 1; i < entries.size(); ++i)
        for (size_t j = i; j > 0 && entries[j].priority < entries[j - 1].priority; --j)
            std::swap(entries[j], entries[j - 1]);
    int group = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0 && entries[i].priority != entries[i - 1].priority) ++group;
        _renderers.push_back(entries[i].renderer);
        _sortingOrders.push_back(group);
        _oldSortingOrders.push_back(entries[i].renderer->sortingOrder());
        _sourceArrays.push_back(entries[i].source);
    }
    if (_alphaDirty >= 0) ApplyEffectAlpha(_alphaDirty);
}

void UiModelWrapper::RecoverMaterials() {
    for (size_t i = 0; i < _renderers.size(); ++i) {
        if (!_renderers[i]) continue;
        if (i < _oldSortingOrders.size()) _renderers[i]->sortingOrder(_oldSortingOrders[i]);
        if (_cloneMaterial && i < _sourceArrays.size())
            _renderers[i]->sharedMaterials(_sourceArrays[i]);
    }
    // Only copies are destroyed: in shared mode the list holds the model's own materials.
    if (_cloneMaterial)
        for (auto& m : _materials)
            if (m) Engine::Object::Destroy(m.Raw());
    _materials.clear();
    _materialsBackup.clear();
}

void UiModelWrapper::Update(UI::Context& context) {
    context_ = &context;
    if (_sim3d && _sim3dAutoFocus) CalculatePerspectiveUniforms();
    if (_needCacheRenderers) DoCacheRenderers();
    if (onUpdate) onUpdate();
    if (supportStencil) {
        for (auto& m : _materials)
            if (m) ApplyClip(m.Raw(), context);
        if (_shadowMaterial) ApplyClip(_shadowMaterial.Raw(), context);
    }
    SetAlpha(context.alpha * alpha_);
}

void UiModelWrapper::renderingOrder(int value) {
    UI::Element::renderingOrder(value);
    int order = value;
    for (size_t i = 0; i < _renderers.size(); ++i) {
        if (!_renderers[i]) continue;
        if (i > 0 && _sortingOrders[i] != _sortingOrders[i - 1] && context_ && context_->painter)
            order = context_->painter->TakeOrder(*context_);
        _renderers[i]->sortingOrder(order);
    }
    context_ = nullptr;
}

void UiModelWrapper::Reset() {
    if (disposed_) return;
    SetAlpha(-1);
    SetShadowEnabled(false);
    RecoverMaterials();
    _renderers.clear();
}

void UiModelWrapper::Dispose() {
    if (disposed_) return;
    Reset();
    if (_shadowMaterial) Engine::Object::Destroy(_shadowMaterial.Raw());
    UiModelBase::Dispose();
}

}  // namespace QVGame
