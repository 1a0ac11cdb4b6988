/*
 * Turns image urls into shared UI textures and keeps them cached until nobody uses them. A request
 * finds or creates the pool item of its url, adds its callbacks and pending reference, and queues
 * the item. A loading task then takes it off the queue and picks one of three loaders: raw file,
 * bundle or project folder. Every loader ends in OnLoadCompleted, which moves the pending
 * references onto the texture and runs the callbacks, and then in AfterLoad, which may start the
 * idle clock. ClearUnusedTexture is the one place that takes items out of the pool, and the serial
 * lets late answers notice that this has happened.
 */
#include "resources/ui/UITextureManager.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "base/File.h"
#include "base/Format.h"
#include "base/Path.h"
#include "core/GameManager.h"
#include "core/Logger.h"
#include "graphics/Texture2D.h"
#include "resources/ResourceLoader.h"
#include "resources/loaders/AssetLoader.h"
#include "resources/ui/ResourceManager.h"
#include "scene/Time.h"
#include "ui/Sprite.h"
#include "update/ResourceFileBook.h"

namespace QVGame {
namespace {

UITextureManager* g_instance = nullptr;

float Now() {
    return Engine::Time::realtimeSinceStartup();
}

// Without a game manager the answer is true, so bundles are the default and project files need a
// manager that asks for them.
bool UseBundles() {
    auto* game = GameManager::instance();
    return !game || game->useUiBundles();
}

// A callback's error ends that callback only.
template <class F>
void Guarded(const std::string& url, F&& f) {
    // Only errors derived from std::exception are caught and logged; the loop in OnLoadCompleted
    // then goes on with the next callback.
    try {
        f();
    } catch (const std::exception& e) {
        Logger::LogError(qv::FormatN("[UITextureManager] callback of {0}: {1}", url, e.what()));
    }
}

}  // namespace

// State of one url from request to release. The state field runs Init, Loading, Loaded; Canceled
// is entered only from Init, and a new request leads back to Init. An empty error in state Loaded
// means success.
struct UITextureManager::LoadItem : Engine::RefCounted {
    std::string url;
    // needRef is what the latest request wanted, not a count; AfterLoad reads it to decide whether
    // the idle clock starts.
    bool isAsyncLoading = false, needRef = false, isInQueue = false;
    const Engine::TypeInfo* assetType = nullptr;
    Engine::Ref<UI::UiTexture> uiTexture, uiAtlasTexture;
    Engine::Ref<AssetLoader> assetLoader;
    // Time since which the item counts as idle. FLT_MAX means the clock is stopped: now minus it
    // is hugely negative, so the idle check never finds the item old enough.
    float lastTime = FLT_MAX;
    LoadingState state = LoadingState::Init;
    // Reference changes not yet applied to uiTexture. It may drop below zero for a moment when a
    // loaded texture is released.
    int tempRef = 0;
    std::string error;
    std::vector<OnLoadSuccess> onLoadSuccess;
    std::vector<OnLoadFailed> onLoadFailed;
    // Bumped by every reset, so that a queue entry or a handler of the item's earlier life
    // recognises that the item is no longer theirs.
    uint64_t serial = 1;

