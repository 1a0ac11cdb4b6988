#pragma once
// The clip assets every timeline can hold: activation of the track's node, animation of the
// track's animator, control of a named scene object, and camera shots.
#include "animation/AnimationClip.h"
#include "timeline/Playable.h"

namespace Engine {

class ActivationPlayableAsset : public PlayableAsset {
public:
    QV_HIDDEN Ref<PlayableBehaviour> CreatePlayable(PlayableDirector* director) override;
};

// Samples `clip` at the clip's time onto the bound animator's node, every frame it plays.
class AnimationPlayableAsset : public PlayableAsset {
public:
    Ref<AnimationClip> clip;

    QV_PROPERTY double duration() const override;
    QV_HIDDEN Ref<PlayableBehaviour> CreatePlayable(PlayableDirector* director) override;
};

// Keeps the referenced node active while the clip plays and inactive otherwise.
class ControlPlayableAsset : public PlayableAsset {
public:
    ExposedReference sourceGameObject;
    bool active = true;

    QV_HIDDEN Ref<PlayableBehaviour> CreatePlayable(PlayableDirector* director) override;
};

// While the shot plays its virtual camera is live on the track's brain, above every priority.
class CameraShotAsset : public PlayableAsset {
public:
    ExposedReference virtualCamera;

    QV_HIDDEN Ref<PlayableBehaviour> CreatePlayable(PlayableDirector* director) override;
};

}  // namespace Engine
