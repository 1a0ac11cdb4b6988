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
#include "graphics/Graphics.h"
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

float Lerp01(float a, float b, float t) {
    t = std::isfinite(t) ? std::clamp(t, 0.f, 1.f) : 0.f;
    return a + (b - a) * t;
}

float Div(float a, float b) {
    return b != 0 ? a / b : 0;
}

void CheckRegion(int w, int h, const UI::Rect& r, const char* what) {
    if (!(r.x >= 0 && r.y >= 0 && r.width >= 1 && r.height >= 1 && r.xMax() <= float(w) &&
          r.yMax() <= float(h)))
        throw Engine::ArgumentError(std::string("PublicUtil.") + what +
                                    ": the region lies outside the texture");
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

Engine::Ref<Engine::Texture2D> PublicUtil::Texture2DRotate(Engine::Texture2D* ori) {
    if (!ori) return nullptr;
    const int w = ori->width(), h = ori->height();
    Engine::Ref<Engine::Texture2D> out(new Engine::Texture2D(h, w));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out->SetPixel(y, w - 1 - x, ori->GetPixel(x, y));
    out->Apply();
    return out;
}

Engine::Ref<Engine::Texture2D> PublicUtil::Texture2Texture2d(Engine::Texture* texture,
                                                             const UI::Rect& rect) {
    if (!texture) return nullptr;
    const UI::Rect r(std::trunc(rect.x), std::trunc(rect.y), std::trunc(rect.width),
                     std::trunc(rect.height));
    CheckRegion(texture->width(), texture->height(), r, "Texture2Texture2d");
    Engine::Ref<Engine::RenderTexture> previous(Engine::RenderTexture::active());
    Engine::RenderTexture* temp =
        Engine::RenderTexture::GetTemporary(texture->width(), texture->height(), 32);
    Engine::Graphics::Blit(texture, temp);
    auto px = Engine::Graphics::ReadPixels(temp, int(r.x), int(r.y), int(r.width), int(r.height));
    Engine::RenderTexture::active(previous.Get());
    Engine::RenderTexture::ReleaseTemporary(temp);
    Engine::Ref<Engine::Texture2D> out(new Engine::Texture2D(int(r.width), int(r.height)));
    out->LoadRawTextureData(px);
    out->Apply();
    return out;
}

Engine::Ref<Engine::Texture2D> PublicUtil::CopyOrCutTexture2d(Engine::Texture2D* source,
                                                              const UI::Rect& cutScope,
                                                              const UI::Rect& targetScope) {
    if (!source) return nullptr;
    CheckRegion(source->width(), source->height(), cutScope, "CopyOrCutTexture2d");
    Engine::Ref<Engine::Texture2D> out(new Engine::Texture2D(std::max(1, int(targetScope.width)),
                                                             std::max(1, int(targetScope.height))));
    const int cx = int(cutScope.x), cy = int(cutScope.y), tx = int(targetScope.x),
              ty = int(targetScope.y);
    for (int y = 0; y < int(cutScope.height); ++y)
        for (int x = 0; x < int(cutScope.width); ++x)
            out->SetPixel(tx + x, ty + y, source->GetPixel(cx + x, cy + y));
    return out;
}

Engine::Ref<Engine::Texture2D> PublicUtil::CaptureTexture2d(Engine::Texture2D* source) {
    if (!source) return nullptr;
    const UI::Rect all(0, 0, float(source->width()), float(source->height()));
    return CopyOrCutTexture2d(source, all, all);
}

Engine::Ref<Engine::Texture2D> PublicUtil::RenderTexture2Texture2d(Engine::RenderTexture* rt) {
    if (!rt) return nullptr;
    Engine::RenderTexture::active(rt);
    Engine::Ref<Engine::Texture2D> out(new Engine::Texture2D(rt->width(), rt->height()));
    out->LoadRawTextureData(Engine::Graphics::ReadPixels(rt, 0, 0, rt->width(), rt->height()));
    out->Apply();
    return out;
}

Engine::Ref<Engine::Texture2D> PublicUtil::CaptureRenderTexture(Engine::RenderTexture* rt) {
    Engine::Ref<Engine::Texture2D> read = RenderTexture2Texture2d(rt);
    Engine::Ref<Engine::Texture2D> out = CaptureTexture2d(read.Get());
    // The read-back is only a step on the way.
    if (read) Engine::Object::Destroy(read.Raw());
    return out;
}

Engine::Ref<Engine::Texture2D> PublicUtil::UiTexture2Texture2d(UI::UiTexture* texture) {
    if (!texture || !texture->nativeTexture()) return nullptr;
    Engine::Texture* n = texture->nativeTexture();
    const UI::Rect uv = texture->uvRect();
    const float w = float(texture->rotated() ? texture->height() : texture->width());
    const float h = float(texture->rotated() ? texture->width() : texture->height());
    const UI::Rect source(std::round(uv.x * float(n->width())),
                          std::round(uv.y * float(n->height())), w, h);
    Engine::Ref<Engine::Texture2D> copy = Texture2Texture2d(n, source);
    if (!texture->rotated()) return copy;
    Engine::Ref<Engine::Texture2D> upright = Texture2DRotate(copy.Raw());
    Engine::Object::Destroy(copy.Raw());
    return upright;
}

Engine::Ref<UI::Sprite> PublicUtil::Texture2Sprite(Engine::Texture2D* t2d) {
    if (!t2d) return nullptr;
    return Engine::Ref<UI::Sprite>(
        new UI::Sprite(t2d, UI::Rect(0, 0, float(t2d->width()), float(t2d->height())), false));
}

Engine::Ref<UI::Sprite> PublicUtil::UiTexture2Sprite(UI::UiTexture* texture) {
    if (!texture) return nullptr;
    Engine::Ref<Engine::Texture2D> copy = UiTexture2Texture2d(texture);
    return Texture2Sprite(copy.Get());
}

Engine::Ref<UI::Sprite> PublicUtil::UiTexture2SpriteWithoutRotation(UI::UiTexture* texture) {
    if (!texture || !texture->nativeTexture()) return nullptr;
    Engine::Texture* n = texture->nativeTexture();
    const UI::Rect uv = texture->uvRect();
    const float x = uv.x * float(n->width()), yUp = uv.y * float(n->height());
    const float w = float(texture->width()), h = float(texture->height());
    // Sprite rectangles run y down from the top of their page.
    return Engine::Ref<UI::Sprite>(
        new UI::Sprite(n, UI::Rect(x, float(n->height()) - yUp - h, w, h), false));
}

UI::Rect PublicUtil::GetImageUVRect(UI::Image* image, const UI::Rect& localRect,
                                    std::vector<Engine::Vector2>& uv) {
    uv.assign(4, {});
    if (!image || !image->texture()) return {};
    UI::UiTexture* tex = image->texture();
    const float width = image->width(), height = image->height();
    const UI::Rect R = localRect.Intersection(UI::Rect(0, 0, width, height));
    const UI::Rect T = tex->uvRect();
    // Fractions of the upright region, y up.
    float s0, s1, t0, t1;
    if (!image->hasScale9Grid()) {
        s0 = Div(R.xMin(), width), s1 = Div(R.xMax(), width);
        t0 = Div(height - R.yMax(), height), t1 = Div(height - R.yMin(), height);
    } else {
        const UI::Rect G = image->scale9Grid();
        const float tw = float(tex->width()), th = float(tex->height());
        const float c0 = Div(G.xMin(), tw), c1 = Div(G.xMax(), tw);
        const float d0 = Div(th - G.yMax(), th), d1 = Div(th - G.yMin(), th);
        const float cw = width - (tw - G.width), ch = height - (th - G.height);
        const float below = th - G.yMax();
        s0 = Lerp01(c0, c1, Div(R.xMin() - G.xMin(), cw));
        s1 = Lerp01(c0, c1, Div(R.xMax() - G.xMin(), cw));
        t0 = Lerp01(d0, d1, Div(height - R.yMax() - below, ch));
        t1 = Lerp01(d0, d1, Div(height - R.yMin() - below, ch));
    }
    s0 = std::clamp(s0, 0.f, 1.f), s1 = std::clamp(s1, 0.f, 1.f);
    t0 = std::clamp(t0, 0.f, 1.f), t1 = std::clamp(t1, 0.f, 1.f);
    const UI::Rect U(T.x + s0 * T.width, T.y + t0 * T.height, (s1 - s0) * T.width,
                     (t1 - t0) * T.height);
    if (tex->rotated()) {
        uv[0] = tex->UvAt(s0, t0), uv[1] = tex->UvAt(s0, t1);
        uv[2] = tex->UvAt(s1, t1), uv[3] = tex->UvAt(s1, t0);
    } else {
        uv[0] = {U.xMin(), U.yMin()}, uv[1] = {U.xMin(), U.yMax()};
        uv[2] = {U.xMax(), U.yMax()}, uv[3] = {U.xMax(), U.yMin()};
    }
    return U;
}

void PublicUtil::SetRendererTextureBackground(Engine::Camera* camera, Engine::Node* background,
                                              UI::Image* image, float width, float height,
                                              UI::Image* image1, UI::Image* image2) {
    if (!camera || !background || !image || !image1 || !image1->texture()) return;
    Engine::Transform* t = background->transform();
    Engine::Vector3 p = t->position();
    p.z = camera->farClipPlane();
    t->position(p);
    auto inLocal = [&](UI::Image* of) {
        const Engine::Vector2 at = of->GlobalToLocal(image->LocalToGlobal({0, 0}));
        return UI::Rect(at.x, at.y, width, height);
    };
    std::vector<Engine::Vector2> uv1, uv2;
    const UI::Rect U1 = GetImageUVRect(image1, inLocal(image1), uv1);
    if (image2 && image2->texture()) GetImageUVRect(image2, inLocal(image2), uv2);
    std::vector<Engine::Vector3> vertices(4), second(4);
    for (int i = 0; i < 4; ++i) {
        const auto& u = uv1[size_t(i)];
        vertices[size_t(i)] = {Div(u.x - U1.x, U1.width) * 2 - 1,
                               Div(u.y - U1.y, U1.height) * 2 - 1, 0};
        if (!uv2.empty()) second[size_t(i)] = {uv2[size_t(i)].x, uv2[size_t(i)].y, 0};
    }
    Engine::Ref<Engine::Mesh> mesh(new Engine::Mesh());
    mesh->name("Background");
    mesh->vertices(vertices);
    mesh->uv(uv1);
    // The second texture's coordinates ride in the normals: the background shader reads them
    // there.
    if (!uv2.empty()) mesh->normals(second);
    mesh->colors(std::vector<Engine::Color>(4, Engine::Color(1, 1, 1, 1)));
    mesh->triangles({0, 1, 2, 2, 3, 0});
    auto* filter = background->GetOrAddComponent<Engine::MeshFilter>();
    filter->sharedMesh(mesh.Raw());
    auto* renderer = background->GetOrAddComponent<Engine::MeshRenderer>();
    Engine::Ref<Engine::Material> m(new Engine::Material(Engine::Shader::Find("Game/FullScreen")));
    m->mainTexture(image1->texture()->nativeTexture());
    if (!uv2.empty()) {
        m->SetTexture("_Tex2", image2->texture()->nativeTexture());
        m->EnableKeyword("_TEX2_ON");
    }
    renderer->material(m.Raw());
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

}  // namespace QVGame
