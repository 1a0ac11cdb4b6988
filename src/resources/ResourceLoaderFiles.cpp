// Single files outside bundles: bytes and strings from the package and from zips, local assets
// (the loose UI folders on the desktop), and textures, where callers of one image path share a
// single request.
#include <filesystem>
#include <map>

#include "base/File.h"
#include "base/Format.h"
#include "base/Path.h"
#include "core/GameManager.h"
#include "core/Logger.h"
#include "graphics/Texture2D.h"
#include "net/WebRequest.h"
#include "resources/ResourceLoader.h"
#include "update/PackageFiles.h"
#include "update/ResourceBytes.h"
#include "update/ResourceFileBook.h"

namespace QVGame {
namespace {

// Callers waiting for the image of a full path, in the order they came.
std::map<std::string, std::vector<LoadTextureCallback>>& TexturesInFlight() {
    // Built on first use. An entry means a request is on its way for that key; TextureRequest
    // takes the entry out when it ends, so the key must be in the map before the routine starts.
    static std::map<std::string, std::vector<LoadTextureCallback>> waiting;
    return waiting;
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload returns false for a missing or unreadable path instead of throwing.
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

// This and the five readers after it pass their arguments on unchanged; BinaryAssetLoader decides
// what a missing file or entry gives.
std::optional<std::vector<uint8_t>> ResourceLoader::LoadBinaryAssetData(
    const std::string& relativePath) {
    return BinaryAssetLoader::LoadAssetData(relativePath);
}

std::optional<std::string> ResourceLoader::LoadAssetString(const std::string& relativePath) {
    return BinaryAssetLoader::LoadAssetString(relativePath);
}

std::optional<std::vector<uint8_t>> ResourceLoader::LoadAssetDataFromZip(
    const std::string& zipPath, const std::string& fileName) {
    return BinaryAssetLoader::LoadAssetDataFromZip(zipPath, fileName);
}

std::optional<std::string> ResourceLoader::LoadAssetStringFromZip(const std::string& zipPath,
                                                                  const std::string& fileName) {
    return BinaryAssetLoader::LoadAssetStringFromZip(zipPath, fileName);
}

std::optional<std::vector<uint8_t>> ResourceLoader::LoadAssetDataFromEncryptedZip(
    const std::string& zipPath, const std::string& xxteaKey) {
    return BinaryAssetLoader::LoadAssetDataFromEncryptedZip(zipPath, xxteaKey);
}

std::optional<std::string> ResourceLoader::LoadAssetStringFromEncryptedZip(
    const std::string& zipPath, const std::string& xxteaKey) {
    return BinaryAssetLoader::LoadAssetStringFromEncryptedZip(zipPath, xxteaKey);
}

Engine::Ref<Engine::Texture2D> ResourceLoader::LoadAssetTexture2D(const std::string& relativePath) {
    return BinaryAssetLoader::DecodeDataAsTexture2D(LoadBinaryAssetData(relativePath));
}

Engine::Ref<Engine::Texture2D> ResourceLoader::LoadAssetTexture2DWitlFullPath(
    const std::string& fullPath) {
    // A missing file gives null without a log entry; only a read or decode that throws is logged.
    if (!IsFile(fullPath)) return nullptr;
    try {
        return BinaryAssetLoader::DecodeDataAsTexture2D(qv::ReadFile(fullPath));
    } catch (const std::exception& e) {
        Logger::LogException(e);
        return nullptr;
    }
}

bool ResourceLoader::IsLocalAssetExist(const std::string& relativePath, bool noConfuse) {
    auto* book = ResourceFileBook::instance();
    // Outside a published version only the loose folders count, and noConfuse plays no part. Root
    // and folder are joined without a separator: root "D:/ui/", folder "t" and path "x.png" test
    // "D:/ui/t/x.png". Without a GameManager the answer is false.
    if (!book->isPublishVer()) {
        // Desktop development: the loose UI folders, trunk then branch.
        const std::string root = book->GetLocalUIPath();
        if (auto* game = GameManager::instance())
            for (const std::string& folder : {game->trunk(), game->branch()})
                if (IsFile(root + folder + "/" + relativePath)) return true;
        return false;
    }
    return ResourceBytes::IsLocalAssetExist(relativePath, noConfuse);
}

std::optional<std::vector<uint8_t>> ResourceLoader::LoadLocalAssetData(
    const std::string& relativePath, bool noConfuse) {
    auto* book = ResourceFileBook::instance();
    // A path that CleanRelativePath rejects ends here, before the package is touched.
    if (!qv::CleanRelativePath(relativePath)) return std::nullopt;
    // noConfuse governs both the name looked up and the decoding in place below. The two belong
    // together: a file found under its scrambled name also has scrambled content.
    auto bytes =
        PackageFiles::Read(noConfuse ? relativePath : book->GetFileConfusedPath(relativePath));
    if (bytes && !noConfuse) book->ConfusedDecode(*bytes);
    return bytes;
}

std::optional<std::string> ResourceLoader::LoadLocalAssetString(
    const std::string& relativePath, const std::optional<std::vector<uint8_t>>& bytes,
    bool noConfuse) {
    // Given bytes win even when the vector is empty, since only the optional is tested. They are
    // taken as already unscrambled; just the package read decodes.
    auto data = bytes ? bytes : LoadLocalAssetData(relativePath, noConfuse);
    if (!data) {
        Logger::LogWarning(relativePath + "不存在，或加载错误");
        return std::nullopt;
    }
    return BinaryAssetLoader::DecodeDataAsUtf8String(data);
}

Engine::Ref<Engine::Texture2D> ResourceLoader::LoadLocalTexture(
    const std::string& relativePath, const std::optional<std::vector<uint8_t>>& bytes,
    bool noConfuse) {
    return BinaryAssetLoader::DecodeDataAsTexture2D(
        bytes ? bytes : LoadLocalAssetData(relativePath, noConfuse));
}

bool ResourceLoader::LoadLocalTextureAsync(const std::string& relativePath,
                                           const LoadTextureCallback& callback, bool noConfuse) {
    // False means that the callback will not be called.
    if (!callback.target() || relativePath.empty()) return false;
    std::string url = relativePath;
    if (!url.starts_with("file://")) {
        auto* book = ResourceFileBook::instance();
        const std::string name = noConfuse ? relativePath : book->GetFileConfusedPath(relativePath);
        const std::string& root = PackageFiles::Root();
        url = "file://" + (root.empty() ? std::filesystem::current_path().string() : root) + "/" +
              name;
    }
    // Keyed by the url plus a serial: each call is a request of its own.
    static uint64_t serial = 0;
    // The first call gets "\n1", the next "\n2". The leading newline keeps these keys apart from
    // the full paths in the same map, and tells TextureRequest to log the url instead of the key.
    const std::string key = "\n" + std::to_string(++serial);
    TexturesInFlight()[key].push_back(callback);
    auto* host = instance();
    if (!host) {
        Logger::LogError("No ResourceLoader for the texture request " + url);
        // No routine will run to take the entry out, so it is removed here and the callback
        // dropped.
        TexturesInFlight().erase(key);
        return false;
    }
    host->StartRoutine(TextureRequest(url, key, !noConfuse));
    return true;
}

bool ResourceLoader::LoadLocalTextureAsyncWithFullPath(const std::string& fullPath,
                                                       const LoadTextureCallback& callback) {
    auto& waiting = TexturesInFlight();
    // A request for this path is still running: the callback joins its list and no second read
    // starts. Once that request has taken its list out, the next call reads the file anew.
    if (auto it = waiting.find(fullPath); it != waiting.end()) {
        it->second.push_back(callback);
        return true;
    }
    waiting[fullPath].push_back(callback);
    if (auto* host = instance()) {
        host->StartRoutine(TextureRequest("file://" + fullPath, fullPath, false));
    } else {
        Logger::LogError("No ResourceLoader for the texture request " + fullPath);
        waiting.erase(fullPath);
    }
    return true;
}

// The strings are taken by value because the routine outlives the call that started it; references
// would dangle after the first wait.
Engine::Routine ResourceLoader::TextureRequest(std::string url, std::string key, bool decode) {
    Engine::Ref<Engine::WebRequest> request = url.starts_with("file://")
                                                  ? Engine::WebRequest::GetLocalFile(url)
                                                  : Engine::WebRequest::Get(url);
    request->Send();
    while (!request->isDone()) {
        Engine::WaitFrame frame;
        co_await frame;
    }
    Engine::Ref<Engine::Texture2D> texture;
    // A failed request leaves the texture null and still goes on to the callbacks, so each waiting
    // caller hears of the failure.
    if (request->isHttpError() || request->isNetworkError()) {
        Logger::LogError(qv::FormatN("downloading {0} failed: {1}",
                                     key.starts_with("\n") ? url : key, request->error()));
    } else {
        auto bytes = request->data();
        // Unscrambling has to come before the image decoder sees the bytes.
        if (decode) ResourceFileBook::instance()->ConfusedDecode(bytes);
        texture = BinaryAssetLoader::DecodeDataAsTexture2D(bytes);
    }
    // The list leaves the map before any callback runs. A callback that asks for the same path
    // again thus starts a new request, rather than growing the vector being walked here.
    auto node = TexturesInFlight().extract(key);
    if (node.empty()) co_return;
    for (auto& callback : node.mapped()) {
        // Caught per callback, so that one that throws does not keep the later ones from their
        // texture. They get a bare pointer; the routine's own reference lasts until the loop is
        // done.
        try {
            callback(texture.Get());
        } catch (const std::exception& e) {
            Logger::LogException(e);
        }
    }
}

}  // namespace QVGame
