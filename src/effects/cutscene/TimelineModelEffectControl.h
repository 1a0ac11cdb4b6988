#pragma once
// Fades a cutscene actor: after all updates of each frame, a `transparency` that moved more
// than 0.05 from the value last applied reaches the model's material effects as the alpha of
// a white tint. The first frame always applies it. Without a live effect component one is
// added to this node over the renderers then active at and below it.
#include "models/materials/ModelShaderEffect.h"
#include "scene/Component.h"

namespace QVGame {

class TimelineModelEffectControl : public Engine::Component {
public:
    float transparency = 1;

    QV_PROPERTY QVGame::ModelShaderEffect* ModelShaderEffect() const;
    QV_PROPERTY void ModelShaderEffect(QVGame::ModelShaderEffect* value);

protected:
    QV_HIDDEN void LateUpdate() override;

private:
    Engine::Ref<QVGame::ModelShaderEffect> m_modelShaderEffect;
    float m_lastTransparency = 0;
    bool m_applied = false;
};

}  // namespace QVGame