    // Forgets the references without releasing what they stand for, so the texture, atlas count
    // and loader must be let go first, as ClearUnusedTexture does.
    void Reset() {
        url.clear();
        isAsyncLoading = needRef = isInQueue = false;
        assetType = nullptr;
        uiTexture = uiAtlasTexture = nullptr;
        assetLoader = nullptr;
        error.clear();
        onLoadSuccess.clear();
        onLoadFailed.clear();
        state = LoadingState::Init;
        tempRef = 0;
        lastTime = FLT_MAX;
        ++serial;
    }
    void AddTempRef() { ++tempRef; }
    void SubTempRef() { --tempRef; }
    // Moves the pending count onto the texture. Two LoadTexture calls and one UnloadTexture during
    // loading leave 1, which is added here; a release after loading arrives as -1 and lowers the
    // count. With no texture, as after a failed load, the count is just dropped.
    void ConsumeTempRef() {
        if (tempRef == 0) return;
        if (uiTexture) uiTexture->refCount(uiTexture->refCount() + tempRef);
        tempRef = 0;
    }
    // An item loaded without a reference would otherwise keep FLT_MAX and stay cached until a
    // forced clear. The minimum keeps an earlier time that UnloadTexture set while the load ran.
    void AfterLoad() {
        if (!needRef) lastTime = std::min(lastTime, Now());
    }
    // Ends a load, and also answers later requests for an item already loaded by passing its
    // stored error in again. The references move first, so callbacks see the texture with its
    // count already raised.
    void OnLoadCompleted(const std::string& err) {
        state = LoadingState::Loaded;
        error = err;
        ConsumeTempRef();
        // Off the item before they run: a callback may ask for this url again.
        auto success = std::move(onLoadSuccess);
        auto failed = std::move(onLoadFailed);
        onLoadSuccess.clear();
        onLoadFailed.clear();
        // Local copies of url and texture, because a callback may clear the cache and reset this
        // item while the loop still runs.
        const std::string u = url;
        Engine::Ref<UI::UiTexture> t = uiTexture;
        if (err.empty()) {
            for (auto& cb : success) Guarded(u, [&] { cb(u, t.Raw()); });
        } else {
            for (auto& cb : failed) Guarded(u, [&] { cb(u, err); });
        }
    }
};

// A raw file's texture belongs to its UI texture.
void UITextureManager::AdoptRaw(LoadItem* item, Engine::Texture2D* t, const std::string& from) {
    t->wrapMode(Engine::TextureWrapMode::Clamp);
    // The texture is named after the file without folder or extension: "agent/icons/a.png" gives
    // "a".
    t->name(std::filesystem::path(from).stem().string());
    item->uiTexture = new UI::UiTexture(t);
}

std::vector<UITextureManager::ItemRef> UITextureManager::s_loadItemPool;

std::vector<UITextureManager::ItemRef>& UITextureManager::Spares() {
    return s_loadItemPool;
}

std::string UITextureManager::GetFullPathInProjectUI(const std::string& relativePath) {
    return ResourceManager::instance()->GetUIFullPath(relativePath);
}

// Builds the loose file's path from a bundle url. With the tag "ui/single/",
// "ui/single/x.ab|a.png" gives "ui/single/a.png", while "ui/bag.ab|a.png" gives "ui/bag/a.png". An
// empty result means that the url has no bar or that its path was refused.
std::string UITextureManager::GetFullPathInProjectUIWithAb(const std::string& url) const {
    std::string ab, asset;
    if (!GetAbAndAssetNameFromUrl(url, ab, asset)) return "";
    const std::string file = url.rfind(m_singleTag, 0) == 0
                                 ? m_singleTag + asset
                                 : ab.substr(0, ab.find_last_of('.')) + "/" + asset;
    // A url names a file of the UI folders; one that climbs out of them is refused.
    return qv::CleanRelativePath(file) ? GetFullPathInProjectUI(file) : "";
}

UITextureManager::UITextureManager() = default;
UITextureManager::~UITextureManager() = default;

UITextureManager* UITextureManager::instance() {
    return g_instance;
}

void UITextureManager::Awake() {
    g_instance = this;
}

void UITextureManager::OnDestroyed() {
    ClearAll();
    // Cleared only by the component that holds it, so destroying an older one does not unset a
    // newer one that woke since.
    if (g_instance == this) g_instance = nullptr;
}

// A spare was reset when it was returned, so it needs no clearing here; its serial carries on from
// its earlier lives.
UITextureManager::ItemRef UITextureManager::GetLoadItem() {
    auto& spares = Spares();
    if (spares.empty()) return ItemRef(new LoadItem());
    ItemRef item = std::move(spares.back());
    spares.pop_back();
    return item;
}

void UITextureManager::ReturnLoadItem(const ItemRef& item) {
    auto& spares = Spares();
    // Null is ignored, and so is the item returned last, which would otherwise sit in the list
    // twice in a row and be handed out for two urls.
    if (!item || (!spares.empty() && spares.back().Raw() == item.Raw())) return;
    // Reset comes before the size test, so an item dropped by a full pool also gets a new serial
    // and its old handlers find it gone.
    item->Reset();
    if (int(spares.size()) < MAX_POOL_ITEM) spares.push_back(item);
}

void UITextureManager::LoadTexture(const std::string& url, const OnLoadSuccess& onLoadSuccess,
                                   const OnLoadFailed& onLoadFailed, bool isAsyncLoading,
                                   const Engine::TypeInfo* assetType) {
    AddLoader(url, onLoadSuccess, onLoadFailed, isAsyncLoading, assetType, true);
}

void UITextureManager::LoadUrl(const std::string& url, const OnLoadSuccess& onLoadSuccess,
                               const OnLoadFailed& onLoadFailed, bool isAsyncLoading,
                               const Engine::TypeInfo* assetType) {
    AddLoader(url, onLoadSuccess, onLoadFailed, isAsyncLoading, assetType, false);
}

// Joins requests for one url on one item. Only the first sets isAsyncLoading and assetType; later
// requests share that load whatever they pass.
void UITextureManager::AddLoader(const std::string& url, const OnLoadSuccess& onLoadSuccess,
                                 const OnLoadFailed& onLoadFailed, bool isAsyncLoading,
                                 const Engine::TypeInfo* assetType, bool needRef) {
    ItemRef item;
    auto it = m_UiTexturePool.find(url);
    if (it != m_UiTexturePool.end()) {
        item = it->second;
        // A new holder stops the idle clock, even if an earlier release had started it.
        if (needRef) item->lastTime = FLT_MAX;
    } else {
        item = GetLoadItem();
        item->url = url;
        item->isAsyncLoading = isAsyncLoading;
        item->assetType = assetType;
        m_UiTexturePool[url] = item;
    }
    if (onLoadSuccess.target()) item->onLoadSuccess.push_back(onLoadSuccess);
    if (onLoadFailed.target()) item->onLoadFailed.push_back(onLoadFailed);
    item->needRef = needRef;
    // Counted before the switch, so that for a loaded item OnLoadCompleted puts this reference on
    // the texture at once.
    if (needRef) item->AddTempRef();
    switch (item->state) {
        case LoadingState::Loaded:
            // The callbacks run inside this call. A failed load is remembered too: its error is
            // given again, with no new attempt until the item has been freed.
            item->OnLoadCompleted(item->error);
            break;
        case LoadingState::Loading:
            // The running load answers these callbacks when it ends.
            break;
        case LoadingState::Canceled:
            // Asked for again before it was freed: it loads after all.
            item->state = LoadingState::Init;
            [[fallthrough]];
        case LoadingState::Init:
            Enqueue(item.Raw());
            CheckLoading();
            break;
    }
}

// The flag keeps an item to one valid queue entry. An item cancelled and asked for again before
// its entry came up is served by that same entry, as its serial has not changed.
void UITextureManager::Enqueue(LoadItem* item) {
    if (item->isInQueue) return;
    item->isInQueue = true;
    m_workLoaders.push_back({ItemRef(item), item->serial});
}

// Starts at most one task per call, in the first free slot. With all slots busy nothing is
// started, since a running task goes on until the queue is empty and will reach the new entry.
void UITextureManager::CheckLoading() {
    if (m_workLoaders.empty()) return;
    for (int slot = 0; slot < maxRoutineCount_; ++slot) {
        auto& r = m_loadingRoutines[slot];
        if (r && !r->isDone()) continue;
        r = nullptr;
        auto started = StartRoutine(StartLoading(slot));
        // The first step ran already; a task that emptied the queue at once has ended.
        if (started && !started->isDone()) m_loadingRoutines[slot] = started;
        return;
    }
}

// Gives the item only if it still serves the request that noted this serial. The pool lookup is
// needed besides the serial, because ClearUnusedTexture erases an item from the pool before
// ReturnLoadItem bumps the serial.
UITextureManager::LoadItem* UITextureManager::Live(const ItemRef& item, uint64_t serial) const {
    if (!item || item->serial != serial) return nullptr;
    auto it = m_UiTexturePool.find(item->url);
    return it != m_UiTexturePool.end() && it->second.Raw() == item.Raw() ? item.Raw() : nullptr;
}

Engine::Routine UITextureManager::StartLoading(int slot) {
    // The slot is free again however the task ends: emptied queue, error or stop.
    Engine::Ref<UITextureManager> keep(this);
    // ClearAll raises the slot's generation, so a stopped task whose guard runs late cannot empty
    // a slot that a newer task has taken.
    const int gen = slotGen_[slot];
    // A shared_ptr built from nullptr with a deleter still calls the deleter when it goes, which
    // makes it a scope guard for the coroutine frame.
    std::shared_ptr<void> guard(nullptr, [keep, slot, gen](void*) {
        if (keep->slotGen_[slot] == gen) keep->m_loadingRoutines[slot] = nullptr;
    });
    while (!m_workLoaders.empty()) {
        Queued q = std::move(m_workLoaders.front());
        m_workLoaders.pop_front();
        // An entry of an item freed since (and perhaps reused for another url) is stale.
        if (q.item->serial != q.serial) continue;
        // Cleared as soon as the entry is off the queue, even if the item is skipped below;
        // otherwise a cancelled item could never be queued again.
        q.item->isInQueue = false;
        if (q.item->state != LoadingState::Init) continue;
        // Set before the loader starts, because a synchronous load may reach Loaded inside
        // StartRoutine and a later write would undo that.
        q.item->state = LoadingState::Loading;
        // The raw folder is tested first, so a url that contains it is read as a file even when
        // bundles are in use.
        Engine::Routine body = IsRawAssets(q.item->url) ? LoadFromRawAssets(q.item, q.serial)
                               : UseBundles()           ? LoadFromAssetBundle(q.item, q.serial)
                                                        : LoadFromProjectUI(q.item, q.serial);
        Engine::Ref<Engine::Coroutine> sub = StartRoutine(std::move(body));
        // Waiting here keeps a slot to one load at a time, which is what makes the slot count a
        // limit on parallel loads. A load that finished in its first step is not waited for.
        if (sub && !sub->isDone()) {
            auto wait = Engine::WaitFor(sub);
            co_await wait;
        }
    }
}

// Splits at the first bar and ignores anything from a second one: "ui/bag|sword|x" gives "ui/bag"
// and "sword". Without a bar it returns false and leaves both outputs untouched.
bool UITextureManager::GetAbAndAssetNameFromUrl(const std::string& url, std::string& abName,
                                                std::string& assetName) {
    const auto bar = url.find('|');
    if (bar == std::string::npos) return false;
    abName = url.substr(0, bar);
    const auto next = url.find('|', bar + 1);
    assetName = url.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
    return true;
}

Engine::Routine UITextureManager::LoadFromAssetBundle(ItemRef item, uint64_t serial) {
    Engine::Ref<UITextureManager> keep(this);
    std::string ab, asset;
    if (!GetAbAndAssetNameFromUrl(item->url, ab, asset)) {
        item->OnLoadCompleted(qv::FormatN("can't get abName of url {0}", item->url));
        item->AfterLoad();
        co_return;
    }
    const Engine::TypeInfo* type = item->assetType;
    // A type given by the request wins; otherwise the single tag at the start of the url means a
    // texture and anything else a sprite.
    if (!type)
        type = item->url.rfind(m_singleTag, 0) == 0 ? Engine::TypeOf<Engine::Texture2D>()
                                                    : Engine::TypeOf<UI::Sprite>();
    Engine::Ref<AssetLoader> loader(
        item->isAsyncLoading
            ? ResourceLoader::LoadAssetAsync(ab, asset, nullptr, nullptr, nullptr, type, true)
            : ResourceLoader::LoadAssetSync(ab, asset, nullptr, nullptr, nullptr, type, true));
    if (!loader) {
        // Nothing will call back: answer now.
        item->OnLoadCompleted(qv::FormatN(
            "no Texture/Sprite named {0} in ab {1}, use UiTexture.Empty instead", asset, ab));
        item->AfterLoad();
        co_return;
    }
    // Stored before the callback is added, because OnBundleAsset ignores an answer whose loader is
    // not the item's current one.
    item->assetLoader = loader;
    AssetLoader* raw = loader.Raw();
    loader->AddCallback([keep, item, serial, raw](Engine::Object* o) {
        keep->OnBundleAsset(item, serial, raw, o);
    });
    // The item is answered from the callback; this loop only keeps the slot occupied until the
    // loader is finished.
    while (!loader->isCompleted()) {
        Engine::WaitFrame frame;
        co_await frame;
    }
}

// Turns the loaded asset into the item's UI texture. A sprite becomes a region of its atlas page,
// a plain texture is wrapped whole, and anything else, null included, ends as an error.
void UITextureManager::OnBundleAsset(const ItemRef& ref, uint64_t serial, AssetLoader* loader,
                                     Engine::Object* asset) {
    LoadItem* item = Live(ref, serial);
    if (!item) {
        // Freeing the item released its loader already; the asset goes with that loader.
        Logger::LogError(qv::FormatN("异步加载才成功，PoolItem就没了？ {0}", ref->url));
        return;
    }
    if (item->assetLoader.Raw() != loader) return;
    std::string ab, name;
    GetAbAndAssetNameFromUrl(item->url, ab, name);
    std::string error;
    if (auto* sprite = dynamic_cast<UI::Sprite*>(asset); sprite && sprite->texture()) {
        Engine::Ref<UI::UiTexture> page;
        auto found = m_atlasPool.find(ab);
        if (found != m_atlasPool.end() && found->second->nativeTexture() != sprite->texture()) {
            Logger::LogError("图集的Texture2D跟Sprite的texture不一致？");
            // A sprite of another page shows its own page, which nobody else shares.
            page = new UI::UiTexture(sprite->texture());
            page->destroyMethod(UI::DestroyMethod::None);
        } else {
            // The first sprite of a bundle creates the page, and later ones find it under the
            // bundle name. Each item then adds one count, so three loaded sprites hold three
            // counts on one page.
            if (found == m_atlasPool.end()) {
                Engine::Ref<UI::UiTexture> made(new UI::UiTexture(sprite->texture()));
                made->destroyMethod(UI::DestroyMethod::None);
                found = m_atlasPool.emplace(ab, made).first;
            }
            page = found->second;
            page->IncRef();
            // Set only for the shared page. It marks that this item owes a DecRef when freed; a
            // page made for a mismatched sprite is not counted or pooled.
            item->uiAtlasTexture = page;
        }
        item->uiTexture = new UI::UiTexture(page.Raw(), sprite->rect(), sprite->rotated());
    } else if (auto* texture = dynamic_cast<Engine::Texture*>(asset)) {
        item->uiTexture = new UI::UiTexture(texture);
    } else {
        error = qv::FormatN("no Texture/Sprite named {0} in ab {1}, use UiTexture.Empty instead",
                            name, ab);
    }
    // The native texture belongs to the bundle's loader, so disposing the UI texture must leave it
    // alone; DestroyLoader releases it.
    if (item->uiTexture) item->uiTexture->destroyMethod(UI::DestroyMethod::None);
    // A callback may clear the cache, so this reference keeps the object alive for the AfterLoad
    // call.
    Engine::Ref<LoadItem> keep(item);
    item->OnLoadCompleted(error);
    item->AfterLoad();
}

// Loads an image file by its path. A synchronous request is finished before the coroutine first
// suspends; an asynchronous one is answered by the handler.
Engine::Routine UITextureManager::LoadFromRawAssets(ItemRef item, uint64_t serial) {
    Engine::Ref<UITextureManager> keep(this);
    const std::string url = item->url;
    // A url names a file inside the package; one that climbs out of it is refused.
    if (!qv::CleanRelativePath(url)) {
        item->OnLoadCompleted("can't load raw texutre: " + url);
        item->AfterLoad();
        co_return;
    }
    const bool pc = ResourceFileBook::IsInPC();
    std::string path = url;
    // On PC the file is looked up in the project's UI folder, with forward slashes; elsewhere the
    // url itself is the path.
    if (pc) {
        path = GetFullPathInProjectUI(url);
        std::replace(path.begin(), path.end(), '\\', '/');
    }
    if (!item->isAsyncLoading) {
        std::optional<std::vector<uint8_t>> bytes;
        std::error_code ec;
        // The bytes stay unset off PC or when there is no such file, and the loader gets just the
        // path. The error_code form makes a failing file query return false instead of throwing.
        if (pc && std::filesystem::is_regular_file(path, ec)) bytes = qv::ReadFile(path);
        Engine::Ref<Engine::Texture2D> t = ResourceLoader::LoadLocalTexture(path, bytes, true);
        if (t) AdoptRaw(item.Raw(), t.Raw(), path);
        item->OnLoadCompleted(t ? "" : "can't load raw texutre: " + path);
        item->AfterLoad();
        co_return;
    }
    // On the heap and shared, because ClearAll can stop this task while the request is still
    // pending, and the handler would then write to a destroyed frame.
    auto done = std::make_shared<bool>(false);
    LoadTextureCallback handler = [keep, item, serial, url, done](Engine::Texture2D* t) {
        *done = true;
        LoadItem* live = keep->Live(item, serial);
        if (!live) {
            Logger::LogError(qv::FormatN("异步加载还没成功，PoolItem就被移除了？ {0}", url));
            // No UI texture has taken it over, so nothing else would release it.
            if (t) Engine::Object::Destroy(t);
            return;
        }
        if (t) AdoptRaw(live, t, url);
        Engine::Ref<LoadItem> hold(live);
        live->OnLoadCompleted(t ? "" : "can't load raw texutre: " + url);
        live->AfterLoad();
    };
    const std::string requestPath = pc ? "file://" + path : path;
    // If the request could not be started, the handler is called here with null and reports the
    // failure. The frame's wait keeps that answer from arriving inside the LoadTexture call that
    // started the task.
    if (!ResourceLoader::LoadLocalTextureAsync(requestPath, handler, true)) {
        Engine::WaitFrame frame;
        co_await frame;
        handler(nullptr);
        co_return;
    }
    while (!*done) {
        Engine::WaitFrame frame;
        co_await frame;
    }
}

// Reads a loose file in place of a bundle asset. It ignores isAsyncLoading: once the path is
// found, the answer comes after a frame's wait even for a synchronous request.
Engine::Routine UITextureManager::LoadFromProjectUI(ItemRef item, uint64_t serial) {
    Engine::Ref<UITextureManager> keep(this);
    const std::string path = GetFullPathInProjectUIWithAb(item->url);
    if (path.empty()) {
        item->OnLoadCompleted(
            qv::FormatN("can't get full path of url {0} in ProjectUI", item->url));
        item->AfterLoad();
        co_return;
    }
    {
        Engine::WaitFrame frame;
        co_await frame;
    }
    // The item may have been freed during the wait, so it is looked up again before anything is
    // written to it.
    LoadItem* live = Live(item, serial);
    if (!live) {
        Logger::LogWarning(qv::FormatN("异步加载还没成功，PoolItem就没了？ {0}", item->url));
        co_return;
    }
    std::string error;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "can't load texutre data at " + path;
    } else {
        Engine::Ref<Engine::Texture2D> t(new Engine::Texture2D(2, 2));
        if (t->LoadImage(qv::ReadFile(path))) {
            t->wrapMode(Engine::TextureWrapMode::Clamp);
            t->name(std::filesystem::path(path).stem().string());
            live->uiTexture = new UI::UiTexture(t.Raw());
        } else {
            // The image did not decode and no UI texture owns this one, so it is destroyed by
            // hand.
            Engine::Object::Destroy(t.Raw());
            error = "can't load image data to the texture at " + path;
        }
    }
    live->OnLoadCompleted(error);
    live->AfterLoad();
}

