#include "platform/cloud/CloudAgentKind.h"

#include <list>
#include <memory>
#include <thread>

#include "core/Logger.h"
#include "net/StorageRequest.h"

namespace QVGame {

Engine::Ref<CloudParams> CloudAgentKind::Take(const std::string& key, const std::string& filePath,
                                              const std::string& msg, EState state,
                                              uint64_t upload) {
    {
        std::lock_guard g(lock);
        for (auto& slot : pool)
            if (slot && !slot->isUsing) {
                slot->isUsing = true;
                slot->Set(key, filePath, msg, state);
                slot->upload = upload;
                return slot;
            }
    }
    if (!extraLine_.empty()) Logger::Log(extraLine_);
    Engine::Ref<CloudParams> extra(new CloudParams(key, filePath, msg, state));
    extra->isUsing = true;
    extra->upload = upload;
    return extra;
}

void CloudAgentKind::Queue(const std::string& key, const std::string& filePath,
                           const std::string& msg, EState state, uint64_t upload, int32_t reason) {
    Engine::Ref<CloudParams> record = Take(key, filePath, msg, state, upload);
    {
        std::lock_guard g(lock);
        record->reason = reason;
        queue.push_back(record);
    }
    s_isVarifyDirty.store(true);
}

void CloudAgentKind::FillPool() {
    std::lock_guard g(lock);
    for (auto& slot : pool)
        if (!slot || !slot->isUsing) slot = new CloudParams;
}

void CloudAgentKind::Deliver(const ICloud::FileCallback& upload,
                             const ICloud::FileCallback& download,
                             const ICloud::StateCallback& state) {
    if (!s_isVarifyDirty.exchange(false)) return;
    for (;;) {
        CloudParams r;
        {
            std::lock_guard g(lock);
            if (queue.empty()) return;
            Engine::Ref<CloudParams> head = queue.front();
            queue.pop_front();
            r.Set(head->key, head->filePath, head->msg, head->state);
            r.reason = head->reason;
            r.upload = head->upload;
            head->isUsing = false;
        }
        try {
            switch (r.state) {
                case EState::Varifying:
                    EndUpload(r.upload);
                    if (state) state(r.msg, r.key, r.filePath);
                    break;
                case EState::Uploading:
                    if (r.reason == 0) EndUpload(r.upload);
                    if (upload) upload(true, r.key, r.filePath, r.reason);
                    break;
                case EState::Downloading:
                    if (download) download(true, r.key, r.filePath, r.reason);
                    break;
                case EState::None:
                    break;
            }
        } catch (const std::exception& e) {
            Logger::LogError("[cloud] a result callback failed: " + std::string(e.what()));
        }
    }
}

uint64_t CloudAgentKind::BeginUpload() {
    uint64_t id;
    {
        std::lock_guard g(lock);
        id = ++uploads_;
    }
    uint64_t none = 0;
    if (busy_.compare_exchange_strong(none, id)) return id;
    Queue(uploadParam->key, uploadParam->filePath, "", EState::Uploading, 0, kRefused);
    return 0;
}

void CloudAgentKind::StartUpload(const std::function<void(uint64_t)>& body) {
    const uint64_t upload = BeginUpload();
    if (!upload) return;
    try {
        CloudWorkers::Start([body, upload] { body(upload); });
    } catch (...) {
        EndUpload(upload);
        throw;
    }
}

void CloudAgentKind::SetUploadParams(const std::string& path, const std::string& key,
                                     const std::string& oldKey) {
    uploadParam->filePath = path;
    uploadParam->key = key;
    uploadParam->msg = oldKey;
}

void CloudAgentKind::SetUploadPath(const std::string& path) {
    uploadParam->filePath = path;
}

void CloudAgentKind::EndUpload(uint64_t upload) {
    if (upload == 0) return;
    busy_.compare_exchange_strong(upload, 0);
}

namespace {

struct Workers {
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> ended;
    };
    std::mutex mutex;
    std::list<Worker> list;

    // Takes out the workers whose bodies have returned (their join is quick) or all.
    std::list<Worker> Take(bool all) {
        std::lock_guard g(mutex);
        std::list<Worker> out;
        for (auto it = list.begin(); it != list.end();) {
            auto next = std::next(it);
            if (all || it->ended->load()) out.splice(out.end(), list, it);
            it = next;
        }
        return out;
    }
    void JoinAll() {
        for (auto& w : Take(true)) w.thread.join();
    }
    ~Workers() {
        qv::AbortStorageTransfers();
        JoinAll();
    }
};

Workers& workers() {
    static Workers w;
    return w;
}

}  // namespace

void CloudWorkers::Start(std::function<void()> body) {
    Workers& w = workers();
    for (auto& done : w.Take(false)) done.thread.join();
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::thread t([body = std::move(body), ended] {
        try {
            body();
        } catch (const std::exception& e) {
            Logger::LogWarning("[cloud] a worker failed: " + std::string(e.what()));
        }
        ended->store(true);
    });
    std::lock_guard g(w.mutex);
    w.list.push_back({std::move(t), ended});
}

void CloudWorkers::JoinAll() {
    workers().JoinAll();
}

int CloudWorkers::running() {
    Workers& w = workers();
    std::lock_guard g(w.mutex);
    int n = 0;
    for (auto& x : w.list) n += x.ended->load() ? 0 : 1;
    return n;
}

}  // namespace QVGame
