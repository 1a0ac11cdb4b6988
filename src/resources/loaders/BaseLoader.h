#pragma once
// The base of the loaders: one thing named by a bundle path and an asset path, loaded once,
// shared by every request for the same key and kept while anyone holds a reference. Every
// request goes through Load, which asks LoaderCache for the live loader of that type and key.
// A loader released to zero waits in the cache's list of released loaders until the next
// collection pass disposes it, unless a new request revives it first.
//
// Callbacks registered before the load ends run when it ends; one added to a finished loader
// runs at once when the loader was created by a Sync request and in the next frame when by an
// Async one. A failed load passes null; `error` says why. A delivery is guarded: the first
// callback that raises is logged and ends it. Waiting on a loader that gets disposed counts as
// its failure, and callbacks still waiting when a loader is disposed get null. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Annotate.h"
#include "base/Callback.h"
#include "base/Ref.h"
#include "base/Variant.h"
#include "resources/loaders/ELoadMode.h"
#include "resources/loaders/LoadCallbacks.h"
#include "resources/loaders/LoaderArgs.h"
#include "scene/Object.h"
#include "scene/Routine.h"

namespace Engine {
class Component;
}

namespace QVGame {

class BaseLoader : public Engine::RefCounted {
public:
    enum class EState : int32_t { Init = 0, Start = 1, Downloading = 2, Loading = 3, Finished = 4 };

    // The error texts a loader sets (besides "cant_start_downloading" and a download's own).
    class ErrorType {
    public:
        static inline const std::string Timeout = "Timeout";
        static inline const std::string GC = "GC";
        static inline const std::string NetworkError = "NetworkError";
        static inline const std::string NotFound = "NotFound";
        static inline const std::string LoadAbFail = "LoadAbFail";
    };

    // The verbose life-cycle lines.
    static bool enableLoaderLog;

    BaseLoader();
    ~BaseLoader() override;

    // The one entry point of every request (see LoaderCache::AutoNew); null for an empty key.
    template <class T>
    QV_HIDDEN static T* Load(const std::string& assetBundlePath, const std::string& assetPath,
                             const LoadAssetCallback& callback,
                             const StartDownloadCallback& startDownloadCallback, ELoadMode loadMode,
                             bool forceCreateNew, LoaderArgs* initArgs);
    // "" when both are empty; the only non-empty one; else "bundle|asset".
    static std::string GenerateKey(const std::string& assetBundlePath,
                                   const std::string& assetPath);

    virtual std::string LOG_TAG() const = 0;
    QV_PROPERTY const std::string& assetBundlePath() const;
    QV_PROPERTY const std::string& assetPath() const;
    QV_PROPERTY ELoadMode loadMode() const;
    QV_PROPERTY LoaderArgs* args() const;
    QV_PROPERTY int32_t refCount() const;
    QV_PROPERTY virtual float progress() const;
    QV_PROPERTY Engine::Object* resultObject() const;
    QV_PROPERTY bool isCompleted() const;
    QV_PROPERTY const std::optional<std::string>& error() const;
    QV_PROPERTY bool hasError() const;
    QV_PROPERTY bool isReadyDisposed() const;
    QV_PROPERTY bool isDisposed() const;
    QV_PROPERTY EState loadingState() const;
    QV_PROPERTY virtual bool isSuccess() const;
    // Seconds from Init to the end of the load; -1 until it ends.
    QV_PROPERTY float costTime() const;
    QV_PROPERTY Engine::Variant customData() const;
    QV_PROPERTY void customData(Engine::Variant value);

    // Created for one request outside the cache's table.
    bool isForceNew = false;
    // Invoked once when the loader is disposed, then cleared.
    Engine::Callback<void()> DisposeEvent;

    virtual void Init(const std::string& assetBundlePath, const std::string& assetPath,
                      ELoadMode loadMode, LoaderArgs* args);
    // Starts the load once; later calls, and calls on a disposed loader, do nothing.
    virtual void Execute() = 0;
    // The component whose routines drive the loads: ResourceLoader's.
    Engine::Component* GetRoutineCaller() const;
    void MarkAsPersistent();
    void ClearPersistent();
    bool GetIsPersistent() const;
    void AddRef();
    void Release();
    void Dispose();
    // Drops every reference and the persistent mark; the next collection pass disposes it.
    void ForceDispose();
    void AddCallback(const LoadAssetCallback& callback);
    bool RemoveCallback(const LoadAssetCallback& callback);
    virtual void ClearAllCallbacks();
    void AddStartDownloadCallback(const StartDownloadCallback& callback);
    void SetUniqueKey(const std::string& key);
    const std::string& GetUniqueKey() const;
    virtual std::string GetCallbackDetails() const;

    // The cache's part of a request. Revive follows the AddRef of a request that found the
    // loader in the list of released loaders.
    void Revive();

protected:
    virtual void Reset();
    virtual void OnFinish(Engine::Object* result);
    void OnStartDownload(const std::string& url);
    void DoCallbacks(bool isOk, Engine::Object* resultObject);
    virtual void DoCallbackDelay();
    virtual void OnReadyDisposed();
    virtual void DoDispose();
    // Finish time, progress 1, state Finished; then true when the loader had been released
    // meanwhile (its error is then "GC").
    bool MarkFinished();
    // The delivery of a finished loader's callbacks in the next frame.
    void ScheduleDelayedDelivery();
    // Runs a load routine on the routine caller; without one the load ends at once with null.
    QV_NOSLOT void StartLoadRoutine(Engine::Routine routine);
    void SetError(const std::string& text);
    // Sets the error text and ends the load with no result.
    void Fail(const std::string& text);
    void SetState(EState state);
    void SetProgress(float value);
    void SetResult(Engine::Object* result);
    // The start-download callbacks registered so far, as one callback for a loader this one
    // waits on; null when there are none.
    StartDownloadCallback CombinedStartDownloadCallback() const;
    void LogVerbose(const std::string& text) const;

private:
    std::string assetBundlePath_, assetPath_;
    ELoadMode loadMode_ = ELoadMode::Async;
    Engine::Ref<LoaderArgs> args_;
    Engine::Variant customData_;
    int32_t refCount_ = 0;
    float progress_ = 0;
    Engine::Ref<Engine::Object> resultObject_;
    std::optional<std::string> error_;
    bool isReadyDisposed_ = false, isDisposed_ = false;
    EState loadingState_ = EState::Init;
    std::vector<StartDownloadCallback> m_startDownloadCallback;
    bool m_isPersistent = false;
    float m_initTime = -1, m_finishTime = -1;
    std::vector<LoadAssetCallback> _callbacks;
    std::string m_uniqueKey;
};

}  // namespace QVGame

#include "resources/loaders/LoaderCache.h"

namespace QVGame {

template <class T>
T* BaseLoader::Load(const std::string& assetBundlePath, const std::string& assetPath,
                    const LoadAssetCallback& callback,
                    const StartDownloadCallback& startDownloadCallback, ELoadMode loadMode,
                    bool forceCreateNew, LoaderArgs* initArgs) {
    return LoaderCache::AutoNew<T>(assetBundlePath, assetPath, callback, startDownloadCallback,
                                   loadMode, forceCreateNew, initArgs);
}

}  // namespace QVGame
