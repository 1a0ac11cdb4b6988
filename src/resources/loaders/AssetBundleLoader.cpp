/*
 * Drives a bundle from request to release, mainly in the coroutine Run, which Execute starts after
 * Init has made sure of the dependency table. Run takes a start slot, resolves the path, gathers
 * dependencies, downloads if needed, claims the path and opens the bundle from bytes or a file.
 * Each wait in it checks for a pending disposal, and every exit ends in Fail or OnFinish. The
 * table, the slot counter and the map of claims are shared by all loaders without locks. DoDispose
 * later undoes what Run built up.
 */
#include "resources/loaders/AssetBundleLoader.h"

#include <filesystem>
#include <unordered_map>

#include "assets/AssetBundleCreateRequest.h"
#include "assets/AssetBundleRequest.h"
#include "base/Format.h"
#include "base/Path.h"
#include "core/Logger.h"
#include "resources/AssetCollector.h"
#include "resources/ResourceLoader.h"
#include "resources/loaders/BinaryAssetLoader.h"
#include "resources/loaders/DependencyTable.h"
#include "update/PackageFiles.h"
#include "update/ResourceFileBook.h"

namespace QVGame {

namespace {

DependencyTable::Map s_dependences;
// Returned for names without an entry, so that GetAllDependencies can hand out a reference in both
// cases.
const std::vector<std::string> s_dpsEmpty;
bool s_hasPreloadAssetBundleManifest = false;

// The loader that holds, or is opening, the bundle of each path. The engine opens one bundle of
// a name at a time, so a loader that replaced one released while still loading waits for the
// old one to let go instead of failing to open.
std::unordered_map<std::string, const AssetBundleLoader*>& Owners() {
    // The pointers do not keep a loader alive, so a claim must be removed before its loader is
    // gone; the destructor is the last chance for that.
    static std::unordered_map<std::string, const AssetBundleLoader*> owners;
    return owners;
}

void LetGo(const std::string& path, const AssetBundleLoader* loader) {
    auto it = Owners().find(path);
    // Only the holder may remove a claim. A loader that was still waiting for the same path would
    // otherwise free it while the bundle is open.
    if (it != Owners().end() && it->second == loader) Owners().erase(it);
}

// A packaged file as a file on disk; "" when the package is not a folder on disk.
std::string PackagedFile(const std::string& name) {
    const std::string& root = PackageFiles::Root();
    const std::string path = root.empty() ? name : root + "/" + name;
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

}  // namespace

int32_t AssetBundleLoader::s_maxLoaderEachFrame = 8;
int32_t AssetBundleLoader::runningLoaderCount = 0;

AssetBundleLoader::AssetBundleLoader() {}

AssetBundleLoader::~AssetBundleLoader() {
    // A loader whose routine died with its host never disposed: its claim goes with it.
    LetGo(m_ownedPath, this);
}

void AssetBundleLoader::PreloadDependencies() {
    if (s_hasPreloadAssetBundleManifest) return;
    // Set before the read, so a missing or broken table is not read again until ClearDependences
    // resets the flag.
    s_hasPreloadAssetBundleManifest = true;
    auto bytes = ResourceLoader::LoadAssetDataFromEncryptedZip(DepBinName, DependencyTable::Key());
    if (!bytes) return;
    s_dependences.clear();
    try {
        DependencyTable::Parse(*bytes, s_dependences);
    } catch (const std::exception& e) {
        Logger::LogException(e);
    }
    // Run waits for every dependency to complete, so with A needing B and B needing A both would
    // wait forever. This also runs after a parse error, on whatever the map holds by then.
    DependencyTable::DropCycles(s_dependences);
}

void AssetBundleLoader::ClearDependences() {
    s_dependences.clear();
    s_hasPreloadAssetBundleManifest = false;
}

// The reference is good only until the table is cleared; code that waits between frames has to
// copy the list.
const std::vector<std::string>& AssetBundleLoader::GetAllDependencies(
    const std::string& assetBundleName) {
    auto it = s_dependences.find(assetBundleName);
    return it == s_dependences.end() ? s_dpsEmpty : it->second;
}

bool AssetBundleLoader::CheckEnableLoadFromMemory(const std::string& assetBundlePath,
                                                  const std::string& fullPath) {
    // Either sign is enough for a plain bundle: the type listed for the resource or the extension
    // of its resolved path.
    return ResourceFileBook::instance()->GetResType(assetBundlePath) != EResType::UNCOMPRESS_RES &&
           !fullPath.ends_with(ResourceFileBook::UNCOMPRESS_EXT);
}

Engine::AssetBundle* AssetBundleLoader::DoLoadAssetBundle(const std::string& assetBundlePath) {
    auto* book = ResourceFileBook::instance();
    std::string fullPath;
    auto where = qv::CleanRelativePath(assetBundlePath)
                     ? book->GetAssetFullPath(assetBundlePath, fullPath)
                     : EExistLocation::None;
    // A download takes many frames and this call must answer at once, so a bundle on the server is
    // refused.
    if (where == EExistLocation::Server) {
        Logger::LogError("服务器上的 " + assetBundlePath + " 不支持同步加载！");
        return nullptr;
    }
    if (where == EExistLocation::None) {
        Logger::LogWarning("要加载的资源 " + assetBundlePath + " 不在资源列表中！");
        return nullptr;
    }
    AssetCollector::Collecting(assetBundlePath);
    if (where == EExistLocation::Local) {
        // If the unscrambled read yields nothing, control falls through to the plain ways below.
        if (book->isConfusedAndEncoded() && CheckEnableLoadFromMemory(assetBundlePath, fullPath)) {
            if (auto bytes = BinaryAssetLoader::LoadAssetData(assetBundlePath))
                return Engine::AssetBundle::LoadFromMemory(*bytes);
        }
        const std::string file = PackagedFile(fullPath);
        // With no file on disk the bundle is read through PackageFiles and opened from memory.
        if (file.empty()) {
            auto bytes = PackageFiles::Read(fullPath);
            return bytes ? Engine::AssetBundle::LoadFromMemory(*bytes) : nullptr;
        }
        return Engine::AssetBundle::LoadFromFile(file);
    }
    return Engine::AssetBundle::LoadFromFile(fullPath);
}

void AssetBundleLoader::UnloadAssetBundle(Engine::AssetBundle* bundle) {
    // The argument true also destroys the assets loaded from the bundle, so they must no longer be
    // in use.
    if (bundle) bundle->Unload(true);
}

std::string AssetBundleLoader::LOG_TAG() const {
    return "AssetBundleLoader";
}

float AssetBundleLoader::progress() const {
    if (m_downloadTask.task()) return m_downloadTask.progress();
    // Without a download there is nothing in between: 0 until completed, then 1.
    return isCompleted() ? 1.0f : 0.0f;
}

void AssetBundleLoader::Init(const std::string& assetBundlePath, const std::string& assetPath,
                             ELoadMode loadMode, LoaderArgs* args) {
    PreloadDependencies();
    BaseLoader::Init(assetBundlePath, assetPath, loadMode, args);
}

void AssetBundleLoader::Execute() {
    // Run leaves the Init state at its start, so a second Execute does nothing.
    if (loadingState() != EState::Init || isDisposed()) return;
    AssetCollector::Collecting(assetBundlePath());
    // The routine gets its own reference, which keeps the loader alive while it is suspended, even
    // if nobody else holds it.
    StartLoadRoutine(Run(Engine::Ref<AssetBundleLoader>(this)));
}

EExistLocation AssetBundleLoader::GetAssetBundleFullPath(const std::string& relativePath,
                                                         std::string& fullPath) {
    if (!qv::CleanRelativePath(relativePath)) return EExistLocation::None;
    return ResourceFileBook::instance()->GetAssetFullPath(relativePath, fullPath);
}

Engine::Object* AssetBundleLoader::GetAsset(const std::string& assetName) const {
    auto it = m_loadedAssets.find(assetName);
    return it == m_loadedAssets.end() ? nullptr : it->second.Get();
}

void AssetBundleLoader::PushLoadedAsset(const std::string& assetName, Engine::Object* asset) {
    m_loadedAssets[assetName] = asset;
}

Engine::Ref<Engine::Object> AssetBundleLoader::PopLoadedAsset(const std::string& assetName) {
    auto it = m_loadedAssets.find(assetName);
    if (it == m_loadedAssets.end()) return nullptr;
    // Taken out before the erase, which destroys the entry. The next LoadAsset of this name asks
    // the bundle again.
    Engine::Ref<Engine::Object> asset = std::move(it->second);
    m_loadedAssets.erase(it);
    return asset;
}

Engine::Object* AssetBundleLoader::LoadAsset(const std::string& assetName) {
    if (auto* cached = GetAsset(assetName)) return cached;
    auto* bundle = assetBundle();
    if (!bundle) return nullptr;
    Engine::Object* asset = bundle->LoadAsset(assetName);
    // Null is not cached, so a missing name is looked up in the bundle on each call.
    if (asset) PushLoadedAsset(assetName, asset);
    return asset;
}

void AssetBundleLoader::LoadAssetAsync(const std::string& assetName,
                                       const LoadAssetCallback& callback) {
    if (!GetAsset(assetName) && !assetBundle()) {
        callback(nullptr);
        return;
    }
    if (auto* caller = GetRoutineCaller())
        caller->StartRoutine(
            LoadAssetRoutine(Engine::Ref<AssetBundleLoader>(this), assetName, callback));
    else
        callback(nullptr);
}

// Static with parameters by value: the coroutine keeps copies in its frame, while references or a
// plain this could dangle after the first wait.
Engine::Routine AssetBundleLoader::LoadAssetRoutine(Engine::Ref<AssetBundleLoader> self,
                                                    std::string assetName,
                                                    LoadAssetCallback callback) {
    if (Engine::Ref<Engine::Object> cached = self->GetAsset(assetName)) {
        // A cached asset is held back one frame, so the callback does not run inside
        // LoadAssetAsync.
        Engine::WaitFrame frame;
        co_await frame;
        callback(cached.Get());
        co_return;
    }
    Engine::Ref<Engine::AssetBundleRequest> request(self->assetBundle()->LoadAssetAsync(assetName));
    while (!request->isDone()) {
        Engine::WaitFrame frame;
        co_await frame;
    }
    Engine::Ref<Engine::Object> asset = request->asset();
    // After disposal the cache has already been emptied and will not be emptied again, so the
    // asset goes to the callback only.
    if (asset && !self->isDisposed()) self->PushLoadedAsset(assetName, asset.Get());
    callback(asset.Get());
}

Engine::AssetBundle* AssetBundleLoader::assetBundle() const {
    return dynamic_cast<Engine::AssetBundle*>(resultObject());
}

bool AssetBundleLoader::hasDependenceFail() const {
    return hasDependenceFail_;
}

DownloadTask* AssetBundleLoader::downloadTask() const {
    return m_downloadTask.task();
}

std::vector<Engine::Ref<AssetBundleLoader>> AssetBundleLoader::depLoaders() const {
    return m_depLoaders;
}

Engine::Routine AssetBundleLoader::Run(Engine::Ref<AssetBundleLoader> self) {
    const std::string path = self->assetBundlePath();
    self->SetState(EState::Start);
    // With a limit of 8, the ninth loader of a frame waits here until the counter is zeroed. It
    // can be disposed while waiting, before it has taken a slot.
    while (runningLoaderCount >= s_maxLoaderEachFrame) {
        if (self->isReadyDisposed()) co_return self->Fail(ErrorType::GC);
        Engine::WaitFrame frame;
        co_await frame;
    }
    // Not lowered when the load ends, because it counts starts within a frame and not loads in
    // progress.
    ++runningLoaderCount;

    // An empty LoaderArgs stands in for missing ones, so the code below can read its fields
    // without null checks.
    Engine::Ref<LoaderArgs> args = self->args() ? self->args() : new LoaderArgs;
    std::string fullPath;
    EExistLocation where;
    if (args->pathProvider) {
        PathLocation found = args->pathProvider(path);
        where = found.location;
        fullPath = found.fullPath;
    } else {
        where = self->GetAssetBundleFullPath(path, fullPath);
    }
    if (where == EExistLocation::None) {
        Logger::LogWarning(path + " does not exist in both client and server");
        // An async caller hears of the failure a frame later, after its own call has returned; a
        // Sync one hears of it without this wait.
        if (self->loadMode() == ELoadMode::Async) {
            Engine::WaitFrame frame;
            co_await frame;
        }
        co_return self->Fail(ErrorType::NotFound);
    }

    if (!args->ignoreDependence) {
        // A copy, since ClearDependences may empty the table during the waits below.
        const auto deps = GetAllDependencies(path);
        // All dependencies are requested before the first is awaited, so they can load side by
        // side. They get empty arguments: key, path provider and priority of this request are not
        // passed on.
        for (const auto& dep : deps) {
            Engine::Ref<LoaderArgs> none(new LoaderArgs);
            auto* loader = BaseLoader::Load<AssetBundleLoader>(dep, "", nullptr, nullptr,
                                                               self->loadMode(), false, none.Raw());
            if (loader) self->m_depLoaders.push_back(loader);
        }
        for (const auto& dep : self->m_depLoaders) {
            while (!dep->isCompleted() && !dep->isDisposed()) {
                if (self->isReadyDisposed()) {
                    Logger::LogWarning(path + "正在加载依赖时被释放");
                    co_return self->Fail(ErrorType::GC);
                }
                Engine::WaitFrame frame;
                co_await frame;
            }
            // A dependency disposed while this one waited counts as failed.
            if (dep->hasError() || dep->isDisposed() || !dep->assetBundle())
                self->hasDependenceFail_ = true;
        }
        // A null loader was not stored above, so the counts show it: 3 names with 2 loaders mark
        // the failure.
        if (self->m_depLoaders.size() < deps.size()) self->hasDependenceFail_ = true;
    }

    if (where == EExistLocation::Server) {
        self->SetState(EState::Downloading);
        auto* book = ResourceFileBook::instance();
        std::string md5;
        int32_t size = 0;
        const std::string md5Path = book->GetFileMd5PathAndSize(path, md5, size);
        self->OnStartDownload(md5Path);
        // A failed start does not return here. Running is then expected to be false, and the
        // missing saved path leads to the failure branch below.
        if (!self->m_downloadTask.Start(path, md5Path, md5, size, args->taskPriority)) {
            self->SetError("cant_start_downloading");
            Logger::LogError(md5Path + " 下载任务无法启动");
        }
        while (self->m_downloadTask.Running()) {
            if (self->isReadyDisposed()) co_return self->Fail(ErrorType::GC);
            Engine::WaitFrame frame;
            co_await frame;
        }
        const std::string saved = self->m_downloadTask.savedPath();
        // The first error wins, so "cant_start_downloading" is not overwritten. Path and error are
        // both read before Drop lets the task go.
        if (auto e = self->m_downloadTask.error(); e && !self->hasError()) self->SetError(*e);
        self->m_downloadTask.Drop();
        if (saved.empty()) {
            Logger::LogError("Downloading assetBundle " + md5Path + " failed");
            // Emptied so that, without bytes, the load ends with a null result instead of trying
            // the server path as a file.
            fullPath.clear();
        } else {
            Logger::Log("Loading assetBundle from " + saved + " after downloading...");
            where = EExistLocation::Update;
            book->Add(md5Path);
            fullPath = saved;
        }
    }

    self->SetState(EState::Loading);
    // Decides how the bundle is opened: from memory when set, else from fullPath.
    std::optional<std::vector<uint8_t>> bytes;
    // A key comes before the location: the bytes are then read by the relative path, wherever the
    // bundle was found.
    if (!args->xxteaKey.empty()) {
        bytes = BinaryAssetLoader::LoadAssetDataFromEncryptedZip(path, args->xxteaKey);
    } else if (where == EExistLocation::Local) {
        if (ResourceFileBook::instance()->isConfusedAndEncoded() &&
            CheckEnableLoadFromMemory(path, fullPath))
            bytes = BinaryAssetLoader::LoadAssetData(path);
        else if (const std::string file = PackagedFile(fullPath); !file.empty())
            fullPath = file;
        else
            bytes = PackageFiles::Read(fullPath);
    }
    if (!bytes && fullPath.empty()) co_return self->OnFinish(nullptr);

    // The map is searched again after each wait, because other loaders may change it meanwhile and
    // invalidate the iterator.
    for (auto it = Owners().find(path); it != Owners().end() && it->second != self.Raw();
         it = Owners().find(path)) {
        if (self->isReadyDisposed()) co_return self->Fail(ErrorType::GC);
        Engine::WaitFrame frame;
        co_await frame;
    }
    // There is no wait between the loop's last check and this claim, so on the one thread no other
    // loader can get in between.
    Owners()[path] = self.Raw();
    self->m_ownedPath = path;
    Engine::Ref<Engine::AssetBundle> bundle;
    if (self->loadMode() == ELoadMode::Sync) {
        bundle = bytes ? Engine::AssetBundle::LoadFromMemory(*bytes)
                       : Engine::AssetBundle::LoadFromFile(fullPath);
    } else {
        // The bytes live in the routine's frame and so stay valid through the waits below.
        Engine::Ref<Engine::AssetBundleCreateRequest> request(
            bytes ? Engine::AssetBundle::LoadFromMemoryAsync(*bytes)
                  : Engine::AssetBundle::LoadFromFileAsync(fullPath));
        while (!request->isDone()) {
            if (self->isReadyDisposed()) {
                // This bundle never became the loader's result, so DoDispose would not find it; it
                // is unloaded here. Only then is the claim dropped, which lets a waiting loader
                // open the path.
                if (auto* opened = request->assetBundle()) opened->Unload(true);
                LetGo(path, self.Raw());
                Logger::LogWarning("强制中断ab异步加载 " + fullPath);
                co_return self->Fail(ErrorType::GC);
            }
            Engine::WaitFrame frame;
            co_await frame;
        }
        bundle = request->assetBundle();
    }
    if (!bundle) {
        Logger::LogError("Loading assetBundle from " + fullPath + " failed");
        // A failed open gives the claim back at once; after a success it is kept until DoDispose.
        LetGo(path, self.Raw());
    }
    self->OnFinish(bundle.Get());
}

void AssetBundleLoader::OnFinish(Engine::Object* result) {
    BaseLoader::OnFinish(result);
    // Only loads above 0.2 seconds are reported: a cost of 0.25 is logged as 250ms.
    if (enableLoaderLog && costTime() > 0.2f)
        Logger::LogWarning(
            qv::FormatN("{0} 加载用了 {1}ms", assetBundlePath(), int(costTime() * 1000.0f)));
}

void AssetBundleLoader::DoDispose() {
    if (isDisposed()) return;
    m_downloadTask.Drop();
    // Moved out first, so code reached while the assets are destroyed finds an empty cache and not
    // half-destroyed entries.
    auto assets = std::move(m_loadedAssets);
    m_loadedAssets.clear();
    for (auto& [name, asset] : assets)
        if (asset) Engine::Object::DestroyImmediate(asset.Get());
    if (Engine::Ref<Engine::AssetBundle> bundle = assetBundle()) bundle->Unload(true);
    // The claim goes only after the unload; earlier, a waiting loader could try to open a bundle
    // that is still open.
    LetGo(assetBundlePath(), this);
    SetResult(nullptr);
    BaseLoader::DoDispose();
    // Dependencies come last, since this bundle's assets may use theirs. The list is emptied
    // before the releases, so none is released twice.
    auto deps = std::move(m_depLoaders);
    m_depLoaders.clear();
    for (auto& dep : deps) dep->Release();
}

}  // namespace QVGame
