#pragma once
// Lights the rim of a skill's target model through the model's material effects while the
// component is enabled, and gives the materials their own highlight back when it is disabled.
#include <vector>

#include "base/Maths.h"
#include "graphics/Material.h"
#include "models/materials/ModelShaderEffect.h"
#include "scene/Component.h"

namespace QVGame {

class SkillRimlightFx : public Engine::Component {
public:
    Engine::Color rimlineColor{1, 1, 1, 1};
    float rimlineLimit = 0.8f;
    float rimlineShininess = 1;
    std::vector<Engine::Ref<Engine::Material>> m_materials;  // kept for templates; unused

    // The material effects on active nodes at and below the model; none keeps the earlier ones.
    void SetTarget(Engine::Node* model);
    // Rim light on with (2 - rimlineLimit, rimlineShininess) and rimlineColor, or off.
    void ApplyHightline();
    void RevertHightline();

protected:
    QV_HIDDEN void LateUpdate() override;
    QV_HIDDEN void OnDisable() override;

private:
    std::vector<Engine::Ref<ModelShaderEffect>> m_modelShaderEffects;
};

}  // namespace QVGame
