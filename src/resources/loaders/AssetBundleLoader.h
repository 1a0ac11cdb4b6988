#pragma once
// The loader of one bundle, named by its relative path: the heart of the loading road. At most
// s_maxLoaderEachFrame bundle loads start per frame (also Sync ones: a Sync request that finds
// no slot completes in a later frame). It finds the bundle through ResourceFileBook or the
// request's PathProvider, loads the bundles it depends on (from "dep.bin") in its own mode and
// waits for them, downloads a bundle that is only on the server, and opens it: a packaged bundle
// of a scrambled package is read and unscrambled first, a bundle given a key is decrypted from
// an encrypted zip. It caches the assets loaded from it. Disposing it destroys those assets,
// unloads the bundle and releases its dependencies, which the next collection pass disposes.
//
// The dependency table is read once (PreloadDependencies) until ClearDependences; a cycle in it
// is logged and its closing edge dropped. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "assets/AssetBundle.h"
#include "resources/loaders/BaseLoader.h"
#include "resources/loaders/LoaderDownload.h"
#include "update/EExistLocation.h"

namespace QVGame {

class DownloadTask;

class AssetBundleLoader : public BaseLoader {
public:
    static inline const std::string DepBinName = "dep.bin";
    // Bundle loads that may start per frame; ApplicationUtil.SetMaxAbLoaderEachFrame sets it.
    static int32_t s_maxLoaderEachFrame;
    // Bundle loads started in the current frame; ResourceLoader zeroes it every frame.
    static int32_t runningLoaderCount;

    AssetBundleLoader();
    ~AssetBundleLoader() override;

    static void PreloadDependencies();
    static void ClearDependences();
    static const std::vector<std::string>& GetAllDependencies(const std::string& assetBundleName);
    // False for uncompressed bundles, which a scrambled package stores plain.
    static bool CheckEnableLoadFromMemory(const std::string& assetBundlePath,
                                          const std::string& fullPath);
    // Opens a bundle at once, without loader, cache, dependencies or key; null when it is only
    // on the server or listed nowhere.
    static Engine::AssetBundle* DoLoadAssetBundle(const std::string& assetBundlePath);
    static void UnloadAssetBundle(Engine::AssetBundle* bundle);

    std::string LOG_TAG() const override;
    float progress() const override;
    void Init(const std::string& assetBundlePath, const std::string& assetPath, ELoadMode loadMode,
              LoaderArgs* args) override;
    void Execute() override;
    virtual EExistLocation GetAssetBundleFullPath(const std::string& relativePath,
                                                  QV_OUT std::string& fullPath);

    Engine::Object* GetAsset(const std::string& assetName) const;
    void PushLoadedAsset(const std::string& assetName, Engine::Object* asset);
    Engine::Ref<Engine::Object> PopLoadedAsset(const std::string& assetName);
    // The cached asset, else the bundle's asset of that name of any type (then cached).
    Engine::Object* LoadAsset(const std::string& assetName);
    // The callback gets the asset in a later frame (at once null without a bundle).
    void LoadAssetAsync(const std::string& assetName, const LoadAssetCallback& callback);

    QV_PROPERTY Engine::AssetBundle* assetBundle() const;
    // At least one dependency failed or has no bundle; the bundle itself still loads.
    QV_PROPERTY bool hasDependenceFail() const;
    QV_PROPERTY DownloadTask* downloadTask() const;
    QV_PROPERTY std::vector<Engine::Ref<AssetBundleLoader>> depLoaders() const;

protected:
    void OnFinish(Engine::Object* result) override;
    void DoDispose() override;

private:
    static Engine::Routine Run(Engine::Ref<AssetBundleLoader> self);
    static Engine::Routine LoadAssetRoutine(Engine::Ref<AssetBundleLoader> self,
                                            std::string assetName, LoadAssetCallback callback);

    bool hasDependenceFail_ = false;
    LoaderDownload m_downloadTask;
    std::vector<Engine::Ref<AssetBundleLoader>> m_depLoaders;
    std::map<std::string, Engine::Ref<Engine::Object>> m_loadedAssets;
    std::string m_ownedPath;  // the path whose bundle this loader opens or holds
};

}  // namespace QVGame
