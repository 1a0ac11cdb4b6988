#pragma once
// The photo store over the second object-storage service, whose own content recognition checks
// an uploaded image. Credentials, detect types, check switch, upload record, pool and queue
// belong to the kind; the callbacks belong to the object, so a new agent starts without them.
// A server error of an upload or a download reaches the state callback as the JSON text
// {"code", "msg"}; client errors and every delete failure are only logged. Nothing logged
// carries a secret, a signature or a signed address.
//
// As with the other agent, an upload deletes the old key only once the new object is stored
// (and not when both keys are equal), and a download replaces its target by one rename.
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Annotate.h"
#include "net/CosClient.h"
#include "platform/cloud/CloudParams.h"
#include "platform/cloud/ICloud.h"

namespace QVGame {

class TencentYunAgent : public ICloud {
public:
    struct QV_HIDDEN QV_NOSLOT ThreadParam {
        std::string key, filePath, oldKey;
        bool needDelete = false, needVarify = false;
        uint64_t upload = 0;
        void DoUpload();
        void DoDownload();
        void DoDelete();
        // Queues the indented {"code", "msg"} text as a Varifying result; returns the text.
        std::string MakeErrorJson(const std::string& errorCode, const std::string& errorMsg);
    };

    TencentYunAgent();

    void Update() override;
    void RegisterUploadDownloadCallback(const FileCallback& upload,
                                        const FileCallback& download) override;
    void RegisterState(const StateCallback& callback) override;
    void InitOssClient(const std::string& secretid, const std::string& secretkey,
                       const std::string& endPoint, const std::string& bucket,
                       const std::optional<std::string>& region) override;
    void UploadPhoto() override;
    void UploadFileWithParams(const std::string& filePath, const std::string& key,
                              const std::string& oldKey, bool needVarify) override;
    void DownloadFile(const std::string& filePath, const std::string& key) override;
    void DeleteFile(const std::string& key, const std::string& localPath) override;
    // Always empty: this store is not listed.
    std::vector<std::string> ShowAllObjects() override;
    void EnableVarify(bool bol, const std::string& sceneStr) override;
    void ResetSDK() override;
    void ClearCallbacks() override;
    void SetUploadParams(const std::string& path, const std::string& key,
                         const std::string& oldKey) override;
    void SetUploadPath(const std::string& path) override;

    static Engine::Ref<CloudParams> GetStruct(const std::string& key, const std::string& filePath,
                                              const std::string& msg, EState state);
    // What follows "bucket.cos.region" in the storage host (a setting; may carry ":port").
    QV_PROPERTY static std::string CLOUND_COM();
    QV_PROPERTY static void CLOUND_COM(const std::string& value);

    QV_HIDDEN static qv::CosSignRequest GenSignatureStruct(const std::string& httpMethod,
                                                           const std::string& key);
    QV_HIDDEN static std::shared_ptr<qv::CosClient> GetCOSXml();
    QV_HIDDEN static void VarifyImage(const std::string& key, const std::string& filePath,
                                      uint64_t upload);

private:
    FileCallback m_uploadFileCallback, m_downloadFileCallback;
    StateCallback m_stateCallback;
};

}  // namespace QVGame
