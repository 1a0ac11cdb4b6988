#pragma once
// The loader of one asset, or of all assets of a type, out of a bundle: it requests the bundle's
// shared AssetBundleLoader in its own mode, waits for it, takes the asset from that loader's
// cache or loads it from the bundle, and caches it there (the bundle loader destroys it with the
// bundle). A CustomLoaderCollection replaces the bundle road by its own functions. The key is the
// bundle path and the asset path: requests that differ only in type or loadAll share the loader
// of the first. Main thread only.
#include <string>

#include "resources/loaders/BaseLoader.h"
#include "resources/loaders/CustomLoaderCollection.h"

namespace QVGame {

class AssetBundleLoader;

class AssetLoader : public BaseLoader {
public:
    AssetLoader();
    ~AssetLoader() override;

    std::string LOG_TAG() const override;
    float progress() const override;
    void Execute() override;
    // Takes the asset out of the bundle loader's cache and unloads it; the loader stays, with
    // no result.
    void UnloadManually();

    QV_PROPERTY AssetBundleLoader* assetBundleLoader() const;
    QV_PROPERTY Engine::Object* asset() const;
    QV_PROPERTY bool isLoadAssetBundle() const;

protected:
    void DoDispose() override;

private:
    static Engine::Routine Run(Engine::Ref<AssetLoader> self);
    static Engine::Routine CustomRun(Engine::Ref<AssetLoader> self);
    // The load-all result for the asset path, caching by name when the path is a bare name.
    Engine::Object* PickFromAll(const std::vector<Engine::Ref<Engine::Object>>& all,
                                const Engine::TypeInfo* type);

    Engine::Ref<AssetBundleLoader> m_bundleLoader;
    Engine::Ref<CustomLoaderCollection> m_customLoaderCollection;
};

}  // namespace QVGame
