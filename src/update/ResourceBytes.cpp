/*
 * Loads resources synchronously as bytes or text. ReadAsset asks ResourceFileBook where the
 * current copy lies, reads it from the package or the update directory, and decodes package bytes
 * where needed; the LoadAsset methods build on it, and the encrypted zip variants add decryption
 * and unpacking. The LocalAsset methods skip that lookup and go to the package alone. Failures are
 * mostly logged and returned as an empty result, so callers need to check for one.
 */
#include "update/ResourceBytes.h"

#include "base/File.h"
#include "base/Path.h"
#include "core/Logger.h"
#include "core/XXTEA.h"
#include "update/PackageFiles.h"
#include "update/ResourceFileBook.h"
#include "update/ZipUtil.h"

namespace QVGame {

// Gives nothing for a missing, remote or unreadable resource, while an empty file gives an empty
// vector. Exceptions derived from std::exception are logged and do not reach the caller.
std::optional<std::vector<uint8_t>> ResourceBytes::ReadAsset(const std::string& relativePath) {
    try {
        auto* book = ResourceFileBook::instance();
        std::string fullPath;
        // A path that climbs out of its root names no resource.
        auto where = qv::CleanRelativePath(relativePath)
                         ? book->GetAssetFullPathFully(relativePath, fullPath)
                         : EExistLocation::None;
        switch (where) {
            case EExistLocation::Server:
                Logger::LogWarning("不能用同步的方法加载服务器上的文件： " + relativePath);
                return std::nullopt;
            case EExistLocation::Local: {
                auto bytes = PackageFiles::Read(fullPath);
                if (!bytes) return std::nullopt;
                // Uncompressed files are stored plain, also in a scrambled package.
                if (book->GetResType(relativePath) != EResType::UNCOMPRESS_RES &&
                    !fullPath.ends_with(ResourceFileBook::UNCOMPRESS_EXT))
                    book->ConfusedDecode(*bytes);
                return bytes;
            }
            case EExistLocation::Update:
            case EExistLocation::LocalAndUpdate:
                // Update files are returned as read, with no decoding. A failed read throws and
                // ends in the handler below.
                return qv::ReadFile(fullPath);
            case EExistLocation::None:
                break;
        }
        Logger::LogWarning(relativePath + "不存在");
    } catch (const std::exception& e) {
        Logger::LogException(e);
    }
    return std::nullopt;
}

std::vector<uint8_t> ResourceBytes::LoadAssetData(const std::string& relativePath) {
    auto bytes = ReadAsset(relativePath);
    // Here a missing resource and an empty file look the same; ReadAsset tells them apart.
    return bytes ? std::move(*bytes) : std::vector<uint8_t>();
}

std::string ResourceBytes::LoadAssetString(const std::string& relativePath) {
    return qv::AsText(LoadAssetData(relativePath));
}

std::vector<uint8_t> ResourceBytes::LoadAssetDataFromEncryptedZip(const std::string& zipPath,
                                                                  const std::string& xxteaKey) {
    auto bytes = LoadAssetData(zipPath);
    // Stops here when nothing was loaded, so that a missing file does not also log a decryption
    // error.
    if (bytes.empty()) return {};
    return DecryptZippedBuffer(bytes, xxteaKey);
}

std::string ResourceBytes::LoadAssetStringFromEncryptedZip(const std::string& zipPath,
                                                           const std::string& xxteaKey) {
    return qv::AsText(LoadAssetDataFromEncryptedZip(zipPath, xxteaKey));
}

std::vector<uint8_t> ResourceBytes::DecryptZippedBuffer(const std::vector<uint8_t>& data,
                                                        const std::string& xxteaKey) {
    try {
        // The key's characters are used as raw bytes. Decryption must come first, because the
        // encrypted data is the zip archive itself.
        auto zip = XXTEA::Decrypt(data, std::vector<uint8_t>(xxteaKey.begin(), xxteaKey.end()));
        return ZipUtil::UnZipByBuffer(zip, "");
    } catch (const std::exception& e) {
        Logger::LogError(std::string("decrypting a zipped buffer failed: ") + e.what());
        return {};
    }
}

bool ResourceBytes::IsLocalAssetExist(const std::string& relativePath, bool noConfuse) {
    auto* book = ResourceFileBook::instance();
    // With noConfuse the path is used as given; otherwise the book translates it to the name used
    // in the package.
    return PackageFiles::Exists(noConfuse ? relativePath : book->GetFileConfusedPath(relativePath));
}

std::vector<uint8_t> ResourceBytes::LoadLocalAssetData(const std::string& relativePath,
                                                       bool noConfuse) {
    auto* book = ResourceFileBook::instance();
    auto bytes =
        PackageFiles::Read(noConfuse ? relativePath : book->GetFileConfusedPath(relativePath));
    if (!bytes) return {};
    // The flag governs both name and content: a file found under its translated name is also
    // decoded. Unlike ReadAsset, this checks neither resource type nor extension.
    if (!noConfuse) book->ConfusedDecode(*bytes);
    return std::move(*bytes);
}

std::string ResourceBytes::LoadLocalAssetString(const std::string& relativePath, bool noConfuse) {
    auto bytes = LoadLocalAssetData(relativePath, noConfuse);
    // A file that exists but is empty logs this warning too.
    if (bytes.empty()) Logger::LogWarning(relativePath + "不存在，或加载错误");
    return qv::AsText(bytes);
}

}  // namespace QVGame
