#pragma once
// Nodes that turn toward a movable control point after all updates of each frame, and in
// Stretching mode stretch along z to a fifth of the distance (at least 0.0001). The point and
// targets share a parent: the distance is taken between local positions. EffectControlPointRot
// measures between world positions.
#include <vector>

#include "scene/Component.h"
#include "scene/Transform.h"

namespace QVGame {

class EffectControlPoint : public Engine::Component {
public:
    enum class Mode { FaceTo = 0, Stretching = 1 };

    std::vector<Engine::Ref<Engine::Transform>> controlTargets;
    Engine::Ref<Engine::Transform> controlPoint;
    Mode mode = Mode::Stretching;

    void SetGlobalControlPoint(float x, float y, float z);
    // Local to this node when the point is its child, else through this node's transform.
    void SetToLocalControlPoint(float x, float y, float z);

protected:
    QV_HIDDEN void LateUpdate() override;
    virtual bool worldSpace() const;
};

class EffectControlPointRot : public EffectControlPoint {
protected:
    bool worldSpace() const override;
};

}  // namespace QVGame
