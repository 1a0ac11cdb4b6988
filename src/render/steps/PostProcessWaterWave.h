#pragma once
// An expanding ring over a given duration, drawn by the uber pass's "WATERWAVE" variant from
// global values that Update sets each frame: "_CurWaveDis" grows from 0 to 1.5. Past the
// duration the wave ends by itself: the end callback runs once (a wave it starts runs on), then
// the wave is switched off through PostProcessManager.
#include "base/Callback.h"
#include "render/post/PostProcessRenderContext.h"

namespace QVGame {

class PostProcessWaterWave : public Engine::RefCounted {
public:
    PostProcessWaterWave();
    ~PostProcessWaterWave() override;

    float distanceFactor = 60;
    float timeFactor = -30;
    float totalFactor = 1;
    float waveWidth = 0.5f;
    bool enable = false;
    void EnabelEffect(bool toggle, float duration, Engine::Callback<void()> callBack);
    void Update();

private:
    float m_waveSpeed = 1, m_waveStartTime = 0, m_waveDuration = 0;
    Engine::Callback<void()> m_callBack;
    int m_serial = 0;  // counts the starts, so that the end can tell a wave started meanwhile
};

}  // namespace QVGame
