#pragma once
// A bundle of assets in our own format (see BundleFormat.h), opened from a file or from bytes.
// Opening reads and checks the index only, so it costs in proportion to the index, not to the
// payloads, which are read when their asset loads. Damage of any kind (wrong magic or version, a
// count or offset beyond the bytes, a checksum mismatch) gives null with the reason logged. Only
// one bundle of a name is open at a time; opening a second gives null.
//
// Assets are found by path ("Textures/Logo.png"), path without extension, or bare name ("logo",
// "logo.png"), ignoring case; with a type, only assets of that class or a derived one. The first
// match in the bundle's order wins. A second load gives the same object while it lives. Load-all
// gives every asset and sub-asset (an atlas's sprites) in the bundle's order. References to assets
// of other bundles are bound when the asset loads, or once that bundle opens.
//
// The asynchronous forms read and decode on a worker and make the objects on the main thread in
// a later frame; a file request never completes inside its call. Hold the returned request in a
// Ref (a script holds it by handle); an unloaded bundle's memory stays until the frame ends.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "reflect/Type.h"
#include "scene/Object.h"

namespace Engine {

class AssetBundleCreateRequest;
class AssetBundleRequest;
struct BundleState;

class AssetBundle : public Object {
public:
    ~AssetBundle() override;

    static AssetBundle* LoadFromFile(const std::string& path);
    static AssetBundle* LoadFromMemory(const std::vector<uint8_t>& bytes);
    static AssetBundleCreateRequest* LoadFromFileAsync(const std::string& path);
    static AssetBundleCreateRequest* LoadFromMemoryAsync(const std::vector<uint8_t>& bytes);
    // The same, taking the bytes over instead of copying them.
    QV_HIDDEN static AssetBundle* LoadFromMemory(std::vector<uint8_t>&& bytes);
    QV_HIDDEN static AssetBundleCreateRequest* LoadFromMemoryAsync(std::vector<uint8_t>&& bytes);

    // Null when absent, when its kind is unknown or its data is damaged.
    Object* LoadAsset(const std::string& name);
    Object* LoadAsset(const std::string& name, const TypeInfo* type);
    std::vector<Ref<Object>> LoadAllAssets();
    std::vector<Ref<Object>> LoadAllAssets(const TypeInfo* type);
    AssetBundleRequest* LoadAssetAsync(const std::string& name);
    AssetBundleRequest* LoadAssetAsync(const std::string& name, const TypeInfo* type);
    AssetBundleRequest* LoadAllAssetsAsync();
    AssetBundleRequest* LoadAllAssetsAsync(const TypeInfo* type);
    // The paths of the assets (not of sub-assets), in the bundle's order.
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(const std::string& name) const;
    // false: loaded objects stay alive while held; true: they are destroyed too. Either way the
    // bundle tests as none afterwards and its name may be opened again.
    void Unload(bool unloadAllLoadedObjects);
    QV_PROPERTY bool isStreamedSceneAssetBundle() const;
    // The names of the bundles whose assets this one references.
    std::vector<std::string> GetDependencies() const;

    // The open bundle of that name (ignoring case), or null.
    QV_HIDDEN static AssetBundle* FindOpen(const std::string& name);
    QV_HIDDEN BundleState& state() const { return *state_; }

protected:
    void OnDestroy() override;

private:
    friend struct BundleState;
    AssetBundle();
    std::unique_ptr<BundleState> state_;
};

}  // namespace Engine
