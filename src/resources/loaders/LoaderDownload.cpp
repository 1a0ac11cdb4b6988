/*
 * Runs one download at a time for a loader and keeps its outcome. Start creates a result block,
 * asks DownloadHelper for a task and counts itself as a waiter on it. The completion callback
 * writes into the block, which the getters read together with the task. Drop gives back both, and
 * the destructor calls it.
 */
#include "resources/loaders/LoaderDownload.h"

#include <unordered_map>

#include "core/Logger.h"
#include "update/DownloadHelper.h"
#include "update/HttpErrors.h"

namespace QVGame {

namespace {

// How many loaders wait on each task.
std::unordered_map<const DownloadTask*, int>& Users() {
    static std::unordered_map<const DownloadTask*, int> users;
    return users;
}

}  // namespace

LoaderDownload::~LoaderDownload() {
    Drop();
}

bool LoaderDownload::Start(const std::string& key, const std::string& md5Path,
                           const std::string& md5, int size, int taskPriority) {
    // Letting go of the earlier block first makes a late callback of the previous download find
    // its weak pointer expired, so it cannot overwrite the new result.
    Drop();
    state_ = std::make_shared<State>();
    std::weak_ptr<State> weak = state_;
    HttpCallback done([weak, md5Path](std::map<std::string, Engine::Variant> result) {
        auto state = weak.lock();
        if (!state) return;
        state->ended = true;
        if (auto it = result.find(DownloadTask::SAVE_FILE_PATH_KEY); it != result.end()) {
            state->savedPath = it->second.AsText();
        } else if (auto e = result.find(HttpErrors::ErrorKey); e != result.end()) {
            state->error = e->second.AsText();
            Logger::LogError(e->second.AsText());
        } else {
            Logger::LogError("Downloading " + md5Path + " failed with an unknown error");
        }
    });
    DownloadTask* task = DownloadHelper::DownloadFile(key, md5Path, md5, size, done, taskPriority);
    if (!task) return false;
    task_ = task;
    // Two loaders on one merged task count 2: the first Forget leaves 1 and the task runs on, the
    // second reaches 0 and disposes it if unfinished.
    ++Users()[task];
    return true;
}

bool LoaderDownload::Running() const {
    if (!task_.Raw() || !state_ || state_->ended) return false;
    return !task_->isDone();
}

DownloadTask* LoaderDownload::task() const {
    return Running() ? task_.Raw() : nullptr;
}

float LoaderDownload::progress() const {
    return task_.Raw() ? task_->progress() : 0.0f;
}

const std::string& LoaderDownload::savedPath() const {
    static const std::string none;
    return state_ ? state_->savedPath : none;
}

// The reference points into the result block, so it must not be kept across the next Start or
// Drop.
const std::optional<std::string>& LoaderDownload::error() const {
    static const std::optional<std::string> none;
    if (state_ && !state_->error && !state_->ended && task_.Raw() && task_->isDone() &&
        !task_->error().empty())
        // Cancelled or disposed in its queue: the task never calls back, but knows why.
        state_->error = task_->error();
    return state_ ? state_->error : none;
}

void LoaderDownload::Forget() {
    if (!task_.Raw()) return;
    auto it = Users().find(task_.Raw());
    if (it != Users().end() && --it->second <= 0) {
        Users().erase(it);
        if (!task_->isDone()) DownloadHelper::DisposeDownloadTask(task_.Raw());
    }
    // Cleared last, because the lookup and the disposal above still need the pointer.
    task_ = nullptr;
}

void LoaderDownload::Drop() {
    Forget();
    state_.reset();
}

}  // namespace QVGame
