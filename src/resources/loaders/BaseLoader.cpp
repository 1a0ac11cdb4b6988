/*
 * Keeps the state the loaders share: reference count, load state, result and waiting callbacks. A
 * load goes from Init through the derived Execute to OnFinish, which marks the end and delivers.
 * Disposal takes two steps: Release at zero flags the loader and gives it to LoaderCache, and
 * Dispose later tears it down, or leaves that to OnFinish while the load still runs. Revive undoes
 * the first step.
 */
#include "resources/loaders/BaseLoader.h"

#include <algorithm>

#include "base/Format.h"
#include "core/Logger.h"
#include "core/Timer.h"
#include "resources/ResourceLoader.h"
#include "scene/Time.h"

namespace QVGame {

bool BaseLoader::enableLoaderLog = false;

BaseLoader::BaseLoader() {}

BaseLoader::~BaseLoader() {}

// With one part empty there is no separator, so the bundle "a" and the asset "a" both give "a";
// the loader's type keeps them apart in the cache.
std::string BaseLoader::GenerateKey(const std::string& assetBundlePath,
                                    const std::string& assetPath) {
    if (assetBundlePath.empty()) return assetPath;
    if (assetPath.empty()) return assetBundlePath;
    return assetBundlePath + "|" + assetPath;
}

const std::string& BaseLoader::assetBundlePath() const {
    return assetBundlePath_;
}

const std::string& BaseLoader::assetPath() const {
    return assetPath_;
}

ELoadMode BaseLoader::loadMode() const {
    return loadMode_;
}

LoaderArgs* BaseLoader::args() const {
    return args_.Get();
}

int32_t BaseLoader::refCount() const {
    return refCount_;
}

float BaseLoader::progress() const {
    return progress_;
}

Engine::Object* BaseLoader::resultObject() const {
    return resultObject_.Get();
}

bool BaseLoader::isCompleted() const {
    return loadingState_ == EState::Finished;
}

const std::optional<std::string>& BaseLoader::error() const {
    return error_;
}

// An error text that is set but empty counts as no error.
bool BaseLoader::hasError() const {
    return error_ && !error_->empty();
}

bool BaseLoader::isReadyDisposed() const {
    return isReadyDisposed_;
}

bool BaseLoader::isDisposed() const {
    return isDisposed_;
}

BaseLoader::EState BaseLoader::loadingState() const {
    return loadingState_;
}

// A load that ended with null is a failure even when no error text was set.
bool BaseLoader::isSuccess() const {
    return !hasError() && resultObject() && !isReadyDisposed_;
}

// An Init at 10.0 and an end at 10.25 give 0.25. A loader that never went through Init also gives
// -1.
float BaseLoader::costTime() const {
    return isCompleted() && m_initTime >= 0 ? m_finishTime - m_initTime : -1.0f;
}

Engine::Variant BaseLoader::customData() const {
    return customData_;
}

void BaseLoader::customData(Engine::Variant value) {
    customData_ = std::move(value);
}

// Clears the unique key, so SetUniqueKey has to come after it. The reference count, the persistent
// mark and the registered callbacks are left as they are.
void BaseLoader::Init(const std::string& assetBundlePath, const std::string& assetPath,
                      ELoadMode loadMode, LoaderArgs* args) {
    assetBundlePath_ = assetBundlePath;
    assetPath_ = assetPath;
    loadMode_ = loadMode;
    args_ = args;
    progress_ = 0;
    m_initTime = Engine::Time::realtimeSinceStartup();
    m_uniqueKey.clear();
    resultObject_ = nullptr;
    error_.reset();
    isReadyDisposed_ = isDisposed_ = false;
    loadingState_ = EState::Init;
}

Engine::Component* BaseLoader::GetRoutineCaller() const {
    return ResourceLoader::instance();
}

void BaseLoader::MarkAsPersistent() {
    m_isPersistent = true;
}

void BaseLoader::ClearPersistent() {
    m_isPersistent = false;
}

bool BaseLoader::GetIsPersistent() const {
    return m_isPersistent;
}

void BaseLoader::AddRef() {
    ++refCount_;
}

void BaseLoader::Release() {
    if (isDisposed_) return;
    --refCount_;
    // From 2 references the first Release stops here and the second goes on. The flag keeps a
    // loader that already waits for disposal from being added to the list again.
    if (refCount_ > 0 || m_isPersistent || isReadyDisposed_) return;
    LoaderCache::AddUnusedLoader(this);
    LogVerbose(qv::FormatN("[{0}] <color=yellow>is ready to dispose: </color>\n{1}", LOG_TAG(),
                           m_uniqueKey));
    isReadyDisposed_ = true;
    OnReadyDisposed();
}

// Result and load state were not touched by the release, so clearing the flag is enough to use the
// loader again. The caller must have added its reference before.
void BaseLoader::Revive() {
    isReadyDisposed_ = false;
    if (refCount_ <= 0)
        Logger::LogError(
            qv::FormatN("key={0}, refCount = {1}, Revive没意义", m_uniqueKey, refCount_));
    LogVerbose(qv::FormatN("[{0}] <color=green>revived: </color>\n{1}", LOG_TAG(), m_uniqueKey));
}

void BaseLoader::Dispose() {
    if (isDisposed_) return;
    // Leaving the cache may drop the last reference, and the loader is still needed below.
    Engine::Ref<BaseLoader> keep(this);
    LogVerbose(qv::FormatN("[{0}] try disposing {1}", LOG_TAG(), m_uniqueKey));
    // Taken out before it runs. A loader that is still loading comes here a second time from
    // OnFinish, and the event must not run again then.
    auto event = std::move(DisposeEvent);
    DisposeEvent = nullptr;
    if (event) event();
    // A loader made for one request is in no table; the cache only stops keeping it alive.
    LoaderCache::RemoveLoader(this);
    // One still loading sees isReadyDisposed at its next check and disposes itself then.
    if (isCompleted()) DoDispose();
}

void BaseLoader::ForceDispose() {
    if (refCount_ > 1 && enableLoaderLog)
        Logger::Log(qv::FormatN(
            "[ForceDisose][{0}] {1}还有多({2})个引用，这时候强制卸载，自己确认有没有问题？",
            LOG_TAG(), m_uniqueKey, refCount_));
    // Release lowers this to -1 and so passes its check of the count. The persistent mark has to
    // go first, or Release would stop at it.
    refCount_ = 0;
    m_isPersistent = false;
    Release();
}

void BaseLoader::AddCallback(const LoadAssetCallback& callback) {
    if (!callback.target()) return;
    if (!isCompleted()) {
        _callbacks.push_back(callback);
    } else if (loadMode_ == ELoadMode::Sync) {
        try {
            callback(resultObject());
        } catch (const std::exception& e) {
            Logger::LogError(qv::FormatN("Exception: {0}\nBaseLoader.AddCallback() error, key={1}",
                                         e.what(), m_uniqueKey));
        }
    } else {
        // Two callbacks added in one frame schedule two deliveries; the first serves both and the
        // second finds an empty list.
        _callbacks.push_back(callback);
        ScheduleDelayedDelivery();
    }
}

// Removes the first equal entry only, so a callback that was added twice is still called once.
bool BaseLoader::RemoveCallback(const LoadAssetCallback& callback) {
    auto it = std::find(_callbacks.begin(), _callbacks.end(), callback);
    if (it == _callbacks.end()) return false;
    _callbacks.erase(it);
    return true;
}

void BaseLoader::ClearAllCallbacks() {
    _callbacks.clear();
    m_startDownloadCallback.clear();
}

void BaseLoader::AddStartDownloadCallback(const StartDownloadCallback& callback) {
    if (callback.target()) m_startDownloadCallback.push_back(callback);
}

void BaseLoader::SetUniqueKey(const std::string& key) {
    m_uniqueKey = key;
}

const std::string& BaseLoader::GetUniqueKey() const {
    return m_uniqueKey;
}

std::string BaseLoader::GetCallbackDetails() const {
    return qv::FormatN("_callbacks.Count = {0}, m_startDownloadCallback = {1}", _callbacks.size(),
                       m_startDownloadCallback.empty() ? "null" : "true");
}

// Leaves isDisposed_ alone, so a disposed loader stays disposed although its state is Init again.
// Callbacks still in the lists are dropped without a call.
void BaseLoader::Reset() {
    assetBundlePath_.clear();
    assetPath_.clear();
    loadMode_ = ELoadMode::Async;
    args_ = nullptr;
    customData_ = Engine::Variant();
    progress_ = 0;
    m_uniqueKey.clear();
    resultObject_ = nullptr;
    error_.reset();
    isReadyDisposed_ = false;
    loadingState_ = EState::Init;
    ClearAllCallbacks();
}

bool BaseLoader::MarkFinished() {
    m_finishTime = Engine::Time::realtimeSinceStartup();
    progress_ = 1;
    loadingState_ = EState::Finished;
    if (!isReadyDisposed_) return false;
    // Replaces an error text that was set before.
    error_ = ErrorType::GC;
    return true;
}

void BaseLoader::OnFinish(Engine::Object* result) {
    Engine::Ref<BaseLoader> keep(this);
    // Stored before the callbacks run, since they may read it from the loader. After a release
    // they get null instead, and Dispose can now go through to DoDispose because the state is
    // Finished.
    resultObject_ = result;
    if (MarkFinished()) {
        DoCallbacks(false, nullptr);
        LogVerbose(
            qv::FormatN("[{0}] OnFinish时，isReadyDisposed=true, {1}", LOG_TAG(), m_uniqueKey));
        Dispose();
        return;
    }
    DoCallbacks(isSuccess(), resultObject());
}

// The list is taken out first, so a callback hears of one start at most. Each call has its own
// guard: one that throws does not stop the others.
void BaseLoader::OnStartDownload(const std::string& url) {
    auto callbacks = std::move(m_startDownloadCallback);
    m_startDownloadCallback.clear();
    for (auto& callback : callbacks) {
        try {
            callback(url);
        } catch (const std::exception& e) {
            Logger::LogError(
                qv::FormatN("Exception: {0}\nBaseLoader.OnStartDownload() error, key={1}", e.what(),
                            m_uniqueKey));
        }
    }
}

void BaseLoader::DoCallbacks(bool isOk, Engine::Object* resultObject) {
    Engine::Ref<BaseLoader> keep(this);
    // Holds the result during the delivery, because a callback may dispose the loader and so clear
    // resultObject_.
    Engine::Ref<Engine::Object> value(isOk ? resultObject : nullptr);
    // Taken out first: a callback may add another, which then has a delivery of its own.
    auto callbacks = std::move(_callbacks);
    _callbacks.clear();
    try {
        for (auto& callback : callbacks) callback(value.Get());
    } catch (const std::exception& e) {
        Logger::LogError(qv::FormatN("Exception: {0}\nBaseLoader.DoCallbacks() error, key={1}",
                                     e.what(), m_uniqueKey));
    }
    // The load is over, so callbacks waiting for a download that did not start are dropped.
    m_startDownloadCallback.clear();
}

// If the loader was disposed since the delivery was scheduled, DoDispose has already passed null
// to the callbacks and this finds none.
void BaseLoader::DoCallbackDelay() {
    Engine::Ref<BaseLoader> keep(this);
    Engine::Ref<Engine::Object> value(resultObject());
    auto callbacks = std::move(_callbacks);
    _callbacks.clear();
    try {
        for (auto& callback : callbacks) callback(value.Get());
    } catch (const std::exception& e) {
        Logger::LogError(qv::FormatN("Exception: {0}\nBaseLoader.DoCallbackDelay() error, key={1}",
                                     e.what(), m_uniqueKey));
    }
    m_startDownloadCallback.clear();
}

void BaseLoader::ScheduleDelayedDelivery() {
    Engine::Ref<BaseLoader> keep(this);
    if (auto* timer = Timer::instance()) {
        // The Ref in the lambda keeps the loader alive until the next frame. Without a Timer the
        // callbacks run at once, so they are not lost.
        timer->ScheduleNextFrame([keep] { keep->DoCallbackDelay(); });
        return;
    }
    Logger::LogError("No Timer for the delayed callbacks of " + m_uniqueKey);
    DoCallbackDelay();
}

void BaseLoader::OnReadyDisposed() {}

// Derived classes free what they own and then call this. The flag is set only after the waiting
// callbacks were served; from then on Release returns without counting.
void BaseLoader::DoDispose() {
    if (isDisposed_) return;
    LogVerbose(qv::FormatN("[{0}] <color=red>disposed: </color>\n{1}", LOG_TAG(), m_uniqueKey));
    // Callbacks still waiting for a delayed delivery take the disposal as a failure.
    if (!_callbacks.empty()) DoCallbacks(false, nullptr);
    refCount_ = 0;
    isDisposed_ = true;
    Reset();
}

void BaseLoader::StartLoadRoutine(Engine::Routine routine) {
    if (auto* caller = GetRoutineCaller()) {
        caller->StartRoutine(std::move(routine));
        return;
    }
    Logger::LogError("No ResourceLoader to run the load of " + m_uniqueKey);
    // OnFinish is virtual, so a loader with another kind of result ends in its own way.
    OnFinish(nullptr);
}

void BaseLoader::SetError(const std::string& text) {
    error_ = text;
}

void BaseLoader::Fail(const std::string& text) {
    // Set before OnFinish, so the callbacks can read the reason.
    SetError(text);
    OnFinish(nullptr);
}

void BaseLoader::SetState(EState state) {
    loadingState_ = state;
}

void BaseLoader::SetProgress(float value) {
    progress_ = value;
}

void BaseLoader::SetResult(Engine::Object* result) {
    resultObject_ = result;
}

StartDownloadCallback BaseLoader::CombinedStartDownloadCallback() const {
    if (m_startDownloadCallback.empty()) return nullptr;
    // Captures a copy of the list, so the result does not depend on this loader's life; callbacks
    // registered later are not part of it.
    return StartDownloadCallback([callbacks = m_startDownloadCallback](std::string url) {
        for (auto& callback : callbacks) callback(url);
    });
}

void BaseLoader::LogVerbose(const std::string& text) const {
    if (enableLoaderLog) Logger::Log(text);
}

}  // namespace QVGame
