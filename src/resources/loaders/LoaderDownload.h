#pragma once
// The download step of the bundle and raw-bytes loaders: a file only on the server is fetched
// through DownloadHelper into the update directory. Two loaders may wait on one task (the
// download manager merges requests of one key), so a loader that goes away disposes the task
// only when no other loader still waits on it. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "base/Annotate.h"
#include "base/Ref.h"
#include "update/DownloadTask.h"

namespace QVGame {

class QV_HIDDEN QV_NOSLOT LoaderDownload {
public:
    LoaderDownload() = default;
    LoaderDownload(const LoaderDownload&) = delete;
    LoaderDownload& operator=(const LoaderDownload&) = delete;
    ~LoaderDownload();

    // False when the download cannot start.
    bool Start(const std::string& key, const std::string& md5Path, const std::string& md5, int size,
               int taskPriority);
    // A task is held and has not ended.
    bool Running() const;
    DownloadTask* task() const;
    float progress() const;
    // After the end: the saved file ("" when none) and the reason of a failure, when known.
    const std::string& savedPath() const;
    const std::optional<std::string>& error() const;
    // Lets go of the task; disposes it when no other loader waits on it.
    void Drop();

private:
    struct State {
        bool ended = false;
        std::string savedPath;
        std::optional<std::string> error;
    };
    void Forget();

    Engine::Ref<DownloadTask> task_;
    std::shared_ptr<State> state_;
};

}  // namespace QVGame
