/*
 * Runs the load of an asset as a routine: Execute picks the custom functions of the args or the
 * bundle road, and both end in OnFinish or Fail, which deliver the callbacks. The routines are
 * static and hold a Ref to the loader, so it stays alive across the frames they wait. The bundle
 * road keeps its bundle loader in m_bundleLoader until DoDispose releases it. Its wait loops check
 * isReadyDisposed, so a loader that was released meanwhile ends with the error GC.
 */
#include "resources/loaders/AssetLoader.h"

#include <memory>

#include "assets/AssetBundleRequest.h"
#include "base/Format.h"
#include "core/Logger.h"
#include "resources/loaders/AssetBundleLoader.h"
#include "scene/Node.h"

namespace QVGame {

namespace {

const char* NameOf(const Engine::TypeInfo* type) {
    return type && type->luaName ? type->luaName : "Object";
}

}  // namespace

AssetLoader::AssetLoader() {}

AssetLoader::~AssetLoader() {}

std::string AssetLoader::LOG_TAG() const {
    return "AssetLoader";
}

// Follows the bundle loader while one is held, so it can show the bundle as done while the asset
// is still being taken out of it. On the custom road it jumps from 0 to 1 at the end.
float AssetLoader::progress() const {
    if (m_bundleLoader) return m_bundleLoader->progress();
    return isCompleted() ? 1.0f : 0.0f;
}

void AssetLoader::Execute() {
    if (loadingState() != EState::Init || isDisposed()) return;
    SetState(EState::Start);
    // Kept in a member because DoDispose needs it again: a collection with only an unloadFunc
    // takes the bundle road here, yet its unloadFunc still runs on disposal.
    m_customLoaderCollection = args() ? args()->customLoader : nullptr;
    SetState(EState::Loading);
    auto* custom = m_customLoaderCollection.Raw();
    // A collection without a load function takes the bundle road.
    if (custom && (custom->loadFunc || custom->loadAsyncFunc2 || custom->loadAsyncFunc))
        StartLoadRoutine(CustomRun(Engine::Ref<AssetLoader>(this)));
    else
        StartLoadRoutine(Run(Engine::Ref<AssetLoader>(this)));
}

AssetBundleLoader* AssetLoader::assetBundleLoader() const {
    return m_bundleLoader.Get();
}

Engine::Object* AssetLoader::asset() const {
    return resultObject();
}

bool AssetLoader::isLoadAssetBundle() const {
    return true;
}

void AssetLoader::UnloadManually() {
    Engine::Ref<Engine::Object> asset;
    // The cached object is preferred to the loader's own result, and popping it keeps the cache
    // from handing out an object that is destroyed below.
    if (m_bundleLoader) asset = m_bundleLoader->PopLoadedAsset(assetPath());
    if (!asset) asset = resultObject();
    SetResult(nullptr);
    if (asset) Engine::Object::DestroyImmediate(asset.Get());
}

// loadFunc wins over the async functions, and loadAsyncFunc2 over loadAsyncFunc. A release during
// the wait is not checked here; MarkFinished finds it in OnFinish and the loader is disposed then.
// The raw pointer to the collection holds that long, because Dispose runs DoDispose only on a
// finished loader.
Engine::Routine AssetLoader::CustomRun(Engine::Ref<AssetLoader> self) {
    auto* custom = self->m_customLoaderCollection.Raw();
    const std::string path = self->assetPath();
    Engine::Ref<Engine::Object> result;
    if (custom->loadFunc) {
        try {
            result = custom->loadFunc(path);
        } catch (const std::exception& e) {
            Logger::LogException(e);
        }
        if (!result) Logger::LogError("Asset is NULL: (from customLoadFunc) " + path);
        // The asset is already there, but the callbacks run one frame later; the Ref in result
        // holds it meanwhile.
        Engine::WaitFrame frame;
        co_await frame;
        co_return self->OnFinish(result.Get());
    }
    // Shared with the callback, because the custom function may keep the callback and call it
    // after this routine has ended, when a plain local would be gone.
    auto delivered = std::make_shared<Engine::Ref<Engine::Object>>();
    LoadAssetCallback done([delivered](Engine::Object* asset) { *delivered = asset; });
    const CustomAsyncLoad& start =
        custom->loadAsyncFunc2 ? custom->loadAsyncFunc2 : custom->loadAsyncFunc;
    Engine::Ref<Engine::Coroutine> task;
    try {
        task = start(path, done);
    } catch (const std::exception& e) {
        Logger::LogException(e);
    }
    // With no task, after an exception or with a task that is already done, only the single frame
    // below is waited.
    if (task && !task->isDone()) {
        if (auto* caller = self->GetRoutineCaller()) {
            caller->StartRoutine(task);
            while (!task->isDone()) {
                Engine::WaitFrame frame;
                co_await frame;
            }
        }
    }
    // The delivered object is read after this frame: a delivery made up to then is the result, and
    // without one the load ends with null.
    Engine::WaitFrame frame;
    co_await frame;
    self->OnFinish(delivered->Get());
}

Engine::Routine AssetLoader::Run(Engine::Ref<AssetLoader> self) {
    Engine::Ref<LoaderArgs> args = self->args() ? self->args() : new LoaderArgs;
    const Engine::TypeInfo* type = args->type ? args->type : Engine::TypeOf<Engine::Node>();
    const std::string bundlePath = self->assetBundlePath();
    const std::string path = self->assetPath();

    // The bundle loader gets blank args, so the type, loadAll and custom functions of one asset do
    // not reach a loader that other assets share. The Release in DoDispose is the counterpart of
    // this Load.
    Engine::Ref<LoaderArgs> none(new LoaderArgs);
    self->m_bundleLoader = BaseLoader::Load<AssetBundleLoader>(
        bundlePath, "", nullptr, self->CombinedStartDownloadCallback(), self->loadMode(), false,
        none.Raw());
    Engine::Ref<AssetBundleLoader> bundleLoader = self->m_bundleLoader;
    // The check of isDisposed is needed to end the wait: disposal puts a loader's state back to
    // Init, so it would not count as completed again.
    while (bundleLoader && !bundleLoader->isCompleted() && !bundleLoader->isDisposed()) {
        // Dispose leaves a loader that is still loading alone. Fail marks this one finished, and
        // OnFinish then completes the disposal.
        if (self->isReadyDisposed()) co_return self->Fail(ErrorType::GC);
        Engine::WaitFrame frame;
        co_await frame;
    }
    Engine::Ref<Engine::AssetBundle> bundle =
        bundleLoader && !bundleLoader->isDisposed() && !bundleLoader->hasError()
            ? bundleLoader->assetBundle()
            : nullptr;
    if (!bundle) co_return self->Fail(ErrorType::LoadAbFail);

    Engine::Ref<Engine::Object> result;
    if (bundle->isStreamedSceneAssetBundle()) {
        Logger::LogError("Can't load any assets from a scene asset bundle");
    } else if (args->loadAll) {
        std::vector<Engine::Ref<Engine::Object>> all;
        if (self->loadMode() == ELoadMode::Sync) {
            all = bundle->LoadAllAssets(type);
        } else {
            Engine::Ref<Engine::AssetBundleRequest> request(bundle->LoadAllAssetsAsync(type));
            while (!request->isDone()) {
                if (self->isReadyDisposed()) {
                    all = request->allAssets();
                    Logger::LogWarning(
                        qv::FormatN("强制中断assets异步加载 {0}-{1}", bundlePath, NameOf(type)));
                    co_return self->Fail(ErrorType::GC);
                }
                Engine::WaitFrame frame;
                co_await frame;
            }
            all = request->allAssets();
        }
        // The path is looked up after everything was loaded. Only when that finds nothing is the
        // list searched, and only an empty list is logged as an error here.
        result = bundle->LoadAsset(path, type);
        if (result)
            bundleLoader->PushLoadedAsset(path, result.Get());
        else if (!all.empty())
            result = self->PickFromAll(all, type);
        else
            Logger::LogError(
                qv::FormatN("ab:{0}不包含或无法加载类型为{1}的资源", bundlePath, NameOf(type)));
    } else {
        // The cache is asked by path alone; the type plays no part in a hit. Assets loaded below
        // are pushed into it for the next loader of this bundle.
        result = bundleLoader->GetAsset(path);
        if (!result && self->loadMode() == ELoadMode::Async) {
            Engine::Ref<Engine::AssetBundleRequest> request(bundle->LoadAssetAsync(path, type));
            while (!request->isDone()) {
                if (self->isReadyDisposed()) {
                    request->asset();
                    Logger::LogWarning(qv::FormatN("强制中断asset异步加载 {0}-{1}-{2}", bundlePath,
                                                   path, NameOf(type)));
                    co_return self->Fail(ErrorType::GC);
                }
                Engine::WaitFrame frame;
                co_await frame;
            }
            result = request->asset();
            if (result) bundleLoader->PushLoadedAsset(path, result.Get());
        } else if (!result) {
            result = bundle->LoadAsset(path, type);
            if (result) bundleLoader->PushLoadedAsset(path, result.Get());
        } else if (self->loadMode() == ELoadMode::Async) {
            // A cache hit needs no waiting, but an Async load still gives up one frame before it
            // finishes.
            Engine::WaitFrame frame;
            co_await frame;
        }
    }
    if (!result) Logger::LogError("Asset is NULL (From AssetBundle): " + path);
    self->OnFinish(result.Get());
}

// For the path "icon" and the assets "bg" and "icon", both are cached under their names and "icon"
// is returned. For "ui/icon.png" nothing is cached, the names are compared with the whole path and
// the search stops at the first match. The returned pointer is held by the Refs in the caller's
// list.
Engine::Object* AssetLoader::PickFromAll(const std::vector<Engine::Ref<Engine::Object>>& all,
                                         const Engine::TypeInfo* type) {
    (void)type;
    const std::string& path = assetPath();
    const bool bareName =
        path.find('/') == std::string::npos && path.find('.') == std::string::npos;
    Engine::Object* result = nullptr;
    for (const auto& asset : all) {
        if (!asset) continue;
        if (bareName) m_bundleLoader->PushLoadedAsset(asset->name(), asset.Get());
        if (!result && asset->name() == path) {
            result = asset.Get();
            if (!bareName) break;
        }
    }
    // A list of one needs no matching name.
    if (!result && all.size() == 1) result = all.front().Get();
    return result;
}

void AssetLoader::DoDispose() {
    if (isDisposed()) return;
    // Taken before BaseLoader::DoDispose clears the result, so that unloadFunc can still get the
    // object.
    Engine::Ref<Engine::Object> asset = resultObject();
    if (auto custom = std::move(m_customLoaderCollection)) {
        // An exception from unloadFunc is logged, so the rest of the disposal and the release of
        // the bundle still happen.
        try {
            if (custom->unloadFunc) custom->unloadFunc(asset.Get());
        } catch (const std::exception& e) {
            Logger::LogException(e);
        }
        custom->Dispose();
    }
    m_customLoaderCollection = nullptr;
    BaseLoader::DoDispose();
    // Comes after the base has served the waiting callbacks, so the bundle's reference is held
    // while they run. Release does nothing on a bundle loader that is already disposed.
    if (auto bundleLoader = std::move(m_bundleLoader)) bundleLoader->Release();
    m_bundleLoader = nullptr;
}

}  // namespace QVGame
