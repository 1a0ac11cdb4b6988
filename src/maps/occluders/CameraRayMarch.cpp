/*
 * Casts a line from the scene camera to the hero at intervals, through the octree that the map
 * items share, and asks each item met to fade. The result stays in hitCache, where faded items
 * look for themselves to decide when to turn back. Enabling a component runs TakeOver, which makes
 * it both the active one and the one whose results are read.
 */
#include "maps/occluders/CameraRayMarch.h"

#include "base/Error.h"
#include "render/camera/CameraManager.h"
#include "scene/Layers.h"
#include "scene/Transform.h"

namespace QVGame {
namespace {

Engine::Ref<CameraRayMarch> s_instance;
Engine::Ref<CameraRayMarch> s_curActive;
int s_frameLimit = 8;

}  // namespace

// Asking for the tree creates it if no item has yet, so the pointer is set whichever comes first.
CameraRayMarch::CameraRayMarch() : m_ocTree(&MapItemBounds::s_ocTree()) {}
CameraRayMarch::~CameraRayMarch() = default;

CameraRayMarch* CameraRayMarch::instance() {
    return s_instance.Get();
}

void CameraRayMarch::instance(CameraRayMarch* value) {
    s_instance = value;
}

CameraRayMarch* CameraRayMarch::curActive() {
    return s_curActive.Get();
}

void CameraRayMarch::curActive(CameraRayMarch* value) {
    s_curActive = value;
}

int CameraRayMarch::frameLimit() {
    return s_frameLimit;
}

void CameraRayMarch::frameLimit(int value) {
    s_frameLimit = value;
}

void CameraRayMarch::Clear() {}

void CameraRayMarch::Awake() {
    m_layerMask = Engine::Layers::GetMask("Default");
}

void CameraRayMarch::OnEnable() {
    TakeOver();
}

void CameraRayMarch::Start() {
    TakeOver();
}

void CameraRayMarch::TakeOver() {
    CameraRayMarch* other = s_curActive.Get();
    if (other && other != this) other->enabled(false);
    s_curActive = this;
    s_instance = this;
}

void CameraRayMarch::OnDisable() {
    // The comparison keeps a component that was already replaced from clearing its successor.
    if (s_curActive.Raw() == this) s_curActive = nullptr;
}

void CameraRayMarch::OnDestroyed() {
    if (s_curActive.Raw() == this) s_curActive = nullptr;
    Clear();
}

void CameraRayMarch::Update() {
    if (++m_curFrame <= s_frameLimit) return;
    m_curFrame = 0;
    if (!heroNode) return;
    auto* rig = CameraManager::instance();
    Engine::Camera* camera = rig ? rig->sceneCamera() : nullptr;
    if (!camera) throw Engine::Error("CameraRayMarch needs the rig's scene camera");
    Engine::Vector3 origin = camera->transform()->position();
    Engine::Vector3 hero = heroNode->transform()->position();
    float distance = Engine::Vector3::Distance(origin, hero);
    hitCache.clear();
    m_hits.clear();
    m_ocTree->Raycast(origin, hero - origin, distance, m_hits);
    // m_hits holds raw pointers meant for this call alone. Items read hitCache in later frames,
    // when some may be gone, so it keeps Refs.
    for (auto* item : m_hits) hitCache.emplace_back(item);
    // An item listed twice is harmless: after the first call UpdateMaterial ignores the repeat.
    for (auto& item : hitCache)
        if (item) item->UpdateMaterial(true);
}

}  // namespace QVGame
