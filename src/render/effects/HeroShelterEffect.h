#pragma once
// On a character model: after the scene camera's opaque pass, draws every sub-mesh of the
// model's skinned meshes again with "Hidden/QV/ModelShelter", so that the hero shows as a
// silhouette where something stands in front of it. The buffer is recorded once per Refresh
// and attached while the component is enabled.
#include "graphics/CommandBuffer.h"
#include "graphics/Material.h"
#include "scene/Component.h"

namespace QVGame {

class HeroShelterEffect : public Engine::Component {
public:
    HeroShelterEffect();
    ~HeroShelterEffect() override;

    // Records the draws of the model's current skinned meshes; the new buffer is attached when
    // the component is next enabled.
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyed() override;

private:
    Engine::Ref<Engine::CommandBuffer> m_command;
    Engine::Ref<Engine::Material> m_material;
};

}  // namespace QVGame
