#pragma once
// The form of AnimatorEvent whose end events carry the clip's name, so that the end of a clip
// that is no longer the current one is ignored; looping clips get no end event.
#include <string>

#include "animation/Animator.h"
#include "base/Callback.h"

namespace QVGame {

class AnimatorEventNew : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> m_animator;
    QV_TRANSIENT Engine::Callback<void(std::string)> m_endCallback;

    void RefreshClipEvent();
    void RegisterEndCallback(Engine::Callback<void(std::string)> callback);
    void AnimatorEndEvent(const std::string& clipName);

protected:
    QV_HIDDEN void Start() override;
    QV_HIDDEN void OnDestroyed() override;
};

}  // namespace QVGame
