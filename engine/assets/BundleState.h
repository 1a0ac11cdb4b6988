#pragma once
// The inside of an open bundle, shared by the bundle and its requests. Not bound.
#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/AssetBundle.h"
#include "assets/AssetKinds.h"
#include "assets/BackgroundJob.h"
#include "assets/BundleFormat.h"
#include "assets/Template.h"

namespace Engine {

// Made on a worker; read on the main thread only after the job is done.
struct DecodedEntry {
    int entry = -1;
    std::unique_ptr<AssetData> data;  // null when reading or decoding failed
    std::string error;
};

struct QV_HIDDEN BundleState : qv::AssetResolver {
    enum class Load : uint8_t { None, Loading, Loaded, Failed };

    AssetBundle* self = nullptr;
    std::string key;    // the lower-case name it is open under (scripts may rename the object)
    std::string where;  // the file, or "bytes", for messages
    std::shared_ptr<const qv::BundleSource> source;
    std::shared_ptr<const qv::BundleIndex> index;
    std::vector<const TypeInfo*> types;
    std::unordered_map<std::string, std::vector<int>> keys;  // lower-case name -> entries
    std::vector<std::vector<int>> subs;                      // entry -> its sub-assets
    std::vector<Ref<Object>> objects;
    std::vector<Load> loads;

    // Registers the bundle under its name; null (logged) when one of that name is open.
    static Ref<AssetBundle> Open(std::shared_ptr<const qv::BundleSource> source,
                                 qv::BundleIndex index, const std::string& where);
    // The bundle open under the name (any case), or null.
    static AssetBundle* FindOpen(const std::string& name);
    static void Warn(const std::string& where, const std::string& what);
    // Entries that match, in order.
    std::vector<int> Match(const std::string& name, const TypeInfo* type) const;
    bool Loaded(int entry) const;
    Object* LoadEntry(int entry);
    // The entry's payload read and decoded; any thread.
    static DecodedEntry Decode(const qv::BundleSource& source, const qv::BundleIndex& index,
                               int entry);
    // Main thread: makes the objects of a decoded top-level entry (unless already loaded).
    void Create(DecodedEntry& decoded);
    void Resolve(const std::string& bundle, const std::string& path, const std::string& field,
                 qv::AssetLink link) override;
    void Close();
};

struct CreateJob {
    std::string where;
    std::shared_ptr<const qv::BundleSource> source;  // the bytes, or null for a file
    std::string path;
    std::shared_ptr<qv::BackgroundJob> job;
    // Results.
    std::shared_ptr<const qv::BundleSource> opened;
    std::unique_ptr<qv::BundleIndex> index;
    std::string error;
};

struct AssetJob {
    Ref<AssetBundle> bundle;
    std::vector<int> wanted;  // the entries whose objects are the results, in order
    std::vector<DecodedEntry> decoded;
    int total = 0;  // entries to decode
    std::atomic<int> finished{0};
    std::shared_ptr<qv::BackgroundJob> job;
};

}  // namespace Engine
