#pragma once
// The process-wide registry of GPU-skinned animations in use: one shared resources object per
// animation guid while at least one instance of it is registered. It asks the loader that the
// resource loader registered for each animation's bone texture once, hands the texture to
// every instance of that guid, and gives each new animation a block of render queues from
// 2630 up to 2960, then from 2600 again.
#include <string>
#include <vector>

#include "base/Callback.h"
#include "models/gpuskinning/GPUSkinningPlayerResources.h"
#include "reflect/Type.h"

namespace QVGame {

class GPUSkinningPlayerMono;

class GPUSkinningPlayerMonoManager : public Engine::RefCounted {
public:
    // (bundle path, asset path, asset type, completion with the loaded object or none).
    using ResourceLoaderFunc =
        Engine::Callback<void(std::string, std::string, const Engine::TypeInfo*,
                              Engine::Callback<void(Engine::Object*)>)>;

    std::vector<Engine::Ref<GPUSkinningPlayerResources>> items;
    std::vector<std::string> m_loadingSet;  // guids whose texture request is in flight
    int m_renderQueue = 2600;
    static constexpr int MAX_QUEUE = 30;

    static void RegisterResourceLoaderFunc(const ResourceLoaderFunc& act);
    // Resources for the component's animation (made on first use), or none when an argument
    // is missing or the animation fails its check (logged).
    void Register(GPUSkinningAnimation* anim, Engine::Mesh* mesh, Engine::Material* originalMtrl,
                  const std::string& abPath, const std::string& assetName,
                  GPUSkinningPlayerMono* player, QV_OUT GPUSkinningPlayerResources*& resources);
    void Unregister(GPUSkinningPlayerMono* player);
    // Nothing (false) when no loader is registered.
    bool LoadTextAssetReq(const std::string& abPath, const std::string& assetName,
                          const Engine::Callback<void(Engine::Object*)>& act,
                          const std::string& guid);
    Engine::Texture2D* GetAnimTexture(const std::string& guid) const;
    void UpdateRenderQueue();

private:
    static ResourceLoaderFunc s_resourceLoader;
    GPUSkinningPlayerResources* Find(const std::string& guid) const;
    void OnTextureArrived(const std::string& guid, Engine::Object* asset);
};

}  // namespace QVGame
