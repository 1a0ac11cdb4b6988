#include "update/HttpClient.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>

#include "base/Digest.h"
#include "base/Error.h"
#include "base/File.h"
#include "core/Logger.h"
#include "scene/Time.h"
#include "update/ZipUtil.h"

namespace QVGame {
namespace {

HttpClient* g_instance = nullptr;
using Result = std::map<std::string, Engine::Variant>;

// A message made fit to stand between the quotation marks of a JSON text.
std::string EscapeJson(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += char(c);
                }
        }
    }
    return out;
}

std::string ErrorObject(const std::string& message) {
    return HttpClient::GenHttpReturnJson(EscapeJson(message), HttpClient::RESULT_FAIL);
}

std::string ErrorObject(const std::vector<std::string>& messages) {
    std::string all;
    for (auto& m : messages) all += m + "\n";
    return ErrorObject(all);
}

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Saves bytes from offset on, beside the target first; a failure fails the save task.
void SaveFile(const std::string& fullpath, const std::vector<uint8_t>& data, size_t offset) {
    if (fullpath.empty()) {
        Logger::LogConsole_MultiThread(
            "skip to save {0}, coz the bytes to save is null or the save path is empty",
            {fullpath});
        return;
    }
    const auto folder = std::filesystem::path(fullpath).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder);
    offset = std::min(offset, data.size());
    qv::WriteFileAtomic(fullpath, qv::ByteView(data.data() + offset, data.size() - offset));
}

}  // namespace

const std::string HttpClient::SEPARATER = "|{&&}|";

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    if (g_instance == this) g_instance = nullptr;
}

HttpClient* HttpClient::instance() {
    return g_instance;
}

void HttpClient::Awake() {
    g_instance = this;
    maxRequestTask = maxIOTask = int32_t(std::max(1u, std::thread::hardware_concurrency()));
}

void HttpClient::OnDestroyed() {
    ClearAllTask();
    if (g_instance == this) g_instance = nullptr;
}

Engine::WebRequest* HttpClient::Queue(Engine::Ref<Engine::WebRequest> request,
                                      HttpRequestParameters* param, bool inBackground) {
    if (param->timeout > 0) request->timeout(param->timeout);
    Engine::Ref<HttpRequestTask> task(new HttpRequestTask(param, request));
    (inBackground ? m_backgroundRequestList : m_mainRequestList).push_back(task);
    return request.Raw();
}

static Engine::Ref<HttpRequestParameters> MakeParameters(const std::string& url, bool needUnZip,
                                                         int timeout, const HttpCallback& cb) {
    Engine::Ref<HttpRequestParameters> p(new HttpRequestParameters());
    p->url = url;
    p->needUnZip = needUnZip;
    p->timeout = timeout;
    p->callback = cb;
    return p;
}

Engine::WebRequest* HttpClient::Get(const std::string& url, bool needUnZip, int timeout,
                                    const HttpCallback& callback, bool inBackground) {
    return Queue(Engine::WebRequest::Get(url), MakeParameters(url, needUnZip, timeout, callback),
                 inBackground);
}

Engine::WebRequest* HttpClient::Post(const std::string& url, const std::string& data,
                                     bool needUnZip, int timeout, const HttpCallback& callback,
                                     bool inBackground) {
    std::map<std::string, std::string> form;
    size_t start = 0;
    while (start <= data.size()) {
        size_t end = data.find('&', start);
        if (end == std::string::npos) end = data.size();
        const std::string part = data.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        const size_t eq = part.find('=');
        if (eq == std::string::npos || eq == 0) {
            Logger::LogError("Incorrect http param: " + part);
            continue;
        }
        const std::string name = Trim(part.substr(0, eq));
        if (form.count(name))
            throw Engine::ArgumentError("HttpClient.Post: field given twice: " + name);
        form[name] = Trim(part.substr(eq + 1));
    }
    return Queue(Engine::WebRequest::Post(url, form),
                 MakeParameters(url, needUnZip, timeout, callback), inBackground);
}

Engine::WebRequest* HttpClient::PostJson(const std::string& url, const std::string& jsonData,
                                         bool needUnZip, int timeout, const HttpCallback& callback,
                                         bool inBackground) {
    auto request =
        Engine::WebRequest::PostBytes(url, std::vector<uint8_t>(jsonData.begin(), jsonData.end()),
                                      "application/json;charset=utf-8");
    return Queue(request, MakeParameters(url, needUnZip, timeout, callback), inBackground);
}

