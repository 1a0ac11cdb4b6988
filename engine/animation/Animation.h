#pragma once
// The plain clip player: named clips on one node, one playing at a time (or two while one
// fades into the other), no controller. Plays the default clip when enabled with
// playAutomatically. A clip that plays Once stops at its end and leaves the last pose;
// ClampForever keeps playing its last frame; Loop and PingPong go on. Events of the clip are
// sent by handler name to this node's components as the time passes them.
#include <memory>
#include <string>
#include <vector>

#include "animation/ClipEvents.h"
#include "scene/Component.h"

namespace Engine {

namespace anim {
class Pose;
}  // namespace anim

class AnimationState : public Object {
public:
    QV_PROPERTY AnimationClip* clip() const;
    QV_PROPERTY float length() const;
    QV_PROPERTY float normalizedTime() const;
    QV_PROPERTY void normalizedTime(float value);
    QV_PROPERTY WrapMode effectiveWrapMode() const;

    float time = 0;  // seconds since the start, growing past the length
    float speed = 1;
    float weight = 0;
    bool enabled = false;
    WrapMode wrapMode = WrapMode::Default;  // Default: the clip's

    QV_HIDDEN Ref<AnimationClip> clip_;
    QV_HIDDEN float fadeTarget = 0, fadeSpeed = 0;  // weight per second towards the target
};

class Animation : public Component {
public:
    Animation();
    ~Animation() override;

    Ref<AnimationClip> clip;  // the default clip
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;

    QV_PROPERTY bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;
    // Adds or replaces the clip under the name (its own name when empty).
    void AddClip(AnimationClip* clip, const std::string& name);
    void RemoveClip(const std::string& name);
    int GetClipCount() const;
    AnimationState* GetState(const std::string& name) const;
    // Plays the default clip, or the named one, from its start; false when there is none.
    bool Play();
    bool Play(const std::string& name);
    void CrossFade(const std::string& name, float fadeLength = 0.3f);
    void Stop();
    void Stop(const std::string& name);
    void Rewind();
    // Poses the hierarchy at the current times without moving them.
    void Sample();

    QV_HIDDEN void Step(float deltaTime);
    QV_HIDDEN static void AnimateAll(float deltaTime);

protected:
    QV_HIDDEN void OnEnable() override;
    QV_HIDDEN void OnDisable() override;
    QV_HIDDEN void OnDestroyed() override;

private:
    AnimationState* Find(const std::string& name) const;
    void Pose();
    std::vector<Ref<AnimationState>> states_;
    std::unique_ptr<anim::Pose> pose_;
    std::vector<anim::DueEvent> events_;
};

}  // namespace Engine
