/*
 * Runs photo transfers against an object store on worker threads and turns their outcomes into
 * queued results, which Update hands to the callbacks. An operation passes from the agent through
 * the shared kind to a ThreadParam, which takes its client and bucket in one locked read, signs a
 * request and sends it. The client is built on first need from the stored settings and dropped
 * when they change. Code holding the kind's lock must not call a function that takes it again,
 * since std::mutex is not recursive.
 */
#include "platform/cloud/TencentYunAgent.h"

#include <filesystem>

#include "base/File.h"
#include "core/Logger.h"
#include "net/StorageRequest.h"
#include "platform/cloud/AliYunAgent.h"
#include "platform/cloud/CloudAgentKind.h"

namespace QVGame {
namespace {

// The kind's state. Never destroyed: workers may still end while the process exits.
struct TencentKind : CloudAgentKind {
    TencentKind() : CloudAgentKind("") {}
    std::string APP_KEY, APP_SECRET, APP_BUCKET, APP_REGION, END_POINT;  // under lock
    std::string CLOUND_COM = ".myqcloud.com";                            // under lock
    std::string m_detectType;                                            // under lock
    std::shared_ptr<qv::CosClient> m_cosXml;                             // under lock
};

TencentKind& kind() {
    static TencentKind* k = new TencentKind;
    return *k;
}

std::string Bucket() {
    std::lock_guard g(kind().lock);
    return kind().APP_BUCKET;
}

// What one worker uses, read at once: a later InitOssClient shows in the next worker only.
struct Store {
    // Shared, so a request under way keeps its client alive after InitOssClient or ResetSDK drops
    // the kind's own reference.
    std::shared_ptr<qv::CosClient> cos;
    std::string bucket, detectType;

