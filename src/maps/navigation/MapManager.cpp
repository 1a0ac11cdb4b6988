/*
 * Holds one navigation mesh handle and runs path, ray and point queries against it. Loading goes
 * through LoadNavData, directly or after LoadNavDataAsync has fetched the bytes; the handle and
 * its id change together there and in Clear. A handle of 0 means no mesh, and the queries test for
 * it before they call the library. They share member buffers for input and output, so one query
 * must finish before the next begins. A token separates the current request from abandoned ones.
 */
#include "maps/navigation/MapManager.h"

#include <memory>

#include "base/Format.h"
#include "core/ApplicationUtil.h"
#include "core/GameManager.h"
#include "core/NodeExtensions.h"
#include "graphics/Material.h"
#include "graphics/Mesh.h"
#include "graphics/MeshFilter.h"
#include "graphics/MeshRenderer.h"
#include "graphics/Shader.h"
#include "maps/debug/TestDrawRecastNavMesh.h"
#include "maps/navigation/ENavArea.h"
#include "maps/navigation/RecastGameDll.h"
#include "resources/ResourceLoader.h"

namespace QVGame {
namespace {

// A counted reference to the component, which OnDestroyed has to let go of.
Engine::Ref<MapManager> s_instance;

constexpr float QuickWalkCost = 0.8f;

// The target must already hold three floats; nothing is resized here.
void Put(std::vector<float>& a, const Engine::Vector3& v) {
    a[0] = v.x;
    a[1] = v.y;
    a[2] = v.z;
}

}  // namespace

// Sized once here, because the path search writes through raw pointers and Put indexes without
// growing: three floats and one area per path point.
MapManager::MapManager()
    : m_pathPoints(RecastGameDll::MaxPathPoints * 3),
      m_pathAreas(RecastGameDll::MaxPathPoints),
      m_hitPoint(3),
      m_p1(3),
      m_p2(3) {}

MapManager::~MapManager() {
    RecastGameDll::FreeNavMeshGame(m_navMeshGame);
}

MapManager* MapManager::instance() {
    return s_instance.Get();
}

void MapManager::Awake() {
    s_instance = this;
}

void MapManager::OnDestroyed() {
    // If another MapManager has woken since, the instance is that one and must stay.
    if (s_instance.Get() == this) s_instance = nullptr;
    Clear();
}

bool MapManager::IsNavMeshLoaded() {
    return m_navMeshGame != 0;
}

void MapManager::LoadNavData(const std::string& navId, const std::vector<uint8_t>& bytes,
                             LoadCallback callback) {
    // Runs before the checks, so the geometry view disappears even when the id is already held or
    // the bytes fail; the next toggle builds it from the mesh held then.
    DestroyMeshCollider();
    if (navId == m_navId && IsNavMeshLoaded()) {
        if (callback) callback(true, "已经是当前的nav");
        return;
    }
    // The old mesh answers until the new one is made; a file that makes none leaves it.
    int64_t made = RecastGameDll::CreateNavMeshGame(bytes, int32_t(bytes.size()));
    if (made == 0) {
        if (callback) callback(false, "nav文件读取失败");
        return;
    }
    RecastGameDll::FreeNavMeshGame(m_navMeshGame);
    m_navMeshGame = made;
    m_navId = navId;
    if (callback) callback(true, "");
}

void MapManager::LoadNavDataAsync(const std::string& navId, LoadCallback callback,
                                  int32_t taskPriority) {
    if (m_navBinLoader) {
        if (callback)
            callback(false,
                     qv::FormatN("正在加载（下载）其他nav文件({0})", m_navBinLoader->assetPath()));
        return;
    }
    DestroyMeshCollider();
    if (navId == m_navId) {
        if (callback) callback(true, "已经是当前的nav");
        return;
    }
    // UnloadNavData advances the token too: if request 1 is abandoned the token becomes 2, the
    // next request gets 3, and a late answer carrying 1 no longer matches.
    const int token = ++m_loadToken;
    // Shared with the callback, which may run before LoadBinaryAssetAsync returns. A loader that
    // has finished by then must not be stored, or later requests would be refused as if it were
    // still loading.
    auto answered = std::make_shared<bool>(false);
    // Keeps this object's memory alive until the answer arrives, so the token and validity checks
    // can still run after the component is destroyed.
    Engine::Ref<MapManager> self(this);
    auto* loader = ResourceLoader::LoadBinaryAssetAsync(
        "navm/" + navId + ".navm",
        LoadBinaryAssetCallback(
            [self, navId, callback, token, answered](std::optional<std::vector<uint8_t>> bytes) {
                *answered = true;
                // An abandoned load tells its own caller and leaves a newer one alone.
                if (token != self->m_loadToken || !Engine::Object::IsValid(self.Raw())) {
                    if (callback) callback(false, "nav文件读取失败");
                    return;
                }
                // With the member emptied, the callback may start another load without being
                // refused.
                self->UnloadNavData();  // released before the callback runs
                if (bytes && !bytes->empty())
                    self->LoadNavData(navId, *bytes, callback);
                else if (callback)
                    callback(false, "nav文件读取失败");
            }),
        nullptr, taskPriority);
    // A loader that answered inside the call is done already.
    if (!*answered) m_navBinLoader = Engine::Ref<BinaryAssetLoader>(loader);
}

void MapManager::UnloadNavData() {
    if (!m_navBinLoader) return;
    // The member is emptied and the token moved on before the loader is destroyed, so an answer
    // arriving during DestroyLoader would count as abandoned. The local reference keeps the loader
    // alive through that call.
    Engine::Ref<BinaryAssetLoader> loader = std::move(m_navBinLoader);
    m_navBinLoader = nullptr;
    ++m_loadToken;
    ResourceLoader::DestroyLoader(loader.Raw());
}

BinaryAssetLoader* MapManager::getNavBinLoader() const {
    return m_navBinLoader.Raw();
}

void MapManager::Clear() {
    UnloadNavData();
    RecastGameDll::FreeNavMeshGame(m_navMeshGame);
    // Without the zero, the destructor or the next LoadNavData would free the same handle again;
    // without clearing the id, an asynchronous request for the same map would be answered as
    // already held.
    m_navMeshGame = 0;
    m_navId.clear();
}

void MapManager::UnloadCurrentScene(Engine::Callback<void()> callback) {
    Clear();
    if (callback) callback();
}

RecastNavPath MapManager::Search(bool straight, const Engine::Vector3& start,
                                 const Engine::Vector3& end, uint16_t flags) {
    RecastNavPath path;
    if (!IsNavMeshLoaded()) return path;
    const float s[3] = {start.x, start.y, start.z};
    const float e[3] = {end.x, end.y, end.z};
    // Set before every search, so a SetCost value for this area does not survive; at 0.8, 10 units
    // of quick walk cost as much as 8 units at cost 1.
    RecastGameDll::SetAreaCost(m_navMeshGame, ENavArea::WalkQuick, QuickWalkCost);
    path.length = RecastGameDll::FindPathInto(m_navMeshGame, straight, s, e, flags,
                                              m_pathPoints.data(), m_pathAreas.data());
    // The whole buffers are copied, not just the part this search filled, so readers must go by
    // the length.
    path.corners = m_pathPoints;
    path.areas = m_pathAreas;
    return path;
}

RecastNavPath MapManager::FindPath(const Engine::Vector3& start, const Engine::Vector3& end,
                                   uint16_t flags) {
    return Search(false, start, end, flags);
}

RecastNavPath MapManager::FindStraightPath(const Engine::Vector3& start, const Engine::Vector3& end,
                                           uint16_t flags) {
    return Search(true, start, end, flags);
}

void MapManager::SetCost(int32_t area, float cost) {
    if (IsNavMeshLoaded()) RecastGameDll::SetAreaCost(m_navMeshGame, area, cost);
}

uint32_t MapManager::GetPolyArea(const Engine::Vector3& point, uint16_t flags) {
    if (!IsNavMeshLoaded()) return 0;
    std::vector<float> in{point.x, point.y, point.z}, out(3);
    uint32_t area = 0;
    // 0 is also ENavArea::None, so the result alone cannot tell a failed lookup from a polygon of
    // that kind.
    return RecastGameDll::GetPolyArea(m_navMeshGame, flags, in, out, area) ? area : 0;
}

std::optional<std::vector<float>> MapManager::RayCast(const Engine::Vector3& start,
                                                      const Engine::Vector3& end, uint16_t flags) {
    // None would mean that nothing stops the walk, so a missing mesh answers with zeros instead.
    if (!IsNavMeshLoaded()) return std::vector<float>(3, 0.f);
    Put(m_p1, start);
    Put(m_p2, end);
    float t = 0;
    if (RecastGameDll::Raycast(m_navMeshGame, m_p1, m_p2, flags, t, m_hitPoint)) return m_hitPoint;
    return std::nullopt;
}

bool MapManager::RayCastMesh(const Engine::Vector3& start, const Engine::Vector3& end,
                             Engine::Vector3& point) {
    // Written first so that the caller gets a defined point on both failure paths.
    point = Engine::Vector3(0, 0, 0);
    if (!IsNavMeshLoaded()) return false;
    Put(m_p1, start);
    Put(m_p2, end);
    if (!RecastGameDll::RaycastMesh(m_navMeshGame, m_p1, m_p2, m_hitPoint)) return false;
    point = Engine::Vector3(m_hitPoint[0], m_hitPoint[1], m_hitPoint[2]);
    return true;
}

std::optional<std::vector<float>> MapManager::GetClosestPointEx(const Engine::Vector3& point,
                                                                uint16_t flags, float ext1,
                                                                float ext2, float ext3) {
    if (!IsNavMeshLoaded()) return std::nullopt;
    Put(m_p1, point);
    // Here m_p2 receives the answer, whereas in the ray queries it carries the end point.
    Put(m_p2, Engine::Vector3(0, 0, 0));
    std::vector<float> ext{ext1, ext2, ext3};
    if (RecastGameDll::GetClosestPointEx(m_navMeshGame, flags, m_p1, m_p2, ext)) return m_p2;
    return std::nullopt;
}

bool MapManager::GetClosestPoint(const Engine::Vector3& point, uint16_t flags) {
    if (!IsNavMeshLoaded()) return false;
    Put(m_p1, point);
    Put(m_p2, Engine::Vector3(0, 0, 0));
    // The caller learns only whether a point was found; the point itself stays in m_p2 until
    // another query overwrites it.
    return RecastGameDll::GetClosestPoint(m_navMeshGame, flags, m_p1, m_p2);
}

int64_t MapManager::GetNavMeshGame() {
    return m_navMeshGame;
}

void MapManager::DestroyMeshCollider() {
    if (auto* c = m_collider.Get()) Engine::Object::Destroy(c);
    m_collider = nullptr;
}

// Builds a node with a mesh but no renderer, so it stays invisible until ToggleMapColliderVisible
// adds one. Despite the name, no physics collider is attached.
void MapManager::CreateMeshCollider() {
    if (!IsNavMeshLoaded()) return;
    DestroyMeshCollider();
    int32_t nv = 1, nt = 1;
    // The counts have to come first because they size the buffers the next call fills. With 4
    // vertices and 2 triangles these are 12 floats and 6 indices, and vertex 2 is read from floats
    // 6 to 8.
    RecastGameDll::GetGenGeomInfo(m_navMeshGame, nv, nt);
    std::vector<float> v(size_t(nv) * 3);
    std::vector<int32_t> t(size_t(nt) * 3);
    RecastGameDll::GetGenGeom(m_navMeshGame, v, t);
    std::vector<Engine::Vector3> vertices(static_cast<size_t>(nv));
    for (size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {v[i * 3], v[i * 3 + 1], v[i * 3 + 2]};
    auto* mesh = new Engine::Mesh();
    mesh->vertices(vertices);
    mesh->SetTriangles(std::vector<int>(t.begin(), t.end()), 0);
    // One coordinate per vertex, all zero, to keep the list the same length as the vertices.
    mesh->uv(std::vector<Engine::Vector2>(vertices.size(), Engine::Vector2(0, 0)));
    auto* collider = new Engine::Node("MapCollider");
    // Outside a running game there is no GameManager object, and the view stays at the top.
    if (auto* game = GameManager::instance())
        NodeExtensions::SetParentNode(collider, game->node(), false);
    collider->AddComponent<Engine::MeshFilter>()->sharedMesh(mesh);
    m_collider = Engine::Ref<Engine::Node>(collider);
}

void MapManager::ToggleMapColliderVisible() {
    if (!m_collider) CreateMeshCollider();
    auto* collider = m_collider.Get();
    if (!collider) return;
    // The presence of a renderer is the shown state. Hiding removes just the renderer, so showing
    // again reuses the mesh already built.
    if (auto* shown = collider->GetComponent<Engine::MeshRenderer>()) {
        Engine::Object::Destroy(shown);
        return;
    }
    auto* renderer = collider->AddComponent<Engine::MeshRenderer>();
    auto* material = new Engine::Material(Engine::Shader::Find("Hidden/QV/DrawCollider"));
    material->renderQueue(3000);
    renderer->sharedMaterial(material);
}

void MapManager::SetRecastMeshDrawer(bool isShow) {
    if (!IsNavMeshLoaded() || !GameManager::instance()) return;
    Engine::Node* root = ApplicationUtil::GetMapRoot();
    if (!root) return;
    auto* view = root->GetComponent<TestDrawRecastNavMesh>();
    if (isShow) {
        if (!view) {
            root->AddComponent<TestDrawRecastNavMesh>();
        } else {
            // The navigation mesh may have been replaced while the view was hidden, so the
            // geometry is refreshed before the view is enabled.
            view->UpdateGenGeomInfo();
            view->enabled(true);
        }
    } else if (view) {
        view->enabled(false);
        view->Clear();
    }
}

}  // namespace QVGame
