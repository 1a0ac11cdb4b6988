// Between the world, the screen and the UI: projecting points with the scene camera (scaled to
// its off-screen target), placing UI elements over nodes, and raycasts from the screen.
#include <climits>
#include <cmath>

#include "core/PublicUtil.h"
#include "graphics/CameraRays.h"
#include "render/camera/CameraManager.h"
#include "render/post/PostProcessManager.h"
#include "scene/Application.h"
#include "scene/Layers.h"
#include "scene/Transform.h"
#include "ui/Stage.h"

namespace QVGame {

// UI units per screen pixel, set by UpdateScreenRatio and read by GetScreenPosition. Until the
// first update both are 1, so a pixel counts as one unit.
float PublicUtil::screenWidthRatio = 1;
float PublicUtil::screenHeightRatio = 1;
// One buffer shared by the raycasts: a new cast overwrites it, so the nodes are copied out before
// returning.
std::vector<Engine::RaycastHit> PublicUtil::s_hitInfos(20);
// Worked out once, at static initialisation. With "Hero" on layer 8 the mask is ~256, every layer
// but that one; with no such layer it is -1, which has every bit set.
int PublicUtil::s_layerMask = [] {
    const int hero = Engine::Layers::NameToLayer("Hero");
    return hero < 0 ? -1 : ~(1 << hero);
}();

namespace {

// The scale of the scene's off-screen target; 1 when it is off or the ratio is unusable.
float TargetRatio() {
    auto* post = PostProcessManager::instance();
    if (!post || !post->isFBOEnabled) return 1;
    const float r = post->customRTRatio;
    // Some callers divide by this value, so a zero or NaN let through here would spread into
    // positions.
    return std::isfinite(r) && r > 0 ? r : 1;
}

Engine::Camera* SceneCamera() {
    auto* rig = CameraManager::instance();
    return rig ? rig->sceneCamera() : nullptr;
}

// Converting a float that does not fit an int is undefined, so the range is tested first.
// float(INT_MAX) rounds up to 2147483648, hence the >=; the next float below it fits. NaN gives 0.
int Saturate(float v) {
    if (!std::isfinite(v)) return v > 0 ? INT_MAX : v < 0 ? INT_MIN : 0;
    if (v >= float(INT_MAX)) return INT_MAX;
    if (v <= float(INT_MIN)) return INT_MIN;
    return int(v);
}

float Div(float a, float b) {
    return b != 0 ? a / b : 0;
}

}  // namespace

// The ratios are stored, not computed on use, so this must run again after the screen or the root
// changes size. A root 1000 wide on a 2000-pixel screen gives 0.5.
void PublicUtil::UpdateScreenRatio() {
    UI::Root* root = UI::Stage::instance()->root();
    screenWidthRatio = Div(root->width(), float(Engine::Application::screenWidth()));
    screenHeightRatio = Div(root->height(), float(Engine::Application::screenHeight()));
}

Engine::Vector2 PublicUtil::WorldToScreenPoint(Engine::Camera* camera,
                                               const Engine::Vector3& position) {
    if (!camera) return {};
    const Engine::Vector3 p = camera->WorldToScreenPoint(position);
    // Dividing goes from pixels of the off-screen target back to screen pixels: 480 at a ratio of
    // 0.5 becomes 960.
    const float r = TargetRatio();
    return {p.x / r, p.y / r};
}

Engine::Vector3 PublicUtil::ScreenToWorldPoint(Engine::Camera* camera,
                                               const Engine::Vector2& uiPos) {
    if (!camera) camera = SceneCamera();
    if (!camera) return {};
    const float r = TargetRatio();
    // The reverse scaling, from screen to target pixels, with y left in its direction. The result
    // is where the ray starts, not where it meets something.
    return Engine::CameraRays::ScreenPointToRay(camera, {uiPos.x * r, uiPos.y * r, 0}).origin;
}

Engine::Vector2 PublicUtil::GetScreenPosition(const Engine::Vector3& position,
                                              Engine::Camera* camera) {
    if (!camera) camera = SceneCamera();
    const Engine::Vector2 p = WorldToScreenPoint(camera, position);
    // Only the scene camera's point is turned into UI units with y down: at screen height 1080 and
    // ratio 0.5, y 1000 becomes 40. Points of another camera stay in screen pixels.
    if (camera && camera == SceneCamera())
        return {p.x * screenWidthRatio,
                (float(Engine::Application::screenHeight()) - p.y) * screenHeightRatio};
    return p;
}

void PublicUtil::SetUIPosCamera(UI::Element* headwear, Engine::Camera* camera, float x, float y,
                                float z) {
    if (!headwear) return;
    if (!camera) camera = SceneCamera();
    const Engine::Vector2 pos = GetScreenPosition({x, y, z}, camera);
    float py = pos.y;
    auto* rig = CameraManager::instance();
    // For this camera y is turned within the parent's height: 100 in a parent 640 high becomes
    // 540.
    if (rig && camera && camera == rig->sceneCameraUI()) {
        const float h = headwear->parent() ? headwear->parent()->height()
                                           : float(Engine::Application::screenHeight());
        py = h - pos.y;
    }
    // Moves of 0.01 or less are ignored, which spares the element needless updates. The sorting
    // order follows y, so a larger y sorts higher: 12.5 gives 1250.
    if (std::fabs(pos.x - headwear->x()) > 0.01f || std::fabs(py - headwear->y()) > 0.01f) {
        headwear->SetPosition(pos.x, py);
        headwear->sortingOrder(Saturate(std::floor(py * 100)));
    }
}

void PublicUtil::SetUIPos(UI::Element* headwear, float x, float y, float z) {
    SetUIPosCamera(headwear, SceneCamera(), x, y, z);
}

void PublicUtil::SetUIPosEx(const std::vector<Engine::Ref<UI::Element>>& headwearList,
                            const std::vector<Engine::Vector3>& posList) {
    // Pairs go by index up to the end of the shorter list; a null element is passed over without
    // shifting the rest.
    for (size_t i = 0; i < headwearList.size() && i < posList.size(); ++i)
        SetUIPos(headwearList[i].Get(), posList[i].x, posList[i].y, posList[i].z);
}

void PublicUtil::SetUIPosByTransform(Engine::Transform* transform, UI::Element* headwear) {
    if (!transform || !headwear) return;
    const Engine::Vector3 p = transform->position();
    SetUIPos(headwear, p.x, p.y, p.z);
}

void PublicUtil::SetUIPosByTransformCamera(Engine::Transform* transform, UI::Element* headwear,
                                           Engine::Camera* camera) {
    if (!transform || !headwear) return;
    const Engine::Vector3 p = transform->position();
    SetUIPosCamera(headwear, camera, p.x, p.y, p.z);
}

void PublicUtil::SetUIPosByTransformEx(
    const std::vector<Engine::Ref<UI::Element>>& headwearList,
    const std::vector<Engine::Ref<Engine::Transform>>& transformList) {
    for (size_t i = 0; i < headwearList.size() && i < transformList.size(); ++i)
        SetUIPosByTransform(transformList[i].Get(), headwearList[i].Get());
}

void PublicUtil::SetUIPosByTransformExCamera(
    const std::vector<Engine::Ref<UI::Element>>& headwearList,
    const std::vector<Engine::Ref<Engine::Transform>>& transformList,
    const std::vector<Engine::Ref<Engine::Camera>>& cameraList) {
    // A null camera entry does not skip its element: SetUIPosCamera falls back to the scene
    // camera.
    for (size_t i = 0; i < headwearList.size() && i < transformList.size() && i < cameraList.size();
         ++i)
        SetUIPosByTransformCamera(transformList[i].Get(), headwearList[i].Get(),
                                  cameraList[i].Get());
}

std::optional<std::vector<Engine::Ref<Engine::Node>>> PublicUtil::RaycastNonAlloc(
    Engine::Camera* camera, const Engine::Vector3& mousePosition) {
    return RaycastNonAllocWithLayer(camera, mousePosition, s_layerMask);
}

std::optional<std::vector<Engine::Ref<Engine::Node>>> PublicUtil::RaycastNonAllocWithLayer(
    Engine::Camera* camera, const Engine::Vector3& mousePosition, int layerMask) {
    if (!camera) return std::nullopt;
    const float r = TargetRatio();
    // Colliders are boxes at their nodes' places: nothing needs stepping before the cast.
    const Engine::CameraRay ray = Engine::CameraRays::ScreenPointToRay(
        camera, {mousePosition.x * r, mousePosition.y * r, mousePosition.z});
    auto& hits = s_hitInfos;
    const int n = Engine::Physics::RaycastNonAlloc(
        ray.origin, ray.direction, hits, std::numeric_limits<float>::infinity(), layerMask);
    // No hit gives nullopt, not an empty list. Hits without a collider are dropped, so the list
    // can still come back empty.
    if (n <= 0) return std::nullopt;
    std::vector<Engine::Ref<Engine::Node>> out;
    for (int i = 0; i < n; ++i)
        if (hits[size_t(i)].collider) out.emplace_back(hits[size_t(i)].collider->node());
    return out;
}

}  // namespace QVGame
