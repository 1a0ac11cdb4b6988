#pragma once
// On the hero: every frame while enabled it publishes the hero's position ("_PlayerPosition")
// and the reach of its grass interaction ("_GrassAnimMaxDistance") for the grass shaders. One
// at a time: enabling one disables the one that was active. The last values stay in force
// when it stops.
#include "base/Maths.h"
#include "scene/Component.h"

namespace QVGame {

class HeroPlayerAttach : public Engine::Component {
public:
    HeroPlayerAttach();
    ~HeroPlayerAttach() override;

    QV_PROPERTY static HeroPlayerAttach* curActive();
    QV_PROPERTY static void curActive(HeroPlayerAttach* value);

    // World units; at start the box collider's smaller ground side times the local scale x.
    float maxDistance = 1;
    Engine::Vector4 interactionGlobalParams{10, 10, 0, 0};

    // Sets "_InteractionGlobalParams".
    void ApplyGlobalParams();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroyed() override;

private:
    void TakeOver();
};

}  // namespace QVGame
