#pragma once
// Named alternatives for the main and flow textures of a model's effect materials
// (ModelShaderEffect on the same node), applied by name. The first Change or Add builds the
// map from `texInfoList` (the first set of a name wins) and captures the textures in use as
// the set "default", so that Recover puts them back. Sets reach only the materials of the
// model's own id (the number that starts the node's name, else its mesh's), so attached
// parts of other ids keep their textures.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "graphics/Texture.h"
#include "scene/Component.h"

namespace QVGame {

class ModelShaderEffect;

class ModelTextureChange : public Engine::Component {
public:
    struct TexInfo {
        std::string name;
        std::string exInfo;  // free text for the scripts
        Engine::Ref<Engine::Texture> mainTex;
        Engine::Ref<Engine::Texture> flowTex;  // may be none: "_FlowTex" is then left alone
    };

    static const std::string DEFAULT_KEY;

    std::vector<TexInfo> texInfoList;

    // Applies the set; the name of the set current before. An unknown name, or a model
    // without effect materials, changes nothing and gives the current set's name.
    std::string Change(const std::string& name);
    void Recover();
    // False for an empty name, or for a name held already unless isReplace.
    bool Add(const TexInfo& info, bool isReplace);
    // Neither builds the map: false and none before the first Change or Add.
    bool Contains(const std::string& key) const;
    std::optional<TexInfo> GetTexInfo(const std::string& name) const;
    std::map<std::string, TexInfo> GetOrCreateMaps();
    TexInfo CreateDefaultTexInfo();
    // The id of the effect's node name, else the first id of a skinned mesh among its
    // renderers; empty when there is none.
    static std::string GetModelIdByMSE(ModelShaderEffect* effect);

private:
    QV_TRANSIENT std::optional<TexInfo> m_curTexInfo;
    QV_TRANSIENT std::optional<std::map<std::string, TexInfo>> m_texInfoMap;
};

}  // namespace QVGame
