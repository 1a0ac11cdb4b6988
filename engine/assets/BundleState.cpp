// The registry of open bundles and the inside of one: matching names to entries, decoding,
// making objects and binding references between bundles once their targets are open.
#include "assets/BundleState.h"

#include <algorithm>
#include <map>

#include "base/Error.h"
#include "base/Log.h"
#include "base/Path.h"
#include "scene/World.h"

namespace Engine {
namespace {

// Open bundles by lower-case name; a bundle leaves when it is unloaded or destroyed.
// Never destroyed: bundles hold textures, whose GPU copies must not be freed after the device.
std::map<std::string, Ref<AssetBundle>>& OpenBundles() {
    static auto* open = new std::map<std::string, Ref<AssetBundle>>();
    return *open;
}

// A reference whose bundle is not open yet, or whose asset is still being made.
struct PendingRef {
    std::string bundle, path, field;
    // Only its holder is watched for life: FlushPending drops the reference once that object is
    // gone. Its want narrows the match by type, and its set returns false for an object of the
    // wrong type.
    qv::AssetLink link;
};
std::vector<PendingRef>& Pending() {
    static auto* pending = new std::vector<PendingRef>();
    return *pending;
}
// Unloaded bundles stay in memory until the frame ends, as destroyed scene objects do, so that a
// caller holding a plain pointer can still test it.
std::vector<Ref<AssetBundle>>& Retired() {
    static auto* retired = [] {
        // The hook is added once, on first use. Its body calls Retired() again, which is fine only
        // because it runs at a frame's end, when the static is already set.
        World::Get().AddHook(World::Hook::EndOfFrame, [] { Retired().clear(); });
        return new std::vector<Ref<AssetBundle>>();
    }();
    return *retired;
}

// Create calls now nested on the stack, since making one asset can load another. Waiting
// references are retried when this falls back to 0.
int g_loadDepth = 0;
// Binding can load an asset, whose Create ends in FlushPending again; this turns that inner call
// into a no-op and leaves the work to the outer loop.
bool g_flushing = false;

// "ui/icon.png" gives "icon" and "a.tar.gz" gives "a.tar"; a name whose only dot comes first, such
// as ".cfg", stays whole.
std::string BareName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

std::string WithoutExtension(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // The last dot counts only inside the file name: "v1.2/readme" has its dot before the slash
    // and is returned unchanged.
    size_t dot = path.find_last_of('.');
    bool has = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return has ? path.substr(0, dot) : path;
}

// Binds what it can: the target bundle is open and its asset is not half made.
bool TryBind(PendingRef& p) {
    // True means the reference is settled, whether bound or given up with a warning; false asks
    // the caller to keep it waiting.
    AssetBundle* target = AssetBundle::FindOpen(p.bundle);
    if (!target) return false;
    auto& s = target->state();
    auto found = s.Match(p.path, p.link.want);
    if (found.empty()) {
        BundleState::Warn(s.where,
                          "reference '" + p.field + "' points to no asset '" + p.path + "'");
        return true;
    }
    // With several matches the first in index order wins. Load progress is judged on the top-level
    // entry, because a sub-asset is made together with its parent.
    int e = found.front();
    int top = s.index->entries[e].parent < 0 ? e : s.index->entries[e].parent;
    // Assets that refer to each other end up here: A is Loading, makes B, and B asks for A, which
    // has no object yet. The reference waits until A is finished.
    if (s.loads[top] == BundleState::Load::Loading) return false;
    Object* o = s.LoadEntry(e);
    if (o && !p.link.set(o))
        BundleState::Warn(s.where,
                          "reference '" + p.field + "' to '" + p.path + "' has the wrong type");
    return true;
}

void FlushPending() {
    if (g_flushing || Pending().empty()) return;
    g_flushing = true;
    for (bool progress = true; progress;) {
        progress = false;
        // The list is taken out before the walk because TryBind can load assets whose own
        // references are pushed onto Pending() meanwhile, which would invalidate the iteration.
        // Those newcomers get their turn in the next pass, and a pass that settles nothing ends
        // the loop.
        auto now = std::move(Pending());
        Pending().clear();
        for (auto& p : now) {
            if (!p.link.holder || !p.link.holder->IsAlive()) continue;
            if (TryBind(p))
                progress = true;
            else
                Pending().push_back(std::move(p));
        }
    }
    g_flushing = false;
}

}  // namespace

void BundleState::Warn(const std::string& where, const std::string& what) {
    qv::LogWarning("AssetBundle " + where + ": " + what);
}

AssetBundle* BundleState::FindOpen(const std::string& name) {
    auto& open = OpenBundles();
    auto it = open.find(qv::ToLowerAscii(name));
    return it == open.end() ? nullptr : it->second.Get();
}

Ref<AssetBundle> BundleState::Open(std::shared_ptr<const qv::BundleSource> source,
                                   qv::BundleIndex index, const std::string& where) {
    const std::string key = qv::ToLowerAscii(index.name);
    if (OpenBundles().count(key)) {
        qv::LogError("AssetBundle " + where + ": a bundle named '" + index.name +
                     "' is already open");
        return nullptr;
    }
    Ref<AssetBundle> b(new AssetBundle());
    b->name(index.name);
    auto& s = *b->state_;
    s.self = b.Raw();
    s.key = key;
    s.where = where;
    s.source = std::move(source);
    // These vectors run parallel to index.entries: one entry number addresses all of them.
    const size_t n = index.entries.size();
    s.types.resize(n);
    s.subs.resize(n);
    s.objects.resize(n);
    s.loads.assign(n, Load::None);
    for (size_t i = 0; i < n; ++i) {
        auto& e = index.entries[i];
        // This may be null for a type name that is not found; Match then returns the entry only
        // when no type is asked for.
        s.types[i] = Types::FindByName(e.type);
        // Entries are visited in order, so each list is ascending. Create depends on that to pair
        // the made objects with their entries.
        if (e.parent >= 0) s.subs[e.parent].push_back(int(i));
        const std::string path = qv::ToLowerAscii(e.path);
        size_t slash = path.find_last_of('/');
        std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
        // "UI/Icon.png" can be found as "ui/icon.png", "ui/icon", "icon.png" and "icon".
        std::vector<std::string> names{path, WithoutExtension(path), file, BareName(path)};
        // For a plain "icon" all four names are equal; without removing duplicates Match would
        // return the entry four times.
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        for (auto& k : names) s.keys[k].push_back(int(i));
    }
    s.index = std::make_shared<const qv::BundleIndex>(std::move(index));
    // Registration comes before the flush, since TryBind finds its target through the registry.
    // References that waited for this bundle are bound here.
    OpenBundles()[key] = b;
    FlushPending();
    return b;
}

std::vector<int> BundleState::Match(const std::string& name, const TypeInfo* type) const {
    std::vector<int> out;
    if (!index) return out;
    auto it = keys.find(qv::ToLowerAscii(name));
    if (it == keys.end()) return out;
    for (int e : it->second)
        if (!type || (types[e] && types[e]->IsA(type))) out.push_back(e);
    return out;
}

// The Loaded mark alone is not enough, as the object may have been destroyed after it was made.
bool BundleState::Loaded(int e) const {
    return loads[e] == Load::Loaded && objects[e] && objects[e]->IsAlive();
}

DecodedEntry BundleState::Decode(const qv::BundleSource& source, const qv::BundleIndex& index,
                                 int entry) {
    DecodedEntry d;
    d.entry = entry;
    const auto& e = index.entries[entry];
    try {
        auto kind = AssetKinds::Find(e.kind);
        if (!kind) throw FormatError("'" + e.path + "' is of the unknown kind '" + e.kind + "'");
        auto data = std::make_unique<AssetData>();
        data->path = e.path;
        data->name = BareName(e.path);
        data->type = e.type;
        data->bytes = source.Payload(index, e);
        // Sub-assets directly follow their parent, so the walk stops at the first entry with
        // another one: if 5 and 6 have parent 4 and 7 has -1, entry 4 collects 5 and 6.
        for (size_t i = entry + 1; i < index.entries.size() && index.entries[i].parent == entry;
             ++i)
            data->subPaths.push_back(index.entries[i].path);
        if (kind->decode) {
            data->decoded = kind->decode(data->bytes);
            if (!data->decoded) throw FormatError("'" + e.path + "' is damaged");
        }
        d.data = std::move(data);
    } catch (const std::exception& ex) {
        // Failures travel as text, and Create logs them on the main thread.
        d.error = ex.what();
    }
    return d;
}

void BundleState::Create(DecodedEntry& d) {
    const int e = d.entry;
    // The same entry may have been decoded twice; the later result is dropped so that the live
    // object is kept.
    if (Loaded(e) || loads[e] == Load::Loading) return;
    if (!d.data) {
        loads[e] = Load::Failed;
        Warn(where, d.error);
        return;
    }
    loads[e] = Load::Loading;
    ++g_loadDepth;
    try {
        auto kind = AssetKinds::Find(index->entries[e].kind);
        d.data->resolver = this;
        auto made = kind->create(*d.data);
        // Close has emptied loads and objects, so indexing them now would be out of range. The
        // bundle itself still exists, because Retired holds it until the frame ends.
        if (!index) {  // a patched constructor unloaded the bundle
            --g_loadDepth;
            return;
        }
        const auto& mine = subs[e];
        // The asset comes first, then one object per sub-asset: two subs need exactly three. A
        // null sub only marks that sub as Failed, while a null asset fails the whole entry.
        if (made.empty() || !made[0] || made.size() != mine.size() + 1)
            throw FormatError("'" + index->entries[e].path + "' is damaged");
        objects[e] = made[0];
        if (made[0]->name().empty()) made[0]->name(d.data->name);
        for (size_t k = 0; k < mine.size(); ++k) {
            objects[mine[k]] = made[k + 1];
            if (made[k + 1] && made[k + 1]->name().empty())
                made[k + 1]->name(index->entries[mine[k]].path);
            loads[mine[k]] = made[k + 1] ? Load::Loaded : Load::Failed;
        }
        loads[e] = Load::Loaded;
    } catch (const std::exception& ex) {
        if (index) {
            loads[e] = Load::Failed;
            objects[e] = nullptr;
        }
        Warn(where, ex.what());
    }
    if (--g_loadDepth == 0) FlushPending();
}

Object* BundleState::LoadEntry(int e) {
    if (!index || e < 0 || size_t(e) >= objects.size()) return nullptr;
    const int top = index->entries[e].parent < 0 ? e : index->entries[e].parent;
    if (!Loaded(top) && loads[top] != Load::Loading) {
        if (loads[top] == Load::Loaded) loads[top] = Load::None;  // destroyed since: load anew
        // A Failed entry is not tried again from here, so repeated lookups do not repeat the
        // decoding or its warning.
        if (loads[top] == Load::None) {
            auto d = Decode(*source, *index, top);
            Create(d);
        }
    }
    // The index is tested again because Create can run code that closes the bundle.
    return index && Loaded(e) ? objects[e].Raw() : nullptr;
}

void BundleState::Resolve(const std::string& bundle, const std::string& path,
                          const std::string& field, qv::AssetLink link) {
    // An empty bundle name means this bundle. The key is used, not the object's name, which may
    // have changed since it was opened.
    PendingRef p{bundle.empty() ? key : bundle, path, field, std::move(link)};
    if (!TryBind(p)) Pending().push_back(std::move(p));
}

void BundleState::Close() {
    auto& open = OpenBundles();
    auto it = open.find(key);
    // This reference is taken before the registry gives up its own, which might be the last one
    // and would destroy the bundle in the middle of this method.
    Retired().emplace_back(self);
    // Another bundle may have been opened under the same key since, so the entry is erased only if
    // it is this one.
    if (it != open.end() && it->second.Raw() == self) open.erase(it);
    objects.clear();
    loads.clear();
    keys.clear();
    source.reset();
    // A null index is the mark of a closed bundle that Match, LoadEntry and Create test for.
    index.reset();
}

}  // namespace Engine
