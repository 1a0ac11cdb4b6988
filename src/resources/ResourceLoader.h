#pragma once
// The one entry point through which Lua and the framework load resources. Each load request
// becomes a BaseLoader::Load with the loader type, mode and init arguments its loader expects,
// and returns the loader holding one reference for the caller (DestroyLoader gives it back).
// Once per frame it resets the count of bundle loads started in the frame and lets the loader
// cache run its collection pass. It keeps the bundles that stay loaded while the game runs (the
// shader bundle, "gameresources"), and reads files synchronously: bytes, text, a zip entry, an
// encrypted zip, images; from the update directory and the package, or the package alone.
//
// A component of the boot scene; it is the instance once it wakes, and its routines drive
// every load. Main thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "assets/AssetBundle.h"
#include "graphics/Texture.h"
#include "resources/loaders/AssetBundleLoader.h"
#include "resources/loaders/AssetLoader.h"
#include "resources/loaders/BinaryAssetLoader.h"
#include "resources/loaders/InstanceAssetLoader.h"
#include "resources/loaders/LoadCallbacks.h"
#include "scene/Component.h"

namespace Engine {
class Texture2D;
class Transform;
}  // namespace Engine

namespace QVGame {

class BaseLoader;
class CustomLoaderCollection;

class ResourceLoader : public Engine::Component {
public:
    ResourceLoader();
    ~ResourceLoader() override;

    // Set when the component wakes; none before.
    QV_PROPERTY static ResourceLoader* instance();

    static AssetBundleLoader* LoadAssetBundleAsync(
        const std::string& assetBundlePath, const LoadAssetCallback& callback,
        const StartDownloadCallback& startDownloadCallback, bool ignoreDependence,
        const PathProvider& pathProvider, int32_t taskPriority);
    static AssetBundleLoader* LoadAssetBundleSync(
        const std::string& assetBundlePath, const LoadAssetCallback& callback,
        const StartDownloadCallback& startDownloadCallback, bool ignoreDependence,
        const std::string& xxteaKey, int32_t taskPriority);
    // A missing type means a node (a template).
    static AssetLoader* LoadAssetAsync(const std::string& assetBundlePath,
                                       const std::string& assetName,
                                       const LoadAssetCallback& callback,
                                       const StartDownloadCallback& startDownloadCallback,
                                       CustomLoaderCollection* customLoader,
                                       const Engine::TypeInfo* type, bool loadAll);
    static AssetLoader* LoadAssetSync(const std::string& assetBundlePath,
                                      const std::string& assetName,
                                      const LoadAssetCallback& callback,
                                      const StartDownloadCallback& startDownloadCallback,
                                      CustomLoaderCollection* customLoader,
                                      const Engine::TypeInfo* type, bool loadAll);
    // Every request gets a loader and an instance of its own.
    static InstanceAssetLoader* LoadInstanceAssetAsync(
        const std::string& assetBundlePath, const std::string& assetName,
        const LoadAssetCallback& callback, const StartDownloadCallback& startDownloadCallback,
        const Engine::TypeInfo* type, Engine::Transform* parent, bool loadAll);
    static InstanceAssetLoader* LoadInstanceAssetSync(
        const std::string& assetBundlePath, const std::string& assetName,
        const LoadAssetCallback& callback, const StartDownloadCallback& startDownloadCallback,
        const Engine::TypeInfo* type, Engine::Transform* parent, bool loadAll);
    // Without a callback nothing loads; with one, the loader is released right after it.
    static void LoadAssetBundleSyncEX(const std::string& assetBundlePath,
                                      const LoadAssetCallback& callback,
                                      const StartDownloadCallback& startDownloadCallback,
                                      bool ignoreDependence);
    static void LoadAssetSyncEX(const std::string& assetBundlePath, const std::string& assetName,
                                const LoadAssetCallback& callback,
                                const StartDownloadCallback& startDownloadCallback,
                                CustomLoaderCollection* customLoader, const Engine::TypeInfo* type,
                                bool loadAll);

    static BinaryAssetLoader* LoadBinaryAssetAsync(
        const std::string& assetName, const LoadBinaryAssetCallback& callback,
        const StartDownloadCallback& startDownloadCallback, int32_t taskPriority);
    static BinaryAssetLoader* LoadBinaryAssetSync(
        const std::string& assetName, const LoadBinaryAssetCallback& callback,
        const StartDownloadCallback& startDownloadCallback, int32_t taskPriority);
    // Without a callback nothing loads; with one, the loader is released right after it.
    static void LoadBinaryAssetSyncEX(const std::string& assetName,
                                      const LoadBinaryAssetCallback& callback,
                                      const StartDownloadCallback& startDownloadCallback);

    // Gives back one reference.
    static void DestroyLoader(BaseLoader* loader);
    QV_HIDDEN static void LoadGpuSkinningAsset(std::string bundlePath, std::string assetPath,
                                               const Engine::TypeInfo* type,
                                               Engine::Callback<void(Engine::Object*)> completion);
    // Every reference and the persistent mark: the next collection pass disposes it.
    static void ForceDestroyLoader(BaseLoader* loader);

    // A bundle opened at once, without loader, dependencies or cache.
    static Engine::AssetBundle* LoadAssetBundle(const std::string& assetBundlePath);
    // With every asset loaded from it.
    static void UnloadAssetBundle(Engine::AssetBundle* bundle);
    // Once: the "gameresources" bundle, whose assets fill GameResources.
    void LoadGameResourcesBundle();

