/*
 * Supplies the behaviours that turn clip callbacks into changes in the scene. CreatePlayable
 * copies an asset's settings into a new behaviour, so each graph has its own. The director then
 * calls it with the track's binding, while control clips and shots resolve their scene object by
 * reference through the director at each callback.
 */
#include "timeline/TimelineClips.h"

#include "animation/Animator.h"
#include "scene/Node.h"
#include "timeline/PlayableDirector.h"
#include "timeline/VirtualCamera.h"

namespace Engine {
namespace {

// Accepts a node or any component on one; null or another kind of object gives null, which the
// callers treat as nothing to do.
Node* AsNode(Object* o) {
    if (auto* n = dynamic_cast<Node*>(o)) return n;
    if (auto* c = dynamic_cast<Component*>(o)) return c->node();
    return nullptr;
}

struct Activation : PlayableBehaviour {
    void OnBehaviourPlay(const FrameData& info) override {
        if (Node* n = AsNode(info.binding)) n->SetActive(true);
    }
    void OnBehaviourPause(const FrameData& info) override {
        if (Node* n = AsNode(info.binding)) n->SetActive(false);
    }
};

struct Animate : PlayableBehaviour {
    Ref<AnimationClip> clip;
    // There is no pause handler, so the node keeps the last sampled pose when the clip ends.
    void ProcessFrame(const FrameData& info) override {
        Node* n = AsNode(info.binding);
        if (clip && n) clip->SampleAnimation(n, float(info.time));
    }
};

struct Control : PlayableBehaviour {
    ExposedReference source;
    bool active = true;
    void OnBehaviourPlay(const FrameData& info) override {
        if (Node* n = AsNode(source.Resolve(info.director))) n->SetActive(active);
    }
    void OnBehaviourPause(const FrameData& info) override {
        // Sets the opposite of `active` and does not restore the earlier state: with active false,
        // the node is hidden during the clip and shown after it.
        if (Node* n = AsNode(source.Resolve(info.director))) n->SetActive(!active);
    }
};

struct Shot : PlayableBehaviour {
    ExposedReference camera;
    void Apply(const FrameData& info, bool on) {
        auto* brain = dynamic_cast<CameraBrain*>(info.binding);
        Object* target = camera.Resolve(info.director);
        auto* cam = dynamic_cast<VirtualCamera*>(target);
        // The reference may name the camera itself, its node or another component on that node.
        if (!cam && AsNode(target)) cam = AsNode(target)->GetComponent<VirtualCamera>();
        if (!brain) return;
        if (on)
            brain->SetOverride(cam);
        else if (brain->overrideCamera() == cam)
            brain->SetOverride(nullptr);
        // Applies the cut at once instead of waiting for the brain's LateUpdate.
        brain->ManualUpdate();
    }
    void OnBehaviourPlay(const FrameData& info) override { Apply(info, true); }
    void OnBehaviourPause(const FrameData& info) override { Apply(info, false); }
};

}  // namespace

Ref<PlayableBehaviour> ActivationPlayableAsset::CreatePlayable(PlayableDirector* /*director*/) {
    return Ref<PlayableBehaviour>(new Activation());
}

// CreateClip uses this length when it is given none.
double AnimationPlayableAsset::duration() const {
    return clip ? double(clip->length()) : 0;
}

Ref<PlayableBehaviour> AnimationPlayableAsset::CreatePlayable(PlayableDirector* /*director*/) {
    Ref<Animate> b(new Animate());
    b->clip = clip;
    return b;
}

Ref<PlayableBehaviour> ControlPlayableAsset::CreatePlayable(PlayableDirector* /*director*/) {
    Ref<Control> b(new Control());
    b->source = sourceGameObject;
    b->active = active;
    return b;
}

Ref<PlayableBehaviour> CameraShotAsset::CreatePlayable(PlayableDirector* /*director*/) {
    Ref<Shot> b(new Shot());
    b->camera = virtualCamera;
    return b;
}

}  // namespace Engine