// Gives back one LoadTexture reference. It frees nothing itself: the item stays cached until
// ClearUnusedTexture finds it unreferenced and idle long enough.
void UITextureManager::UnloadTexture(const std::string& url, const std::string& name) {
    (void)name;  // the caller's object name, for its own logs
    if (url.empty()) return;
    auto it = m_UiTexturePool.find(url);
    if (it == m_UiTexturePool.end()) {
        Logger::LogWarning(qv::FormatN("UnloadTexture but not found PoolItem: {0}", url));
        return;
    }
    LoadItem* item = it->second.Raw();
    // The first release after a LoadTexture starts the clock and later ones do not move it. While
    // other holders remain, the texture's count still protects the item.
    item->lastTime = std::min(item->lastTime, Now());
    item->SubTempRef();
    switch (item->state) {
        case LoadingState::Loading:
            // The lowered pending count is applied when the load completes.
            break;
        case LoadingState::Init:
            if (item->tempRef < 1) {
                // Withdrawn before it loaded: its waiting requests go with it.
                item->state = LoadingState::Canceled;
                item->tempRef = 0;
                item->onLoadSuccess.clear();
                item->onLoadFailed.clear();
            }
            break;
        case LoadingState::Loaded:
        case LoadingState::Canceled:
            // For a loaded item this takes one off the texture's count. A cancelled one has no
            // texture, so the count just returns to zero and a later request starts from there.
            item->ConsumeTempRef();
            break;
    }
}

