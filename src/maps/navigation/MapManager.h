#pragma once
// The navigation of the current map: one mesh held under an id, and Lua's queries on it.
// Lives on an object of the boot scene and sets `instance` when it wakes. Every query on no
// loaded mesh answers without calling the library (an empty path, area 0, a zero array for
// RayCast, false and a zero point for RayCastMesh, none for GetClosestPointEx, false for
// GetClosestPoint). Main thread only; path results are copies, so a caller may keep them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Annotate.h"
#include "base/Callback.h"
#include "base/Maths.h"
#include "maps/navigation/RecastNavPath.h"
#include "resources/loaders/BinaryAssetLoader.h"
#include "scene/Component.h"
#include "scene/Node.h"

namespace QVGame {

class MapManager : public Engine::Component {
public:
    using LoadCallback = Engine::Callback<void(bool, std::string)>;

    MapManager();
    ~MapManager() override;

    QV_PROPERTY static MapManager* instance();

    // Takes the bytes of a navigation file for a map id; the callback answers at once:
    // (true, "") when the mesh was made and replaced the one held, (true, "已经是当前的nav")
    // when the id is already held, (false, "nav文件读取失败") when the bytes make no mesh, in
    // which case the mesh held before stays.
    void LoadNavData(const std::string& navId, const std::vector<uint8_t>& bytes,
                     LoadCallback callback);
    // Requests "navm/<navId>.navm" through the resource loaders; the answer comes in a later
    // frame through LoadNavData, or at once when a load is in flight (refused) or the id is
    // held already. The load in flight is released before its callback runs.
    void LoadNavDataAsync(const std::string& navId, LoadCallback callback, int32_t taskPriority);
    // Abandons the load in flight (its late answer tells only its own caller); the mesh held
    // stays.
    void UnloadNavData();
    BinaryAssetLoader* getNavBinLoader() const;
    // Abandons the load in flight, frees the mesh and forgets the id.
    void Clear();
    // Clear, then the callback (which may be none) at once.
    void UnloadCurrentScene(Engine::Callback<void()> callback);

    RecastNavPath FindPath(const Engine::Vector3& start, const Engine::Vector3& end,
                           uint16_t flags);
    RecastNavPath FindStraightPath(const Engine::Vector3& start, const Engine::Vector3& end,
                                   uint16_t flags);
    // The cost lasts until the next search for the quick-walk kind, which every search resets
    // to 0.8.
    void SetCost(int32_t area, float cost);
    uint32_t GetPolyArea(const Engine::Vector3& point, uint16_t flags);
    // The point where the walk toward end stops on the mesh, none when nothing stops it.
    std::optional<std::vector<float>> RayCast(const Engine::Vector3& start,
                                              const Engine::Vector3& end, uint16_t flags);
    bool RayCastMesh(const Engine::Vector3& start, const Engine::Vector3& end,
                     QV_OUT Engine::Vector3& point);
    std::optional<std::vector<float>> GetClosestPointEx(const Engine::Vector3& point,
                                                        uint16_t flags, float ext1, float ext2,
                                                        float ext3);
    bool GetClosestPoint(const Engine::Vector3& point, uint16_t flags);
    int64_t GetNavMeshGame();

    // The navigation view on the map root (added or rebuilt to show, disabled and cleared to
    // hide); nothing without navigation or a map root.
    void SetRecastMeshDrawer(bool isShow);
    // Shows or hides the see-through navigation geometry "MapCollider" under the GameManager
    // object, making it first when there is none.
    void ToggleMapColliderVisible();

protected:
    void Awake() override;
    void OnDestroyed() override;

private:
    bool IsNavMeshLoaded();
    void CreateMeshCollider();
    void DestroyMeshCollider();
    RecastNavPath Search(bool straight, const Engine::Vector3& start, const Engine::Vector3& end,
                         uint16_t flags);

    std::string m_navId;
    int64_t m_navMeshGame = 0;
    std::vector<float> m_pathPoints;
    std::vector<uint32_t> m_pathAreas;
    std::vector<float> m_hitPoint, m_p1, m_p2;
    Engine::Ref<Engine::Node> m_collider;
    Engine::Ref<BinaryAssetLoader> m_navBinLoader;
    int m_loadToken = 0;  // which request the load in flight answers
};

}  // namespace QVGame
