#pragma once
// A strip through its positions, turned toward the camera that draws it. Positions are in the
// world with useWorldSpace, else in the node's space. Width and colour run from start to end.
// A loop also joins the last position to the first.
// Out-of-range indices, and more than 65,536 positions, raise ArgumentError.
#include <memory>
#include <vector>

#include "graphics/Renderer.h"

namespace qv {
class Ribbon;
}

namespace Engine {

class LineRenderer : public Renderer {
public:
    LineRenderer();
    ~LineRenderer() override;

    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1;
    float endWidth = 1;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    std::vector<Vector3> positions;

    QV_PROPERTY int positionCount() const;
    QV_PROPERTY void positionCount(int value);
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& value);

    QV_HIDDEN Mesh* drawnMesh() const override;

private:
    std::unique_ptr<qv::Ribbon> ribbon_;
    mutable std::vector<Vector3> local_;
};

}  // namespace Engine
