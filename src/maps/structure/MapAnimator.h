#pragma once
// Replaces a lightmapped static mesh by an animated copy of `replaceObject` that keeps the
// static mesh's lightmapping. With `castShadow` the static mesh stays, on the layer
// "FakeShadow" (seen by the shadow cameras only), and the copy goes to "NotCastShadow";
// without it the static mesh is switched off. Attempted once.
#include <string>

#include "scene/Component.h"
#include "scene/Node.h"

namespace QVGame {

class MapAnimator : public Engine::Component {
public:
    MapAnimator();
    ~MapAnimator() override;

    bool autoApply = true;
    Engine::Ref<Engine::Node> replaceObject;
    bool castShadow = true;
    std::string id;
    bool applied = false;

    void Apply();

protected:
    void Start() override;
};

}  // namespace QVGame
