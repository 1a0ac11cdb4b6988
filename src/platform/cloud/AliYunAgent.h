#pragma once
// The photo store over the first object-storage service, with the image check of the
// moderation client. Credentials, scene list, check switch, callbacks, upload record, pool and
// queue belong to the kind (class-wide), so a replaced agent keeps them. Results reach Lua only
// through the three callbacks during Update: a stored upload (reason 0) or a refusal (211112),
// a finished download, or the check's answer text. Failed uploads, downloads and checks and
// every delete are only logged, never with a secret, a signature or a signed address.
//
// An upload stores the new object first and deletes the old key only after that (not when
// both keys are equal), so a failed upload keeps the photo the player had. A download goes to a
// file beside the target and replaces it by one rename once the whole object arrived.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Annotate.h"
#include "platform/cloud/CloudParams.h"
#include "platform/cloud/ICloud.h"

namespace qv {
class OssClient;
}

namespace QVGame {

class AliYunAgent : public ICloud {
public:
    // One worker's parameters and bodies.
    struct QV_HIDDEN QV_NOSLOT ThreadParam {
        std::string key, filePath, oldKey;
        bool needDelete = false, needVarify = false;
        uint64_t upload = 0;  // the busy mark this upload holds
        void DoUpload();
        void DoDownload();
        void DoDelete();
    };

    AliYunAgent();

    void Update() override;
    void RegisterUploadDownloadCallback(const FileCallback& upload,
                                        const FileCallback& download) override;
    void RegisterState(const StateCallback& callback) override;
    void InitOssClient(const std::string& key, const std::string& secret,
                       const std::string& endPoint, const std::string& bucket,
                       const std::optional<std::string>& region) override;
    void UploadPhoto() override;
    void UploadFileWithParams(const std::string& filePath, const std::string& key,
                              const std::string& oldKey, bool needVarify) override;
    void DownloadFile(const std::string& filePath, const std::string& key) override;
    void DeleteFile(const std::string& key, const std::string& localPath) override;
    // One listing call on this thread; a failure raises.
    std::vector<std::string> ShowAllObjects() override;
    void EnableVarify(bool bol, const std::string& sceneStr) override;
    void ResetSDK() override;
    void ClearCallbacks() override;
    void SetUploadParams(const std::string& path, const std::string& key,
                         const std::string& oldKey) override;
    void SetUploadPath(const std::string& path) override;

    static void CreateFolder(const std::string& path);
    static Engine::Ref<CloudParams> GetAliStruct(const std::string& key,
                                                 const std::string& filePath,
                                                 const std::string& msg, EState state);
    // The storage client, built from endpoint and keys when there is none.
    QV_HIDDEN static std::shared_ptr<qv::OssClient> GetOssClient();
    // The check of a stored photo, on its upload's worker: the answer is queued as Varifying.
    QV_HIDDEN static void VarifyImage(const std::string& key, const std::string& filePath,
                                      uint64_t upload);
};

}  // namespace QVGame