void HttpClient::UploadFile(const std::string& url, const std::string& fileFullPath, bool needUnZip,
                            int timeout, const HttpCallback& callback, bool inBackground) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileFullPath, ec)) {
        callback(Result{{"data", ErrorObject("file not exists!")}, {"status", -1}});
        return;
    }
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    Engine::Ref<HttpClientIOTask> io(new HttpClientIOTask([bytes, fileFullPath] {
        try {
            *bytes = qv::ReadFile(fileFullPath);
        } catch (const std::exception& e) {
            bytes->clear();
            Logger::LogConsole_MultiThread("{0}==> while reading {1}", {e.what(), fileFullPath});
        }
    }));
    HttpClientIOTask* raw = io.Raw();
    io->callback = [this, raw, bytes, url, needUnZip, timeout, callback, inBackground](int status) {
        if (status != RESULT_SUCCESS)
            return callback(Result{{"data", ErrorObject(raw->messages())}, {"status", -1}});
        if (bytes->empty())
            return callback(Result{{"data", ErrorObject("file data is null or reading it failed!")},
                                   {"status", -1}});
        Queue(Engine::WebRequest::Put(url, *bytes),
              MakeParameters(url, needUnZip, timeout, callback), inBackground);
    };
    AddIOTask(io);
}

HttpRequestTask* HttpClient::DownloadFile(const std::string& url,
                                          const std::string& saveFileFullPath, bool needUnZip,
                                          int timeout, const HttpCallback& callback,
                                          bool topPriority, const std::string& matchMd5) {
    return AddDownloadRequestTask(url, saveFileFullPath, needUnZip, timeout, callback, topPriority,
                                  matchMd5, false);
}

HttpRequestTask* HttpClient::DownloadFileInBackground(
    const std::string& url, const std::string& saveFileFullPath, bool needUnZip, int timeout,
    const HttpCallback& callback, bool topPriority, const std::string& matchMd5) {
    return AddDownloadRequestTask(url, saveFileFullPath, needUnZip, timeout, callback, topPriority,
                                  matchMd5, true);
}

HttpRequestTask* HttpClient::AddDownloadRequestTask(const std::string& url,
                                                    const std::string& saveFileFullPath,
                                                    bool needUnZip, int timeout,
                                                    const HttpCallback& callback, bool topPriority,
                                                    const std::string& matchMd5,
                                                    bool inBackground) {
    // Only a live request is joined; one that ended (or was cancelled) leaves with its frame.
    auto find = [&url](List& list) {
        return std::find_if(list.begin(), list.end(),
                            [&url](const Engine::Ref<HttpRequestTask>& t) {
                                return !t->isDone() && t->parameters()->url == url;
                            });
    };
    auto join = [&callback](HttpRequestTask* t) {
        HttpCallback& held = t->parameters()->callback;
        if (!callback.target() || held == callback) return;
        if (!held.target()) {
            held = callback;
            return;
        }
        HttpCallback before = held, added = callback;
        held = HttpCallback([before, added](Result r) {
            before(r);
            added(r);
        });
    };
    if (auto it = find(m_mainRequestList); it != m_mainRequestList.end()) {
        Engine::Ref<HttpRequestTask> t = *it;
        join(t);
        if (inBackground) {
            Logger::Log("主队列中的请求想移动到后台队列？");
        } else if (topPriority) {
            Logger::Log("request in main queue move from " +
                        std::to_string(std::distance(m_mainRequestList.begin(), it)) + " to 0");
            m_mainRequestList.splice(m_mainRequestList.begin(), m_mainRequestList, it);
        }
        return t.Raw();
    }
    if (auto it = find(m_backgroundRequestList); it != m_backgroundRequestList.end()) {
        Engine::Ref<HttpRequestTask> t = *it;
        join(t);
        if (!inBackground) {
            Logger::Log("request in background queue is removed " +
                        std::to_string(std::distance(m_backgroundRequestList.begin(), it)));
            m_mainRequestList.splice(
                topPriority ? m_mainRequestList.begin() : m_mainRequestList.end(),
                m_backgroundRequestList, it);
        } else if (topPriority) {
            m_backgroundRequestList.splice(m_backgroundRequestList.begin(), m_backgroundRequestList,
                                           it);
        }
        return t.Raw();
    }
    auto p = MakeParameters(url, needUnZip, timeout, callback);
    p->saveFileFullPath = saveFileFullPath;
    p->md5 = matchMd5;
    p->isDownload = true;
    if (saveFileFullPath.empty())
        Logger::LogWarning("不保存为什么还要用DownloadFile()??? （url=" + url + "）");
    Engine::Ref<HttpRequestTask> task(new HttpRequestTask(p, nullptr));
    List& list = inBackground ? m_backgroundRequestList : m_mainRequestList;
    if (topPriority)
        list.push_front(task);
    else
        list.push_back(task);
    return task.Raw();
}

