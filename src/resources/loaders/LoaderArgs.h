#pragma once
// The init arguments of one load request. Each loader kind reads its own entries and leaves the
// rest at their defaults:
//   AssetBundleLoader    ignoreDependence, pathProvider, xxteaKey, taskPriority
//   AssetLoader          customLoader, type, loadAll
//   InstanceAssetLoader  type, loadAll, parent
//   BinaryAssetLoader    taskPriority
// A missing type means the scene-object type (a node).
#include <cstdint>
#include <string>

#include "base/Annotate.h"
#include "base/Callback.h"
#include "base/Ref.h"
#include "reflect/Type.h"
#include "resources/loaders/CustomLoaderCollection.h"
#include "scene/Transform.h"
#include "update/EExistLocation.h"

namespace QVGame {

// Where a provider says a bundle lies: the location and, unless None, the full path.
struct QV_VALUE PathLocation {
    PathLocation();
    PathLocation(EExistLocation location, std::string fullPath);
    EExistLocation location;
    std::string fullPath;
};

// Replaces the bundle loader's location lookup for one request.
using PathProvider = Engine::Callback<PathLocation(std::string relativePath)>;

class LoaderArgs : public Engine::RefCounted {
public:
    LoaderArgs();
    ~LoaderArgs() override;

    bool ignoreDependence = false;
    PathProvider pathProvider;
    std::string xxteaKey;
    int32_t taskPriority = 0;
    Engine::Ref<CustomLoaderCollection> customLoader;
    const Engine::TypeInfo* type = nullptr;
    bool loadAll = false;
    Engine::Ref<Engine::Transform> parent;
};

}  // namespace QVGame
