#pragma once
// Rays from a camera through screen points, and the main camera: the first enabled camera in
// render order that draws to the screen (no target texture), or none.
#include "base/Annotate.h"
#include "base/Maths.h"

namespace Engine {

class Camera;

struct CameraRay {
    Vector3 origin;     // on the near plane
    Vector3 direction;  // unit length
};

class CameraRays {
public:
    QV_PROPERTY static Camera* main();
    // Through a point in pixels from the bottom left of the camera's target; a camera with an
    // empty viewport gives its own position and forward axis.
    static CameraRay ScreenPointToRay(Camera* camera, const Vector3& position);
};

}  // namespace Engine