// Loaded here means answered, so it is also true for a url whose load failed.
bool UITextureManager::HasLoaded(const std::string& url) const {
    auto it = m_UiTexturePool.find(url);
    return it != m_UiTexturePool.end() && it->second->state == LoadingState::Loaded;
}

// Lists entries as "url=count", leaving out items that have no texture yet or failed to load.
std::vector<std::string> UITextureManager::GetTexturePool() const {
    std::vector<std::string> out;
    for (auto& [url, item] : m_UiTexturePool)
        if (item->uiTexture) out.push_back(url + "=" + std::to_string(item->uiTexture->refCount()));
    return out;
}

void UITextureManager::StartTexturePoolCheck(float checkTime, float referTime) {
    // A non-positive or non-finite interval would spin: a tenth of a second at least.
    m_poolCheckTime = std::isfinite(checkTime) ? std::max(checkTime, 0.1f) : 5.f;
    m_poolReferenceTime = referTime;
    // Drops the earlier timer, so that calling this again replaces the check instead of adding a
    // second one.
    CancelInvokes();
    Engine::Ref<UITextureManager> self(this);
    InvokeRepeating([self] { self->FreeIdleIcons(); }, 0, m_poolCheckTime);
}

void UITextureManager::SetMaxRoutineCount(int count) {
    // The upper bound is the size of the slot arrays: 0 becomes 1 and 20 becomes 16. Lowering the
    // count stops no running task, and raising it takes effect at the next CheckLoading.
    maxRoutineCount_ = std::clamp(count, 1, MAX_ROUTINE);
}
int UITextureManager::maxRoutineCount() const {
    return maxRoutineCount_;
}
void UITextureManager::SetSinglePrefix(const std::string& value) {
    m_siglePrefix = value;
}
std::string UITextureManager::GetSinglePrefix() const {
    return m_siglePrefix;
}
void UITextureManager::SetSingleTag(const std::string& value) {
    m_singleTag = value;
}
std::string UITextureManager::GetSingleTag() const {
    return m_singleTag;
}
void UITextureManager::SetRawAssetDir(const std::string& value) {
    m_rawAssetDir = value;
}
bool UITextureManager::IsRawAssets(const std::string& url) const {
    // Matches the folder anywhere in the url, not just at its start. The empty test is needed
    // because an empty string is found in every url, which would make them all raw files.
    return !m_rawAssetDir.empty() && url.find(m_rawAssetDir) != std::string::npos;
}

