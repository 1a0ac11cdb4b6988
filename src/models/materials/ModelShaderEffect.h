#pragma once
// Every per-model material effect of a character: transparency, tint, gray, stone, flow, rim
// light, highlight, dissolve, directional dissolve and self shadow. It works on its own copies
// of the model's materials (taken once, on the first read of `materials`, from the renderers
// listed in `renderers`), so that models sharing material assets never see each other's
// effects; the copies die with the component. The UI model wrapper may hand in copies of its
// own, which then take every effect until it clears them; those stay the wrapper's.
// Gray, stone and both dissolves are counted per material in "_BriefVariants", which keeps the
// keyword "BRIEF_VARIANTS" on while any of them is. Main thread only.
#include <string>
#include <utility>
#include <vector>

#include "base/Callback.h"
#include "base/Maths.h"
#include "graphics/Material.h"
#include "graphics/Renderer.h"
#include "graphics/Texture.h"
#include "scene/Component.h"

namespace QVGame {

class ModelShaderEffect : public Engine::Component {
public:
    // A material's own highlight, captured on the first highlight call.
    struct HighLightInfo {
        bool enable = false;
        Engine::Color color;
        Engine::Vector4 param;
    };

    static const std::string BRIEF_VARIANTS;
    static const float DISABLE_Z_WRITE_THRESHOLD;           // 0.5: below it depth writes stop
    static const float TRANSPARENT_RENDER_QUEUE_THRESHOLD;  // 0.8: below it the queue is 3000

    std::vector<Engine::Ref<Engine::Renderer>> renderers;

    // The UI copies while they exist (dead ones are dropped with an error), else the model's
    // own copies.
    QV_PROPERTY std::vector<Engine::Ref<Engine::Material>> materials();

    // Alpha below 0.99 blends (source alpha, its complement); below 0.5 depth writes stop
    // unless isUI; below 0.8 the model moves to the transparent queue. Transparent model
    // materials ("_Mode" above 1) only take the colour.
    void SetAlpha(float alpha, bool isUI);
    void SetColor(const Engine::Color& color, bool isUI);
    // The recorded colours, and the opaque blending, depth writes and queues.
    void ResetColor();
    void SetGray(bool enable);
    void SetStone(bool enable);
    void SetFlow(bool val);
    void EnableSelfShadow(bool enable);
    // Off gives each material back the highlight it had of its own.
    void SetHighLight(bool enable, const Engine::Vector2& param, const Engine::Color& color);
    void StartRim(const Engine::Color& c1, const Engine::Color& c2, const Engine::Color& c3,
                  const Engine::Vector4& param);
    // c3 white and param (x, y, z, 0); isTex has no effect.
    void StartRim(const Engine::Color& c1, const Engine::Color& c2, const Engine::Vector3& param,
                  bool isTex);
    void StopRim();
    // The visible amount runs from ratio towards 1, reaching it after
    // (1 - ratio) * duration / 2 seconds.
    void StartDissolve(float duration, float ratio);
    void UpdateDissolve();
    void StopDissolve();
    // A plane through position with normal direct travels along it at speed; what it passed
    // dissolves. dirDissolveParams.w below 1 lets opaque materials blend meanwhile.
    void StartDirDissolve(const Engine::Vector3& position, const Engine::Vector3& direct,
                          float speed, const Engine::Vector4& colorType,
                          const Engine::Vector4& dirDissolveParams, Engine::Texture* texture,
                          const Engine::Vector4& textureST);
    void UpdateDictionalDissolve();
    void StopDirDissolve();
    // +1 or -1 on the switch property id and on the material's count of effects.
    static void SetMaterialBriefVariantEnable(Engine::Material* material, int id, bool enable);
    // Hides (true) or shows the bone-effect nodes hung on the model.
    void UpdateModelEffectGray(bool enable);
    // Clears gray, stone, transparency and the counters on the current materials.
    void ResetDirty();

    void BeforeUiModelCloneMaterials();
    void AfterUiModelCloneMaterials(const std::vector<Engine::Ref<Engine::Material>>& materials);
    void AfterUiModelCloneMaterialsLegacy(
        const std::vector<Engine::Ref<Engine::Renderer>>& extraRenders);
    void ClearUiModelCloneMaterials();
    // Runs at once when UI copies exist, and whenever new ones arrive.
    void ReisterUICallback(Engine::Callback<void()> act);

protected:
    QV_HIDDEN void LateUpdate() override;
    QV_HIDDEN void OnDestroyed() override;

private:
    void ApplyTransparency(float alpha, bool isUI, const Engine::Color* color);
    void SetDirDissolveBlend(bool transparent);
    const Engine::Color* OriginColor(Engine::Material* material) const;

    bool m_transparent = false;
    bool m_gray = false;
    bool m_stone = false;
    bool m_selfShadow = false;
    bool m_dissolve = false;
    float m_dissolveDuration = 0;
    float m_dissolveFactor = 0;
    bool m_dirDissolve = false;
    Engine::Vector3 m_dirDissolvePos;
    Engine::Vector3 m_dirDissolveDir;
    float m_dirDissolveSpeed = 1;
    bool m_dirDissolveSetTransparent = false;
    std::vector<Engine::Ref<Engine::Material>> m_allMaterials;
    std::vector<std::pair<Engine::Ref<Engine::Material>, Engine::Color>> m_originColor;
    bool m_modelMaterialsBuilt = false;
    std::vector<Engine::Ref<Engine::Material>> m_modelMaterials;
    bool m_hasCloneMaterials = false;
    std::vector<Engine::Ref<Engine::Material>> m_cloneMaterials;
    std::vector<int> m_renderQueues;
    bool m_highLightCaptured = false;
    std::vector<HighLightInfo> m_highLightInfos;
    Engine::Callback<void()> m_uiCallback;
    bool m_isEffectGray = false;
};

}  // namespace QVGame
