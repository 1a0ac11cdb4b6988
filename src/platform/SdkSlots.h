#pragma once
// The static state behind SDKManager: the SDK object and Lua's callback slots.
#include <mutex>
#include <string>

#include "base/Annotate.h"
#include "base/Callback.h"
#include "platform/ISdkApi.h"

namespace QVGame {

// A one-shot callback. It counts what is stored, so that clearing after a call spares a
// callback stored while the call ran.
template <class Sig>
struct OneShot {
    Engine::Callback<Sig> callback;
    unsigned stored = 0;

    void Set(const Engine::Callback<Sig>& c) {
        callback = c;
        ++stored;
    }
    template <class... A>
    void Run(A&&... a) {
        if (!callback) return;
        const unsigned mine = stored;
        auto running = callback;
        running(std::forward<A>(a)...);
        if (stored == mine) Set(nullptr);
    }
};

struct QV_HIDDEN QV_NOSLOT SdkSlots {
    using Text = Engine::Callback<void(std::string)>;
    using Void = Engine::Callback<void()>;

    OneShot<void(std::string)> captureScreen, startRecord, openAlbum, pushNotifed;
    OneShot<void()> cleanDisk;
    Text realStart, gyroscope, accelerometer, init, login, logout, purchase, exitNoUI, extraAPI,
        batteryLevel, batteryState, network, screenRotated;
    Void stopRecord, startPlay, stopPlay;
    Engine::Callback<void(bool)> applicationFocus;

    void Clear();

    static SdkSlots& Get();

    // The SDK object: written on the main thread, read by the console thread too.
    static Engine::Ref<ISdkApi> Api();
    static ISdkApi* ApiOnMain();
    static void SetApi(Engine::Ref<ISdkApi> api);
};

}  // namespace QVGame
