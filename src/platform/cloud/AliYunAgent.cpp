#include "platform/cloud/AliYunAgent.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "base/File.h"
#include "base/Format.h"
#include "core/Logger.h"
#include "net/OssClient.h"
#include "net/StorageRequest.h"
#include "platform/cloud/AliYunCore.h"
#include "platform/cloud/CloudAgentKind.h"

namespace QVGame {
namespace {

constexpr size_t kChunk = 1048576;
const char* kServiceError =
    "Failed with error code: {0}; Error info: {1}. \nRequestID:{2}\tHostID:{3}";

// The kind's state. Never destroyed: workers may still end while the process exits.
struct AliKind : CloudAgentKind {
    AliKind() : CloudAgentKind("create AliStruct") {}
    std::string ALI_KEY, ALI_SECRET, ALI_ENDPOINT, ALI_BUCKET, ALI_REGION;  // under lock
    std::vector<std::string> m_sceneList;                                   // under lock
    std::shared_ptr<qv::OssClient> s_client;                                // under lock
    ICloud::FileCallback m_uploadFileCallback, m_downloadFileCallback;      // main thread
    ICloud::StateCallback m_stateCallback;                                  // main thread
};

AliKind& kind() {
    static AliKind* k = new AliKind;
    return *k;
}

// What one worker uses, read at once: a later InitOssClient shows in the next worker only.
struct Store {
    std::shared_ptr<qv::OssClient> client;
    std::string bucket;
    AliYunCore::DefaultProfile profile;
    std::vector<std::string> scenes;
};

Store Use() {
    AliKind& k = kind();
    std::lock_guard g(k.lock);
    if (!k.s_client)
        k.s_client = std::make_shared<qv::OssClient>(k.ALI_ENDPOINT, k.ALI_KEY, k.ALI_SECRET);
    return {k.s_client, k.ALI_BUCKET, {k.ALI_REGION, k.ALI_KEY, k.ALI_SECRET}, k.m_sceneList};
}

std::string ServiceErrorLine(const qv::StorageServiceError& e) {
    return qv::FormatN(kServiceError, e.code, e.message, e.requestId, e.hostId);
}

// The lines that go to standard output and not through the logger.
void PrintLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace

AliYunAgent::AliYunAgent() {
    kind();
}

void AliYunAgent::Update() {
    AliKind& k = kind();
    k.Deliver(k.m_uploadFileCallback, k.m_downloadFileCallback, k.m_stateCallback);
}

void AliYunAgent::RegisterUploadDownloadCallback(const FileCallback& upload,
                                                 const FileCallback& download) {
    AliKind& k = kind();
    k.m_uploadFileCallback = upload;
    k.m_downloadFileCallback = download;
    k.FillPool();
    GetOssClient();
}

void AliYunAgent::RegisterState(const StateCallback& callback) {
    kind().m_stateCallback = callback;
}

void AliYunAgent::InitOssClient(const std::string& key, const std::string& secret,
                                const std::string& endPoint, const std::string& bucket,
                                const std::optional<std::string>& region) {
    AliKind& k = kind();
    std::lock_guard g(k.lock);
    k.ALI_KEY = key;
    k.ALI_SECRET = secret;
    k.ALI_ENDPOINT = endPoint;
    k.ALI_BUCKET = bucket;
    if (region) k.ALI_REGION = *region;
    k.s_client.reset();
}

void AliYunAgent::UploadPhoto() {
    const CloudParams& u = *kind().uploadParam;
    UploadFileWithParams(u.filePath, u.key, u.msg, true);
}

void AliYunAgent::UploadFileWithParams(const std::string& filePath, const std::string& key,
                                       const std::string& oldKey, bool needVarify) {
    kind().UploadWith<ThreadParam>(filePath, key, oldKey, needVarify);
}

void AliYunAgent::DownloadFile(const std::string& filePath, const std::string& key) {
    CloudAgentKind::DownloadWith<ThreadParam>(filePath, key);
}

void AliYunAgent::DeleteFile(const std::string& key, const std::string& localPath) {
    CloudAgentKind::DeleteWith<ThreadParam>(key, localPath);
}

std::vector<std::string> AliYunAgent::ShowAllObjects() {
    Store store = Use();
    return store.client->ListObjects(store.bucket);
}

void AliYunAgent::EnableVarify(bool bol, const std::string& sceneStr) {
    AliKind& k = kind();
    k.s_needVarify.store(bol);
    if (!bol || sceneStr.empty()) return;
    std::lock_guard g(k.lock);
    k.m_sceneList.clear();
    for (size_t from = 0;;) {
        const size_t comma = sceneStr.find(',', from);
        k.m_sceneList.push_back(sceneStr.substr(from, comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
}

void AliYunAgent::ResetSDK() {
    AliKind& k = kind();
    std::lock_guard g(k.lock);
    k.s_client.reset();
}

void AliYunAgent::ClearCallbacks() {
    AliKind& k = kind();
    k.m_uploadFileCallback = nullptr;
    k.m_downloadFileCallback = nullptr;
    k.m_stateCallback = nullptr;
}

void AliYunAgent::SetUploadParams(const std::string& path, const std::string& key,
                                  const std::string& oldKey) {
    kind().SetUploadParams(path, key, oldKey);
}

void AliYunAgent::SetUploadPath(const std::string& path) {
    kind().SetUploadPath(path);
}

void AliYunAgent::CreateFolder(const std::string& path) {
    const auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty() && !std::filesystem::exists(folder))
        std::filesystem::create_directories(folder);
}

Engine::Ref<CloudParams> AliYunAgent::GetAliStruct(const std::string& key,
                                                   const std::string& filePath,
                                                   const std::string& msg, EState state) {
    return kind().Take(key, filePath, msg, state);
}

std::shared_ptr<qv::OssClient> AliYunAgent::GetOssClient() {
    return Use().client;
}

void AliYunAgent::VarifyImage(const std::string& key, const std::string& filePath,
                              uint64_t upload) {
    Store store = Use();
    const std::string url =
        store.client->GeneratePresignedUrl(store.bucket, key, std::time(nullptr) + 60);
    const std::string answer = AliYunCore::AliYunClient(store.profile).doRequest(url, store.scenes);
    kind().Queue(key, filePath, answer, EState::Varifying, upload);
}

void AliYunAgent::ThreadParam::DoUpload() {
    AliKind& k = kind();
    try {
        Store store = Use();
        store.client->PutObject(store.bucket, key, filePath);
        // Only now that the new photo is stored may the old one go.
        if (!oldKey.empty() && oldKey != key) {
            ThreadParam old{"", filePath, oldKey, false, false, 0};
            old.DoDelete();
        }
        if (k.s_needVarify.load() && needVarify)
            VarifyImage(key, filePath, upload);
        else
            k.Queue(key, filePath, "", EState::Uploading, upload);
        Logger::LogWarningFormat("Put object:{0} succeeded", {key});
    } catch (const qv::StorageServiceError& e) {
        Logger::LogWarning(ServiceErrorLine(e));
    } catch (const std::exception& e) {
        Logger::LogWarningFormat("DoUpload Failed with error info: {0}", {e.what()});
    }
    k.EndUpload(upload);
}

void AliYunAgent::ThreadParam::DoDownload() {
    try {
        CreateFolder(filePath);
        Store store = Use();
        qv::AtomicFile file(filePath);
        store.client->GetObject(store.bucket, key, kChunk,
                                [&](qv::ByteView data) { file.Write(data); });
        file.Commit();
        kind().Queue(key, filePath, "", EState::Downloading);
        Logger::LogWarningFormat("Get object:{0} succeeded", {key});
    } catch (const qv::StorageServiceError& e) {
        PrintLine(ServiceErrorLine(e));
    } catch (const std::exception& e) {
        PrintLine(qv::FormatN("DoDownload Failed with error info: {0}", e.what()));
    }
}

void AliYunAgent::ThreadParam::DoDelete() {
    try {
        Store store = Use();
        store.client->DeleteObject(store.bucket, oldKey);
        if (needDelete && !filePath.empty() && std::filesystem::exists(filePath))
            std::filesystem::remove(filePath);
        Logger::LogWarningFormat("Delete object:{0} succeeded", {oldKey});
    } catch (const qv::StorageServiceError& e) {
        PrintLine(ServiceErrorLine(e));
    } catch (const std::exception& e) {
        PrintLine(qv::FormatN("DoDelete Failed with error info: {0}", e.what()));
    }
}

}  // namespace QVGame
