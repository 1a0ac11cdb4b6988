#include "update/DownloadHelper.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>

#include "base/Error.h"
#include "base/Path.h"
#include "base/Paths.h"
#include "core/Logger.h"
#include "net/Network.h"
#include "update/DownloadManager.h"
#include "update/HttpErrors.h"

namespace QVGame {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> s_allHost;
std::map<std::string, int> s_hostInfo;
int s_maxFailTimes = 10;
bool s_allHostDisable = false;
std::string s_fileSaveRoot;
int s_maxRetryTimes = 3;
int s_lastHostRejoinChance = 30;
std::string _logFilePath;
std::unique_ptr<std::ofstream> _logWriter;

std::mt19937& Random() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

int Uniform(int count) {
    return std::uniform_int_distribution<int>(0, count - 1)(Random());
}

// One download as its callers see it, across every attempt of its task.
struct Pending {
    Engine::Ref<DownloadTask> task;
    int index = 0;
    std::vector<HttpCallback> callers;

    void Deliver(const std::map<std::string, Engine::Variant>& result) {
        auto snapshot = std::move(callers);
        callers.clear();
        for (auto& c : snapshot) c(result);
    }
};
std::map<DownloadTask*, std::weak_ptr<Pending>> s_pending;

std::string Text(const std::map<std::string, Engine::Variant>& r, const std::string& key,
                 const std::string& otherwise) {
    auto it = r.find(key);
    return it == r.end() ? otherwise : it->second.ToString();
}

void OnAttemptEnd(const std::shared_ptr<Pending>& p,
                  const std::map<std::string, Engine::Variant>& result) {
    DownloadTask* task = p->task.Raw();
    DownloadTaskParameters* param = task->parameters();
    const std::string host = param ? param->host : "";
    const std::string key = param ? param->key : "";
    const std::string path = param ? param->relativePath : "";
    auto status = result.find("status");
    const bool ok = status != result.end() && status->second.AsInteger() == 200 &&
                    result.count(DownloadTask::SAVE_FILE_PATH_KEY);
    if (ok) {
        DownloadHelper::OnHostDownloadFinish(true, key, host, "", "", path);
        return p->Deliver(result);
    }
    const std::string type = Text(result, HttpErrors::ErrorTypeKey, HttpErrors::TYPE_UNKNOWN);
    const std::string error = Text(result, HttpErrors::ErrorKey, "");
    DownloadHelper::OnHostDownloadFinish(false, key, host, type, error, path);
    // A cancelled download is over: it is not tried again elsewhere.
    if (type == HttpErrors::TYPE_CANCEL || task->retryTimes() >= s_maxRetryTimes)
        return p->Deliver(result);
    task->retryTimes(task->retryTimes() + 1);
    p->index = p->index + 1 < int(s_allHost.size()) ? p->index + 1 : -1;
    const std::string next = DownloadHelper::GetAvailableHost(p->index);
    if (next.empty()) return p->Deliver(result);
    task->ChangeHostAndRestart(next);
}

std::string ChooseWhenAllDisabled(int& index) {
    const int n = int(s_allHost.size());
    if (n == 1)
        index = 0;
    else if (n == 2)
        index = Uniform(2);
    else {
        bool rejoin = s_lastHostRejoinChance >= 100 ||
                      (s_lastHostRejoinChance > 0 && Uniform(100) <= s_lastHostRejoinChance);
        index = Uniform(rejoin ? n : n - 1);
    }
    return s_allHost[size_t(index)];
}

}  // namespace

DownloadHelper::LogLevel DownloadHelper::logLevel = DownloadHelper::LogLevel::OnlyFail;
double DownloadHelper::logExpireDays = 30;

void DownloadHelper::AddDownloadHost(const std::string& hostUrl) {
    if (s_hostInfo.count(hostUrl)) return;
    s_allHost.push_back(hostUrl);
    s_hostInfo[hostUrl] = 0;
}

void DownloadHelper::SetMaxFailTimes(int times) {
    s_maxFailTimes = times;
}

void DownloadHelper::SetGlobalRetryTimes(int times) {
    s_maxRetryTimes = times;
}

void DownloadHelper::SetLastHostRejoinChance(int chance) {
    s_lastHostRejoinChance = std::clamp(chance, 0, 100);
}

void DownloadHelper::SetFileSaveRoot(const std::string& root) {
    s_fileSaveRoot = root;
}