bool HttpClient::ReAddDownloadRequestTask(HttpRequestTask* task, bool topPriority) {
    Logger::Log(">> 尝试将requestTask重新加入下载队列...");
    if (!task) return false;
    const std::string& url = task->parameters()->url;
    for (auto& t : m_mainRequestList)
        if (t->parameters()->url == url) return false;
    if (topPriority)
        m_mainRequestList.push_front(Engine::Ref<HttpRequestTask>(task));
    else
        m_mainRequestList.push_back(Engine::Ref<HttpRequestTask>(task));
    return true;
}

void HttpClient::CancelDownload(HttpRequestTask* task) {
    if (task && !task->isDone()) task->Cancel("");
}

void HttpClient::ClearAllTask() {
    for (auto& t : m_mainRequestList) t->Dispose();
    m_mainRequestList.clear();
    for (auto& t : m_backgroundRequestList) t->Dispose();
    m_backgroundRequestList.clear();
    std::lock_guard<std::mutex> lock(m_ioLock);
    for (auto& io : m_ioTaskList) io->callback = nullptr;
    m_ioTaskList.clear();
}

std::string HttpClient::GenHttpReturnJson(const std::string& msg, int code) {
    return "{\"code\":" + std::to_string(code) + ",\"message\":\"" + msg + "\"}";
}

std::string HttpClient::GetHttpData(const std::vector<uint8_t>& bytes, bool needUnZip) {
    if (!needUnZip) return std::string(bytes.begin(), bytes.end());
    return HttpDataUnzip(bytes);
}

std::string HttpClient::HttpDataUnzip(const std::vector<uint8_t>& bytes) {
    try {
        auto out = ZipUtil::Decompress_Deflate(bytes);
        return std::string(out.begin(), out.end());
    } catch (const std::exception& e) {
        Logger::LogException(e);
        std::string list = "{";
        for (size_t i = 0; i < bytes.size(); ++i) list += (i ? "," : "") + std::to_string(bytes[i]);
        Logger::LogWarning("http bytes = " + list + "}");
        return ErrorObject("unzip data failed");
    }
}

void HttpClient::AddIOTask(const Engine::Ref<HttpClientIOTask>& task) {
    std::lock_guard<std::mutex> lock(m_ioLock);
    m_ioTaskList.push_back(task);
}

