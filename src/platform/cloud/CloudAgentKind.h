#pragma once
// The machinery both cloud agents share, kept once per kind of agent so that it outlives a
// replaced agent object: the upload record and its busy mark, the ten pooled result records,
// the result queue, the dirty flag and the image-check switch, and the worker threads.
//
// Workers only take records, queue them (the dirty flag goes up after the record is in) and
// free the busy mark of their own upload. The main thread drains the queue in Deliver and runs
// the callbacks there; a callback that raises is logged and the rest still run. Records taken
// and returned under `lock`, which the agents also hold around their credentials and client.
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "base/Annotate.h"
#include "platform/cloud/CloudParams.h"
#include "platform/cloud/ICloud.h"

namespace QVGame {

class QV_HIDDEN QV_NOSLOT CloudAgentKind {
public:
    static constexpr int32_t kRefused = 211112;

    explicit CloudAgentKind(std::string extraRecordLine) : extraLine_(std::move(extraRecordLine)) {}

    // A free pool record set to these values, or a new one outside the pool.
    Engine::Ref<CloudParams> Take(const std::string& key, const std::string& filePath,
                                  const std::string& msg, EState state, uint64_t upload = 0);
    // Take, queue, then raise the dirty flag.
    void Queue(const std::string& key, const std::string& filePath, const std::string& msg,
               EState state, uint64_t upload = 0, int32_t reason = 0);
    // Fills the empty pool slots; records still waiting for delivery stay where they are.
    void FillPool();
    void Deliver(const ICloud::FileCallback& upload, const ICloud::FileCallback& download,
                 const ICloud::StateCallback& state);

    // Sets the busy mark: the new upload's id, or 0 (and a refusal queued) when one runs.
    uint64_t BeginUpload();
    // BeginUpload, then body(id) on a worker of its own, which must end with EndUpload(id).
    void StartUpload(const std::function<void(uint64_t)>& body);
    // The photo the camera or album is about to give (path, key, old key), and its final path.
    void SetUploadParams(const std::string& path, const std::string& key,
                         const std::string& oldKey);
    void SetUploadPath(const std::string& path);
    // Frees the mark when upload still holds it.
    void EndUpload(uint64_t upload);

    // The three transfers as both agents start them, each with its agent's worker record.
    template <class Param>
    void UploadWith(const std::string& filePath, const std::string& key, const std::string& oldKey,
                    bool needVarify);
    template <class Param>
    static void DownloadWith(const std::string& filePath, const std::string& key);
    template <class Param>
    static void DeleteWith(const std::string& key, const std::string& localPath);
    bool uploading() const { return busy_.load() != 0; }

    std::mutex lock;
    std::atomic<bool> s_isVarifyDirty{false};
    std::atomic<bool> s_needVarify{false};
    // The pending photo (path, key, old key in msg): main thread only.
    Engine::Ref<CloudParams> uploadParam{new CloudParams};

private:
    std::array<Engine::Ref<CloudParams>, 10> pool;
    std::deque<Engine::Ref<CloudParams>> queue;
    std::atomic<uint64_t> busy_{0};
    uint64_t uploads_ = 0;
    std::string extraLine_;
};

// One new thread per cloud operation. Ended threads are joined when the next starts; at exit
// the storage transfers are aborted and every thread joined. A body that raises is logged.
class QV_HIDDEN QV_NOSLOT CloudWorkers {
public:
    static void Start(std::function<void()> body);
    // Waits for every running worker (tests, and the exit).
    static void JoinAll();
    static int running();
};

template <class Param>
void CloudAgentKind::UploadWith(const std::string& filePath, const std::string& key,
                                const std::string& oldKey, bool needVarify) {
    StartUpload([=](uint64_t upload) {
        Param p{key, filePath, oldKey, false, needVarify, upload};
        p.DoUpload();
    });
}

template <class Param>
void CloudAgentKind::DownloadWith(const std::string& filePath, const std::string& key) {
    Param p{key, filePath, "", false, false, 0};
    CloudWorkers::Start([p]() mutable { p.DoDownload(); });
}

template <class Param>
void CloudAgentKind::DeleteWith(const std::string& key, const std::string& localPath) {
    Param p{"", localPath, key, true, false, 0};
    CloudWorkers::Start([p]() mutable { p.DoDelete(); });
}

}  // namespace QVGame
