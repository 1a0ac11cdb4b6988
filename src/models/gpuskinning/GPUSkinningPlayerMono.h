#pragma once
// The component that shows one GPU-skinned model: Lua sets the texture path and the stand clip
// and calls InitPlayer; the component registers with the manager, makes the player on its node
// and updates it every frame. Destroying it drops the player and unregisters.
#include <string>

#include "assets/TextAsset.h"
#include "graphics/Material.h"
#include "models/gpuskinning/GPUSkinningAnimation.h"
#include "models/gpuskinning/GPUSkinningPlayer.h"
#include "models/gpuskinning/GPUSkinningPlayerMonoManager.h"
#include "scene/Component.h"

namespace QVGame {

class GPUSkinningPlayerMono : public Engine::Component {
public:
    Engine::Ref<GPUSkinningAnimation> anim;
    Engine::Ref<Engine::Mesh> mesh;
    Engine::Ref<Engine::Material> mtrl;
    // When set, the bone texture is built from these bytes and none is requested.
    Engine::Ref<Engine::TextAsset> textureRawData;
    std::string modelId;
    std::string abPath;
    std::string assetName;
    bool m_pathInit = false;
    GPUSKinningCullingMode cullingMode = GPUSKinningCullingMode::CullUpdateTransforms;
    QV_TRANSIENT Engine::Ref<GPUSkinningPlayer> player;
    std::string standName = "stand";
    QV_TRANSIENT Engine::Ref<GPUSkinningPlayerResources> uiRes;

    QV_PROPERTY static GPUSkinningPlayerMonoManager* playerManager();

    void SetAnimTexturePath(const std::string& abPath, const std::string& assetName);
    void SetStandName(const std::string& name);
    std::string GetAbPath() const;
    std::string GetAssetName() const;
    void InitPlayer();
    void Init();
    void OnUITextureLoaded(Engine::Texture2D* texture);

protected:
    QV_HIDDEN void Update() override;
    QV_HIDDEN void OnDestroyed() override;
};

}  // namespace QVGame
