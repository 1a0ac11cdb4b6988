// The public face of a bundle: opening at once or by request, loading assets, unloading.
#include "assets/AssetBundle.h"

#include <algorithm>

#include "assets/AssetBundleCreateRequest.h"
#include "assets/AssetBundleRequest.h"
#include "assets/BundleState.h"
#include "base/Error.h"

namespace Engine {

AssetBundle::AssetBundle() : state_(std::make_unique<BundleState>()) {}
// Deleting the unique_ptr's BundleState needs the complete type, which this file has from
// BundleState.h.
AssetBundle::~AssetBundle() = default;

// An Error while opening or reading the index becomes a warning and a null result; exceptions of
// other types pass through to the caller.
AssetBundle* AssetBundle::LoadFromFile(const std::string& path) {
    try {
        auto source = qv::BundleSource::OpenFile(path);
        return BundleState::Open(source, source->ReadIndex(), path).Raw();
    } catch (const Error& e) {
        BundleState::Warn(path, e.what());
        return nullptr;
    }
}

AssetBundle* AssetBundle::LoadFromMemory(const std::vector<uint8_t>& bytes) {
    // The temporary copy selects the overload for rvalues. Passing bytes itself would call this
    // same function again without end.
    return LoadFromMemory(std::vector<uint8_t>(bytes));
}

AssetBundle* AssetBundle::LoadFromMemory(std::vector<uint8_t>&& bytes) {
    try {
        auto source = qv::BundleSource::FromBytes(std::move(bytes));
        return BundleState::Open(source, source->ReadIndex(), "(bytes)").Raw();
    } catch (const Error& e) {
        BundleState::Warn("(bytes)", e.what());
        return nullptr;
    }
}

namespace {

// Opens the source and reads the index on a background job, with c shared between the job and the
// request. A failure is not thrown to the caller but left as text in c->error.
AssetBundleCreateRequest* StartCreate(std::shared_ptr<CreateJob> c) {
    c->job = std::make_shared<qv::BackgroundJob>([c] {
        try {
            auto source = c->source ? c->source : qv::BundleSource::OpenFile(c->path);
            c->index = std::make_unique<qv::BundleIndex>(source->ReadIndex());
            // Set only after the index was read, so a filled opened means that index is filled
            // too.
            c->opened = std::move(source);
        } catch (const std::exception& e) {
            c->error = e.what();
        }
        // Runs after success and failure alike, so c does not hold on to the source it was given.
        c->source.reset();
    });
    // Made before the job starts, so the constructor sees c before the worker can change it.
    auto* request = new AssetBundleCreateRequest(c);
    qv::BackgroundJob::Start(c->job);
    return request;
}

}  // namespace

AssetBundleCreateRequest* AssetBundle::LoadFromFileAsync(const std::string& path) {
    auto c = std::make_shared<CreateJob>();
    c->where = c->path = path;
    return StartCreate(c);
}

AssetBundleCreateRequest* AssetBundle::LoadFromMemoryAsync(const std::vector<uint8_t>& bytes) {
    return LoadFromMemoryAsync(std::vector<uint8_t>(bytes));
}

AssetBundleCreateRequest* AssetBundle::LoadFromMemoryAsync(std::vector<uint8_t>&& bytes) {
    auto c = std::make_shared<CreateJob>();
    c->where = "(bytes)";
    // The source is made here on the caller's thread; only reading the index is left to the job.
    c->source = qv::BundleSource::FromBytes(std::move(bytes));
    return StartCreate(c);
}

Object* AssetBundle::LoadAsset(const std::string& name) {
    return LoadAsset(name, nullptr);
}

Object* AssetBundle::LoadAsset(const std::string& name, const TypeInfo* type) {
    if (!IsAlive()) return nullptr;
    auto found = state_->Match(name, type);
    // If several entries match, only the first is loaded.
    return found.empty() ? nullptr : state_->LoadEntry(found.front());
}

std::vector<Ref<Object>> AssetBundle::LoadAllAssets() {
    return LoadAllAssets(nullptr);
}

std::vector<Ref<Object>> AssetBundle::LoadAllAssets(const TypeInfo* type) {
    std::vector<Ref<Object>> out;
    if (!IsAlive()) return out;
    auto& s = *state_;
    for (size_t e = 0; e < s.objects.size(); ++e) {
        // An entry whose type is unknown is left out when a type is asked for, but is loaded when
        // none is.
        if (type && !(s.types[e] && s.types[e]->IsA(type))) continue;
        if (Object* o = s.LoadEntry(int(e))) out.emplace_back(o);
        // The lists behind s must not be walked further once the index is gone. What was loaded up
        // to then is still returned.
        if (!s.index) break;  // unloaded by what a load ran
    }
    return out;
}

namespace {

// Decodes in the background the entries that the wanted ones need. The wanted list itself stays
// whole in the job, including entries that are already loaded.
AssetBundleRequest* StartAssets(AssetBundle* bundle, std::vector<int> wanted) {
    auto j = std::make_shared<AssetJob>();
    j->bundle = bundle;
    j->wanted = std::move(wanted);
    auto& s = bundle->state();
    std::vector<int> tops;
    for (int e : j->wanted) {
        // An entry with a parent is decoded through that parent. If 5 and 6 have parent 4, wanting
        // 4, 5 and 6 gives the single top 4. Only neighbouring repeats are merged, which is enough
        // where children directly follow their parent.
        int top = s.index->entries[e].parent < 0 ? e : s.index->entries[e].parent;
        if (!s.Loaded(top) && (tops.empty() || tops.back() != top)) tops.push_back(top);
    }
    // Copied for the job, so the worker does not read the bundle's state, which an unload can
    // change meanwhile.
    auto source = s.source;
    auto index = s.index;
    // May be 0, if nothing matched or all is loaded; the job then starts all the same and has
    // nothing to do.
    j->total = int(tops.size());
    j->job = std::make_shared<qv::BackgroundJob>([j, source, index, tops] {
        for (int top : tops) {
            j->decoded.push_back(BundleState::Decode(*source, *index, top));
            // Relaxed order makes this a mere progress count. Seeing it grow does not entitle
            // another thread to read decoded while the job runs.
            j->finished.fetch_add(1, std::memory_order_relaxed);
        }
    });
    auto* request = new AssetBundleRequest(j);
    qv::BackgroundJob::Start(j->job);
    return request;
}

}  // namespace

AssetBundleRequest* AssetBundle::LoadAssetAsync(const std::string& name) {
    return LoadAssetAsync(name, nullptr);
}

AssetBundleRequest* AssetBundle::LoadAssetAsync(const std::string& name, const TypeInfo* type) {
    // Unlike LoadAsset, which returns null for an unloaded bundle, the requests throw.
    if (!IsAlive()) throw ArgumentError("AssetBundle.LoadAssetAsync: the bundle is unloaded");
    auto found = state_->Match(name, type);
    if (found.size() > 1) found.resize(1);
    return StartAssets(this, std::move(found));
}

AssetBundleRequest* AssetBundle::LoadAllAssetsAsync() {
    return LoadAllAssetsAsync(nullptr);
}

AssetBundleRequest* AssetBundle::LoadAllAssetsAsync(const TypeInfo* type) {
    if (!IsAlive()) throw ArgumentError("AssetBundle.LoadAllAssetsAsync: the bundle is unloaded");
    std::vector<int> wanted;
    auto& s = *state_;
    for (size_t e = 0; e < s.types.size(); ++e)
        if (!type || (s.types[e] && s.types[e]->IsA(type))) wanted.push_back(int(e));
    return StartAssets(this, std::move(wanted));
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    if (!state_->index) return out;
    for (auto& e : state_->index->entries)
        if (e.parent < 0) out.push_back(e.path);
    return out;
}

bool AssetBundle::Contains(const std::string& name) const {
    return !state_->Match(name, nullptr).empty();
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (!IsAlive()) return;
    // Destroying the bundle may drop the last other reference to it, so this one keeps it alive
    // until the function returns.
    Ref<AssetBundle> keep(this);
    if (unloadAllLoadedObjects) {
        // Walks over a copy, since destroying an object can run code that changes the bundle's own
        // list. One object may also take others in the list with it, hence the IsAlive test for
        // each.
        auto objects = state_->objects;
        for (auto& o : objects)
            if (o && o->IsAlive()) Object::DestroyImmediate(o.Raw());
    }
    Object::DestroyImmediate(this);
}

bool AssetBundle::isStreamedSceneAssetBundle() const {
    // False once the bundle is closed and its index is gone.
    return state_->index && (state_->index->flags & qv::BundleIndex::kSceneFlag);
}

std::vector<std::string> AssetBundle::GetDependencies() const {
    return state_->index ? state_->index->dependencies : std::vector<std::string>{};
}

AssetBundle* AssetBundle::FindOpen(const std::string& name) {
    return BundleState::FindOpen(name);
}

void AssetBundle::OnDestroy() {
    // Closing happens here and not in Unload, so it does not depend on Unload being the way the
    // bundle was destroyed.
    state_->Close();
}

}  // namespace Engine
