#pragma once
// A strip behind its moving node: after all updates of each frame the node's world position
// is added once it is minVertexDistance from the last point, and points older than `time`
// seconds of game time fall off the tail. The head always follows the node. Width and colour
// run from the head (start) to the tail (end).
#include <memory>
#include <vector>

#include "graphics/Renderer.h"

namespace qv {
class Ribbon;
}

namespace Engine {

class TrailRenderer : public Renderer {
public:
    TrailRenderer();
    ~TrailRenderer() override;

    float time = 5;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    float startWidth = 1;
    float endWidth = 0;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};

    // Forgets every point.
    void Clear();
    QV_PROPERTY int positionCount() const;
    Vector3 GetPosition(int index) const;

    QV_HIDDEN Mesh* drawnMesh() const override;

protected:
    void LateUpdate() override;
    void OnEnable() override;

private:
    struct Point {
        Vector3 position;
        float born;
    };
    std::vector<Point> points_;  // tail first
    std::unique_ptr<qv::Ribbon> ribbon_;
    mutable std::vector<Vector3> local_;
};

}  // namespace Engine
