#pragma once
// Synchronous reads of resource files by relative path, for the resource book, the launch and
// the loaders. "No result" is an empty array or text; failures are logged, never thrown.
//
// A resource is the update directory's copy when there is one, else the package's (under its
// scrambled name, and unscrambled when the package is encoded); a file only on the server
// cannot be read this way, nor one whose path climbs out of its root. Uncompressed files
// (".respack") are stored plain and are never unscrambled. An encrypted zip is a zip archive
// encrypted whole with XXTEA; its content is the archive's first entry.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Annotate.h"

namespace QVGame {

class ResourceBytes {
public:
    // None when the file cannot be read (an empty file gives empty bytes).
    QV_HIDDEN static std::optional<std::vector<uint8_t>> ReadAsset(const std::string& relativePath);
    static std::vector<uint8_t> LoadAssetData(const std::string& relativePath);
    static std::string LoadAssetString(const std::string& relativePath);
    static std::vector<uint8_t> LoadAssetDataFromEncryptedZip(const std::string& zipPath,
                                                              const std::string& xxteaKey);
    static std::string LoadAssetStringFromEncryptedZip(const std::string& zipPath,
                                                       const std::string& xxteaKey);
    // The content of encrypted-zip bytes; empty, with the reason logged, when the key is wrong
    // or the data damaged.
    static std::vector<uint8_t> DecryptZippedBuffer(const std::vector<uint8_t>& data,
                                                    const std::string& xxteaKey);

    // Package files. Unless noConfuse, the path is first replaced by its scrambled name and the
    // bytes read are unscrambled with the data key.
    static bool IsLocalAssetExist(const std::string& relativePath, bool noConfuse);
    static std::vector<uint8_t> LoadLocalAssetData(const std::string& relativePath, bool noConfuse);
    // Logs a warning when nothing could be read.
    static std::string LoadLocalAssetString(const std::string& relativePath, bool noConfuse);
};

}  // namespace QVGame
