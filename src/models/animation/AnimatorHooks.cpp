/*
 * Links animators to the code around them: it records and resumes animator states, forwards state
 * and clip events to callbacks, and starts a named state. The recorder samples in Update and
 * replays in OnEnable, using parallel lists of animators, times and state hashes.
 * StateCustomCallback keeps its callbacks per instance, while AnimatorCallbackListener shares one
 * static pair. An event whose callback is not set is dropped.
 */
#include "models/animation/AnimatorCallbackListener.h"
#include "models/animation/AutoPlayAnimation.h"
#include "models/animation/ModelAnimRecorder.h"
#include "models/animation/StateCustomCallback.h"
#include "scene/Node.h"

namespace QVGame {

// ---- ModelAnimRecorder ---------------------------------------------------------------------

void ModelAnimRecorder::UpdateAnimTime() {
    for (size_t i = 0; i < m_animator.size() && i < m_time.size() && i < m_clip.size(); ++i) {
        Engine::Animator* a = m_animator[i].Raw();
        if (!Engine::Object::IsValid(a)) continue;
        const Engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
        // Negated so that a NaN length is skipped too. A state of 0.1 or shorter leaves the last
        // recorded values in place.
        if (!(info.length > 0.1f)) continue;
        // A looping state records just its hash; its time entry stays as it was, 0 if nothing else
        // has been sampled since the lists were built.
        if (!info.loop) m_time[i] = info.normalizedTime;
        m_clip[i] = info.fullPathHash;
    }
}

// The first update after an enable collects the animators and takes one sample. Later updates
// sample only while needResume is set; without it, OnEnable resumes from that first sample.
void ModelAnimRecorder::Update() {
    if (!m_hasAnimators) {
        m_animator.clear();
        for (auto* a : node()->GetComponentsInChildren<Engine::Animator>(false))
            m_animator.emplace_back(a);
        m_time.assign(m_animator.size(), 0.f);
        m_clip.assign(m_animator.size(), 0);
        m_hasAnimators = true;
        UpdateAnimTime();
    } else if (needResume) {
        UpdateAnimTime();
    }
}

// Puts the live animators back into their recorded states and times on layer 0. With nothing
// recorded, a non-empty clipName is started from time 0 in the child animators instead. Either way
// the animator list is dropped, so the next Update collects it anew and picks up changed children.
void ModelAnimRecorder::OnEnable() {
    if (m_hasAnimators && !m_animator.empty()) {
        for (size_t i = 0; i < m_animator.size() && i < m_clip.size(); ++i)
            if (Engine::Object::IsValid(m_animator[i].Raw()))
                m_animator[i]->Play(m_clip[i], 0, m_time[i]);
        m_time.clear();
        m_clip.clear();
    } else if (!clipName.empty()) {
        for (auto* a : node()->GetComponentsInChildren<Engine::Animator>(false))
            a->Play(clipName, -1, 0);
    }
    m_animator.clear();
    m_hasAnimators = false;
}

void ModelAnimRecorder::OnDestroyed() {
    m_animator.clear();
    m_time.clear();
    m_clip.clear();
}

// ---- StateCustomCallback -------------------------------------------------------------------

std::string StateCustomCallback::s_behaviourFlag = "_custom";

void StateCustomCallback::OnCreated() {
    // With the default flag, a stateName of "run" becomes "run_custom".
    stateName += s_behaviourFlag;
}

void StateCustomCallback::SetStateEnterCallback(StateCallback callback) {
    m_stateEnterCallback = callback;
}

void StateCustomCallback::SetStateUpdateCallback(StateCallback callback) {
    m_stateUpdateCallback = callback;
}

void StateCustomCallback::SetStateExitCallback(StateCallback callback) {
    m_stateExitCallback = callback;
}

void StateCustomCallback::SetStateMoveCallback(StateCallback callback) {
    m_stateMoveCallback = callback;
}

void StateCustomCallback::OnStateEnter(Engine::Animator* animator,
                                       const Engine::AnimatorStateInfo& info, int layerIndex) {
    if (m_stateEnterCallback) m_stateEnterCallback(animator, info, layerIndex);
}

void StateCustomCallback::OnStateUpdate(Engine::Animator* animator,
                                        const Engine::AnimatorStateInfo& info, int layerIndex) {
    if (m_stateUpdateCallback) m_stateUpdateCallback(animator, info, layerIndex);
}

void StateCustomCallback::OnStateExit(Engine::Animator* animator,
                                      const Engine::AnimatorStateInfo& info, int layerIndex) {
    if (m_stateExitCallback) m_stateExitCallback(animator, info, layerIndex);
}

void StateCustomCallback::OnStateMove(Engine::Animator* animator,
                                      const Engine::AnimatorStateInfo& info, int layerIndex) {
    if (m_stateMoveCallback) m_stateMoveCallback(animator, info, layerIndex);
}

// ---- AnimatorCallbackListener --------------------------------------------------------------

Engine::Callback<void(std::string)> AnimatorCallbackListener::s_onStrCall;
Engine::Callback<void(Engine::Object*)> AnimatorCallbackListener::s_onObjCall;

// Replaces both callbacks for all listeners at once; passing an empty one silences that kind of
// event.
void AnimatorCallbackListener::RegisterCallback(Engine::Callback<void(std::string)> action1,
                                                Engine::Callback<void(Engine::Object*)> action2) {
    s_onStrCall = action1;
    s_onObjCall = action2;
}

void AnimatorCallbackListener::UnRegisterCallback() {
    s_onStrCall = nullptr;
    s_onObjCall = nullptr;
}

void AnimatorCallbackListener::OnCallString(const std::string& arg) {
    if (s_onStrCall) s_onStrCall(arg);
}

void AnimatorCallbackListener::OnCallObject(Engine::Object* arg) {
    if (s_onObjCall) s_onObjCall(arg);
}

// ---- AutoPlayAnimation ---------------------------------------------------------------------

void AutoPlayAnimation::Start() {
    animator = Engine::Ref<Engine::Animator>(node()->GetComponent<Engine::Animator>());
    Play();
}

// Relies on the animator looked up in Start. Without a live one, or with an empty animName,
// nothing plays; a repeated call restarts the state from time 0.
void AutoPlayAnimation::Play() {
    if (Engine::Object::IsValid(animator.Raw()) && !animName.empty())
        animator->Play(animName, -1, 0);
}

}  // namespace QVGame