HttpClientIOTask* HttpClient::OnRequestTaskComplete(HttpRequestTask* task) {
    if (!task || !task->request() || task->state() == HttpTask::ETaskState::Canceled)
        return nullptr;
    Engine::Ref<HttpRequestTask> keep(task);
    Engine::WebRequest* request = task->request();
    HttpRequestParameters* p = task->parameters();
    HttpCallback callback = p->callback;
    Result r;
    r["status"] = int(request->responseCode());
    const std::string error = request->error();
    if (!error.empty() || request->isHttpError() || request->isNetworkError()) {
        std::string data;
        if (!error.empty()) {
            data = ErrorObject(error);
        } else {
            auto body = request->data();
            data = body.empty() ? "" : GetHttpData(body, p->needUnZip);
            if (data.empty()) data = ErrorObject("request error");
        }
        r["data"] = data;
        if (!error.empty()) r["error"] = error;
        r["errorType"] = request->isHttpError() ? "http" : "network";
        callback(r);
        return nullptr;
    }
    auto body = std::make_shared<std::vector<uint8_t>>(request->data());
    r["size"] = int64_t(body->size());
    const float seconds = Engine::Time::realtimeSinceStartup() - task->startTime();
    r["speed"] = seconds > 0 ? float(double(body->size()) / seconds) : 0.f;
    if (p->isDownload && !p->saveFileFullPath.empty()) {
        if (!p->md5.empty() && qv::Md5Hex(*body) != p->md5) {
            r["data"] = ErrorObject("md5 not match");
            callback(r);
            return nullptr;
        }
        auto text = std::make_shared<std::string>();
        const std::string path = p->saveFileFullPath;
        const bool unzip = p->needUnZip;
        Engine::Ref<HttpClientIOTask> io(new HttpClientIOTask([body, text, path, unzip] {
            // With needUnZip the separator is looked for in the inflated bytes, and those after
            // it are saved: text and file come from the same bytes.
            std::string all = GetHttpData(*body, unzip);
            const size_t at = all.find(SEPARATER);
            if (at == std::string::npos) return SaveFile(path, *body, 0);
            *text = all.substr(0, at);
            const size_t from = at + SEPARATER.size();
            if (unzip)
                SaveFile(path, std::vector<uint8_t>(all.begin() + long(from), all.end()), 0);
            else
                SaveFile(path, *body, from);
        }));
        HttpClientIOTask* raw = io.Raw();
        io->callback = [raw, r, text, callback, keep](int status) mutable {
            if (keep->state() == HttpTask::ETaskState::Canceled) return;
            std::string data = *text;
            if (status != RESULT_SUCCESS) {
                data = ErrorObject(raw->messages());
                Logger::LogError(data);
            }
            r["data"] = data;
            callback(r);
        };
        AddIOTask(io);
        return raw;
    }
    r["data"] = GetHttpData(*body, p->needUnZip);
    callback(r);
    return nullptr;
}

void HttpClient::Update() {
    UpdateIOTasks();
    UpdateMainList();
    UpdateBackgroundList();
}

void HttpClient::UpdateIOTasks() {
    std::vector<Engine::Ref<HttpClientIOTask>> finished;
    {
        std::lock_guard<std::mutex> lock(m_ioLock);
        int running = 0;
        HttpClientIOTask* candidate = nullptr;
        for (auto it = m_ioTaskList.rbegin(); it != m_ioTaskList.rend();) {
            Engine::Ref<HttpClientIOTask> t = *it;
            if (t->completed()) {
                finished.push_back(t);
                it = std::make_reverse_iterator(m_ioTaskList.erase(std::next(it).base()));
                continue;
            }
            if (t->started())
                ++running;
            else
                candidate = t.Raw();
            ++it;
        }
        if (candidate && running < maxIOTask) candidate->Start();
    }
    // Outside the lock: a callback may queue more file tasks.
    for (auto& t : finished) {
        auto cb = std::move(t->callback);
        t->callback = nullptr;
        if (cb) cb(t->status());
    }
}

void HttpClient::UpdateMainList() {
    int running = 0;
    HttpRequestTask* candidate = nullptr;
    for (auto it = m_mainRequestList.rbegin(); it != m_mainRequestList.rend();) {
        Engine::Ref<HttpRequestTask> t = *it;
        if (t->isDone()) {
            t->Dispose();
            it = std::make_reverse_iterator(m_mainRequestList.erase(std::next(it).base()));
            continue;
        }
        if (t->state() == HttpTask::ETaskState::Running) {
            if (t->ioTask() && t->ioTask()->completed())
                t->OnComplete();
            else
                ++running;
        } else if (t->state() == HttpTask::ETaskState::Created) {
            candidate = t.Raw();
        }
        ++it;
    }
    if (candidate && running < maxRequestTask) StartRoutine(candidate->Start());
}

void HttpClient::UpdateBackgroundList() {
    int running = 0;
    for (auto& t : m_mainRequestList)
        if (t->state() == HttpTask::ETaskState::Running) ++running;
    if (running >= maxRequestTask || !m_mainRequestList.empty()) return;
    while (!m_backgroundRequestList.empty()) {
        Engine::Ref<HttpRequestTask> t = m_backgroundRequestList.front();
        m_backgroundRequestList.pop_front();
        if (t->isDone()) {
            t->Dispose();
            continue;
        }
        m_mainRequestList.push_back(t);
        return;
    }
}

}  // namespace QVGame
