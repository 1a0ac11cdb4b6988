#include "platform/SdkSlots.h"

namespace QVGame {
namespace {

std::mutex g_apiLock;
// Never destroyed: the console thread may log while the process exits.
Engine::Ref<ISdkApi>& g_api = *new Engine::Ref<ISdkApi>;

}  // namespace

void SdkSlots::Clear() {
    for (auto* s : {&captureScreen, &startRecord, &openAlbum, &pushNotifed}) s->Set(nullptr);
    cleanDisk.Set(nullptr);
    for (auto* s : {&realStart, &gyroscope, &accelerometer, &init, &login, &logout, &purchase,
                    &exitNoUI, &extraAPI, &batteryLevel, &batteryState, &network, &screenRotated})
        *s = nullptr;
    stopRecord = startPlay = stopPlay = nullptr;
    applicationFocus = nullptr;
}

SdkSlots& SdkSlots::Get() {
    static SdkSlots* slots = new SdkSlots;  // Lua's callbacks end with their VM, not at exit
    return *slots;
}

Engine::Ref<ISdkApi> SdkSlots::Api() {
    std::lock_guard g(g_apiLock);
    return g_api;
}

// Only the main thread writes, so it may read without the lock.
ISdkApi* SdkSlots::ApiOnMain() {
    return g_api.Get();
}

void SdkSlots::SetApi(Engine::Ref<ISdkApi> api) {
    std::lock_guard g(g_apiLock);
    g_api = std::move(api);
}

}  // namespace QVGame
