/*
 * Turns load requests into BaseLoader::Load calls with the fitting loader type, mode and
 * LoaderArgs, and runs the start and the clearing of the resource system. The Async and Sync
 * methods return a loader that stays held until it is passed to DestroyLoader; the EX methods do
 * that themselves through LoadOnce. Initialize prepares dependencies, shaders and the GPU skinning
 * hook, LoadGameResourcesBundle fills GameResources, and Clear drops what was loaded in a
 * deliberate order, after which Restart can run Initialize again.
 */
#include "resources/ResourceLoader.h"

#include "ui/Package.h"

#include "base/Error.h"
#include "base/Path.h"
#include "core/Logger.h"
#include "core/ProfilerWatcher.h"
#include "graphics/Shader.h"
#include "models/gpuskinning/GPUSkinningPlayerMonoManager.h"
#include "render/shader/ShaderManager.h"
#include "resources/AssetCollector.h"
#include "resources/GameResources.h"
#include "resources/loaders/LoaderCache.h"
#include "update/DownloadHelper.h"
#include "update/DownloadManager.h"
#include "update/HttpClient.h"

namespace QVGame {

namespace {

Engine::Ref<ResourceLoader> s_instance;

}  // namespace

ResourceLoader::ResourceLoader() {}

ResourceLoader::~ResourceLoader() {}

ResourceLoader* ResourceLoader::instance() {
    return s_instance.Get();
}

void ResourceLoader::Awake() {
    // A loader that awakes later takes the place of the earlier one.
    s_instance = this;
}

void ResourceLoader::OnDestroyed() {
    for (auto& [path, fonts] : m_fontLoaders) DestroyLoader(fonts.Raw());
    // Emptied after the releases, so that a loader released here is not released a second time
    // through the map.
    m_fontLoaders.clear();
    // Only the current instance clears the reference; one destroyed after its successor awoke must
    // leave the successor in place.
    if (s_instance.Raw() == this) s_instance = nullptr;
}

void ResourceLoader::Update() {
    // Back to 0 on each Update, so whatever is counted here starts anew every frame.
    AssetBundleLoader::runningLoaderCount = 0;
    LoaderCache::CheckGcCollect();
}

namespace {

// Packs the options of a bundle load; fields not set here keep the values LoaderArgs starts with.
Engine::Ref<LoaderArgs> BundleArgs(bool ignoreDependence, const PathProvider& provider,
                                   const std::string& key, int32_t taskPriority) {
    Engine::Ref<LoaderArgs> args(new LoaderArgs);
    args->ignoreDependence = ignoreDependence;
    args->pathProvider = provider;
    args->xxteaKey = key;
    args->taskPriority = taskPriority;
    return args;
}

// The counterpart for assets. Only the instance loads have a parent to give; the plain asset loads
// pass null.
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
    // This reference ends with the method, so it covers the args only for the length of the Load
    // call.
    auto args = BundleArgs(ignoreDependence, pathProvider, "", taskPriority);
    return BaseLoader::Load<AssetBundleLoader>(assetBundlePath, "", callback, startDownloadCallback,
                                               ELoadMode::Async, false, args.Raw());
}

AssetBundleLoader* ResourceLoader::LoadAssetBundleSync(
    const std::string& assetBundlePath, const LoadAssetCallback& callback,
    const StartDownloadCallback& startDownloadCallback, bool ignoreDependence,
    const std::string& xxteaKey, int32_t taskPriority) {
    // The sync form takes a key from its caller where the async form takes a path provider, so the
    // provider is null here.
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
    // Differs from a plain asset load in two places: the args carry the parent, and the flag ahead
    // of them is true.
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

// Waits for the answer of a loader that was just created, passes it on and releases the loader.
// Result comes from the callback's signature, so one body serves object and binary results alike.
template <class T, class Result>
void ResourceLoader::LoadOnce(T* created, const Engine::Callback<void(Result)>& callback) {
    if (!created) {
        // A load that gave no loader is answered with an empty result, null for a pointer, so the
        // caller is not left waiting.
        callback(Result{});
        return;
    }
    // Keeps the loader alive through AddCallback: if it answers inside that call, the answer
    // already releases it.
    Engine::Ref<T> loader(created);
    // Released even when the callback raises: the loader would otherwise stay held for ever.
    loader->AddCallback(Engine::Callback<void(Result)>([callback, created](Result result) {
        // Declared before the guard and so destroyed after it: DestroyLoader still works on a
        // living loader, and this reference goes last.
        Engine::Ref<T> keep(created);
        struct ReleaseAfter {
            T* loader;
            ~ReleaseAfter() { DestroyLoader(loader); }
        } release{created};
        callback(std::move(result));
    }));
}

void ResourceLoader::LoadAssetBundleSyncEX(const std::string& assetBundlePath,
                                           const LoadAssetCallback& callback,
                                           const StartDownloadCallback& startDownloadCallback,
                                           bool ignoreDependence) {
    // With nobody to answer, the load is not even started.
    if (!callback.target()) return;
    // The load itself gets a null callback. LoadOnce attaches the real one, since the release has
    // to be tied to it and the caller should hear only once.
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

// Goes straight to AssetBundleLoader and returns the bundle itself. There is no loader to destroy
// here; UnloadAssetBundle is the counterpart.
Engine::AssetBundle* ResourceLoader::LoadAssetBundle(const std::string& assetBundlePath) {
    return AssetBundleLoader::DoLoadAssetBundle(assetBundlePath);
}

void ResourceLoader::UnloadAssetBundle(Engine::AssetBundle* bundle) {
    AssetBundleLoader::UnloadAssetBundle(bundle);
}

void ResourceLoader::LoadGameResourcesBundle() {
    // The held loader marks the bundle as requested, so further calls do nothing until Clear lets
    // go of it.
    if (m_gameResourcesLoader) return;
    m_gameResourcesLoader =
        LoadAssetBundleSync("gameresources", LoadAssetCallback([](Engine::Object* result) {
                                auto* bundle = dynamic_cast<Engine::AssetBundle*>(result);
                                // Catches null as well as an object of another type; GameResources
                                // and the samplers then stay as they were.
                                if (!bundle) {
                                    Logger::LogError("gameresources加载失败");
                                    return;
                                }
                                // Filled completely before Init takes it, so no lookup meets half
                                // a table. An asset that does not load gets no entry, and of two
                                // names that differ only in case the later one wins.
                                GameResources::Table table;
                                for (const auto& name : bundle->GetAllAssetNames())
                                    if (auto* asset = bundle->LoadAsset(name))
                                        table[qv::ToLowerAscii(name)] = asset;
                                GameResources::Init(table);
                                ShaderManager::InitGlobalSamplers();
                            }),
                            nullptr, false, "", 0);
}

BinaryAssetLoader* ResourceLoader::LoadBinary(const std::string& assetName,
                                              const LoadBinaryAssetCallback& callback,
                                              const StartDownloadCallback& startDownloadCallback,
                                              int32_t taskPriority, ELoadMode mode) {
    Engine::Ref<LoaderArgs> args(new LoaderArgs);
    args->taskPriority = taskPriority;
    auto* loader = BaseLoader::Load<BinaryAssetLoader>(
        "", assetName, nullptr, startDownloadCallback, mode, false, args.Raw());
    // Attached separately, as the Load call above is given no callback. When there is no loader
    // the callback is not called, and the null return is the only sign of it.
    if (loader) loader->AddCallback(callback);
    return loader;
}

BinaryAssetLoader* ResourceLoader::LoadBinaryAssetAsync(
    const std::string& assetName, const LoadBinaryAssetCallback& callback,
    const StartDownloadCallback& startDownloadCallback, int32_t taskPriority) {
    return LoadBinary(assetName, callback, startDownloadCallback, taskPriority, ELoadMode::Async);
}

BinaryAssetLoader* ResourceLoader::LoadBinaryAssetSync(
    const std::string& assetName, const LoadBinaryAssetCallback& callback,
    const StartDownloadCallback& startDownloadCallback, int32_t taskPriority) {
    return LoadBinary(assetName, callback, startDownloadCallback, taskPriority, ELoadMode::Sync);
}

void ResourceLoader::LoadBinaryAssetSyncEX(const std::string& assetName,
                                           const LoadBinaryAssetCallback& callback,
                                           const StartDownloadCallback& startDownloadCallback) {
    if (!callback.target()) return;
    // As with the other EX loads, the callback is left out of the load and attached by LoadOnce.
    LoadOnce(LoadBinaryAssetSync(assetName, nullptr, startDownloadCallback, 0), callback);
}

void ResourceLoader::DestroyLoader(BaseLoader* loader) {
    // Null is let through, which LoadGpuSkinningAsset relies on when its load answers at once
    // without giving a loader.
    if (loader) loader->Release();
}

void ResourceLoader::ForceDestroyLoader(BaseLoader* loader) {
    // Calls ForceDispose where DestroyLoader calls Release; Clear ends the game resources loader
    // in the same way.
    if (loader) loader->ForceDispose();
}

CustomLoaderCollection* ResourceLoader::GetAudioClipCustomLoaderCollection() {
    return nullptr;
}

void ResourceLoader::Initialize() {
    ProfilerWatcher::Begin("AssetBundleLoader.PreloadDependencies()");
    // Clear drops the dependency data, so a Restart has to read it again, and it is in place
    // before the shader bundle is asked for.
    AssetBundleLoader::PreloadDependencies();
    ProfilerWatcher::EndAndPrint(qv::LogType::Log);
    LoadShaderBundle();
    // The client's own shaders stand in until Lua registers those of the bundle (and for good
    // in a loose game, which has no bundle): AddAll keeps names that are taken.
    if (!ShaderManager::hasInited()) ShaderManager::AddAll(Engine::Shader::GetBuiltinShaders());
    // The registered function is static, so the hook does not tie the manager to one
    // ResourceLoader object.
    GPUSkinningPlayerMonoManager::RegisterResourceLoaderFunc(&LoadGpuSkinningAsset);
}

// The bone textures of GPU-skinned models: the loader is released as soon as it has answered,
// so the raw bytes are not kept once the texture is made.
void ResourceLoader::LoadGpuSkinningAsset(std::string bundlePath, std::string assetPath,
                                          const Engine::TypeInfo* type,
                                          Engine::Callback<void(Engine::Object*)> completion) {
    // Shared by the callback and the method, because either can come first: the answer may arrive
    // inside LoadAssetAsync, when the loader's address is not known yet, or long after this method
    // has returned.
    struct Pending {
        BaseLoader* loader = nullptr;
        bool answered = false;
    };
    auto pending = std::make_shared<Pending>();
    LoadAssetCallback done = [pending, completion](Engine::Object* asset) {
        // Runs ahead of the release, so the loader is still held while the receiver works with the
        // asset.
        if (completion) completion(asset);
        pending->answered = true;
        // Taking the pointer out of the shared state leaves null behind, so the release through it
        // happens once at most.
        if (BaseLoader* loader = std::exchange(pending->loader, nullptr)) DestroyLoader(loader);
    };
    BaseLoader* loader = LoadAssetAsync(bundlePath, assetPath, done, nullptr, nullptr, type, true);
    // An answer that came during the call found no loader to release, so it is released here.
    // Otherwise the pointer is left for the callback to use.
    if (pending->answered)
        DestroyLoader(loader);
    else
        pending->loader = loader;
}

// Loads again what Initialize covers. The game resources are not part of that; they need their own
// call after a Clear.
void ResourceLoader::Restart() {
    Initialize();
}

void ResourceLoader::Clear() {
    // The UI packages go first, before the bundles and fonts are let go.
    UI::Package::RemoveAllPackages();
    // Transfers are cleared ahead of the loaders. Either manager may not exist at this point,
    // hence the checks.
    if (auto* http = HttpClient::instance()) http->ClearAllTask();
    if (auto* downloads = DownloadManager::instance()) downloads->ClearAllTask(false);
    DownloadHelper::Clear();
    AssetCollector::ClearCollection();
    AssetBundleLoader::ClearDependences();
    // The table is emptied before its bundle is disposed, so no lookup can hand out an asset of a
    // disposed bundle.
    GameResources::Clear();
    // The loader is moved out first, so the member no longer offers it while ForceDispose runs.
    if (auto loader = std::move(m_gameResourcesLoader)) loader->ForceDispose();
    // Null is what lets the next LoadGameResourcesBundle pass its first check.
    m_gameResourcesLoader = nullptr;
    // ShaderManager lets go of its shaders before the shader bundle is released.
    ShaderManager::Clear();
    ReleaseShaderBundle();
    for (auto& [path, fonts] : m_fontLoaders) {
        // Needs the loader, so it comes before the release in the next line.
        UnregisterFontOf(fonts.Raw());
        DestroyLoader(fonts.Raw());
    }
    m_fontLoaders.clear();
    // Comes last, once the loaders above have been released.
    LoaderCache::ClearCaches();
}

void ResourceLoader::ForceCollectAssets() {
    // Collects at once instead of leaving it to the check that Update makes each frame.
    LoaderCache::ForceGcCollect();
}

}  // namespace QVGame
