#pragma once
// What the two UI model wrappers share: the wrapped target and its copy mode, the ground shadow
// under it, the simulated perspective centred on the wrapper's place on screen, the clipping
// values from the UI's walk and the fade of the effect alpha. The wrappers differ in how they
// read, split and order the target's renderers and when they refresh materials.
#include <map>
#include <optional>
#include <vector>

#include "graphics/Material.h"
#include "graphics/MaterialPropertyBlock.h"
#include "graphics/Renderer.h"
#include "models/gpuskinning/GPUSkinningPlayer.h"
#include "models/materials/ModelShaderEffect.h"
#include "ui/Context.h"
#include "ui/ModelHost.h"

namespace QVGame {

// The shaders the UI model wrappers ask the registry for.
struct ShaderName {
    static inline const std::string QVBubble = "Hidden/QV/Bubble";
    static inline const std::string QVModelBaseStencilShadowOnly =
        "Hidden/QV/ModelBaseStencilShadowOnly";
    static inline const std::string QVModelBaseStencilShadow = "Hidden/QV/ModelBaseStencilShadow";
    static inline const std::string QVModelHair = "QV/ModelHair";
    static inline const std::string QVModelHairStencilShadow = "Hidden/QV/ModelHairStencilShadow";
    static inline const std::string QVStencilShadow = "Hidden/QV/StencilShadow";
    static inline const std::string QVDepthClearUIModelHost = "QV/DepthClearUIModelHost";
};

class UiModelBase : public UI::ModelHost {
public:
    // Stencil reference, comparison, operation and read mask of a UI clip.
    struct StencilValues {
        int ref = 0, comp = 8, op = 0, readMask = 255;
    };
    UiModelBase();
    ~UiModelBase() override;

    // The target becomes a child of the wrapper's node; copy mode draws with per-wrapper
    // copies of the materials, shared mode with the materials themselves.
    virtual void SetWrapTarget(Engine::Node* target, bool cloneMaterial);
    void setWrapTarget(Engine::Node* target, bool cloneMaterial);
    void wrapTarget(Engine::Node* value) override;
    void SetCloneMaterial(bool value);
    // Re-reads the renderers at the next update.
    void CacheRenderers();
    void SetShadowInfo(bool enable, float xScale, float zScale, float alpha);
    void SetShadowEnabled(bool enable);
    QV_PROPERTY bool shadowEnabled() const;
    QV_PROPERTY Engine::Node* shadowNode() const;
    void SetPerspectiveInfo(bool enable, float fov, float focusToNear, float focusToFar);
    // Nothing while both a and the last value are negative, or they differ by 0.01 or less.
    virtual void SetAlpha(float a);
    QV_PROPERTY Engine::Vector4 uiPerspective0() const;
    QV_PROPERTY Engine::Vector4 uiPerspective1() const;

    static constexpr int MateiralRenderQueueRangeMiddle = 2600;

protected:
    // Recomputes the perspective values; true when they changed.
    bool CalculatePerspective(float u1w);
    // The ground shadow's matrices from the target (identity while it is off); true when they
    // changed.
    bool UpdateShadowProperties();
    // The clipping values of the walk onto a material: clip box, stencil reference, compare,
    // operation and read mask.
    void ApplyClip(Engine::Material* m, const UI::Context& context) const;
    // The clipping stencil values of the context, as ApplyClip sets them on a material.
    QV_HIDDEN static StencilValues ClipStencil(const UI::Context& context);
    // The ground-shadow stencil values of the context, with which the model's mark passes flag
    // the pixels of its flattened silhouette (all 0 while the ground shadow is off: nothing is
    // flagged); the shadow surface's own reference and read mask go onto its material, with
    // the clip and the perspective.
    QV_HIDDEN StencilValues ShadowStencil(const UI::Context& context);
    QV_HIDDEN static void ApplyShadowStencil(Engine::Material* m, const StencilValues& v);
    void ApplyPerspective(Engine::Material* m) const;
    void ApplyShadowProperties(Engine::Material* m) const;
    void ApplyEffectAlpha(float a);
    virtual void RecoverMaterials() = 0;
    virtual std::vector<Engine::Renderer*> LiveRenderers() const = 0;
    // The model's own alpha, through its material effects and GPU players (a negative alpha
    // puts their colour back); run by SetAlpha before the UI's fade.
    virtual void ApplyModelAlpha(float a) { (void)a; }
    static void ApplyModelAlpha(float a, const std::vector<Engine::Ref<ModelShaderEffect>>& effects,
                                const std::vector<GPUSkinningPlayer*>& players);
    void OnDispose() override;

    bool _cloneMaterial = false, _supportMask = false, _needCacheRenderers = false;
    float _alphaDirty = -1;
    bool _shadowEnabled = false;
    Engine::Color _shadowColor{0, 0, 0, 0.5f};
    Engine::Vector2 _shadowXZScale{0.7f, 0.7f};
    Engine::Matrix4x4 _worldToShadowLocal, _shadowLocalToWorld;
    Engine::Ref<Engine::Node> _shadowNode;
    Engine::Ref<Engine::Material> _shadowMaterial;
    bool _sim3d = false, _sim3dDirty = false, _perspectiveChangedInUpdate = false;
    float _sim3dFov = 0, _sim3dFocusToNear = 0, _sim3dFocusToFar = 0, _lastWrapTargetZ = 0;
    Engine::Vector2 _lastFocusCenter;
    Engine::Vector4 _uiPerspectiveUniforms0, _uiPerspectiveUniforms1;
    Engine::Ref<Engine::MaterialPropertyBlock> _materialPropertyBlock;
    // The shadow plane's shape: a shadow quad or plane of this size.
    float shadowNodeScale_ = 3;
    // The older wrapper's shadow material lifts its plane by "_ZOffset"; none when unset.
    std::optional<float> shadowZOffset_;
};

}  // namespace QVGame
