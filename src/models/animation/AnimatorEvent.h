#pragma once
// Tells Lua when a clip of the animator beside it has played to its end: an end event
// ("AnimatorEndEvent" at the clip's length) is added to the controller's clips that carry no
// events. Looping clips and ends reached during a cross-fade are not reported.
#include <string>

#include "animation/Animator.h"
#include "base/Callback.h"

namespace QVGame {

class AnimatorEvent : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> animator;
    QV_TRANSIENT Engine::Callback<void(std::string)> endCallback;

    void RefreshClipEvent();
    void RegisterEndCallback(Engine::Callback<void(std::string)> callback);
    void AnimatorEndEvent();

protected:
    QV_HIDDEN void Start() override;
    QV_HIDDEN void OnDestroyed() override;
};

}  // namespace QVGame
