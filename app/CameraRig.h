#pragma once

namespace qvapp {

// The camera rig of the boot scene, in render order: the shadow cameras (level 1, level 2a,
// level 2b), the depth camera, the UI-scene camera, the scene camera (or the blur camera that
// stands in for it), the UI camera. Shadow, depth and reflection cameras start disabled, the
// blur camera inactive. The registry is CameraManager on the node "CameraRig".
void BuildCameraRig();

}  // namespace qvapp
