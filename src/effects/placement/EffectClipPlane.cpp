/*
 * Derives a world-space plane from the node's matrix and writes it to the renderers only when that
 * matrix changes.
 */
#include "effects/placement/EffectClipPlane.h"

#include "scene/Transform.h"

namespace QVGame {

void EffectClipPlane::OnEnable() {
    m_oldMatrix = Engine::Matrix4x4();
}

void EffectClipPlane::Update() {
    if (renderers.empty()) return;
    m_matrix = transform()->localToWorldMatrix();
    // A missing block means nothing was pushed yet, so the first update goes on whatever the
    // matrices hold.
    if (m_shareBlock && m_oldMatrix == m_matrix) return;
    if (!m_shareBlock) m_shareBlock = new Engine::MaterialPropertyBlock();
    m_oldMatrix = m_matrix;
    Engine::Vector3 p = m_matrix.MultiplyPoint({0, 0, 0});
    Engine::Vector3 n = m_matrix.MultiplyVector({0, 1, 0}).Normalized();
    // An unrotated node at height 2 gives (0, 1, 0, 2).
    Engine::Vector4 plane(n.x, n.y, n.z, Engine::Vector3::Dot(p, n));
    for (auto& r : renderers) {
        if (!r) continue;
        // Loading the renderer's current block first lets its other properties be written back
        // along with the plane.
        r->GetPropertyBlock(m_shareBlock.Get());
        m_shareBlock->SetVector("_ClipPanel", plane);
        r->SetPropertyBlock(m_shareBlock.Get());
    }
}

}  // namespace QVGame
