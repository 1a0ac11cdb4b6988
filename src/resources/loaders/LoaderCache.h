#pragma once
// The registry behind BaseLoader::Load: one table of live loaders per loader type, keyed by the
// request key, so that every request for one bundle or asset shares one loader; the list of
// released loaders with their release time; and the collection pass that disposes them, run
// every GcTimeInterval seconds of scaled game time (so never while the time scale is 0).
// Loaders created for one request (forceCreateNew) are in no table. Main thread only.
#include <string>
#include <typeindex>

#include "base/Annotate.h"
#include "reflect/Type.h"
#include "resources/loaders/ELoadMode.h"
#include "resources/loaders/LoadCallbacks.h"
#include "resources/loaders/LoaderArgs.h"

namespace QVGame {

class BaseLoader;

class LoaderCache {
public:
    // How long a released loader waits at least before a pass disposes it.
    static constexpr float LoaderDisposeTime = 0.0f;
    // 1 s in debug builds, 3 s otherwise.
    QV_PROPERTY static float GcTimeInterval();

    // Finds or creates the loader of type T for the request, adds a reference, revives it when
    // it was released, registers both callbacks and starts it. Null for an empty key.
    template <class T>
    QV_HIDDEN static T* AutoNew(const std::string& assetBundlePath, const std::string& assetPath,
                                const LoadAssetCallback& callback,
                                const StartDownloadCallback& startDownloadCallback,
                                ELoadMode loadMode, bool forceCreateNew, LoaderArgs* initArgs) {
        return static_cast<T*>(AutoNewOf(
            typeid(T), [] { return static_cast<BaseLoader*>(new T()); }, assetBundlePath, assetPath,
            callback, startDownloadCallback, loadMode, forceCreateNew, initArgs));
    }
    template <class T>
    QV_HIDDEN static int GetCount() {
        return CountOf(typeid(T));
    }
    // 0 when the table holds no loader under the key.
    template <class T>
    QV_HIDDEN static int GetRefCount(const std::string& uniqueKey) {
        return RefCountOf(typeid(T), uniqueKey);
    }

    static BaseLoader* __GetLoader(const Engine::TypeInfo* type, const std::string& uniqueKey);
    static void AddUnusedLoader(BaseLoader* loader);
    // Takes the loader's entry out of its table, only when the entry is this loader.
    static bool RemoveLoader(BaseLoader* loader);
    static void CheckGcCollect();
    static void ForceGcCollect();
    // Disposes every cached loader (the in-place restart).
    static void ClearCaches();

    QV_HIDDEN static bool IsUnused(const BaseLoader* loader);
    // Released loaders waiting for a pass.
    QV_HIDDEN static int UnusedCount();

private:
    using Factory = BaseLoader* (*)();
    QV_NOSLOT static BaseLoader* AutoNewOf(std::type_index type, Factory make,
                                           const std::string& assetBundlePath,
                                           const std::string& assetPath,
                                           const LoadAssetCallback& callback,
                                           const StartDownloadCallback& startDownloadCallback,
                                           ELoadMode loadMode, bool forceCreateNew,
                                           LoaderArgs* initArgs);
    QV_NOSLOT static int CountOf(std::type_index type);
    QV_NOSLOT static int RefCountOf(std::type_index type, const std::string& uniqueKey);
    static void GcCollect(float curTime);
};

}  // namespace QVGame
