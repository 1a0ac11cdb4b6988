#include "resources/ResourceLoader.h"

#include <filesystem>
#include <map>

#include "base/File.h"
#include "base/Format.h"
#include "base/Path.h"
#include "core/GameManager.h"
#include "core/Logger.h"
#include "core/ProfilerWatcher.h"
#include "graphics/Texture2D.h"
#include "net/WebRequest.h"
#include "resources/AssetCollector.h"
#include "resources/GameResources.h"
#include "resources/loaders/LoaderCache.h"
#include "update/DownloadHelper.h"
#include "update/DownloadManager.h"
#include "update/HttpClient.h"
#include "update/PackageFiles.h"
#include "update/ResourceBytes.h"
#include "update/ResourceFileBook.h"

namespace QVGame {

namespace {

Engine::Ref<ResourceLoader> s_instance;

// Callers waiting for the image of a full path, in the order they came.
std::map<std::string, std::vector<LoadTextureCallback>>& TexturesInFlight() {
    static std::map<std::string, std::vector<LoadTextureCallback>> waiting;
    return waiting;
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

ResourceLoader::ResourceLoader() {}

ResourceLoader::~ResourceLoader() {}

ResourceLoader* ResourceLoader::instance() {
    return s_instance.Get();
}

void ResourceLoader::Awake() {
    s_instance = this;
}

void ResourceLoader::OnDestroyed() {
    if (s_instance.Raw() == this) s_instance = nullptr;
}

void ResourceLoader::Update() {
    AssetBundleLoader::runningLoaderCount = 0;
    LoaderCache::CheckGcCollect();
}

namespace {

Engine::Ref<LoaderArgs> BundleArgs(bool ignoreDependence, const PathProvider& provider,
                                   const std::string& key, int32_t taskPriority) {
    Engine::Ref<LoaderArgs> args(new LoaderArgs);
    args->ignoreDependence = ignoreDependence;
    args->pathProvider = provider;
    args->xxteaKey = key;
    args->taskPriority = taskPriority;
    return args;
}

Engine::Ref<LoaderArgs> AssetArgs(CustomLoaderCollection* customLoader,
                                  const Engine::TypeInfo* type, bool loadAll,
                                  Engine::Transform* parent) {
    Engine::Ref<LoaderArgs> args(new LoaderArgs);
    args->customLoader = customLoader;
    args->type = type;
    args->loadAll = loadAll;
    args->parent = parent;
    return args;
}

}  // namespace

AssetBundleLoader* ResourceLoader::LoadAssetBundleAsync(
    const std::string& assetBundlePath, const LoadAssetCallback& callback,
    const StartDownloadCallback& startDownloadCallback, bool ignoreDependence,
    const PathProvider& pathProvider, int32_t taskPriority) {
    auto args = BundleArgs(ignoreDependence, pathProvider, "", taskPriority);
    return BaseLoader::Load<AssetBundleLoader>(assetBundlePath, "", callback, startDownloadCallback,
                                               ELoadMode::Async, false, args.Raw());
}

AssetBundleLoader* ResourceLoader::LoadAssetBundleSync(
    const std::string& assetBundlePath, const LoadAssetCallback& callback,
    const StartDownloadCallback& startDownloadCallback, bool ignoreDependence,
    const std::string& xxteaKey, int32_t taskPriority) {
    auto args = BundleArgs(ignoreDependence, nullptr, xxteaKey, taskPriority);
    return BaseLoader::Load<AssetBundleLoader>(assetBundlePath, "", callback, startDownloadCallback,
                                               ELoadMode::Sync, false, args.Raw());
}

AssetLoader* ResourceLoader::LoadAssetAsync(const std::string& assetBundlePath,
                                            const std::string& assetName,
                                            const LoadAssetCallback& callback,
                                            const StartDownloadCallback& startDownloadCallback,
                                            CustomLoaderCollection* customLoader,
                                            const Engine::TypeInfo* type, bool loadAll) {
    auto args = AssetArgs(customLoader, type, loadAll, nullptr);
    return BaseLoader::Load<AssetLoader>(assetBundlePath, assetName, callback,
                                         startDownloadCallback, ELoadMode::Async, false,
                                         args.Raw());
}

AssetLoader* ResourceLoader::LoadAssetSync(const std::string& assetBundlePath,
                                           const std::string& assetName,
                                           const LoadAssetCallback& callback,
                                           const StartDownloadCallback& startDownloadCallback,
                                           CustomLoaderCollection* customLoader,
                                           const Engine::TypeInfo* type, bool loadAll) {
    auto args = AssetArgs(customLoader, type, loadAll, nullptr);
    return BaseLoader::Load<AssetLoader>(assetBundlePath, assetName, callback,
                                         startDownloadCallback, ELoadMode::Sync, false, args.Raw());
}

InstanceAssetLoader* ResourceLoader::LoadInstanceAssetAsync(
    const std::string& assetBundlePath, const std::string& assetName,
    const LoadAssetCallback& callback, const StartDownloadCallback& startDownloadCallback,
    const Engine::TypeInfo* type, Engine::Transform* parent, bool loadAll) {
    auto args = AssetArgs(nullptr, type, loadAll, parent);
    return BaseLoader::Load<InstanceAssetLoader>(assetBundlePath, assetName, callback,
                                                 startDownloadCallback, ELoadMode::Async, true,
                                                 args.Raw());
}

InstanceAssetLoader* ResourceLoader::LoadInstanceAssetSync(
    const std::string& assetBundlePath, const std::string& assetName,
    const LoadAssetCallback& callback, const StartDownloadCallback& startDownloadCallback,
    const Engine::TypeInfo* type, Engine::Transform* parent, bool loadAll) {
    auto args = AssetArgs(nullptr, type, loadAll, parent);
    return BaseLoader::Load<InstanceAssetLoader>(assetBundlePath, assetName, callback,
                                                 startDownloadCallback, ELoadMode::Sync, true,
                                                 args.Raw());
}

template <class T>
void ResourceLoader::LoadOnce(T* created, const LoadAssetCallback& callback) {
    if (!created) {
        callback(nullptr);
        return;
    }
    Engine::Ref<T> loader(created);
    // Released even when the callback raises: the loader would otherwise stay held for ever.
    loader->AddCallback(LoadAssetCallback([callback, created](Engine::Object* result) {
        Engine::Ref<T> keep(created);
        struct ReleaseAfter {
            T* loader;
            ~ReleaseAfter() { DestroyLoader(loader); }
        } release{created};
        callback(result);
    }));
}

void ResourceLoader::LoadAssetBundleSyncEX(const std::string& assetBundlePath,
                                           const LoadAssetCallback& callback,
                                           const StartDownloadCallback& startDownloadCallback,
                                           bool ignoreDependence) {
    if (!callback.target()) return;
    LoadOnce(LoadAssetBundleSync(assetBundlePath, nullptr, startDownloadCallback, ignoreDependence,
                                 "", 0),
             callback);
}

void ResourceLoader::LoadAssetSyncEX(const std::string& assetBundlePath,
                                     const std::string& assetName,
                                     const LoadAssetCallback& callback,
                                     const StartDownloadCallback& startDownloadCallback,
                                     CustomLoaderCollection* customLoader,
                                     const Engine::TypeInfo* type, bool loadAll) {
    if (!callback.target()) return;
    LoadOnce(LoadAssetSync(assetBundlePath, assetName, nullptr, startDownloadCallback, customLoader,
                           type, loadAll),
             callback);
}

Engine::AssetBundle* ResourceLoader::LoadAssetBundle(const std::string& assetBundlePath) {
    return AssetBundleLoader::DoLoadAssetBundle(assetBundlePath);
}

void ResourceLoader::UnloadAssetBundle(Engine::AssetBundle* bundle) {
    AssetBundleLoader::UnloadAssetBundle(bundle);
}

void ResourceLoader::LoadGameResourcesBundle() {
    if (m_gameResourcesLoader) return;
    m_gameResourcesLoader =
        LoadAssetBundleSync("gameresources", LoadAssetCallback([](Engine::Object* result) {
                                auto* bundle = dynamic_cast<Engine::AssetBundle*>(result);
                                if (!bundle) {
                                    Logger::LogError("gameresources加载失败");
                                    return;
                                }
                                GameResources::Table table;
                                for (const auto& name : bundle->GetAllAssetNames())
                                    if (auto* asset = bundle->LoadAsset(name))
                                        table[qv::ToLowerAscii(name)] = asset;
                                GameResources::Init(table);
                            }),
                            nullptr, false, "", 0);
}

BinaryAssetLoader* ResourceLoader::LoadBinaryAssetAsync(
    const std::string& assetName, const LoadBinaryAssetCallback& callback,
    const StartDownloadCallback& startDownloadCallback, int32_t taskPriority) {
    Engine::Ref<LoaderArgs> args(new LoaderArgs);
    args->taskPriority = taskPriority;
    auto* loader = BaseLoader::Load<BinaryAssetLoader>(
        "", assetName, nullptr, startDownloadCallback, ELoadMode::Async, false, args.Raw());
    if (loader) loader->AddCallback(callback);
    return loader;
}

BinaryAssetLoader* ResourceLoader::LoadBinaryAssetSync(
    const std::string& assetName, const LoadBinaryAssetCallback& callback,
    const StartDownloadCallback& startDownloadCallback, int32_t taskPriority) {
    Engine::Ref<LoaderArgs> args(new LoaderArgs);
    args->taskPriority = taskPriority;
    auto* loader = BaseLoader::Load<BinaryAssetLoader>(
        "", assetName, nullptr, startDownloadCallback, ELoadMode::Sync, false, args.Raw());
    if (loader) loader->AddCallback(callback);
    return loader;
}

void ResourceLoader::LoadBinaryAssetSyncEX(const std::string& assetName,
                                           const LoadBinaryAssetCallback& callback,
                                           const StartDownloadCallback& startDownloadCallback) {
    if (!callback.target()) return;
    Engine::Ref<BinaryAssetLoader> loader =
        LoadBinaryAssetSync(assetName, nullptr, startDownloadCallback, 0);
    if (!loader) {
        callback(std::nullopt);
        return;
    }
    BinaryAssetLoader* raw = loader.Raw();
    // Released even when the callback raises: the loader would otherwise stay held for ever.
    loader->AddCallback(
        LoadBinaryAssetCallback([callback, raw](std::optional<std::vector<uint8_t>> bytes) {
            Engine::Ref<BinaryAssetLoader> keep(raw);
            struct ReleaseAfter {
                BinaryAssetLoader* loader;
                ~ReleaseAfter() { DestroyLoader(loader); }
            } release{raw};
            callback(std::move(bytes));
        }));
}

void ResourceLoader::DestroyLoader(BaseLoader* loader) {
    if (loader) loader->Release();
}

void ResourceLoader::ForceDestroyLoader(BaseLoader* loader) {
    if (loader) loader->ForceDispose();
}

std::optional<std::vector<uint8_t>> ResourceLoader::LoadBinaryAssetData(
    const std::string& relativePath) {
    return BinaryAssetLoader::LoadAssetData(relativePath);
}

std::optional<std::string> ResourceLoader::LoadAssetString(const std::string& relativePath) {
    return BinaryAssetLoader::LoadAssetString(relativePath);
}

std::optional<std::vector<uint8_t>> ResourceLoader::LoadAssetDataFromZip(
    const std::string& zipPath, const std::string& fileName) {
    return BinaryAssetLoader::LoadAssetDataFromZip(zipPath, fileName);
}

std::optional<std::string> ResourceLoader::LoadAssetStringFromZip(const std::string& zipPath,
                                                                  const std::string& fileName) {
    return BinaryAssetLoader::LoadAssetStringFromZip(zipPath, fileName);
}

std::optional<std::vector<uint8_t>> ResourceLoader::LoadAssetDataFromEncryptedZip(
    const std::string& zipPath, const std::string& xxteaKey) {
    return BinaryAssetLoader::LoadAssetDataFromEncryptedZip(zipPath, xxteaKey);
}

std::optional<std::string> ResourceLoader::LoadAssetStringFromEncryptedZip(
    const std::string& zipPath, const std::string& xxteaKey) {
    return BinaryAssetLoader::LoadAssetStringFromEncryptedZip(zipPath, xxteaKey);
}

Engine::Ref<Engine::Texture2D> ResourceLoader::LoadAssetTexture2D(const std::string& relativePath) {
    return BinaryAssetLoader::DecodeDataAsTexture2D(LoadBinaryAssetData(relativePath));
}

Engine::Ref<Engine::Texture2D> ResourceLoader::LoadAssetTexture2DWitlFullPath(
    const std::string& fullPath) {
    if (!IsFile(fullPath)) return nullptr;
    try {
        return BinaryAssetLoader::DecodeDataAsTexture2D(qv::ReadFile(fullPath));
    } catch (const std::exception& e) {
        Logger::LogException(e);
        return nullptr;
    }
}

bool ResourceLoader::IsLocalAssetExist(const std::string& relativePath, bool noConfuse) {
    auto* book = ResourceFileBook::instance();
    if (!book->isPublishVer()) {
        // Desktop development: the loose UI folders, trunk then branch.
        const std::string root = book->GetLocalUIPath();
        if (auto* game = GameManager::instance())
            for (const std::string& folder : {game->trunk(), game->branch()})
                if (IsFile(root + folder + "/" + relativePath)) return true;
        return false;
    }
    return ResourceBytes::IsLocalAssetExist(relativePath, noConfuse);
}

std::optional<std::vector<uint8_t>> ResourceLoader::LoadLocalAssetData(
    const std::string& relativePath, bool noConfuse) {
    auto* book = ResourceFileBook::instance();
    if (!qv::CleanRelativePath(relativePath)) return std::nullopt;
    auto bytes =
        PackageFiles::Read(noConfuse ? relativePath : book->GetFileConfusedPath(relativePath));
    if (bytes && !noConfuse) book->ConfusedDecode(*bytes);
    return bytes;
}

std::optional<std::string> ResourceLoader::LoadLocalAssetString(
    const std::string& relativePath, const std::optional<std::vector<uint8_t>>& bytes,
    bool noConfuse) {
    auto data = bytes ? bytes : LoadLocalAssetData(relativePath, noConfuse);
    if (!data) {
        Logger::LogWarning(relativePath + "不存在，或加载错误");
        return std::nullopt;
    }
    return BinaryAssetLoader::DecodeDataAsUtf8String(data);
}

Engine::Ref<Engine::Texture2D> ResourceLoader::LoadLocalTexture(
    const std::string& relativePath, const std::optional<std::vector<uint8_t>>& bytes,
    bool noConfuse) {
    return BinaryAssetLoader::DecodeDataAsTexture2D(
        bytes ? bytes : LoadLocalAssetData(relativePath, noConfuse));
}

bool ResourceLoader::LoadLocalTextureAsync(const std::string& relativePath,
                                           const LoadTextureCallback& callback, bool noConfuse) {
    if (!callback.target() || relativePath.empty()) return false;
    std::string url = relativePath;
    if (!url.starts_with("file://")) {
        auto* book = ResourceFileBook::instance();
        const std::string name = noConfuse ? relativePath : book->GetFileConfusedPath(relativePath);
        const std::string& root = PackageFiles::Root();
        url = "file://" + (root.empty() ? std::filesystem::current_path().string() : root) + "/" +
              name;
    }
    // Keyed by the url plus a serial: each call is a request of its own.
    static uint64_t serial = 0;
    const std::string key = "\n" + std::to_string(++serial);
    TexturesInFlight()[key].push_back(callback);
    auto* host = instance();
    if (!host) {
        Logger::LogError("No ResourceLoader for the texture request " + url);
        TexturesInFlight().erase(key);
        return false;
    }
    host->StartRoutine(TextureRequest(url, key, !noConfuse));
    return true;
}

bool ResourceLoader::LoadLocalTextureAsyncWithFullPath(const std::string& fullPath,
                                                       const LoadTextureCallback& callback) {
    auto& waiting = TexturesInFlight();
    if (auto it = waiting.find(fullPath); it != waiting.end()) {
        it->second.push_back(callback);
        return true;
    }
    waiting[fullPath].push_back(callback);
    if (auto* host = instance()) {
        host->StartRoutine(TextureRequest("file://" + fullPath, fullPath, false));
    } else {
        Logger::LogError("No ResourceLoader for the texture request " + fullPath);
        waiting.erase(fullPath);
    }
    return true;
}

Engine::Routine ResourceLoader::TextureRequest(std::string url, std::string key, bool decode) {
    Engine::Ref<Engine::WebRequest> request = Engine::WebRequest::Get(url);
    request->Send();
    while (!request->isDone()) {
        Engine::WaitFrame frame;
        co_await frame;
    }
    Engine::Ref<Engine::Texture2D> texture;
    if (request->isHttpError() || request->isNetworkError()) {
        Logger::LogError(qv::FormatN("downloading {0} failed: {1}",
                                     key.starts_with("\n") ? url : key, request->error()));
    } else {
        auto bytes = request->data();
        if (decode) ResourceFileBook::instance()->ConfusedDecode(bytes);
        texture = BinaryAssetLoader::DecodeDataAsTexture2D(bytes);
    }
    auto node = TexturesInFlight().extract(key);
    if (node.empty()) co_return;
    for (auto& callback : node.mapped()) {
        try {
            callback(texture.Get());
        } catch (const std::exception& e) {
            Logger::LogException(e);
        }
    }
}

CustomLoaderCollection* ResourceLoader::GetAudioClipCustomLoaderCollection() {
    return nullptr;
}

void ResourceLoader::Initialize() {
    ProfilerWatcher::Begin("AssetBundleLoader.PreloadDependencies()");
    AssetBundleLoader::PreloadDependencies();
    ProfilerWatcher::EndAndPrint(qv::LogType::Log);
}

void ResourceLoader::Restart() {
    Initialize();
}

void ResourceLoader::Clear() {
    if (auto* http = HttpClient::instance()) http->ClearAllTask();
    if (auto* downloads = DownloadManager::instance()) downloads->ClearAllTask(false);
    DownloadHelper::Clear();
    AssetCollector::ClearCollection();
    AssetBundleLoader::ClearDependences();
    GameResources::Clear();
    if (auto loader = std::move(m_gameResourcesLoader)) loader->ForceDispose();
    m_gameResourcesLoader = nullptr;
    LoaderCache::ClearCaches();
}

void ResourceLoader::ForceCollectAssets() {
    LoaderCache::ForceGcCollect();
}

}  // namespace QVGame
