/*
 * Implements both grab pass parts, one driven by a flag and one by a curve. Each repeats its
 * request every frame, because a request covers a single frame.
 */
#include "effects/parts/EffectWithGrabPass.h"

#include "effects/parts/EffectWithGrabPassCurve.h"
#include "render/post/PostProcessManager.h"
#include "scene/Time.h"

namespace QVGame {

void EffectWithGrabPass::Update() {
    if (grabPass) PostProcessManager::instance()->ApplyGrabPassThisFrame();
}

void EffectWithGrabPassCurve::OnEnable() {
    // Every enable starts the curve again from 0.
    m_startTime = Engine::Time::time();
}

void EffectWithGrabPassCurve::Update() {
    if (grabPass && grabPass->Evaluate(Engine::Time::time() - m_startTime) > 1)
        PostProcessManager::instance()->ApplyGrabPassThisFrame();
}

}  // namespace QVGame