std::string DownloadHelper::fileSaveRoot() {
    return s_fileSaveRoot;
}

int DownloadHelper::lastHostRejoinChance() {
    return s_lastHostRejoinChance;
}

bool DownloadHelper::isHostAvailable(const std::string& hostUrl) {
    auto it = s_hostInfo.find(hostUrl);
    return it == s_hostInfo.end() || it->second < s_maxFailTimes;
}

bool DownloadHelper::HasNextHost(int index) {
    return index < int(s_allHost.size());
}

std::string DownloadHelper::CheckHost(const std::string& hostUrl) {
    if (isHostAvailable(hostUrl)) return hostUrl;
    std::string other = GetAvailableHost();
    return other.empty() ? hostUrl : other;
}

std::string DownloadHelper::GetAvailableHost() {
    int index = -1;
    return GetAvailableHost(index);
}

std::string DownloadHelper::GetAvailableHost(int& index) {
    const int n = int(s_allHost.size());
    if (n == 0) return "";
    if (s_allHostDisable) return ChooseWhenAllDisabled(index);
    if (index >= n) return "";
    const int from = std::max(0, index);
    for (int k = 0; k < n; ++k) {
        const int i = (from + k) % n;
        if (s_hostInfo[s_allHost[size_t(i)]] < s_maxFailTimes) {
            index = i;
            return s_allHost[size_t(i)];
        }
    }
    s_allHostDisable = true;
    return ChooseWhenAllDisabled(index);
}

int DownloadHelper::GetHostFailTimes(const std::string& hostUrl) {
    auto it = s_hostInfo.find(hostUrl);
    return it == s_hostInfo.end() ? -1 : it->second;
}

bool DownloadHelper::isNetworkEnable() {
    return Engine::Network::internetReachable();
}

bool DownloadHelper::CheckEnableDownload(int64_t size) {
    DownloadManager* m = DownloadManager::instance();
    return m && m->CheckEnableDownload(size);
}

void DownloadHelper::Clear() {
    s_allHostDisable = false;
    s_allHost.clear();
    s_hostInfo.clear();
    CloseLogger();
}

void DownloadHelper::CancelDownloadTask(DownloadTask* task) {
    if (DownloadManager* m = DownloadManager::instance()) m->CancelDownloadTask(task);
}

void DownloadHelper::DisposeDownloadTask(DownloadTask* task) {
    if (DownloadManager* m = DownloadManager::instance()) m->DisposeDownloadTask(task);
}

DownloadTask* DownloadHelper::DownloadFile(const std::string& key, const std::string& md5Path,
                                           const std::string& md5, int size,
                                           const HttpCallback& callback, int taskPriority) {
    return DownloadFileForLua(false, key, md5Path, md5Path, md5, size, 10, true, callback,
                              taskPriority);
}

DownloadTask* DownloadHelper::DownloadFileFromLua(const std::string& relativePath,
                                                  const std::string& saveFileRelativePath,
                                                  const std::string& md5, int size, int timeout,
                                                  bool topPriority, const HttpCallback& callback) {
    return DownloadFileForLua(false, relativePath, relativePath, saveFileRelativePath, md5, size,
                              timeout, topPriority, callback, 0);
}

DownloadTask* DownloadHelper::DownloadFileInBackgroundFromLua(
    const std::string& relativePath, const std::string& saveFileRelativePath,
    const std::string& md5, int size, int timeout, bool topPriority, const HttpCallback& callback) {
    return DownloadFileForLua(true, relativePath, relativePath, saveFileRelativePath, md5, size,
                              timeout, topPriority, callback, 0);
}

