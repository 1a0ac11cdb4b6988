#include "core/PublicUtil.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "animation/SkinnedMeshRenderer.h"
#include "base/Error.h"
#include "effects/extras/SkillEffectExtension.h"
#include "graphics/CameraRays.h"
#include "graphics/MeshFilter.h"
#include "graphics/MeshRenderer.h"
#include "graphics/Renderer.h"
#include "graphics/Shader.h"
#include "physics/BoxCollider.h"
#include "platform/SDKManager.h"
#include "render/camera/CameraManager.h"
#include "render/post/PostProcessManager.h"
#include "render/shader/ShaderIDs.h"
#include "scene/Application.h"
#include "scene/Layers.h"
#include "scene/Time.h"
#include "scene/Transform.h"
#include "ui/Stage.h"

namespace QVGame {

float PublicUtil::screenWidthRatio = 1;
float PublicUtil::screenHeightRatio = 1;
std::vector<Engine::RaycastHit> PublicUtil::s_hitInfos(20);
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
    return std::isfinite(r) && r > 0 ? r : 1;
}

Engine::Camera* SceneCamera() {
    auto* rig = CameraManager::instance();
    return rig ? rig->sceneCamera() : nullptr;
}

int Saturate(float v) {
    if (!std::isfinite(v)) return v > 0 ? INT_MAX : v < 0 ? INT_MIN : 0;
    if (v >= float(INT_MAX)) return INT_MAX;
    if (v <= float(INT_MIN)) return INT_MIN;
    return int(v);
}

float Div(float a, float b) {
    return b != 0 ? a / b : 0;
}

// Every material on the renderers of go and below it.
template <class F>
void EachMaterial(Engine::Node* go, bool includeDeactive, F&& f) {
    if (!go) return;
    for (auto* r : go->GetComponentsInChildren<Engine::Renderer>(includeDeactive))
        for (auto& m : r->sharedMaterials())
            if (m) f(m.Raw());
}

// The first component of the class in node or below it, depth first, self first.
template <class T>
T* FirstBelow(Engine::Node* node, bool includeInactive) {
    auto all = node->GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace

void PublicUtil::UpdateScreenRatio() {
    UI::Root* root = UI::Stage::instance()->root();
    screenWidthRatio = Div(root->width(), float(Engine::Application::screenWidth()));
    screenHeightRatio = Div(root->height(), float(Engine::Application::screenHeight()));
}

Engine::Vector2 PublicUtil::WorldToScreenPoint(Engine::Camera* camera,
                                               const Engine::Vector3& position) {
    if (!camera) return {};
    const Engine::Vector3 p = camera->WorldToScreenPoint(position);
    const float r = TargetRatio();
    return {p.x / r, p.y / r};
}

Engine::Vector3 PublicUtil::ScreenToWorldPoint(Engine::Camera* camera,
                                               const Engine::Vector2& uiPos) {
    if (!camera) camera = SceneCamera();
    if (!camera) return {};
    const float r = TargetRatio();
    return Engine::CameraRays::ScreenPointToRay(camera, {uiPos.x * r, uiPos.y * r, 0}).origin;
}

Engine::Vector2 PublicUtil::GetScreenPosition(const Engine::Vector3& position,
                                              Engine::Camera* camera) {
    if (!camera) camera = SceneCamera();
    const Engine::Vector2 p = WorldToScreenPoint(camera, position);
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
    if (rig && camera && camera == rig->sceneCameraUI()) {
        const float h = headwear->parent() ? headwear->parent()->height()
                                           : float(Engine::Application::screenHeight());
        py = h - pos.y;
    }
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
    if (n <= 0) return std::nullopt;
    std::vector<Engine::Ref<Engine::Node>> out;
    for (int i = 0; i < n; ++i)
        if (hits[size_t(i)].collider) out.emplace_back(hits[size_t(i)].collider->node());
    return out;
}

void PublicUtil::SetBoxColliderEnabled(Engine::Node* obj, bool enabled) {
    if (!obj) return;
    if (auto* box = obj->GetComponent<Engine::BoxCollider>()) box->enabled(enabled);
}

Engine::Node* PublicUtil::AddMeshCollider(Engine::Node* obj) {
    if (!obj) return nullptr;
    if (auto* box = obj->GetComponent<Engine::BoxCollider>()) Engine::Object::DestroyImmediate(box);
    Engine::Renderer* r = FirstBelow<Engine::SkinnedMeshRenderer>(obj, false);
    if (!r) r = FirstBelow<Engine::MeshRenderer>(obj, false);
    if (!r) return nullptr;
    r->node()->AddComponent<Engine::BoxCollider>();
    return r->node();
}

Engine::Node* PublicUtil::GetBoxColliderGameObjInChild(Engine::Node* gameObject) {
    if (!gameObject) return nullptr;
    auto* box = FirstBelow<Engine::BoxCollider>(gameObject, true);
    return box ? box->node() : nullptr;
}

void PublicUtil::SetRigidBodyEnabled(Engine::Node* obj, bool enabled) {
    if (obj && enabled) obj->tag("HeroObj");
}

void PublicUtil::SetTimeScale(float timeScale) {
    Engine::Time::timeScale(timeScale);
}

void PublicUtil::CloseSkillEffectExtension(Engine::Node* obj) {
    if (!obj) return;
    if (auto* e = FirstBelow<SkillEffectExtension>(obj, false)) e->enabled(false);
}

void PublicUtil::OpenSkillEffectExtension(Engine::Node* obj) {
    if (!obj) return;
    if (auto* e = FirstBelow<SkillEffectExtension>(obj, false)) e->enabled(true);
}

bool PublicUtil::IsNull(Engine::Object* obj) {
    return !obj || !obj->IsAlive();
}

bool PublicUtil::EqualsNull(Engine::Object* obj) {
    return obj == nullptr;
}

bool PublicUtil::HasComponent(Engine::Node* obj, const Engine::TypeInfo* type) {
    return obj && type && obj->GetComponent(type) != nullptr;
}

void PublicUtil::Follow(Engine::Node* a, Engine::Node* b) {
    if (a && b) a->transform()->position(b->transform()->position());
}

void PublicUtil::MakeForward(const Engine::Vector3& direction, Engine::Node* go) {
    if (!go) return;
    Engine::Transform* t = go->transform();
    t->rotation(Engine::Quaternion::LookRotation(direction, {0, 1, 0}));
    t->Rotate(Engine::Vector3(0, 1, 0), 90);
}

void PublicUtil::TanRotate(const Engine::Vector3& a, const Engine::Vector3& b, float angle,
                           Engine::Node* obj) {
    if (!obj) return;
    const Engine::Vector3 axis = b - a;
    obj->transform()->rotation(Engine::Quaternion::AngleAxis(90, {0, 1, 0}) *
                               Engine::Quaternion::AngleAxis(angle, axis) *
                               Engine::Quaternion::LookRotation(axis, {0, 1, 0}));
}

Engine::Node* PublicUtil::FindChildByName(Engine::Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    Engine::Transform* t = root->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        Engine::Node* c = t->GetChild(i)->node();
        if (!c->activeSelf()) continue;
        if (Engine::Node* found = FindChildByName(c, name)) return found;
    }
    return nullptr;
}

