/*
 * Times one wave. EnabelEffect stores the start, speed and end callback, Update turns the elapsed
 * time into shader globals, and once the time is up Update runs the callback and has
 * PostProcessManager switch the wave off.
 */
#include "render/steps/PostProcessWaterWave.h"

#include <exception>

#include "base/Log.h"
#include "render/post/PostProcessManager.h"
#include "render/shader/ShaderIDs.h"
#include "scene/Time.h"

namespace QVGame {

PostProcessWaterWave::PostProcessWaterWave() = default;
PostProcessWaterWave::~PostProcessWaterWave() = default;

void PostProcessWaterWave::EnabelEffect(bool toggle, float duration,
                                        Engine::Callback<void()> callBack) {
    enable = toggle;
    if (toggle) {
        ++m_serial;
        m_callBack = std::move(callBack);
        // The ring has to cover 1.5 within the duration: 3 seconds give a speed of 0.5, so
        // CurWaveDis is 1 after 2 seconds.
        m_waveSpeed = Engine::Mathf::SafeDivide(1.5f, duration);
        m_waveStartTime = Engine::Time::time();
        m_waveDuration = duration;
        return;
    }
    m_waveDuration = m_waveSpeed = m_waveStartTime = 0;
    // A wave switched off before its end drops its callback uncalled.
    m_callBack = nullptr;
}

void PostProcessWaterWave::Update() {
    float elapsed = Engine::Time::time() - m_waveStartTime;
    if (elapsed < m_waveDuration) {
        Engine::Shader::SetGlobalFloat(ShaderIDs::WaveDistanceFactor, distanceFactor);
        Engine::Shader::SetGlobalFloat(ShaderIDs::WaveTimeFactor, timeFactor);
        Engine::Shader::SetGlobalFloat(ShaderIDs::WaveTotalFactor, totalFactor);
        Engine::Shader::SetGlobalFloat(ShaderIDs::WaveWidth, waveWidth);
        Engine::Shader::SetGlobalFloat(ShaderIDs::CurWaveDis, elapsed * m_waveSpeed);
        return;
    }
    // The callback is taken before it runs, so that one that raises is not called again every
    // frame; a wave it starts itself is left running.
    Engine::Callback<void()> callBack = std::move(m_callBack);
    m_callBack = nullptr;
    // Copied before the call: a callback that starts a wave takes the count from, say, 4 to 5, and
    // the comparison below then skips the switch-off.
    int serial = m_serial;
    if (callBack) {
        try {
            callBack();
        } catch (const std::exception& e) {
            // The exception ends here, so the switch-off below still happens.
            qv::LogError(e.what());
        }
    }
    if (m_serial != serial) return;
    PostProcessManager::instance()->ApplyWaterWave(false, 0, nullptr);
    qv::LogInfo("水波结束");
}

}  // namespace QVGame