    static std::optional<std::vector<uint8_t>> LoadBinaryAssetData(const std::string& relativePath);
    static std::optional<std::string> LoadAssetString(const std::string& relativePath);
    static std::optional<std::vector<uint8_t>> LoadAssetDataFromZip(const std::string& zipPath,
                                                                    const std::string& fileName);
    static std::optional<std::string> LoadAssetStringFromZip(const std::string& zipPath,
                                                             const std::string& fileName);
    static std::optional<std::vector<uint8_t>> LoadAssetDataFromEncryptedZip(
        const std::string& zipPath, const std::string& xxteaKey);
    static std::optional<std::string> LoadAssetStringFromEncryptedZip(const std::string& zipPath,
                                                                      const std::string& xxteaKey);
    static Engine::Ref<Engine::Texture2D> LoadAssetTexture2D(const std::string& relativePath);
    static Engine::Ref<Engine::Texture2D> LoadAssetTexture2DWitlFullPath(
        const std::string& fullPath);

    // Package files; unless noConfuse, under their scrambled names and unscrambled.
    static bool IsLocalAssetExist(const std::string& relativePath, bool noConfuse);
    static std::optional<std::vector<uint8_t>> LoadLocalAssetData(const std::string& relativePath,
                                                                  bool noConfuse);
    // The given bytes, else the package file, as text; a warning when there is nothing.
    static std::optional<std::string> LoadLocalAssetString(
        const std::string& relativePath, const std::optional<std::vector<uint8_t>>& bytes,
        bool noConfuse);
    static Engine::Ref<Engine::Texture2D> LoadLocalTexture(
        const std::string& relativePath, const std::optional<std::vector<uint8_t>>& bytes,
        bool noConfuse);
    // False without a callback or a path; the callback comes in a later frame.
    static bool LoadLocalTextureAsync(const std::string& relativePath,
                                      const LoadTextureCallback& callback, bool noConfuse);
    // One read per path however many callers wait; they all get the same texture.
    static bool LoadLocalTextureAsyncWithFullPath(const std::string& fullPath,
                                                  const LoadTextureCallback& callback);

    // Re-encodes an image file no larger than maxFileSize bytes as "png" or else JPG of that
    // quality, scaled down so that its larger side is at most maxTexSize, and writes it beside
    // outputPath and renames it. False, writing nothing, for a missing, too large or damaged
    // file. The scaling is bilinear on the CPU, also with useRT.
    static bool CompressTextureAndSave(const std::string& inputPath, const std::string& outputPath,
                                       int64_t maxFileSize, int maxTexSize, int quality, bool useRT,
                                       const std::string& outputTexFormat);
    // Scales an image on the graphics device: drawn into a temporary target of the new size
    // with the filter given, and read back into a new texture.
    static Engine::Ref<Engine::Texture2D> ResizeTexture(Engine::Texture2D* source, int newWidth,
                                                        int newHeight, Engine::FilterMode filter);
    static bool CompressTextureAndSave_2(const std::string& inputPath,
                                         const std::string& outputPath, int64_t maxFileSize,
                                         int maxTexSize, int quality, bool useRT,
                                         const std::string& outputTexFormat,
                                         QV_OUT Engine::Ref<Engine::Texture2D>& newTexture);

    // No custom load functions for audio clips in this build.
    static CustomLoaderCollection* GetAudioClipCustomLoaderCollection();

    // The shader bundle, kept for good once loaded: its shaders go to the registry (all, or
    // one by asset path; once done, "____QV_SHADOW_OFF" is on and the callback runs once).
    static void LoadAllShaders(bool isSync, Engine::Callback<void()> onLoadedCallback);
    static void LoadShader(const std::string& shaderAssetPath, bool isSync);
    static Engine::AssetBundle* GetShaderAssetBundle();
    static void WarmUpShaderVariants(const std::string& svcName);
    // Launch step 2's part; Clear releases it.
    QV_HIDDEN static void LoadShaderBundle();
    QV_HIDDEN static void ReleaseShaderBundle();

    // Font bundles named by Lua: the one font of each is registered with the UI under its name
    // (replacing a font of that name) until the bundle is unloaded or the resources cleared.
    void LoadFontBundle(const std::string& fontAbPath);
    void LoadFontBundleAsync(const std::string& fontAbPath);
    void UnloadFontBundle(const std::string& fontAbPath);

    // Launch step 2; Restart runs it again at an in-place restart.
    void Initialize();
    void Restart();
    // Drops every resource and queue: requests, downloads, hosts, the dependency table, the kept
    // bundles and every cached loader.
    void Clear();
    static void ForceCollectAssets();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroyed() override;

private:
    // One delivery, then the loader is released (also when the callback raises).
    template <class T, class Result>
    static void LoadOnce(T* loader, const Engine::Callback<void(Result)>& callback);
    static BinaryAssetLoader* LoadBinary(const std::string& assetName,
                                         const LoadBinaryAssetCallback& callback,
                                         const StartDownloadCallback& startDownloadCallback,
                                         int32_t taskPriority, ELoadMode mode);
    static Engine::Routine TextureRequest(std::string url, std::string key, bool decode);

    static void RegisterFont(Engine::Object* result);
    static void UnregisterFontOf(AssetBundleLoader* loader);

    Engine::Ref<AssetBundleLoader> m_gameResourcesLoader;
    std::map<std::string, Engine::Ref<AssetBundleLoader>> m_fontLoaders;
};

}  // namespace QVGame
