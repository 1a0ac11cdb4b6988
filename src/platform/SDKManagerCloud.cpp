// SDKManager's cloud storage: the one agent, its type, and the calls passed on to it.
#include "platform/SDKManager.h"
#include "platform/cloud/AliYunAgent.h"
#include "platform/cloud/TencentYunAgent.h"

namespace QVGame {
namespace {

// Main thread only. Never destroyed: Lua's callbacks held by the agent end with their VM.
Engine::Ref<ICloud>& icloudRef() {
    static auto* icloud = new Engine::Ref<ICloud>;
    return *icloud;
}
SDKManager::CloudType m_cloudType = SDKManager::CloudType::ALiYun;

}  // namespace

ICloud* SDKManager::icloud() {
    return icloudRef().Get();
}

void SDKManager::SetCloudAgentType(int type) {
    const CloudType previous = m_cloudType;
    // The cast accepts every int. With 3, for example, an agent in place is dropped and
    // InitCloudAgent matches neither type, so icloud() becomes null and the storage calls do
    // nothing.
    m_cloudType = CloudType(type);
    Engine::Ref<ICloud>& icloud = icloudRef();
    // The type is already stored at this point, so without an agent the call only decides what the
    // next InitCloudAgent makes. Setting the same type again keeps the agent and its callbacks.
    if (!icloud || m_cloudType == previous) return;
    // The reset and the clearing need the object, so they come before the reference is dropped.
    icloud->ResetSDK();
    icloud->ClearCallbacks();
    icloud = nullptr;
    InitCloudAgent();
}

void SDKManager::InitCloudAgent() {
    Engine::Ref<ICloud>& icloud = icloudRef();
    // Repeated calls are harmless to an existing agent, which lets InitOssClient and EnableVarify
    // call this first each time.
    if (icloud) return;
    if (m_cloudType == CloudType::ALiYun)
        icloud = new AliYunAgent;
    else if (m_cloudType == CloudType::TencentYun)
        icloud = new TencentYunAgent;
}

void SDKManager::InitOssClient(const std::string& key, const std::string& secret,
                               const std::string& endPoint, const std::string& bucket,
                               const std::optional<std::string>& region) {
    InitCloudAgent();
    // The check is still needed after InitCloudAgent, which makes nothing for a type outside the
    // enum.
    if (ICloud* agent = icloud()) agent->InitOssClient(key, secret, endPoint, bucket, region);
}

void SDKManager::EnableVarify(bool bol, const std::string& sceneStr) {
    InitCloudAgent();
    if (ICloud* agent = icloud()) agent->EnableVarify(bol, sceneStr);
}

void SDKManager::RegisterState(const ICloud::StateCallback& callback) {
    // A callback is not remembered when there is no agent. Register after the agent is made, and
    // again after a change of type.
    if (ICloud* agent = icloud()) agent->RegisterState(callback);
}

void SDKManager::RegisterUploadDownloadCallback(const ICloud::FileCallback& upload,
                                                const ICloud::FileCallback& download) {
    if (ICloud* agent = icloud()) agent->RegisterUploadDownloadCallback(upload, download);
}

void SDKManager::UploadFileWithParams(const std::string& filePath, const std::string& key,
                                      const std::string& oldKey, bool needVarify) {
    if (ICloud* agent = icloud()) agent->UploadFileWithParams(filePath, key, oldKey, needVarify);
}

void SDKManager::DownloadFile(const std::string& filePath, const std::string& key) {
    if (ICloud* agent = icloud()) agent->DownloadFile(filePath, key);
}

void SDKManager::DeleteFile(const std::string& key, const std::string& localPath) {
    if (ICloud* agent = icloud()) agent->DeleteFile(key, localPath);
}

void SDKManager::ResetSDK() {
    if (ICloud* agent = icloud()) agent->ResetSDK();
}

void SDKManager::ReadyToUpload(const std::string& filePath) {
    ICloud* agent = icloud();
    if (!agent) return;
    // UploadPhoto takes no arguments, so the path has to be in the agent before it is called.
    agent->SetUploadPath(filePath);
    agent->UploadPhoto();
}

}  // namespace QVGame