int UITextureManager::itemCount() const {
    return int(m_UiTexturePool.size());
}
int UITextureManager::atlasCount() const {
    return int(m_atlasPool.size());
}
int UITextureManager::queuedCount() const {
    return int(m_workLoaders.size());
}
int UITextureManager::spareCount() const {
    // The spare list is static, so this counts spares across all managers, unlike the other
    // counts.
    return int(Spares().size());
}

void UITextureManager::FreeIdleIcons() {
    ClearUnusedTexture(false);
}

// Works in two passes, because erasing from the map while the first loop walks it would invalidate
// the iterator. With force every item goes, whatever its state or references.
void UITextureManager::ClearUnusedTexture(bool force) {
    if (m_UiTexturePool.empty()) return;
    m_toRemoveKeys.clear();
    const float now = Now();
    for (auto& [url, item] : m_UiTexturePool) {
        if (force) {
            m_toRemoveKeys.push_back(url);
            continue;
        }
        if (item->state == LoadingState::Loading) continue;
        // A queued item that requests still wait on is not idle, whatever its time says.
        if (item->state == LoadingState::Init &&
            (!item->onLoadSuccess.empty() || !item->onLoadFailed.empty() || item->tempRef > 0))
            continue;
        if (item->uiTexture && item->uiTexture->refCount() > 0) continue;
        // With the default 10 seconds, an item idle since 100 stays at 109 and goes at 110.
        if (now - item->lastTime < m_poolReferenceTime) continue;
        m_toRemoveKeys.push_back(url);
    }
    for (const std::string& url : m_toRemoveKeys) {
        auto it = m_UiTexturePool.find(url);
        if (it == m_UiTexturePool.end()) continue;
        // Keeps the item alive after the erase, while its parts are released below.
        ItemRef item = it->second;
        m_UiTexturePool.erase(it);
        // Order matters: the sprite's region goes first, then its share of the page, and the
        // loader last, since the native texture behind both belongs to it.
        if (item->uiTexture) item->uiTexture->Dispose();
        if (Engine::Ref<UI::UiTexture> atlas = item->uiAtlasTexture) {
            atlas->DecRef();
            // The last sprite takes the page with it. The page is found under the bundle part of
            // the url, the same key OnBundleAsset stored it under.
            if (atlas->refCount() <= 0) {
                if (atlas->refCount() < 0) Logger::LogError("图集的引用计数有可能 <0 么？");
                std::string ab, asset;
                if (!GetAbAndAssetNameFromUrl(url, ab, asset)) {
                    Logger::LogError(
                        qv::FormatN("can't get abName of url {0}, use url instead", url));
                    ab = url;
                }
                auto found = m_atlasPool.find(ab);
                if (found != m_atlasPool.end()) {
                    found->second->Dispose();
                    m_atlasPool.erase(found);
                }
            }
        }
        if (item->assetLoader) ResourceLoader::DestroyLoader(item->assetLoader.Raw());
        item->assetLoader = nullptr;
        ReturnLoadItem(item);
    }
    m_toRemoveKeys.clear();
}