void PublicUtil::DestroyChildren(Engine::Node* go) {
    if (!go) return;
    Engine::Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) Engine::Object::Destroy(t->GetChild(i)->node());
}

void PublicUtil::HideInvalidMaterialRender(Engine::Node* go, bool isDel) {
    if (!go) return;
    for (auto* r : go->GetComponentsInChildren<Engine::Renderer>(false)) {
        if (r->sharedMaterial()) continue;
        r->node()->SetActive(false);
        if (isDel) Engine::Object::Destroy(r->node());
    }
}

void PublicUtil::EnableMaterialsKeywords(Engine::Node* go, const std::string& key, bool enable,
                                         bool includeDeactive) {
    EachMaterial(go, includeDeactive, [&](Engine::Material* m) {
        if (enable)
            m->EnableKeyword(key);
        else
            m->DisableKeyword(key);
    });
}

void PublicUtil::DisableSim3d(Engine::Node* go, bool includeDeactive) {
    EachMaterial(go, includeDeactive, [](Engine::Material* m) {
        m->SetVector(ShaderIDs::UIPerspective0, Engine::Vector4(-1, -1, -1, -1));
    });
}

std::string PublicUtil::RandomAccountId() {
    static std::mt19937 rng{std::random_device{}()};
    return "test" + SDKManager::GetDeviceUID() + std::to_string(rng() & 0x7fffffffu);
}

std::string PublicUtil::RandomChineseName(int count) {
    // A name, not a text: a count from a script beyond this would only exhaust memory.
    constexpr int kMaxCharacters = 4096;
    if (count > kMaxCharacters)
        throw Engine::ArgumentError("RandomChineseName: count " + std::to_string(count) +
                                    " is above " + std::to_string(kMaxCharacters));
    static std::mt19937 rng{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0x4E00, 0x9FA4);
    std::string out;
    for (int i = 0; i < count; ++i) {
        const int cp = pick(rng);
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
    return out;
}

int PublicUtil::GetProcessAmount() {
    auto comm = [](const std::filesystem::path& p) {
        std::ifstream f(p / "comm");
        std::string s;
        std::getline(f, s);
        return s;
    };
    const std::string mine = comm("/proc/self");
    int n = 0;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = e.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        if (comm(e.path()) == mine) ++n;
    }
    return n;
}

std::optional<std::string> PublicUtil::GetUiComponentUniquePath(UI::Element* component) {
    if (!component) return std::nullopt;
    std::string path;
    for (UI::Element* p = component->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path + component->name();
}

std::string PublicUtil::StringReplace(const std::string& str, const std::string& src,
                                      const std::string& dst) {
    if (src.empty()) throw Engine::ArgumentError("PublicUtil.StringReplace: the pattern is empty");
    std::string out;
    size_t at = 0;
    for (size_t hit; (hit = str.find(src, at)) != std::string::npos; at = hit + src.size())
        out.append(str, at, hit - at).append(dst);
    return out.append(str, at, std::string::npos);
}

void PublicUtil::TestResetBaseShader(ModelShaderEffect* modelShaderEffect) {
    if (!Engine::Object::IsValid(modelShaderEffect)) return;
    for (auto& r : modelShaderEffect->renderers) {
        if (!Engine::Object::IsValid(r.Raw())) continue;
        Engine::Material* m = r->material();
        if (!m || !m->shader()) continue;
        if (auto* shader = Engine::Shader::Find(m->shader()->name())) m->shader(shader);
    }
}

}  // namespace QVGame
