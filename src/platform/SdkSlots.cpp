#include "platform/SdkSlots.h"

namespace QVGame {
namespace {

std::mutex g_apiLock;
// Never destroyed: the console thread may log while the process exits.
Engine::Ref<ISdkApi>& _sdkApi = *new Engine::Ref<ISdkApi>;

}  // namespace

void SdkSlots::Clear() {
    for (auto* s : {&m_captureScreenCallback, &m_startRecordCallback, &m_openAlbumCallback,
                    &m_pushNotifedCallback})
        s->Set(nullptr);
    m_cleanDiskCallback.Set(nullptr);
    for (auto* s : {&m_realStarCallback, &m_gyroscopeCallBack, &m_accelerometerCallBack,
                    &m_initCallback, &m_loginCallback, &m_logoutCallback, &m_purchaseCallback,
                    &m_exitNoUICallback, &m_extraAPICallback, &m_batteryLevelCallback,
                    &m_batteryStateCallback, &m_networkCallback, &m_screenRotatedCallback})
        *s = nullptr;
    m_stopRecordCallback = m_startPlayCallback = m_stopPlayCallback = nullptr;
    m_applicationFocusCallback = nullptr;
}

SdkSlots& SdkSlots::Get() {
    static SdkSlots* slots = new SdkSlots;  // Lua's callbacks end with their VM, not at exit
    return *slots;
}

Engine::Ref<ISdkApi> SdkSlots::Api() {
    std::lock_guard g(g_apiLock);
    return _sdkApi;
}

// Only the main thread writes, so it may read without the lock.
ISdkApi* SdkSlots::ApiOnMain() {
    return _sdkApi.Get();
}

void SdkSlots::SetApi(Engine::Ref<ISdkApi> api) {
    std::lock_guard g(g_apiLock);
    _sdkApi = std::move(api);
}

}  // namespace QVGame
