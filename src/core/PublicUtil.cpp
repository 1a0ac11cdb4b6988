// The scene side of the facade: colliders, skill effects, materials and children of nodes, and
// the small utilities (random ids and names, process count, UI paths).
#include "core/PublicUtil.h"

#include <filesystem>
#include <fstream>
#include <random>

#include "animation/SkinnedMeshRenderer.h"
#include "base/Error.h"
#include "effects/extras/SkillEffectExtension.h"
#include "graphics/MeshFilter.h"
#include "graphics/MeshRenderer.h"
#include "graphics/Renderer.h"
#include "graphics/Shader.h"
#include "physics/BoxCollider.h"
#include "platform/SDKManager.h"
#include "render/shader/ShaderIDs.h"
#include "scene/Time.h"
#include "scene/Transform.h"
#include "ui/Stage.h"

namespace QVGame {

namespace {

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
