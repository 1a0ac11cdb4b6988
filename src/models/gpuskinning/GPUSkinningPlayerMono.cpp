/*
 * Ties one model component to the shared resources of its animation. InitPlayer settles the two
 * paths, and Init registers with the manager and makes the player on the resources it gets back.
 * The bone texture may come later through OnUITextureLoaded, which stores it in the shared object
 * for every instance.
 */
#include "models/gpuskinning/GPUSkinningPlayerMono.h"

#include "base/Format.h"
#include "scene/Time.h"

namespace QVGame {

GPUSkinningPlayerMonoManager* GPUSkinningPlayerMono::playerManager() {
    static GPUSkinningPlayerMonoManager* manager = [] {
        auto* m = new GPUSkinningPlayerMonoManager();
        // Register makes temporary references to the manager, and without this one the last of
        // them to go would delete it.
        m->AddRef();  // lives for the process
        return m;
    }();
    return manager;
}

void GPUSkinningPlayerMono::SetAnimTexturePath(const std::string& path, const std::string& asset) {
    abPath = path;
    assetName = asset;
    m_pathInit = true;
}

void GPUSkinningPlayerMono::SetStandName(const std::string& name) {
    standName = name;
}

std::string GPUSkinningPlayerMono::GetAbPath() const {
    return qv::FormatN("gpumodels/{0}.respack", modelId);
}

std::string GPUSkinningPlayerMono::GetAssetName() const {
    return qv::FormatN("assets/artpacktemp/gpumodels/{0}/{1}_texture.bytes", modelId, modelId);
}

void GPUSkinningPlayerMono::InitPlayer() {
    // Both must be there to skip, so a call after a failed Init tries again.
    if (player && uiRes) return;
    if (!m_pathInit) {
        abPath = GetAbPath();
        assetName = GetAssetName();
        m_pathInit = true;
    }
    Init();
}

void GPUSkinningPlayerMono::Init() {
    GPUSkinningPlayerResources* res = nullptr;
    playerManager()->Register(anim.Raw(), mesh.Raw(), mtrl.Raw(), abPath, assetName, this, res);
    // Stored before the node check, so without a node the component is registered but has no
    // player.
    uiRes = Engine::Ref<GPUSkinningPlayerResources>(res);
    if (!res || !node()) return;
    player = Engine::Ref<GPUSkinningPlayer>(new GPUSkinningPlayer(node(), res, mtrl.Raw()));
    player->RootMotionEnabled(false);
    player->LODEnabled(false);
    player->CullingMode(GPUSKinningCullingMode::CullUpdateTransforms);
    if (anim && !anim->clips.empty()) player->Play(standName, false, 0);
}

void GPUSkinningPlayerMono::OnUITextureLoaded(Engine::Texture2D* texture) {
    if (!Engine::Object::IsValid(texture) || !uiRes) return;
    uiRes->texture = Engine::Ref<Engine::Texture2D>(texture);
}

void GPUSkinningPlayerMono::Update() {
    if (player) player->Update(Engine::Time::deltaTime());
}

void GPUSkinningPlayerMono::OnDestroyed() {
    player = nullptr;
    anim = nullptr;
    mesh = nullptr;
    mtrl = nullptr;
    textureRawData = nullptr;
    // Must run before the component goes, as the shared players list still names it.
    playerManager()->Unregister(this);
    uiRes = nullptr;
}

}  // namespace QVGame
