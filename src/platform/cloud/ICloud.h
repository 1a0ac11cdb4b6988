#pragma once
// A cloud storage agent: uploads, downloads and deletes photos on worker threads of its own and
// hands the results to Lua's callbacks on the main thread, in Update. Every operation but
// Update and ShowAllObjects returns at once. At most one upload runs; another is answered
// through the upload callback with reason 211112. Failures reach Lua only as described by each
// agent; the rest are logged.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Callback.h"
#include "base/Ref.h"

namespace QVGame {

class ICloud : public Engine::RefCounted {
public:
    // (ok, key, filePath, reason)
    using FileCallback = Engine::Callback<void(bool, std::string, std::string, int32_t)>;
    // (msg, key, filePath)
    using StateCallback = Engine::Callback<void(std::string, std::string, std::string)>;

    ~ICloud() override = default;

    virtual void Update() = 0;
    virtual void RegisterUploadDownloadCallback(const FileCallback& upload,
                                                const FileCallback& download) = 0;
    virtual void RegisterState(const StateCallback& callback) = 0;
    // An absent region keeps the one stored before.
    virtual void InitOssClient(const std::string& key, const std::string& secret,
                               const std::string& endPoint, const std::string& bucket,
                               const std::optional<std::string>& region) = 0;
    virtual void UploadPhoto() = 0;
    virtual void UploadFileWithParams(const std::string& filePath, const std::string& key,
                                      const std::string& oldKey, bool needVarify) = 0;
    virtual void DownloadFile(const std::string& filePath, const std::string& key) = 0;
    virtual void DeleteFile(const std::string& key, const std::string& localPath) = 0;
    virtual std::vector<std::string> ShowAllObjects() = 0;
    virtual void EnableVarify(bool bol, const std::string& sceneStr) = 0;
    virtual void ResetSDK() = 0;
    virtual void ClearCallbacks() = 0;
    virtual void SetUploadParams(const std::string& path, const std::string& key,
                                 const std::string& oldKey) = 0;
    virtual void SetUploadPath(const std::string& path) = 0;
};

}  // namespace QVGame
