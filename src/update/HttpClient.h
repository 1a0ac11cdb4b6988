#pragma once
// The web requests of Lua: GET, form POST, JSON POST, PUT uploads and downloads into a file,
// optionally preceded by a text part ended by SEPARATER. Requests wait in a main and a background
// list and start once per frame under a cap; results reach the callback as dictionaries with
// "status", "data" and, on failure, "error" and "errorType" ("http", "network"). The messages
// that go into error objects are escaped, so "data" is always valid JSON. A download is saved
// beside its target and renamed; a failed save reaches the callback as an error object. A
// cancelled request never calls back. Lives on an object of the boot scene; main thread only,
// except the file tasks, which run on the thread pool.
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <vector>

#include "base/Annotate.h"
#include "scene/Component.h"
#include "update/HttpClientIOTask.h"
#include "update/HttpRequestTask.h"

namespace QVGame {

class HttpClient : public Engine::Component {
public:
    static const std::string SEPARATER;
    static constexpr int32_t SEPARATER_LEN = 6;
    static constexpr int32_t RESULT_SUCCESS = 0;
    static constexpr int32_t RESULT_FAIL = -1;

    HttpClient();
    ~HttpClient() override;

    QV_PROPERTY static HttpClient* instance();
    int32_t maxRequestTask = 4;
    int32_t maxIOTask = 4;

    Engine::WebRequest* Get(const std::string& url, bool needUnZip, int timeout,
                            const HttpCallback& callback, bool inBackground);
    Engine::WebRequest* Post(const std::string& url, const std::string& data, bool needUnZip,
                             int timeout, const HttpCallback& callback, bool inBackground);
    Engine::WebRequest* PostJson(const std::string& url, const std::string& jsonData,
                                 bool needUnZip, int timeout, const HttpCallback& callback,
                                 bool inBackground);
    void UploadFile(const std::string& url, const std::string& fileFullPath, bool needUnZip,
                    int timeout, const HttpCallback& callback, bool inBackground);
    HttpRequestTask* DownloadFile(const std::string& url, const std::string& saveFileFullPath,
                                  bool needUnZip, int timeout, const HttpCallback& callback,
                                  bool topPriority, const std::string& matchMd5);
    HttpRequestTask* DownloadFileInBackground(const std::string& url,
                                              const std::string& saveFileFullPath, bool needUnZip,
                                              int timeout, const HttpCallback& callback,
                                              bool topPriority, const std::string& matchMd5);
    bool ReAddDownloadRequestTask(HttpRequestTask* task, bool topPriority);
    void CancelDownload(HttpRequestTask* task);
    void ClearAllTask();

    static std::string GenHttpReturnJson(const std::string& msg, int code);
    static std::string GetHttpData(const std::vector<uint8_t>& bytes, bool needUnZip);
    static std::string HttpDataUnzip(const std::vector<uint8_t>& bytes);
    // The save task of a successful download, or none once the callback has been called.
    QV_HIDDEN HttpClientIOTask* OnRequestTaskComplete(HttpRequestTask* task);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroyed() override;

private:
    using List = std::list<Engine::Ref<HttpRequestTask>>;

    Engine::WebRequest* Queue(Engine::Ref<Engine::WebRequest> request, HttpRequestParameters* param,
                              bool inBackground);
    HttpRequestTask* AddDownloadRequestTask(const std::string& url,
                                            const std::string& saveFileFullPath, bool needUnZip,
                                            int timeout, const HttpCallback& callback,
                                            bool topPriority, const std::string& matchMd5,
                                            bool inBackground);
    void AddIOTask(const Engine::Ref<HttpClientIOTask>& task);
    void UpdateIOTasks();
    void UpdateMainList();
    void UpdateBackgroundList();

    List m_mainRequestList, m_backgroundRequestList;
    std::mutex m_ioLock;
    std::list<Engine::Ref<HttpClientIOTask>> m_ioTaskList;
};

}  // namespace QVGame
