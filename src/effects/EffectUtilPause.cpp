#include "animation/Animator.h"
#include "effects/EffectUtil.h"
#include "effects/timing/EffectPauseRecorder.h"

namespace QVGame {
namespace {

// The node's recorder. One that a resume in this frame is about to destroy hands its record
// to a new one, so that resuming and pausing again in one frame leaves the effect paused.
EffectPauseRecorder* RecorderOn(Engine::Node* n) {
    EffectPauseRecorder* dying = nullptr;
    for (auto& c : n->components()) {
        auto* r = dynamic_cast<EffectPauseRecorder*>(c.Raw());
        if (!r || !r->IsAlive()) continue;
        if (!r->IsDestroying()) return r;
        dying = r;
    }
    auto* fresh = n->AddComponent<EffectPauseRecorder>();
    if (dying) dying->HandOver(fresh);
    return fresh;
}

}  // namespace

void EffectUtil::PauseEffect(Engine::Node* node) {
    if (!node) return;
    for (auto* animator : node->GetComponentsInChildren<Engine::Animator>(false)) {
        auto* r = RecorderOn(animator->node());
        r->animator = Engine::Ref<Engine::Animator>(animator);
        r->Init();
    }
    for (auto* ps : node->GetComponentsInChildren<Engine::ParticleSystem>(false)) {
        auto* r = RecorderOn(ps->node());
        r->ps = Engine::Ref<Engine::ParticleSystem>(ps);
        r->Init();
    }
}

void EffectUtil::ResumeEffect(Engine::Node* node) {
    if (!node) return;
    for (auto* r : node->GetComponentsInChildren<EffectPauseRecorder>(false))
        if (!r->IsDestroying()) Engine::Object::Destroy(r);
}

}  // namespace QVGame
