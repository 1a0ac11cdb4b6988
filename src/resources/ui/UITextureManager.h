#pragma once
// The cache of every image the UI shows from outside its packages: single textures and atlas
// sprites from bundles, raw image files from the package, loose files on desktop. One item per
// url, shared by reference counts (the UI texture's own once it exists, the item's pending count
// before); queued items load through at most `maxRoutineCount` tasks; items idle and
// unreferenced for `m_poolReferenceTime` seconds are freed by the idle check, which runs only
// after Lua starts it. Urls: "bundle|asset"; under the single tag a texture, else a sprite of an
// atlas bundle whose page all its sprites share; containing the raw asset folder a package file.
//
// Every request is answered once: callbacks leave the item before they run, a request for a
// cancelled item queues it again, an item freed while queued is never loaded in its reused form,
// and a load that ends after its item went releases what arrived, once. A component of the boot
// scene; ClearAll on restart and destruction. Main thread.
#include <cfloat>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "base/Callback.h"
#include "graphics/Texture2D.h"
#include "reflect/Type.h"
#include "scene/Component.h"
#include "scene/Routine.h"
#include "ui/UiTexture.h"

namespace QVGame {

class AssetLoader;

class UITextureManager : public Engine::Component {
public:
    enum class LoadingState { Init = 0, Canceled = 1, Loading = 2, Loaded = 3 };
    using OnLoadSuccess = Engine::Callback<void(std::string url, UI::UiTexture* texture)>;
    using OnLoadFailed = Engine::Callback<void(std::string url, std::string error)>;

    // One cache item (its fields and steps are the cache's own).
    struct QV_HIDDEN LoadItem;
    using ItemRef = Engine::Ref<LoadItem>;

    UITextureManager();
    ~UITextureManager() override;
    QV_PROPERTY static UITextureManager* instance();

    // Takes a reference for the caller (UnloadTexture gives it back).
    void LoadTexture(const std::string& url, const OnLoadSuccess& onLoadSuccess,
                     const OnLoadFailed& onLoadFailed, bool isAsyncLoading,
                     const Engine::TypeInfo* assetType);
    // Takes none: the item becomes idle once loaded.
    void LoadUrl(const std::string& url, const OnLoadSuccess& onLoadSuccess,
                 const OnLoadFailed& onLoadFailed, bool isAsyncLoading,
                 const Engine::TypeInfo* assetType);
    void UnloadTexture(const std::string& url, const std::string& name);
    bool HasLoaded(const std::string& url) const;
    std::vector<std::string> GetTexturePool() const;
    void StartTexturePoolCheck(float checkTime, float referTime);
    void SetMaxRoutineCount(int count);
    QV_PROPERTY int maxRoutineCount() const;
    void SetSinglePrefix(const std::string& value);
    std::string GetSinglePrefix() const;
    void SetSingleTag(const std::string& value);
    std::string GetSingleTag() const;
    void SetRawAssetDir(const std::string& value);
    bool IsRawAssets(const std::string& url) const;
    void ClearAll();
    // Items, spare items, queued items and atlas pages held now (for tests and tools).
    QV_PROPERTY int itemCount() const;
    QV_PROPERTY int atlasCount() const;
    QV_PROPERTY int queuedCount() const;
    QV_PROPERTY int spareCount() const;

    static constexpr int MAX_ROUTINE = 16;
    static constexpr int MAX_POOL_ITEM = 100;

protected:
    void Awake() override;
    void OnDestroyed() override;

private:
    void AddLoader(const std::string& url, const OnLoadSuccess& onLoadSuccess,
                   const OnLoadFailed& onLoadFailed, bool isAsyncLoading,
                   const Engine::TypeInfo* assetType, bool needRef);
    QV_NOSLOT void Enqueue(LoadItem* item);
    void CheckLoading();
    QV_NOSLOT Engine::Routine StartLoading(int slot);
    QV_NOSLOT Engine::Routine LoadFromAssetBundle(ItemRef item, uint64_t serial);
    QV_NOSLOT Engine::Routine LoadFromRawAssets(ItemRef item, uint64_t serial);
    QV_NOSLOT Engine::Routine LoadFromProjectUI(ItemRef item, uint64_t serial);
    QV_NOSLOT void OnBundleAsset(const ItemRef& item, uint64_t serial, AssetLoader* loader,
                                 Engine::Object* asset);
    void FreeIdleIcons();
    void ClearUnusedTexture(bool force);
    QV_NOSLOT LoadItem* Live(const ItemRef& item, uint64_t serial) const;
    static bool GetAbAndAssetNameFromUrl(const std::string& url, std::string& abName,
                                         std::string& assetName);
    QV_NOSLOT static void AdoptRaw(LoadItem* item, Engine::Texture2D* t, const std::string& from);
    static std::string GetFullPathInProjectUI(const std::string& relativePath);
    std::string GetFullPathInProjectUIWithAb(const std::string& url) const;
    QV_NOSLOT static std::vector<ItemRef>& Spares();
    QV_NOSLOT static ItemRef GetLoadItem();
    QV_NOSLOT static void ReturnLoadItem(const ItemRef& item);

    float m_poolCheckTime = 5, m_poolReferenceTime = 10;
    std::string m_siglePrefix = "abs://", m_singleTag = "ui/single/", m_rawAssetDir = "agent/";
    std::map<std::string, ItemRef> m_UiTexturePool;
    std::map<std::string, Engine::Ref<UI::UiTexture>> m_atlasPool;
    struct Queued {
        ItemRef item;
        uint64_t serial;
    };
    std::deque<Queued> m_workLoaders;
    // Spare items for reuse, at most MAX_POOL_ITEM.
    QV_NOSLOT static std::vector<ItemRef> s_loadItemPool;
    std::vector<std::string> m_toRemoveKeys;
    Engine::Ref<Engine::Coroutine> m_loadingRoutines[MAX_ROUTINE];
    int maxRoutineCount_ = 1;
    int slotGen_[MAX_ROUTINE] = {};
};

}  // namespace QVGame
