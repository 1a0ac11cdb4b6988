#pragma once
// A map item that can stand between the camera and the hero (a wall, a roof, a tree). Every
// item's renderers sit in one static loose octree, which the ray-march component tests; an item
// it meets shows transparent copies of its materials and fades them down to `minAlpha` over
// `fadeFrame` frames. Each faded item re-checks the latest test on its own schedule and, once
// no longer met, fades back, puts back its own materials and keeps the copies `releaseTime`
// frames for reuse before destroying them. Faded renderers show one copy of their first
// material; every material of theirs comes back when the item reverts, releases or dies.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "graphics/BoundsOctree.h"
#include "graphics/Material.h"
#include "graphics/Renderer.h"
#include "scene/Component.h"

namespace QVGame {

class MapItemBounds : public Engine::Component {
public:
    MapItemBounds();
    ~MapItemBounds() override;

    // The id of "_SceneFadeProgress", set when an item first runs; -1 before.
    QV_PROPERTY static int s_fadeId();
    QV_PROPERTY static void s_fadeId(int value);
    // The per-material arrays a transparent copy carries over, with their "_Num" counts.
    QV_PROPERTY static std::vector<std::string> s_arrayProperties();
    QV_PROPERTY static void s_arrayProperties(const std::vector<std::string>& value);
    // Shader names by the name they replace; filled by UpdateShaderReplaceMap.
    QV_PROPERTY static std::map<std::string, std::string> shaderReplaceMap();
    QV_PROPERTY static void shaderReplaceMap(const std::map<std::string, std::string>& value);
    // Created on first use: world size 15 at the origin, nodes down to 1, looseness 1.25.
    QV_HIDDEN QV_NOSLOT static Engine::BoundsOctree<MapItemBounds*>& s_ocTree();

    float fadeFrame = 13;
    float minAlpha = 0.2f;
    int releaseTime = 1800;

    void UpdateMaterial(bool replace);
    Engine::Ref<Engine::Material> GetNewMaterial(Engine::Renderer* r, Engine::Material* oldMat);
    void DoFadeInOut();
    void DoRelease();
    void DoRayMarch();
    void DoRevertMaterial();
    void DoRealRelease();
    static void UpdateShaderReplaceMap(const std::string& oldName, const std::string& newName);

    // Whether the renderers show the transparent copies.
    QV_PROPERTY bool isReplaced() const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroyed() override;

private:
    struct Own {
        Engine::Ref<Engine::Renderer> renderer;
        std::vector<Engine::Ref<Engine::Material>> materials;
    };
    void WriteFade(float progress);
    void PutBackOwn();

    std::vector<Own> oldMaterials;
    std::vector<std::pair<Engine::Ref<Engine::Renderer>, Engine::Ref<Engine::Material>>>
        newMaterials;
    int m_frameLimit;
    int m_frameNum = 0;
    bool m_isReplaced = false;
    bool m_isFading = false;
    bool m_isReverting = false;
    float m_fadeProgress = 0;
    bool m_isReleasing = false;
    int m_releaseCounter = 0;
};

}  // namespace QVGame
