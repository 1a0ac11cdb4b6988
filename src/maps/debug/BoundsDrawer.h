#pragma once
// Faint white outlines of its object's box colliders, drawn after each camera renders.
#include "base/Maths.h"
#include "scene/Component.h"

namespace QVGame {

class BoundsDrawer : public Engine::Component {
public:
    // One box from centre - size/2 to centre + size/2 under the model matrix.
    static void DrawBounds(const Engine::Matrix4x4& matrix, const Engine::Vector3& center,
                           const Engine::Vector3& size);
    // The drawing step (run after each camera renders); nothing outside a render.
    void DrawColliders();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int drawId_ = 0;
};

}  // namespace QVGame
