#include "update/HttpClient.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>

#include "base/Error.h"
#include "base/File.h"
#include "core/Logger.h"
#include "update/HttpClientJson.h"

namespace QVGame {
namespace {

using HttpClientJson::ErrorObject;

HttpClient* g_instance = nullptr;
using Result = std::map<std::string, Engine::Variant>;

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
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

}  // namespace QVGame
