// Turning a finished request into the result its callback gets: status, data, size and speed,
// or an error object; a download is checked and saved off the main thread first.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "base/Digest.h"
#include "base/File.h"
#include "core/Logger.h"
#include "scene/Time.h"
#include "update/HttpClient.h"
#include "update/HttpClientJson.h"
#include "update/ZipUtil.h"

namespace QVGame {

namespace HttpClientJson {
namespace {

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

}  // namespace

std::string ErrorObject(const std::string& message) {
    return HttpClient::GenHttpReturnJson(EscapeJson(message), HttpClient::RESULT_FAIL);
}

std::string ErrorObject(const std::vector<std::string>& messages) {
    std::string all;
    for (auto& m : messages) all += m + "\n";
    return ErrorObject(all);
}

}  // namespace HttpClientJson

namespace {

using HttpClientJson::ErrorObject;
using Result = std::map<std::string, Engine::Variant>;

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

}  // namespace QVGame
