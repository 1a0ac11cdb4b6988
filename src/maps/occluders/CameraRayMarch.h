#pragma once
// Tests, every (frameLimit + 1)th frame, the line from the scene camera to the hero against
// the map items' octree and tells each item met to fade. One at a time: enabling one disables
// the one that was active. `instance` names the most recently enabled one and is never
// cleared, so that faded items keep reading its last result.
#include <vector>

#include "maps/occluders/MapItemBounds.h"
#include "scene/Component.h"
#include "scene/Node.h"

namespace QVGame {

class CameraRayMarch : public Engine::Component {
public:
    CameraRayMarch();
    ~CameraRayMarch() override;

    QV_PROPERTY static CameraRayMarch* instance();
    QV_PROPERTY static void instance(CameraRayMarch* value);
    QV_PROPERTY static CameraRayMarch* curActive();
    QV_PROPERTY static void curActive(CameraRayMarch* value);
    QV_PROPERTY static int frameLimit();
    QV_PROPERTY static void frameLimit(int value);

    // The hero; no test runs while it is empty.
    Engine::Ref<Engine::Node> heroNode;
    // The items met by the latest test, once per box on the line.
    std::vector<Engine::Ref<MapItemBounds>> hitCache;
    int m_layerMask = 0;
    bool showAllBounds = false;

    // Nothing to release: the octree belongs to the items.
    void Clear();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroyed() override;

private:
    void TakeOver();
    int m_curFrame = 0;
    // The items' octree, taken when the component is made.
    Engine::BoundsOctree<MapItemBounds*>* m_ocTree;
    std::vector<MapItemBounds*> m_hits;
};

}  // namespace QVGame