    // The signed address of one request on this store.
    std::string Sign(const std::string& method, const std::string& key) const {
        qv::CosSignRequest r = TencentYunAgent::GenSignatureStruct(method, key);
        // GenSignatureStruct fills in the bucket stored at this moment. If that went from "a" to
        // "b" since Use, this line signs for "a" again, the bucket the request itself names.
        r.bucket = bucket;
        return cos->GenerateSignedUrl(r, std::time(nullptr));
    }
};

// The storage client, built when there is none; the caller holds the lock.
std::shared_ptr<qv::CosClient> ClientLocked(TencentKind& k) {
    if (!k.m_cosXml) {
        qv::CosClient::Config c;
        c.region = k.APP_REGION;
        c.domain = k.CLOUND_COM;
        c.secretId = k.APP_KEY;
        c.secretKey = k.APP_SECRET;
        c.debugLog = true;
        k.m_cosXml = std::make_shared<qv::CosClient>(std::move(c));
    }
    return k.m_cosXml;
}

// One lock covers client, bucket and detect type, so a worker can't pair a client built from old
// settings with the bucket of new ones.
Store Use() {
    TencentKind& k = kind();
    std::lock_guard g(k.lock);
    return {ClientLocked(k), k.APP_BUCKET, k.m_detectType};
}

std::string JsonText(const std::string& s) {
    if (s.empty()) return "null";
    std::string out = "\"";
    // Unsigned, because as negative signed values the bytes from 0x80 up would pass the test for
    // control bytes.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (c < 0x20) {
            char u[8];
            std::snprintf(u, sizeof u, "\\u%04x", c);
            out += u;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

// A server error's information text: its fields, never the signed address.
std::string Info(const qv::StorageServiceError& e) {
    return "status " + std::to_string(e.status) + ", code " + e.code + ", message " + e.message +
           ", request id " + e.requestId + ", trace id " + e.hostId + ", resource " + e.resource;
}

}  // namespace

TencentYunAgent::TencentYunAgent() {
    kind();
}

void TencentYunAgent::Update() {
    kind().Deliver(m_uploadFileCallback, m_downloadFileCallback, m_stateCallback);
}

// Also fills the empty pool slots and builds the client from the settings stored so far. A later
// InitOssClient drops that client again, so either order of the two calls works.
void TencentYunAgent::RegisterUploadDownloadCallback(const FileCallback& upload,
                                                     const FileCallback& download) {
    m_uploadFileCallback = upload;
    m_downloadFileCallback = download;
    kind().FillPool();
    GetCOSXml();
}

void TencentYunAgent::RegisterState(const StateCallback& callback) {
    m_stateCallback = callback;
}

// The settings and the drop of the client share one lock, so Use sees either the old set or the
// new one, never a mixture.
void TencentYunAgent::InitOssClient(const std::string& secretid, const std::string& secretkey,
                                    const std::string& endPoint, const std::string& bucket,
                                    const std::optional<std::string>& region) {
    TencentKind& k = kind();
    std::lock_guard g(k.lock);
    k.APP_KEY = secretid;
    k.APP_SECRET = secretkey;
    k.END_POINT = endPoint;
    k.APP_BUCKET = bucket;
    if (region) k.APP_REGION = *region;
    k.m_cosXml.reset();
}

// Sends the photo recorded by SetUploadParams and SetUploadPath. It asks for the image check,
// which still runs only while EnableVarify has switched it on.
void TencentYunAgent::UploadPhoto() {
    const CloudParams& u = *kind().uploadParam;
    UploadFileWithParams(u.filePath, u.key, u.msg, true);
}

void TencentYunAgent::UploadFileWithParams(const std::string& filePath, const std::string& key,
                                           const std::string& oldKey, bool needVarify) {
    kind().UploadWith<ThreadParam>(filePath, key, oldKey, needVarify);
}

void TencentYunAgent::DownloadFile(const std::string& filePath, const std::string& key) {
    CloudAgentKind::DownloadWith<ThreadParam>(filePath, key);
}

void TencentYunAgent::DeleteFile(const std::string& key, const std::string& localPath) {
    CloudAgentKind::DeleteWith<ThreadParam>(key, localPath);
}

std::vector<std::string> TencentYunAgent::ShowAllObjects() {
    return {};
}

// The switch is atomic and a worker reads it after storing the photo, so a change also reaches an
// upload still in transfer. The detect type is a string and needs the lock.
void TencentYunAgent::EnableVarify(bool bol, const std::string& sceneStr) {
    TencentKind& k = kind();
    k.s_needVarify.store(bol);
    std::lock_guard g(k.lock);
    k.m_detectType = sceneStr;
}

void TencentYunAgent::ResetSDK() {
    std::lock_guard g(kind().lock);
    kind().m_cosXml.reset();
}

void TencentYunAgent::ClearCallbacks() {
    m_uploadFileCallback = nullptr;
    m_downloadFileCallback = nullptr;
    m_stateCallback = nullptr;
}

void TencentYunAgent::SetUploadParams(const std::string& path, const std::string& key,
                                      const std::string& oldKey) {
    kind().SetUploadParams(path, key, oldKey);
}

void TencentYunAgent::SetUploadPath(const std::string& path) {
    kind().SetUploadPath(path);
}

Engine::Ref<CloudParams> TencentYunAgent::GetStruct(const std::string& key,
                                                    const std::string& filePath,
                                                    const std::string& msg, EState state) {
    return kind().Take(key, filePath, msg, state);
}

std::string TencentYunAgent::CLOUND_COM() {
    std::lock_guard g(kind().lock);
    return kind().CLOUND_COM;
}

void TencentYunAgent::CLOUND_COM(const std::string& value) {
    std::lock_guard g(kind().lock);
    kind().CLOUND_COM = value;
    // A client takes its domain when it is built, so the new value needs a new client.
    kind().m_cosXml.reset();
}

// Takes the lock through Bucket, so call it without holding that lock.
qv::CosSignRequest TencentYunAgent::GenSignatureStruct(const std::string& httpMethod,
                                                       const std::string& key) {
    qv::CosSignRequest r;
    r.method = httpMethod;
    r.bucket = Bucket();
    r.key = key;
    r.signHost = true;
    // Ten minutes: an address signed at 12:00 holds until 12:10.
    r.validitySeconds = 600;
    return r;
}

std::shared_ptr<qv::CosClient> TencentYunAgent::GetCOSXml() {
    std::lock_guard g(kind().lock);
    return ClientLocked(kind());
}

// Runs on the upload's worker once the object is stored, since the check names it by bucket and
// key. The answer is queued in place of the Uploading result; an error raised here is handled in
// DoUpload.
void TencentYunAgent::VarifyImage(const std::string& key, const std::string& filePath,
                                  uint64_t upload) {
    const Store store = Use();
    const std::string info =
        store.cos->RecognizeSensitiveContent(store.bucket, key, store.detectType);
    Logger::LogWarningFormat("VarifyImage() >> {0}", {info});
    kind().Queue(key, filePath, info, EState::Varifying, upload);
}

// The record carries the upload's id, or 0 for a download. Code NoSuchKey with an empty message
// gives an object whose "code" is "NoSuchKey" and whose "msg" is null.
std::string TencentYunAgent::ThreadParam::MakeErrorJson(const std::string& errorCode,
                                                        const std::string& errorMsg) {
    const std::string text =
        "{\n  \"code\": " + JsonText(errorCode) + ",\n  \"msg\": " + JsonText(errorMsg) + "\n}";
    kind().Queue(key, filePath, text, EState::Varifying, upload);
    return text;
}

void TencentYunAgent::ThreadParam::DoUpload() {
    TencentKind& k = kind();
    try {
        if (!std::filesystem::exists(filePath)) {
            Logger::LogWarning("文件不存在");
        } else {
            const Store store = Use();
            store.cos->PutObject(store.Sign("PUT", key), store.bucket, key, filePath);
            // Only now that the new photo is stored may the old one go.
            if (!oldKey.empty() && oldKey != key) {
                // needDelete is false, so only the stored object goes and the local photo stays.
                // DoDelete handles its own errors, so a failed removal does not stop the steps
                // that follow.
                ThreadParam old{"", filePath, oldKey, false, false, 0};
                old.DoDelete();
            }
            if (k.s_needVarify.load() && needVarify)
                VarifyImage(key, filePath, upload);
            else
                k.Queue(key, filePath, "", EState::Uploading, upload);
        }
    } catch (const qv::StorageServiceError& e) {
        MakeErrorJson(e.code, e.message);
        Logger::LogWarning("DoUpload::CosServerException: " + Info(e));
    } catch (const std::exception& e) {
        Logger::LogWarning("DoUpload::CosClientException: " + std::string(e.what()));
    }
    // Reached after success, a missing file and a handled error alike. The last two may have
    // queued no result, and a mark left set would have later uploads refused.
    k.EndUpload(upload);
}

void TencentYunAgent::ThreadParam::DoDownload() {
    // Declared outside the try so that the handler can log the address without its signature.
    std::string plain;
    try {
        AliYunAgent::CreateFolder(filePath);
        const Store store = Use();
        plain = store.cos->PlainUrl(store.bucket, key);
        const qv::Bytes bytes =
            store.cos->GetObjectBytes(store.Sign("GET", key), store.bucket, key);
        qv::WriteFileAtomic(filePath, bytes);
        kind().Queue(key, filePath, "", EState::Downloading);
        Logger::LogWarningFormat("Get object:{0} succeeded", {key});
    } catch (const qv::StorageServiceError& e) {
        MakeErrorJson(e.code, e.message);
        Logger::LogWarning("[TencentYunAgent] download of " + plain + " into " + filePath +
                           " failed");
        Logger::LogWarning("DoDownload::CosServerException: " + Info(e));
    } catch (const std::exception& e) {
        Logger::LogWarning("DoDownload::CosClientException: " + std::string(e.what()));
    }
}

// The stored object, named by oldKey, goes first; if that raises, the local file is kept.
// DeleteWith asks for the local file to go too, the clean-up in DoUpload does not.
void TencentYunAgent::ThreadParam::DoDelete() {
    try {
        const Store store = Use();
        store.cos->DeleteObject(store.Sign("DELETE", oldKey), store.bucket, oldKey);
        if (needDelete && !filePath.empty() && std::filesystem::exists(filePath))
            std::filesystem::remove(filePath);
    } catch (const qv::StorageServiceError& e) {
        Logger::LogWarning("DoDelete::CosServerException: " + Info(e));
    } catch (const std::exception& e) {
        Logger::LogWarning("DoDelete::CosClientException: " + std::string(e.what()));
    }
}

}  // namespace QVGame
