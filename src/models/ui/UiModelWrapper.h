#pragma once
// The older UI model wrapper: the same target handling, clipping, ground shadow, perspective
// and alpha as UiModelHost, but renderers are ordered by a drawing priority (render queue plus
// five thousand per sorting order) and drawn in groups of equal priority, each group taking one
// order of the UI's walk; any perspective change re-reads everything. Only the materials it
// copied are destroyed when it lets them go.
#include <map>
#include <vector>

#include "graphics/SortingGroup.h"
#include "models/bones/ModelBonesOptimize.h"
#include "models/gpuskinning/GPUSkinningPlayerMono.h"
#include "models/materials/ModelShaderEffect.h"
#include "models/spring/BoneChainData.h"
#include "models/ui/UiModelBase.h"

namespace QVGame {

class UiModelWrapper : public UiModelBase {
public:
    UiModelWrapper();
    explicit UiModelWrapper(Engine::Node* target);
    ~UiModelWrapper() override;

    bool supportStencil = true;
    bool supportEffectAlpha = true;
    std::string bubbleShaderName = "Hidden/QV/Bubble";
    std::string shadowOnlyShaderName = "Hidden/QV/ModelBaseStencilShadowOnly";

    void SetPerspectiveInfo(bool enable, float fov, float focusToNear, float focusToFar,
                            bool autoFocus);
    void CalculatePerspectiveUniforms();
    // Restores the optimised bone hierarchies below the target (recorded once) and switches
    // their spring bones on; Reoptmize optimises again those gone from the target, or all.
    void Deoptmize();
    void Reoptmize(bool all);
    void SwitchBoneData(bool open);
    void Reset();
    void Dispose() override;
    // The group number of each sorted renderer.
    std::vector<int> GetSortingGroups() const;
    std::vector<Engine::Ref<Engine::Renderer>> GetRenderers() const;
    QV_PROPERTY int copiedMaterialCount() const;

    QV_HIDDEN void Update(UI::Context& context) override;
    void renderingOrder(int value) override;
    QV_HIDDEN void SetWrapTarget(Engine::Node* target, bool cloneMaterial) override;

protected:
    void RecoverMaterials() override;
    std::vector<Engine::Renderer*> LiveRenderers() const override;
    void ApplyModelAlpha(float a) override;

private:
    void DoCacheRenderers();
    // Renderers with more than one model material: one copy of the node per slot, each
    // drawing its slot with placeholders elsewhere. The copies join the list.
    void CreateTempRenderer(std::vector<Engine::Ref<Engine::Renderer>>& renderers);
    // Five thousand per sorting order (a sorting group's on the renderer, which is recorded
    // and switched off).
    long GetSortingOrder(Engine::Renderer* renderer);
    // Whether the material is passed over; sets the renderer's priority from the material.
    bool CheckMaterialSkip(Engine::Material* material, Engine::Renderer* renderer, long order);
    void RenderStencilShadow(Engine::Material* material);
    // The live players of _gpuPlayers.
    std::vector<GPUSkinningPlayer*> GpuPlayers() const;
    std::vector<Engine::Ref<Engine::Renderer>> _renderers;
    std::vector<Engine::Ref<Engine::Material>> _materialsBackup, _materials;
    std::vector<int> _sortingOrders, _oldSortingOrders;
    // Per renderer: its material array as read, to be put back.
    std::vector<std::vector<Engine::Ref<Engine::Material>>> _sourceArrays;
    std::vector<
        std::pair<Engine::Ref<Engine::Renderer>, std::vector<Engine::Ref<Engine::Material>>>>
        _multiMaterialBackup;
    std::vector<Engine::Ref<Engine::Node>> _tempRenderObjects;
    static std::map<Engine::Renderer*, long> s_tempPriorityMap;
    // Child models and the parents they go back to while a bone hierarchy is optimised again.
    static std::map<Engine::Transform*, Engine::Transform*> s_tempParents;
    std::vector<Engine::Ref<ModelBonesOptimize>> _modelBonesOptimizes;
    std::vector<Engine::Ref<GPUSkinningPlayerMono>> _gpuPlayers;  // in UI display
    std::vector<Engine::Ref<ModelShaderEffect>> _modelShaderEffects;
    std::vector<Engine::Ref<BoneChainData>> _boneChainDatas;
    std::vector<Engine::Ref<Engine::SortingGroup>> _sortingGroups;
    bool _sim3dAutoFocus = false;
    UI::Context* context_ = nullptr;
};

}  // namespace QVGame
