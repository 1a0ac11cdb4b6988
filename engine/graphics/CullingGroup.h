#pragma once
// Spheres whose visibility from a camera and distance band from a reference point are worked
// out once a frame, before the cameras draw; each change of either is reported for the
// sphere's index. Only the first `count` spheres take part. A sphere's band is the index of
// the first bounding distance that its surface lies within, or the number of distances when
// it lies beyond them all; without a live, enabled camera nothing is visible.
#include <vector>

#include "base/Callback.h"
#include "base/Maths.h"
#include "graphics/Camera.h"
#include "scene/Transform.h"

namespace Engine {

struct BoundingSphere {
    Vector3 position;
    float radius = 0;
    BoundingSphere() = default;
    BoundingSphere(const Vector3& position, float radius) : position(position), radius(radius) {}
};

struct CullingGroupEvent {
    int index = 0;
    bool isVisible = false, wasVisible = false;
    bool hasBecomeVisible = false, hasBecomeInvisible = false;
    int currentDistance = 0, previousDistance = 0;
};

class CullingGroup : public RefCounted {
public:
    CullingGroup();
    ~CullingGroup() override;

    Ref<Camera> targetCamera;
    bool enabled = true;
    // The spheres, written in place by their owner between frames.
    std::vector<BoundingSphere> spheres;
    Callback<void(CullingGroupEvent)> onStateChanged;

    void SetBoundingSpheres(const std::vector<BoundingSphere>& array);
    void SetBoundingSphereCount(int count);
    QV_PROPERTY int count() const;
    // Ascending; non-finite entries are dropped.
    void SetBoundingDistances(const std::vector<float>& distances);
    void SetDistanceReferencePoint(Transform* point);
    void SetDistanceReferencePoint(const Vector3& point);
    bool IsVisible(int index) const;
    int GetDistance(int index) const;
    // Works out the states now instead of before the next frame's cameras.
    void Evaluate();
    // Stops reporting; the group is done.
    void Dispose();

    QV_HIDDEN static void EvaluateAll();

private:
    struct State {
        bool visible = false;
        int band = -1;  // none yet: the first evaluation reports every sphere
    };
    int count_ = 0;
    std::vector<float> distances_;
    Ref<Transform> reference_;
    Vector3 referencePoint_;
    std::vector<State> states_;
    bool disposed_ = false;
};

}  // namespace Engine
