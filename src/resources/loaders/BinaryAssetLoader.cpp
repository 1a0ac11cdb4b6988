/*
 * Loads the raw bytes of a file and passes them to callbacks of its own type, beside the plain
 * ones of BaseLoader. Run asks ResourceFileBook where the file is, downloads it when only the
 * server has it, reads it and decodes packaged bytes where needed. The load ends in
 * FinishWithBytes, which stores the bytes, delivers them and disposes a loader that was released
 * meanwhile. The static helpers need no loader; they read or decode in one call and report a
 * failure as an empty result.
 */
#include "resources/loaders/BinaryAssetLoader.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

#include "base/Bytes.h"
#include "base/File.h"
#include "base/Format.h"
#include "base/Path.h"
#include "core/Logger.h"
#include "core/LuaNative.h"
#include "graphics/Texture2D.h"
#include "net/WebRequest.h"
#include "resources/AssetCollector.h"
#include "update/PackageFiles.h"
#include "update/ResourceBytes.h"
#include "update/ResourceFileBook.h"
#include "update/ZipUtil.h"

namespace QVGame {

// When set, Async loads read from disk in one step instead of through a web request. A download is
// still waited for frame by frame.
bool BinaryAssetLoader::s_forceLoadingSync = false;

BinaryAssetLoader::BinaryAssetLoader() {}

BinaryAssetLoader::~BinaryAssetLoader() {}

std::string BinaryAssetLoader::LOG_TAG() const {
    return "BinaryAssetLoader";
}

// Covers the download alone: without a task the value stays 0 until the load has finished.
float BinaryAssetLoader::progress() const {
    if (m_downloadTask.task()) return m_downloadTask.progress();
    return isCompleted() ? 1.0f : 0.0f;
}

// The bytes decide here, not the result object. An empty file is a success, since rawData_ then
// holds an empty vector.
bool BinaryAssetLoader::isSuccess() const {
    return !hasError() && rawData_.has_value() && !isReadyDisposed();
}

const std::optional<std::vector<uint8_t>>& BinaryAssetLoader::rawData() const {
    return rawData_;
}

DownloadTask* BinaryAssetLoader::downloadTask() const {
    return m_downloadTask.task();
}

void BinaryAssetLoader::Execute() {
    if (loadingState() != EState::Init || isDisposed()) return;
    AssetCollector::Collecting(assetPath());
    StartLoadRoutine(Run(Engine::Ref<BinaryAssetLoader>(this)));
}

void BinaryAssetLoader::AddCallback(const LoadBinaryAssetCallback& callback) {
    if (!callback.target()) return;
    if (!isCompleted()) {
        _callbackList.push_back(callback);
    } else if (loadMode() == ELoadMode::Sync) {
        try {
            callback(rawData_);
        } catch (const std::exception& e) {
            Logger::LogError(
                qv::FormatN("Exception: {0}\nBinaryAssetLoader.AddCallback() error, key={1}",
                            e.what(), GetUniqueKey()));
        }
    } else {
        _callbackList.push_back(callback);
        // The delayed delivery calls the virtual DoCallbackDelay, which in this class serves both
        // callback lists.
        ScheduleDelayedDelivery();
    }
}

bool BinaryAssetLoader::RemoveCallback(const LoadBinaryAssetCallback& callback) {
    for (auto it = _callbackList.begin(); it != _callbackList.end(); ++it)
        if (*it == callback) {
            _callbackList.erase(it);
            return true;
        }
    return false;
}

void BinaryAssetLoader::ClearAllCallbacks() {
    BaseLoader::ClearAllCallbacks();
    _callbackList.clear();
}

std::string BinaryAssetLoader::GetCallbackDetails() const {
    return qv::FormatN("{0}, _callbackList.Count = {1}", BaseLoader::GetCallbackDetails(),
                       _callbackList.size());
}

// Decoded on the first call and kept; a failed decode is not kept, so the next call tries again.
// The texture belongs to the loader, which destroys it in DoDispose.
Engine::Texture2D* BinaryAssetLoader::decodeAsTexture2D() {
    if (!m_texture2D) m_texture2D = DecodeDataAsTexture2D(rawData_);
    return m_texture2D.Get();
}

std::optional<std::string> BinaryAssetLoader::decodeAsUtf8String() {
    if (!m_utf8String) m_utf8String = DecodeDataAsUtf8String(rawData_);
    return m_utf8String;
}

std::string BinaryAssetLoader::ValidateUrl(const std::string& url) {
    if (url.empty() || url.starts_with("file://")) return url;
    return "file://" + url;
}

Engine::Routine BinaryAssetLoader::Run(Engine::Ref<BinaryAssetLoader> self) {
    const std::string path = self->assetPath();
    self->SetState(EState::Start);
    auto* book = ResourceFileBook::instance();
    std::string fullPath;
    // A path that fails CleanRelativePath is not looked up at all and ends as not found.
    auto where =
        qv::CleanRelativePath(path) ? book->GetAssetFullPath(path, fullPath) : EExistLocation::None;
    if (where == EExistLocation::None) {
        Logger::LogError(path + " does not exist in both client and server");
        // An Async failure is delivered a frame later, a Sync one at once.
        if (self->loadMode() == ELoadMode::Async) {
            Engine::WaitFrame frame;
            co_await frame;
        }
        self->SetError(ErrorType::NotFound);
        self->FinishWithBytes(std::nullopt);
        co_return;
    }
    const int priority = self->args() ? self->args()->taskPriority : 0;
    if (where == EExistLocation::Server) {
        self->SetState(EState::Downloading);
        std::string md5;
        int32_t size = 0;
        const std::string md5Path = book->GetFileMd5PathAndSize(path, md5, size);
        self->OnStartDownload(md5Path);
        // A failed start does not leave here: it runs into the common end of the download, where
        // an empty saved path finishes the load.
        if (!self->m_downloadTask.Start(path, md5Path, md5, size, priority)) {
            self->SetError("cant_start_downloading");
            Logger::LogError(md5Path + " 下载任务无法启动");
        }
        while (self->m_downloadTask.Running()) {
            // The task needs no Drop here, because FinishWithBytes disposes a released loader and
            // DoDispose drops it.
            if (self->isReadyDisposed()) {
                self->SetError(ErrorType::GC);
                self->FinishWithBytes(std::nullopt);
                co_return;
            }
            Engine::WaitFrame frame;
            co_await frame;
        }
        // Path and error are read before the task is dropped. The task's error is taken only when
        // none is set yet, so "cant_start_downloading" is not overwritten.
        const std::string saved = self->m_downloadTask.savedPath();
        if (auto e = self->m_downloadTask.error(); e && !self->hasError()) self->SetError(*e);
        self->m_downloadTask.Drop();
        // A disposed loader has already served its callbacks and was reset, so there is nothing
        // left to finish.
        if (self->isDisposed()) co_return;
        if (saved.empty()) {
            Logger::LogError("Downloading binary asset " + md5Path + " failed");
            self->FinishWithBytes(std::nullopt);
            co_return;
        }
        Logger::Log("Loading binary asset from " + saved + " after downloading...");
        where = EExistLocation::Update;
        book->Add(md5Path);
        fullPath = saved;
    }
    self->SetState(EState::Loading);
    // A file that was just downloaded counts as Update by now, so it is read from disk and skips
    // ConfusedDecode.
    const bool packaged = where == EExistLocation::Local;
    const bool plain = book->GetResType(path) == EResType::UNCOMPRESS_RES ||
                       fullPath.ends_with(ResourceFileBook::UNCOMPRESS_EXT);
    std::optional<std::vector<uint8_t>> bytes;
    // Package files go through the package's reader, which may not be a folder.
    if (packaged || self->loadMode() == ELoadMode::Sync || s_forceLoadingSync) {
        // An exception while reading leaves bytes empty, and the load ends below as a failure
        // instead of leaving the routine unfinished.
        try {
            bytes = packaged ? PackageFiles::Read(fullPath) : qv::ReadFile(fullPath);
        } catch (const std::exception& e) {
            Logger::LogException(e);
        }
    } else {
        const std::string url = ValidateUrl(fullPath);
        Engine::Ref<Engine::WebRequest> request = Engine::WebRequest::GetLocalFile(url);
        request->Send();
        while (!request->isDone()) {
            if (self->isReadyDisposed()) {
                // Stopped before the loader finishes, as nobody would take the data.
                request->Abort();
                self->SetError(ErrorType::GC);
                self->FinishWithBytes(std::nullopt);
                co_return;
            }
            Engine::WaitFrame frame;
            co_await frame;
        }
        if (request->isHttpError() || request->isNetworkError())
            Logger::LogError(qv::FormatN("loading {0} failed: {1}", url, request->error()));
        else
            bytes = request->data();
    }
    if (!bytes) Logger::LogError("Loading binary asset " + path + " failed");
    // Works on the bytes in place, and only on packaged files that neither the book nor the
    // extension marks as uncompressed.
    if (bytes && packaged && !plain) book->ConfusedDecode(*bytes);
    self->FinishWithBytes(std::move(bytes));
}

// Reached from the base class, for instance when StartLoadRoutine has no caller. An object means
// nothing to this loader, so the load ends without bytes.
void BinaryAssetLoader::OnFinish(Engine::Object* result) {
    (void)result;
    FinishWithBytes(std::nullopt);
}

void BinaryAssetLoader::FinishWithBytes(std::optional<std::vector<uint8_t>> bytes) {
    Engine::Ref<BinaryAssetLoader> keep(this);
    // Stored before MarkFinished, so that isSuccess and the callbacks see the bytes of this load.
    rawData_ = std::move(bytes);
    if (MarkFinished()) {
        DeliverBytes(false, std::nullopt);
        LogVerbose(
            qv::FormatN("[{0}] OnFinish时，isReadyDisposed=true, {1}", LOG_TAG(), GetUniqueKey()));
        Dispose();
    } else {
        // The conditional makes a copy of the bytes, which stays valid for the whole delivery even
        // if a callback disposes the loader.
        DeliverBytes(false, isSuccess() ? rawData_ : std::nullopt);
    }
    // A load of 0.25 seconds is logged as 250ms. After a disposal the state is Init again and
    // costTime gives -1, so such a loader is not reported.
    if (enableLoaderLog && costTime() > 0.2f)
        Logger::LogWarning(
            qv::FormatN("{0} 加载用了 {1}ms", assetPath(), int(costTime() * 1000.0f)));
}

void BinaryAssetLoader::DoCallbackDelay() {
    DeliverBytes(true, rawData_);
}

// Serves the byte callbacks first and the plain ones after them. The delayed flag only chooses the
// text of the error line.
void BinaryAssetLoader::DeliverBytes(bool delayed,
                                     const std::optional<std::vector<uint8_t>>& bytes) {
    Engine::Ref<BinaryAssetLoader> keep(this);
    auto callbacks = std::move(_callbackList);
    _callbackList.clear();
    try {
        for (auto& callback : callbacks) callback(bytes);
    } catch (const std::exception& e) {
        Logger::LogError(qv::FormatN(
            delayed ? "Exception: {0}\nBinaryAssetLoader.DoCallbackDelay() error, key={1}"
                    : "Exception: {0}\nBinaryAssetLoader.DoCallbacks() error, key={1}",
            e.what(), GetUniqueKey()));
    }
    // Named with its class on purpose: a virtual call would come back to this method without end.
    // It passes on resultObject(), which this class does not set.
    BaseLoader::DoCallbackDelay();
}

void BinaryAssetLoader::DoDispose() {
    if (isDisposed()) return;
    // Waiting callbacks get an empty result while the loader is still whole; the base call at the
    // end marks it disposed and resets it.
    if (!_callbackList.empty()) DeliverBytes(false, std::nullopt);
    m_downloadTask.Drop();
    rawData_.reset();
    // Whoever got this texture from decodeAsTexture2D must not use it after the loader is
    // disposed.
    if (m_texture2D) Engine::Object::Destroy(m_texture2D.Get());
    m_texture2D = nullptr;
    m_utf8String.reset();
    BaseLoader::DoDispose();
}

std::optional<std::vector<uint8_t>> BinaryAssetLoader::LoadAssetData(
    const std::string& relativePath) {
    return ResourceBytes::ReadAsset(relativePath);
}

std::optional<std::vector<uint8_t>> BinaryAssetLoader::LoadAssetDataFromEncryptedZip(
    const std::string& zipPath, const std::string& xxteaKey) {
    auto bytes = LoadAssetData(zipPath);
    if (!bytes) return std::nullopt;
    uint8_t* buffer = nullptr;
    size_t size = 0;
    const int32_t code =
        qvlib_decryptZippedBuffer(bytes->data(), bytes->size(), xxteaKey.c_str(), &buffer, &size);
    if (code != 0) {
        Logger::LogError(qv::FormatN("qvlib_decryptZippedBuffer failed, errorCode = {0}", code));
        return std::nullopt;
    }
    if (!buffer) {
        Logger::LogError("qvlib_decryptZippedBuffer failed, outBuffer is IntPtr.Zero");
        return std::nullopt;
    }
    // Copied out because the buffer comes from the native library and has to go back to it.
    std::vector<uint8_t> out(buffer, buffer + size);
    // The buffer is freed inside this log call, so removing the line would leak it.
    Logger::Log(qv::FormatN("free buffer result = {0}", qvlib_freeBuffer(buffer)));
    return out;
}

std::optional<std::vector<uint8_t>> BinaryAssetLoader::LoadAssetDataFromZip(
    const std::string& zipPath, const std::string& fileName) {
    auto bytes = LoadAssetData(zipPath);
    if (!bytes) return std::nullopt;
    try {
        auto entry = ZipUtil::UnZipByBuffer(*bytes, fileName);
        // An entry without bytes is treated like a failure and gives an empty result.
        if (!entry.empty()) return entry;
    } catch (const std::exception& e) {
        Logger::LogError(qv::FormatN("{0}: {1}", zipPath, e.what()));
    }
    return std::nullopt;
}

std::optional<std::string> BinaryAssetLoader::LoadAssetString(const std::string& relativePath) {
    return DecodeDataAsUtf8String(LoadAssetData(relativePath));
}

std::optional<std::string> BinaryAssetLoader::LoadAssetString(const std::string& relativePath,
                                                              const std::string& encoding) {
    return DecodeDataAsString(LoadAssetData(relativePath), encoding);
}

std::optional<std::string> BinaryAssetLoader::LoadAssetStringFromZip(const std::string& zipPath,
                                                                     const std::string& fileName) {
    return DecodeDataAsUtf8String(LoadAssetDataFromZip(zipPath, fileName));
}

std::optional<std::string> BinaryAssetLoader::LoadAssetStringFromEncryptedZip(
    const std::string& zipPath, const std::string& xxteaKey) {
    return DecodeDataAsUtf8String(LoadAssetDataFromEncryptedZip(zipPath, xxteaKey));
}

Engine::Ref<Engine::Texture2D> BinaryAssetLoader::DecodeDataAsTexture2D(
    const std::optional<std::vector<uint8_t>>& bytes) {
    if (!bytes) return nullptr;
    Engine::Ref<Engine::Texture2D> texture(new Engine::Texture2D(2, 2));
    // A texture that took no image is destroyed here, because the caller gets null and could not
    // do it.
    if (!texture->LoadImage(*bytes)) {
        Logger::LogError("Can't load image data to the texture");
        Engine::Object::Destroy(texture.Get());
        return nullptr;
    }
    return texture;
}

std::optional<std::string> BinaryAssetLoader::DecodeDataAsUtf8String(
    const std::optional<std::vector<uint8_t>>& bytes) {
    if (!bytes) return std::nullopt;
    // The bytes are copied as they are: nothing is checked, and a byte order mark or zero bytes
    // stay in the string.
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::string> BinaryAssetLoader::DecodeDataAsString(
    const std::optional<std::vector<uint8_t>>& bytes, const std::string& encoding) {
    if (!bytes) return std::nullopt;
    iconv_t cd = iconv_open("UTF-8", encoding.c_str());
    // iconv_open reports an unknown name with the value -1, not with null.
    if (cd == iconv_t(-1)) {
        Logger::LogError("Unknown encoding " + encoding);
        return std::nullopt;
    }
    std::vector<char> in(bytes->begin(), bytes->end());
    // A UTF-8 character takes at most 4 bytes, so 10 bytes of a one-byte encoding need at most 40
    // of the 56 reserved here.
    std::string out(in.size() * 4 + 16, '\0');
    char* src = in.data();
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    const size_t done = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    // A bad or cut-off sequence makes iconv return -1; the part converted before it is dropped
    // too.
    if (done == size_t(-1)) {
        Logger::LogError("The bytes are not " + encoding + ": " + std::strerror(errno));
        return std::nullopt;
    }
    // dstLeft is the space iconv did not use: with 56 reserved and 44 left, the string is cut to
    // 12 bytes.
    out.resize(out.size() - dstLeft);
    return out;
}

}  // namespace QVGame
