#pragma once
// The loader of the raw bytes of one listed resource file, named by its path (the asset path;
// the bundle path is empty). It reads the file from the update directory or the package, or
// first downloads a file that is only on the server. Packaged files of a scrambled package are
// unscrambled, except uncompressed ones (".respack"), which are stored plain. Its callbacks get
// the bytes, none on failure. A path that climbs out of its root with ".." counts as missing.
//
// The static helpers read synchronously and never raise: failures are logged and give none.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "resources/loaders/BaseLoader.h"
#include "resources/loaders/LoaderDownload.h"

namespace Engine {
class Texture2D;
}

namespace QVGame {

class DownloadTask;

class BinaryAssetLoader : public BaseLoader {
public:
    // Every binary loader reads its file at once, whatever its mode.
    static bool s_forceLoadingSync;

    BinaryAssetLoader();
    ~BinaryAssetLoader() override;

    std::string LOG_TAG() const override;
    float progress() const override;
    bool isSuccess() const override;
    void Execute() override;
    void AddCallback(const LoadBinaryAssetCallback& callback);
    bool RemoveCallback(const LoadBinaryAssetCallback& callback);
    void ClearAllCallbacks() override;
    std::string GetCallbackDetails() const override;

    QV_PROPERTY const std::optional<std::vector<uint8_t>>& rawData() const;
    QV_PROPERTY DownloadTask* downloadTask() const;
    // Decoded on first read and kept.
    QV_PROPERTY Engine::Texture2D* decodeAsTexture2D();
    QV_PROPERTY std::optional<std::string> decodeAsUtf8String();

    // "file://" put before a url that lacks it.
    static std::string ValidateUrl(const std::string& url);

    static std::optional<std::vector<uint8_t>> LoadAssetData(const std::string& relativePath);
    static std::optional<std::vector<uint8_t>> LoadAssetDataFromEncryptedZip(
        const std::string& zipPath, const std::string& xxteaKey);
    static std::optional<std::vector<uint8_t>> LoadAssetDataFromZip(const std::string& zipPath,
                                                                    const std::string& fileName);
    static std::optional<std::string> LoadAssetString(const std::string& relativePath);
    // Decoded from the named encoding ("GBK", "UTF-16LE", ...) to UTF-8.
    static std::optional<std::string> LoadAssetString(const std::string& relativePath,
                                                      const std::string& encoding);
    static std::optional<std::string> LoadAssetStringFromZip(const std::string& zipPath,
                                                             const std::string& fileName);
    static std::optional<std::string> LoadAssetStringFromEncryptedZip(const std::string& zipPath,
                                                                      const std::string& xxteaKey);
    // Null for no bytes and for data that is no image.
    static Engine::Ref<Engine::Texture2D> DecodeDataAsTexture2D(
        const std::optional<std::vector<uint8_t>>& bytes);
    static std::optional<std::string> DecodeDataAsUtf8String(
        const std::optional<std::vector<uint8_t>>& bytes);
    // None for no bytes, an unknown encoding or bytes that are not in it.
    static std::optional<std::string> DecodeDataAsString(
        const std::optional<std::vector<uint8_t>>& bytes, const std::string& encoding);

protected:
    void OnFinish(Engine::Object* result) override;
    void DoCallbackDelay() override;
    void DoDispose() override;

private:
    static Engine::Routine Run(Engine::Ref<BinaryAssetLoader> self);
    void FinishWithBytes(std::optional<std::vector<uint8_t>> bytes);
    void DeliverBytes(bool delayed, const std::optional<std::vector<uint8_t>>& bytes);

    std::optional<std::vector<uint8_t>> rawData_;
    Engine::Ref<Engine::Texture2D> m_texture2D;
    std::optional<std::string> m_utf8String;
    LoaderDownload m_downloadTask;
    std::vector<LoadBinaryAssetCallback> _callbackList;
};

}  // namespace QVGame
