#pragma once
// The UI model wrapper the game uses: a model's renderers drawn inside the UI's order, cut by
// the UI's clip, faded with the UI's alpha, with per-wrapper material copies (copy mode) or the
// shared materials lifted to the transparent queue (shared mode), a ground shadow, an optional
// self shadow from a small shadow camera, a depth-only culling box and a depth-clear quad.
// Dispose puts back everything it changed on shared materials and frees what it made.
#include <map>
#include <vector>

#include "effects/parts/EffectControlTexture.h"
#include "graphics/Camera.h"
#include "graphics/RenderTexture.h"
#include "models/gpuskinning/GPUSkinningPlayerMono.h"
#include "models/materials/ModelShaderEffect.h"
#include "models/ui/UiModelBase.h"
#include "models/ui/UiModelHostShadow.h"

namespace QVGame {

class UiModelHost : public UiModelBase {
public:
    UiModelHost();
    explicit UiModelHost(Engine::Node* target);
    ~UiModelHost() override;

    void SetSelfShadowInfo(bool enable, float alpha, float angle, float direction);
    void SetSelfShadowEnabled(bool enable);
    Engine::Camera* GetSelfShadowCamera() const;
    void SetCullingCube(bool enable, float yPos, float scale);
    void SetDepthClear(bool enable);
    void ResetParticleSystemSize(float designWidth, float designHeight);
    void EnableBoneChain(bool open);
    void Reset();
    void Dispose() override;
    // Once on a model before wrapping it: renderers split by render queue, sorting orders set,
    // spring bones on.
    static void PrepareModelNode(Engine::Node* node);
    // The materials the renderers draw with now (copies in copy mode), by record.
    std::vector<Engine::Ref<Engine::Material>> GetMaterials() const;

    QV_HIDDEN void Update(UI::Context& context) override;
    void renderingOrder(int value) override;
    QV_HIDDEN void SetWrapTarget(Engine::Node* target, bool cloneMaterial) override;

protected:
    void RecoverMaterials() override;
    void ApplyModelAlpha(float a) override;
    std::vector<Engine::Renderer*> LiveRenderers() const override;

private:
    struct RendererInfo {
        Engine::Ref<Engine::Renderer> renderer;
        std::vector<Engine::Ref<Engine::Material>> materials;  // as drawn
        std::vector<Engine::Ref<Engine::Material>> sources;    // as read
        int sortingOrder = 0;
        Engine::Ref<GPUSkinningPlayerMono> gpuPlayer;  // the renderer's GPU-skinned player
        GPUSkinningPlayer* Player() const {
            return Engine::Object::IsValid(gpuPlayer.Raw()) ? gpuPlayer->player.Get() : nullptr;
        }
    };
    void CacheRenderersImmediate();
    // The target's material effects and texture animations (copy mode only), found anew
    // whenever the materials are put back.
    void CollectEffects();
    std::vector<RendererInfo> _renderers;
    std::vector<Engine::Ref<ModelShaderEffect>> _modelShaderEffects;
    std::vector<Engine::Ref<EffectControlTexture>> _effectControlTextures;
    std::map<Engine::Material*, Engine::Ref<Engine::Material>> _materialsBackup;
    std::map<Engine::Material*, std::pair<Engine::Ref<Engine::Material>, int>>
        _materialRenderQueueBackup;
    std::vector<Engine::Ref<Engine::Material>> _modelMaterials;
    Engine::Ref<UiModelHostShadow> _selfShadow;
    bool _selfShadowEnabled = false;
    Engine::Ref<Engine::Node> _cullingNode, _depthCleanNode;
    Engine::Ref<Engine::Material> _cullingMaterial, _depthCleanMaterial;
    UI::Context* context_ = nullptr;
};

}  // namespace QVGame