void UITextureManager::ClearAll() {
    // Covers all slots rather than maxRoutineCount_, as tasks may still run in higher slots after
    // the count was lowered.
    for (int slot = 0; slot < MAX_ROUTINE; ++slot) {
        // Raised before the stop, so that a guard run by StopRoutine already sees a different
        // generation and leaves the slot to this loop.
        ++slotGen_[slot];
        if (auto r = m_loadingRoutines[slot]) StopRoutine(r.Raw());
        m_loadingRoutines[slot] = nullptr;
    }
    while (!m_workLoaders.empty()) {
        Queued q = std::move(m_workLoaders.front());
        m_workLoaders.pop_front();
        // With another serial the entry is from an earlier life of the item, and the flag now
        // belongs to its present one.
        if (q.item->serial == q.serial) q.item->isInQueue = false;
    }
    ClearUnusedTexture(true);
    // Freeing the items should have returned every page's count, so a page left here means the
    // counts did not balance; it is logged and disposed anyway.
    if (!m_atlasPool.empty()) {
        Logger::LogError("PoolItem都强制清空了，为什么图集缓存还有？");
        for (auto& [name, atlas] : m_atlasPool) {
            Logger::Log(qv::FormatN("{0}: ref = {1}", name, atlas->refCount()));
            atlas->Dispose();
        }
    }
    m_atlasPool.clear();
    Spares().clear();
}

}  // namespace QVGame
