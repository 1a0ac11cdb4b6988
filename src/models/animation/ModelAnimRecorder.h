#pragma once
// Remembers which state each animator of a model is in, and how far through it, so that the
// model resumes there when enabled again (an animator starts over from its default state).
#include <string>
#include <vector>

#include "animation/Animator.h"

namespace QVGame {

class ModelAnimRecorder : public Engine::Component {
public:
    std::string clipName;     // played by every animator on the first enable
    bool needResume = false;  // record every frame, not only the first after an enable

    // Records the current states of layer 0.
    void UpdateAnimTime();

    QV_TRANSIENT std::vector<Engine::Ref<Engine::Animator>> m_animator;
    QV_TRANSIENT std::vector<float> m_time;
    QV_TRANSIENT std::vector<int> m_clip;
    QV_TRANSIENT bool m_hasAnimators = false;  // m_animator was taken (it may be empty)

protected:
    QV_HIDDEN void OnEnable() override;
    QV_HIDDEN void Update() override;
    QV_HIDDEN void OnDestroyed() override;
};

}  // namespace QVGame
