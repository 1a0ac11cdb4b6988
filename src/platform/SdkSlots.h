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

    OneShot<void(std::string)> m_captureScreenCallback, m_startRecordCallback, m_openAlbumCallback,
        m_pushNotifedCallback;
    OneShot<void()> m_cleanDiskCallback;
    Text m_realStarCallback, m_gyroscopeCallBack, m_accelerometerCallBack, m_initCallback,
        m_loginCallback, m_logoutCallback, m_purchaseCallback, m_exitNoUICallback,
        m_extraAPICallback, m_batteryLevelCallback, m_batteryStateCallback, m_networkCallback,
        m_screenRotatedCallback;
    Void m_stopRecordCallback, m_startPlayCallback, m_stopPlayCallback;
    Engine::Callback<void(bool)> m_applicationFocusCallback;

    void Clear();

    static SdkSlots& Get();

    // The SDK object: written on the main thread, read by the console thread too.
    static Engine::Ref<ISdkApi> Api();
    static ISdkApi* ApiOnMain();
    static void SetApi(Engine::Ref<ISdkApi> api);
};

}  // namespace QVGame
