/*
 * Shares loaders between requests and disposes them some time after their release. AutoNewOf finds
 * or creates a loader by type and key, counts the new user, takes the loader off the unused list
 * and executes it. AddUnusedLoader puts a released loader on that list with a time stamp, and
 * CheckGcCollect or ForceGcCollect later disposes the entries that have waited long enough.
 * RemoveLoader takes a loader out of the tables, and ClearCaches empties everything. The
 * containers are function statics without a lock, so calls must come from one thread.
 */
#include "resources/loaders/LoaderCache.h"

#include <algorithm>
#include <cfloat>
#include <map>
#include <unordered_map>
#include <vector>

#include "base/Format.h"
#include "core/Logger.h"
#include "resources/loaders/BaseLoader.h"
#include "scene/Time.h"

namespace QVGame {

namespace {

using Table = std::unordered_map<std::string, Engine::Ref<BaseLoader>>;

// The reference keeps a waiting loader alive even after it has left its table.
struct Released {
    Engine::Ref<BaseLoader> loader;
    float time = 0;
    uint64_t order = 0;  // release order, so that a pass walks them the same way every run
};

// The outer key is the loader type, so two kinds of loader can use the same path without meeting.
std::unordered_map<std::type_index, Table>& Tables() {
    static std::unordered_map<std::type_index, Table> _loadersCaches;
    return _loadersCaches;
}

std::unordered_map<const BaseLoader*, Released>& Unused() {
    static std::unordered_map<const BaseLoader*, Released> _unuseLoaders;
    return _unuseLoaders;
}

// Loaders made for one request: kept alive here until they are disposed.
std::unordered_map<const BaseLoader*, Engine::Ref<BaseLoader>>& ForceNew() {
    static std::unordered_map<const BaseLoader*, Engine::Ref<BaseLoader>> loaders;
    return loaders;
}

// Shared by nested passes: a pass started inside a disposal drains the same list, and the outer
// one then finds it empty.
std::vector<Engine::Ref<BaseLoader>>& Scratch() {
    static std::vector<Engine::Ref<BaseLoader>> tempLoadersToRemove;
    return tempLoadersToRemove;
}

float _lastGcTime = 0;
uint64_t s_releaseOrder = 0;

}  // namespace

float LoaderCache::GcTimeInterval() {
    return Logger::isDebugBuild() ? 1.0f : 3.0f;
}

BaseLoader* LoaderCache::AutoNewOf(std::type_index type, Factory make,
                                   const std::string& assetBundlePath, const std::string& assetPath,
                                   const LoadAssetCallback& callback,
                                   const StartDownloadCallback& startDownloadCallback,
                                   ELoadMode loadMode, bool forceCreateNew, LoaderArgs* initArgs) {
    const std::string key = BaseLoader::GenerateKey(assetBundlePath, assetPath);
    if (key.empty()) {
        Logger::LogError("Not-support null or empty assetBundlePath and assetPath");
        return nullptr;
    }
    Table& table = Tables()[type];
    Engine::Ref<BaseLoader> loader;
    auto create = [&](bool forceNew) {
        loader = make();
        loader->isForceNew = forceNew;
        loader->Init(assetBundlePath, assetPath, loadMode, initArgs);
        loader->SetUniqueKey(key);
    };
    // A loader made for one request never enters the table, so later requests can't find it and an
    // existing shared one is not replaced.
    if (forceCreateNew) {
        create(true);
        ForceNew()[loader.Raw()] = loader;
    } else if (auto it = table.find(key); it != table.end()) {
        loader = it->second;
        if (loader->refCount() < 0) Logger::LogError("Error RefCount from cache!");
    } else {
        create(false);
        // Entered before Execute, so a request for the same key made during the load finds this
        // loader and creates no second one.
        table[key] = loader;
    }
    loader->AddRef();
    // Being on the unused list means a disposal is pending; a new request cancels it here, before
    // a pass can reach the loader.
    if (Unused().erase(loader.Raw())) loader->Revive();
    // Callbacks are attached before Execute because a load may finish inside that call.
    loader->AddCallback(callback);
    loader->AddStartDownloadCallback(startDownloadCallback);
    if (loader->refCount() <= 0)
        Logger::LogWarning("Error RefCount!");
    else
        loader->Execute();
    return loader.Raw();
}

// Loaders made for one request are not counted.
int LoaderCache::CountOf(std::type_index type) {
    return int(Tables()[type].size());
}

int LoaderCache::RefCountOf(std::type_index type, const std::string& uniqueKey) {
    auto& table = Tables()[type];
    auto it = table.find(uniqueKey);
    return it == table.end() ? 0 : it->second->refCount();
}

// Uses find at both levels, so a lookup adds no empty table for an unknown type.
BaseLoader* LoaderCache::__GetLoader(const Engine::TypeInfo* type, const std::string& uniqueKey) {
    if (!type || !type->cpp) return nullptr;
    auto tables = Tables().find(std::type_index(*type->cpp));
    if (tables == Tables().end()) return nullptr;
    auto it = tables->second.find(uniqueKey);
    return it == tables->second.end() ? nullptr : it->second.Raw();
}

// Releasing a loader that is already listed renews its time and order, so its wait starts again.
void LoaderCache::AddUnusedLoader(BaseLoader* loader) {
    if (!loader) return;
    auto& entry = Unused()[loader];
    entry.loader = loader;
    entry.time = Engine::Time::time();
    entry.order = ++s_releaseOrder;
}

// The erased entry may hold the last reference, so a caller that goes on using the loader needs
// its own. GcCollect and ClearCaches both hold one while they dispose.
bool LoaderCache::RemoveLoader(BaseLoader* loader) {
    if (!loader) return false;
    if (loader->isForceNew) return ForceNew().erase(loader) > 0;
    const std::string& key = loader->GetUniqueKey();
    if (key.empty()) return false;
    if (BaseLoader::enableLoaderLog)
        Logger::Log(qv::FormatN("RemoveLoader [{0}]{1}", loader->LOG_TAG(), key));
    // Looks under the loader's dynamic type, which must be the type given to AutoNewOf for the
    // entry to be found.
    auto& table = Tables()[std::type_index(typeid(*loader))];
    auto it = table.find(key);
    // A loader that left the table while still loading may have been replaced by a newer one
    // under the same key: its late disposal must not take the newer one out.
    if (it == table.end() || it->second.Raw() != loader) return false;
    table.erase(it);
    return true;
}

bool LoaderCache::IsUnused(const BaseLoader* loader) {
    return Unused().count(loader) > 0;
}

int LoaderCache::UnusedCount() {
    return int(Unused().size());
}

void LoaderCache::CheckGcCollect() {
    const float now = Engine::Time::time();
    if (now - _lastGcTime < GcTimeInterval()) return;
    GcCollect(now);
    _lastGcTime = now;
}

// Skips only the interval between passes; a loader must still have waited LoaderDisposeTime.
void LoaderCache::ForceGcCollect() {
    const float now = Engine::Time::time();
    GcCollect(now);
    _lastGcTime = now;
}

void LoaderCache::GcCollect(float curTime) {
    auto& scratch = Scratch();
    // Due entries are copied into scratch before any disposal, because disposing can change the
    // unused list and invalidate a walk over it.
    std::vector<const Released*> due;
    for (auto& [loader, entry] : Unused())
        if (curTime - entry.time >= LoaderDisposeTime) due.push_back(&entry);
    // Sorted oldest first but taken from the back, so the latest release is disposed first: orders
    // 4, 7, 9 go as 9, 7, 4.
    std::sort(due.begin(), due.end(),
              [](const Released* a, const Released* b) { return a->order < b->order; });
    for (auto* entry : due) scratch.push_back(entry->loader);
    // Loaders released while this pass disposes (dependencies, the loaders below an asset)
    // enter the list now and wait for the next pass.
    while (!scratch.empty()) {
        Engine::Ref<BaseLoader> loader = std::move(scratch.back());
        scratch.pop_back();
        // A disposal before this one may have revived it through a new request.
        if (!Unused().erase(loader.Raw())) continue;
        loader->Dispose();
    }
}

void LoaderCache::ClearCaches() {
    // A copy of the references, since a disposal may call RemoveLoader and erase from the tables
    // being walked.
    std::vector<Engine::Ref<BaseLoader>> all;
    std::map<std::string, int> counts;
    for (auto& [type, table] : Tables())
        for (auto& [key, loader] : table) {
            all.push_back(loader);
            ++counts[loader->LOG_TAG()];
        }
    // Loaders made for one request are in no table; they would outlive the restart's VM.
    for (auto& [raw, loader] : ForceNew()) {
        all.push_back(loader);
        ++counts[loader->LOG_TAG()];
    }
    for (auto& loader : all) {
        // Callbacks go first, so that the forced disposal has no listeners left to call.
        loader->ClearAllCallbacks();
        loader->ForceDispose();
    }
    for (auto& [type, count] : counts)
        Logger::Log(qv::FormatN(">> Type {0} 的加载器有{1}个正在被清除……", type, count));
    Tables().clear();
    ForceNew().clear();
    // With FLT_MAX as the current time, each entry already waiting counts as due. Loaders released
    // during this pass stay listed and are reported below.
    GcCollect(FLT_MAX);
    if (Unused().empty()) {
        Logger::LogWarning("所有_unuseLoaders都已经清空了");
        return;
    }
    Logger::LogWarning(qv::FormatN(
        ">> 还有{0}个准备销毁的加载器没有删除，打开Engine工程查看列表，不容忽视", Unused().size()));
    for (auto& [raw, entry] : Unused()) {
        auto* l = entry.loader.Raw();
        Logger::LogWarning(qv::FormatN(
            ">> Type={0}, Key:{1}, IsCompleted={2}, IsReadyDisposed={3}, IsDisposed={4}",
            l->LOG_TAG(), l->GetUniqueKey(), l->isCompleted(), l->isReadyDisposed(),
            l->isDisposed()));
    }
    Logger::LogWarning(">> =======================================");
}

}  // namespace QVGame
