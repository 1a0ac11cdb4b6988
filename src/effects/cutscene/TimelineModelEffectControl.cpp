#include "effects/cutscene/TimelineModelEffectControl.h"

#include <cmath>

#include "graphics/Renderer.h"
#include "scene/Node.h"

namespace QVGame {

QVGame::ModelShaderEffect* TimelineModelEffectControl::ModelShaderEffect() const {
    return m_modelShaderEffect.Get();
}

void TimelineModelEffectControl::ModelShaderEffect(QVGame::ModelShaderEffect* value) {
    m_modelShaderEffect = value;
}

void TimelineModelEffectControl::LateUpdate() {
    // The first value is applied whatever it is: m_lastTransparency starts at 0, so a fade
    // that begins near 0 would otherwise never reach the model.
    if (m_applied && std::fabs(m_lastTransparency - transparency) <= 0.05f) return;
    m_applied = true;
    m_lastTransparency = transparency;
    if (!m_modelShaderEffect) {
        auto* effect = node()->AddComponent<QVGame::ModelShaderEffect>();
        for (auto* r : node()->GetComponentsInChildren<Engine::Renderer>(false))
            effect->renderers.emplace_back(r);
        m_modelShaderEffect = effect;
    }
    m_modelShaderEffect->SetColor(Engine::Color(1, 1, 1, transparency), false);
}

}  // namespace QVGame
