/*
 * Picks the main camera and turns a screen point into a world ray by undoing the camera's own view
 * and projection, so matrices set by hand count too.
 */
#include "graphics/CameraRays.h"

#include "base/Error.h"
#include "graphics/Camera.h"
#include "scene/Node.h"
#include "scene/Transform.h"

namespace Engine {

Camera* CameraRays::main() {
    for (auto& c : Camera::allCameras())
        if (!c->targetTexture()) return c.Get();
    return nullptr;
}

CameraRay CameraRays::ScreenPointToRay(Camera* camera, const Vector3& position) {
    if (!camera || !camera->IsAlive())
        throw ArgumentError("CameraRays.ScreenPointToRay: no camera");
    auto* t = camera->node()->transform();
    const float w = float(camera->pixelWidth()), h = float(camera->pixelHeight());
    if (!(w > 0) || !(h > 0)) return {t->position(), t->forward()};
    const Vector4 r = camera->rect();
    // w / r.z recovers the target's width. With rectangle x 0.5 and width 0.5 on 800 pixels, w is
    // 400 and left is 400, so position 600 gives nx 0.
    const float left = r.x * Mathf::SafeDivide(w, r.z, w);
    const float bottom = r.y * Mathf::SafeDivide(h, r.w, h);
    const float nx = (position.x - left) / w * 2 - 1, ny = (position.y - bottom) / h * 2 - 1;
    const Matrix4x4 inverse =
        (camera->projectionMatrix() * camera->worldToCameraMatrix()).Inverse();
    // Depths -1 and 1 are the near and far planes in the range projectionMatrix builds.
    const Vector3 nearPoint = inverse.MultiplyPoint({nx, ny, -1});
    const Vector3 farPoint = inverse.MultiplyPoint({nx, ny, 1});
    return {nearPoint, (farPoint - nearPoint).Normalized()};
}

}  // namespace Engine
