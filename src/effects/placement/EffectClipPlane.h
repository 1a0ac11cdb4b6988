#pragma once
// Pushes the plane through its node, normal along the node's up axis, into its renderers as
// "_ClipPanel" (normal, normal . position) whenever the node moved, turned or scaled, and once
// after each enable. The effect shaders keep the side the normal points away from.
#include <vector>

#include "base/Maths.h"
#include "graphics/MaterialPropertyBlock.h"
#include "graphics/Renderer.h"
#include "scene/Component.h"

namespace QVGame {

class EffectClipPlane : public Engine::Component {
public:
    bool visible = true;
    std::vector<Engine::Ref<Engine::Renderer>> renderers;

protected:
    QV_HIDDEN void OnEnable() override;
    QV_HIDDEN void Update() override;

private:
    Engine::Ref<Engine::MaterialPropertyBlock> m_shareBlock;
    Engine::Matrix4x4 m_matrix, m_oldMatrix;
};

}  // namespace QVGame
