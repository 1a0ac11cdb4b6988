#include "effects/extras/SkillRimlightFx.h"

#include "scene/Node.h"

namespace QVGame {

void SkillRimlightFx::SetTarget(Engine::Node* model) {
    if (!Engine::Object::IsValid(model)) return;
    m_modelShaderEffects.clear();
    for (auto* effect : model->GetComponentsInChildren<ModelShaderEffect>(false))
        m_modelShaderEffects.emplace_back(effect);
}

void SkillRimlightFx::ApplyHightline() {
    const Engine::Vector2 param(2 - rimlineLimit, rimlineShininess);
    for (auto& effect : m_modelShaderEffects)
        if (Engine::Object::IsValid(effect.Raw())) effect->SetHighLight(true, param, rimlineColor);
}

void SkillRimlightFx::RevertHightline() {
    for (auto& effect : m_modelShaderEffects)
        if (Engine::Object::IsValid(effect.Raw()))
            effect->SetHighLight(false, Engine::Vector2(1, 1), Engine::Color(0, 0, 0, 1));
}

void SkillRimlightFx::LateUpdate() {
    ApplyHightline();
}

void SkillRimlightFx::OnDisable() {
    RevertHightline();
}

}  // namespace QVGame