DownloadTask* DownloadHelper::DownloadFileForLua(bool inBackground, const std::string& key,
                                                 const std::string& relativePath,
                                                 const std::string& saveFileRelativePath,
                                                 const std::string& md5, int size, int timeout,
                                                 bool topPriority, const HttpCallback& callback,
                                                 int taskPriority) {
    if (s_fileSaveRoot.empty()) {
        Logger::LogError("Did not set the file save root");
        return nullptr;
    }
    int index = 0;
    const std::string host = GetAvailableHost(index);
    if (host.empty()) {
        Logger::LogError(
            "The download host is not initialized yet, but you are trying to download " +
            relativePath);
        return nullptr;
    }
    if (relativePath.empty()) {
        Logger::LogError("no relativePath");
        return nullptr;
    }
    if (saveFileRelativePath.empty()) {
        Logger::LogError("no saveFileRelativePath to save " + relativePath);
        return nullptr;
    }
    // The save path comes from a list or a script: it may not leave the save folder.
    std::string fullPath;
    try {
        fullPath = qv::SafeJoin(s_fileSaveRoot, saveFileRelativePath);
    } catch (const Engine::ArgumentError& e) {
        Logger::LogError(std::string("refused to save outside the save folder: ") + e.what());
        return nullptr;
    }
    DownloadManager* manager = DownloadManager::instance();
    if (!manager) {
        Logger::LogError("no DownloadManager to download " + relativePath);
        return nullptr;
    }
    auto pending = std::make_shared<Pending>();
    pending->index = index;
    std::weak_ptr<Pending> weak = pending;
    HttpCallback step([weak](std::map<std::string, Engine::Variant> result) {
        if (auto p = weak.lock()) OnAttemptEnd(p, result);
    });
    DownloadTask* task =
        manager->AddDownloadTask(inBackground, key, host, relativePath, fullPath, md5, size,
                                 timeout, topPriority, step, taskPriority);
    if (!task) return nullptr;
    auto known = s_pending.find(task);
    std::shared_ptr<Pending> existing = known == s_pending.end() ? nullptr : known->second.lock();
    if (existing && existing->task.Raw() == task) {
        // Joined a queued task: its one attempt step answers this caller too.
        if (task->parameters()) task->parameters()->RemoveCallback(step);
        auto& list = existing->callers;
        if (callback.target() && std::find(list.begin(), list.end(), callback) == list.end())
            list.push_back(callback);
        return task;
    }
    for (auto it = s_pending.begin(); it != s_pending.end();)
        it = it->second.expired() ? s_pending.erase(it) : std::next(it);
    pending->task = task;
    if (callback.target()) pending->callers.push_back(callback);
    s_pending[task] = pending;
    // The step holds the record alive; the task holds the step until it is disposed.
    task->parameters()->RemoveCallback(step);
    task->parameters()->AddCallback(HttpCallback(
        [pending](std::map<std::string, Engine::Variant> r) { OnAttemptEnd(pending, r); }));
    return task;
}

void DownloadHelper::OnHostDownloadFinish(bool result, const std::string& key,
                                          const std::string& hostUrl, const std::string& errorType,
                                          const std::string& error,
                                          const std::string& relativePath) {
    (void)key;  // the log file records it; the counts do not
    auto it = s_hostInfo.find(hostUrl);
    if (it == s_hostInfo.end()) {
        Logger::LogError("The hostUrl=" + hostUrl + " is not in host dict!");
        return;
    }
    if (result) {
        it->second = 0;
        s_allHostDisable = false;
        return;
    }
    Logger::LogError(hostUrl + relativePath + ": (" + errorType + ")" + error);
    if (errorType == HttpErrors::TYPE_WEB || errorType == HttpErrors::TYPE_HTTP) ++it->second;
}

void DownloadHelper::LogToFile(bool result, const std::string& key, const std::string& hostUrl,
                               const std::string& errorType, const std::string& error,
                               const std::string& relativePath) {
    if (logLevel == LogLevel::None || (result && logLevel == LogLevel::OnlyFail)) return;
    if (!_logWriter) {
        if (_logFilePath.empty()) {
            const fs::path folder = fs::absolute(qv::Paths::PersistentData()) / "logs/network/";
            std::error_code ec;
            fs::create_directories(folder, ec);
            _logFilePath = (folder / "download.txt").string();
        }
        std::error_code ec;
        if (fs::exists(_logFilePath, ec)) {
            const auto age =
                fs::file_time_type::clock::now() - fs::last_write_time(_logFilePath, ec);
            if (!ec && age > std::chrono::duration<double>(logExpireDays * 86400.0))
                fs::remove(_logFilePath, ec);
        }
        _logWriter =
            std::make_unique<std::ofstream>(_logFilePath, std::ios::app | std::ios::binary);
        if (!*_logWriter) {
            _logWriter.reset();
            throw Engine::IoError("cannot open " + _logFilePath);
        }
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    *_logWriter << stamp << "  " << key << "=" << relativePath << ",  host:" << hostUrl
                << ",  errorType:" << errorType << ",  error:" << error << "\n";
    _logWriter->flush();
    if (!*_logWriter) throw Engine::IoError("cannot write " + _logFilePath);
}

void DownloadHelper::CloseLogger() {
    _logWriter.reset();
}

}  // namespace QVGame
