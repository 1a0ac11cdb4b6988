#pragma once
// Fog values that an animation clip can drive: every frame while `isEnabled`, they are
// written into the bound map root's fog (its own enable switch is left alone) and the whole
// root is applied again. Bound to the first map root found when none is set; that frame only
// copies the root's fog into the fields, so that the animation starts from the map's look.
#include "base/Maths.h"
#include "maps/MapRootInfo.h"
#include "scene/Component.h"

namespace QVGame {

class MapRootKeyFrame : public Engine::Component {
public:
    MapRootKeyFrame();
    ~MapRootKeyFrame() override;

    Engine::Ref<MapRootInfo> mapRootInfo;
    float distanceStart = 0;
    float distanceEnd = 0;
    float distanceFogRate = 0;
    bool enableHeightFog = false;
    float heightStart = 0;
    float heightEnd = 0;
    float heightFogRate = 0;
    Engine::Color color{1, 1, 1, 1};
    bool isEnabled = false;

protected:
    void Update() override;
};

}  // namespace QVGame
