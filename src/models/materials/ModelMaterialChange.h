#pragma once
// Named alternatives for the whole material array of a model's skinned mesh (the renderer on
// the child node "mesh"), applied by name. As for ModelTextureChange, the first Change builds
// the map from `matInfoList` and captures the materials in use as "default", which Reset puts
// back. The operations are the client's own: scripts swap textures, not materials.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "animation/SkinnedMeshRenderer.h"
#include "graphics/Material.h"
#include "scene/Component.h"

namespace QVGame {

class ModelMaterialChange : public Engine::Component {
public:
    struct MatInfo {
        std::string name;
        std::vector<Engine::Ref<Engine::Material>> mats;
    };

    static const std::string DEFAULT_KEY;

    std::vector<MatInfo> matInfoList;

    // The name of the set current before; an unknown name or a model without a skinned mesh
    // on "mesh" changes nothing and gives the current set's name.
    QV_HIDDEN std::string Change(const std::string& name);
    QV_HIDDEN void Reset();
    QV_HIDDEN std::map<std::string, MatInfo> GetOrCreateMaps();
    QV_HIDDEN MatInfo CreateDefaultTexInfo();

private:
    Engine::SkinnedMeshRenderer* SkinnedMesh() const;

    QV_TRANSIENT std::optional<MatInfo> m_curMatInfo;
    QV_TRANSIENT std::optional<std::map<std::string, MatInfo>> m_matInfoMap;
};

}  // namespace QVGame
