/*
 * Helpers for driving animators and the cameras tied to them, together with the two components
 * that report the end of a clip. For end reports, registering adds the component to the animator's
 * node; its Start puts an end event on the controller's clips, and the event later calls
 * AnimatorEndEvent, which filters it and runs the callback. The other helpers optimise bone
 * hierarchies, query or start states, and set up cameras. Most of them treat a dead node or
 * animator as a quiet no-op with a neutral result.
 */
#include "models/animation/AnimatorUtil.h"

#include <cmath>
#include <set>

#include "animation/AnimatorUtility.h"
#include "base/Error.h"
#include "core/Logger.h"
#include "core/NodeExtensions.h"
#include "models/animation/AnimationUtil.h"
#include "models/animation/AnimatorEvent.h"
#include "models/animation/AnimatorEventNew.h"
#include "models/animation/ModelAnimationList.h"
#include "models/animation/ModelAnimationListNew.h"
#include "models/bones/ModelBonesOptimize.h"
#include "render/camera/CameraAttachment.h"
#include "render/camera/CameraManager.h"
#include "scene/Transform.h"

namespace QVGame {
namespace {

// Has to match the method name AnimatorEndEvent in both event components, since a clip event finds
// its receiver by name.
constexpr const char* kEndEvent = "AnimatorEndEvent";

// The first clip layer 0 plays now, or none.
Engine::AnimationClip* CurrentClip(Engine::Animator* animator) {
    auto clips = animator->GetCurrentAnimatorClipInfo(0);
    return clips.empty() ? nullptr : clips.front().clip.Raw();
}

}  // namespace

// The check for existing events also keeps a repeated refresh from adding a second end event. It
// means that a clip gets its end event from whichever of the two Add functions reaches it first.
void AnimatorUtil::AddEndEvent2Clip(Engine::AnimationClip* clip) {
    if (!clip || !clip->events.empty()) return;
    clip->AddEvent(Engine::AnimationEvent(clip->length(), kEndEvent));
}

// The clip's name travels in stringParameter and arrives as clipName in
// AnimatorEventNew::AnimatorEndEvent, which compares it with the current clip.
void AnimatorUtil::AddEndEvent2ClipNew(Engine::AnimationClip* clip) {
    if (!clip || !clip->events.empty() || clip->isLooping()) return;
    Engine::AnimationEvent e(clip->length(), kEndEvent);
    e.stringParameter = clip->name();
    clip->AddEvent(e);
}

// The component is reused if present, so a second registration replaces the first callback instead
// of adding to it.
void AnimatorUtil::AddAnimatorEvent(Engine::Animator* animator,
                                    Engine::Callback<void(std::string)> callback) {
    if (!Engine::Object::IsValid(animator)) return;
    animator->node()->GetOrAddComponent<AnimatorEvent>()->RegisterEndCallback(callback);
}

void AnimatorUtil::AddAnimatorEventNew(Engine::Animator* animator,
                                       Engine::Callback<void(std::string)> callback) {
    if (!Engine::Object::IsValid(animator)) return;
    animator->node()->GetOrAddComponent<AnimatorEventNew>()->RegisterEndCallback(callback);
}

std::vector<Engine::Ref<StateCustomCallback>> AnimatorUtil::GetStateCustomCallbacks(
    Engine::Animator* animator) {
    std::vector<Engine::Ref<StateCustomCallback>> out;
    if (!Engine::Object::IsValid(animator)) return out;
    // The downcast holds because the animator is asked for behaviours of exactly this type.
    for (auto& b : animator->GetBehaviours(Engine::TypeOf<StateCustomCallback>()))
        out.emplace_back(static_cast<StateCustomCallback*>(b.Raw()));
    return out;
}

bool AnimatorUtil::IsOptimizable(Engine::Node* node) {
    if (!Engine::Object::IsValid(node)) return false;
    auto* animator = node->GetComponent<Engine::Animator>();
    return animator && animator->isOptimizable();
}

void AnimatorUtil::OptimizeTransformHierarchyByComponent(
    Engine::Node* node, std::optional<std::vector<std::string>> names, bool isNeedChild) {
    if (!Engine::Object::IsValid(node)) return;
    auto* optimize = node->GetOrAddComponent<ModelBonesOptimize>();
    // Without names the component's bones stay as they are; an empty list is still passed on to
    // AddBones.
    if (names) optimize->AddBones(*names, true);
    optimize->Optimize(nullptr, true, isNeedChild);
}

void AnimatorUtil::OptimizeTransformHierarchyByPaths(Engine::Node* node,
                                                     const std::vector<std::string>& paths) {
    if (!Engine::Object::IsValid(node) || !node->GetComponent<Engine::Animator>()) return;
    // Paths that lead to no transform are dropped, so the engine is asked to expose just existing
    // ones.
    std::vector<std::string> exposed;
    for (const auto& p : paths)
        if (node->transform()->Find(p)) exposed.push_back(p);
    Engine::AnimatorUtility::OptimizeTransformHierarchy(node, exposed);
}

void AnimatorUtil::OptimizeTransformHierarchyByNames(Engine::Node* node,
                                                     const std::vector<std::string>& names) {
    if (!Engine::Object::IsValid(node) || !node->GetComponent<Engine::Animator>()) return;
    std::set<std::string> present;
    // A breadth-first walk in which the vector is also the queue. It grows inside the loop, so it
    // is read by index; an iterator could be invalidated by push_back.
    std::vector<Engine::Transform*> order{node->transform()};
    for (size_t i = 0; i < order.size(); ++i) {
        // An inactive node is skipped before its children are queued, so its whole subtree counts
        // as absent.
        if (!order[i]->node()->activeInHierarchy()) continue;
        present.insert(order[i]->node()->name());
        for (int c = 0; c < order[i]->childCount(); ++c) order.push_back(order[i]->GetChild(c));
    }
    std::vector<std::string> exposed;
    // Filtering the given list, not the set, keeps the caller's order and any duplicates.
    for (const auto& n : names)
        if (present.count(n)) exposed.push_back(n);
    Engine::AnimatorUtility::OptimizeTransformHierarchy(node, exposed);
}

void AnimatorUtil::DeoptimizeTransformHierarchy(Engine::Node* node) {
    if (Engine::Object::IsValid(node)) Engine::AnimatorUtility::DeoptimizeTransformHierarchy(node);
}

// Speeds the animators up or down so that totalTime of animation fits into leftTime: 3 seconds
// with 1.5 left gives a speed of 2, and with 6 left a speed of 0.5.
void AnimatorUtil::ResetPlayRate(Engine::Node* node, float leftTime, float totalTime) {
    if (!Engine::Object::IsValid(node)) return;
    // A remaining time of 0 has no rate: the animators are left as they are.
    const float rate = totalTime / leftTime;
    // Catches infinity as well as the NaN of 0 / 0.
    if (!std::isfinite(rate)) return;
    for (auto* a : node->GetComponentsInChildren<Engine::Animator>(false)) a->speed(rate);
}

// Asks the list component first. ModelAnimationListNew wins over ModelAnimationList, which is not
// consulted when both are present. A length of 0 counts as unknown and leads to a search of the
// controller's clips by exact name; a final 0 means that nothing was found.
float AnimatorUtil::GetLength(Engine::Animator* animator, const std::string& name) {
    if (!Engine::Object::IsValid(animator)) return 0;
    Engine::Node* node = animator->node();
    float length = 0;
    if (auto* list = node->GetComponent<ModelAnimationListNew>())
        length = list->GetAnimLength(name);
    else if (auto* old = node->GetComponent<ModelAnimationList>())
        length = old->GetAnimLength(name);
    if (length != 0) return length;
    if (auto* controller = animator->runtimeAnimatorController())
        for (auto& clip : controller->animationClips())
            if (Engine::Object::IsValid(clip.Raw()) && clip->name() == name) return clip->length();
    return 0;
}

// The result has three entries for layer 0: state length, 1 or 0 for looping, and normalized time.
// A one-shot state of length 2 that is half played gives {2, 0, 0.5}; a dead animator gives three
// zeros.
std::vector<float> AnimatorUtil::GetCurStateInfo(Engine::Animator* animator) {
    std::vector<float> out(3, 0.f);
    if (!Engine::Object::IsValid(animator)) return out;
    const Engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    Engine::AnimationClip* clip = CurrentClip(animator);
    out[0] = info.length;
    // Either the clip or the state may be the one marked as looping.
    out[1] = (clip && clip->isLooping()) || info.loop ? 1.f : 0.f;
    out[2] = info.normalizedTime;
    return out;
}

int AnimatorUtil::IsCurChipLoopOrOver(Engine::Animator* animator) {
    return IsCurChipLoopOrOverEx(animator, 0);
}

// Returns 0 while the state still plays, 2 once it is over, and 1 when there is no end to wait
// for: a loop, a state without length or a dead animator. ex shifts the end in normalized time, so
// 0.5 reports 2 from 1.5 onwards and -0.5 from 0.5.
int AnimatorUtil::IsCurChipLoopOrOverEx(Engine::Animator* animator, float ex) {
    if (!Engine::Object::IsValid(animator)) return 1;
    Engine::AnimationClip* clip = CurrentClip(animator);
    if (clip && clip->isLooping()) return 1;
    const Engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    if (info.length <= 0 || info.loop) return 1;
    if (info.normalizedTime < ex + 1) return 0;
    // Just for an ex of about 0, which IsCurChipLoopOrOver passes, does a running transition hold
    // back the 2. With another ex the time alone decides.
    if (std::fabs(ex) < 1e-6f && animator->IsInTransition(0)) return 0;
    return 2;
}

// True says that the request went to a live animator, not that the state was found; the same goes
// for CrossFade.
bool AnimatorUtil::Play(Engine::Animator* animator, const std::string& state, int layer,
                        float normalizedTime) {
    if (!Engine::Object::IsValid(animator)) return false;
    animator->Play(state, layer, normalizedTime);
    return true;
}

bool AnimatorUtil::CrossFade(Engine::Animator* animator, const std::string& state, float duration,
                             int layer, float offset, float transitionTime) {
    if (!Engine::Object::IsValid(animator)) return false;
    animator->CrossFade(state, duration, layer, offset, transitionTime);
    return true;
}

// Descends from the node by up to three names, where an empty name skips its step: "rig", "",
// "cam" ends at cam below rig. A step that fails logs its own warning and returns before any
// component or node is added.
void AnimatorUtil::BindingCamera(Engine::Node* node, const std::string& childName1,
                                 const std::string& childName2, const std::string& childName3) {
    if (!Engine::Object::IsValid(node)) return;
    Engine::Transform* at = node->transform();
    const std::pair<const std::string*, const char*> steps[] = {
        {&childName1, "[BindingCamera] child1 error"},
        {&childName2, "[BindingCamera] child2 error"},
        {&childName3, "[BindingCamera] child3 error"}};
    for (const auto& [name, warning] : steps) {
        if (name->empty()) continue;
        at = at->Find(*name);
        if (!at) {
            Logger::LogWarning(warning);
            return;
        }
    }
    auto* attachment = node->GetOrAddComponent<CameraAttachment>();
    // An existing child4 is reused, so binding again does not pile up nodes. Its own local
    // position and angles are then kept; a new one starts at zero.
    Engine::Transform* child4 = at->Find("child4");
    if (!child4) {
        child4 = (new Engine::Node("child4"))->transform();
        child4->SetParent(at, false);
        child4->localPosition({0, 0, 0});
        child4->localEulerAngles({0, 0, 0});
    }
    if (attachment->targetCamera.Raw() != child4)
        attachment->targetCamera = Engine::Ref<Engine::Transform>(child4);
}

// The scene and depth cameras get the same value so that their near planes agree. Either may be
// absent, and without a manager nothing happens.
void AnimatorUtil::SetSceneCameraNearClip(float nearClip) {
    CameraManager* rig = CameraManager::instance();
    if (!rig) return;
    if (auto* c = rig->sceneCamera()) c->nearClipPlane(nearClip);
    if (auto* c = rig->depthCamera()) c->nearClipPlane(nearClip);
}

void AnimatorUtil::SetSceneCameraFOV(int fov) {
    CameraManager* rig = CameraManager::instance();
    if (!rig) return;
    if (auto* c = rig->sceneCamera()) c->fieldOfView(float(fov));
    if (auto* c = rig->depthCamera()) c->fieldOfView(float(fov));
}

// An empty childName targets the node itself. The target's local transform is reset before the
// state starts on layer 0 at start, so leftovers from an earlier action do not shift it; scalex
// and scalez replace the scale on their axes while y stays 1.
void AnimatorUtil::PlayCameraActionByLua(Engine::Node* node, const std::string& childName,
                                         const std::string& stateName, float start, float scalex,
                                         float scalez) {
    Engine::Node* target = childName.empty()
                               ? node
                               : (node ? NodeExtensions::FindChildNode(node, childName) : nullptr);
    if (!Engine::Object::IsValid(target)) {
        Logger::LogWarning("[PlayCameraAction] child error");
        return;
    }
    Engine::Transform* t = target->transform();
    t->localPosition({0, 0, 0});
    t->localEulerAngles({0, 0, 0});
    t->localScale({scalex, 1, scalez});
    auto* animator = target->GetComponent<Engine::Animator>();
    // A missing target is merely logged, but a missing animator throws, and by then the transform
    // has already been reset.
    if (!animator)
        throw Engine::ArgumentError("PlayCameraActionByLua: " + target->name() +
                                    " has no animator");
    animator->Play(stateName, 0, start);
}

void AnimationUtil::SetSpeed(Engine::Animation* animation, const std::string& name, float speed) {
    // A null animation and an unknown name end in the same error.
    Engine::AnimationState* state = animation ? animation->GetState(name) : nullptr;
    if (!state) throw Engine::ArgumentError("AnimationUtil.SetSpeed: no state named " + name);
    state->speed = speed;
}

// ---- end events ----------------------------------------------------------------------------

void AnimatorEvent::Start() {
    RefreshClipEvent();
}

void AnimatorEvent::OnDestroyed() {
    endCallback = nullptr;
}

// Looks the animator up anew on each call, so calling it after a change of controller gives the
// new clips their end events. Clips already marked are passed over.
void AnimatorEvent::RefreshClipEvent() {
    animator = Engine::Ref<Engine::Animator>(node()->GetComponent<Engine::Animator>());
    if (!animator || !animator->runtimeAnimatorController()) return;
    for (auto& clip : animator->runtimeAnimatorController()->animationClips())
        AnimatorUtil::AddEndEvent2Clip(clip.Raw());
}

void AnimatorEvent::RegisterEndCallback(Engine::Callback<void(std::string)> callback) {
    endCallback = callback;
}

// The event carries no name, so the clip reported is the one layer 0 plays on arrival. During a
// transition that may not be the clip that ended, hence the silence. Looping clips are filtered
// here because AddEndEvent2Clip marks them as well.
void AnimatorEvent::AnimatorEndEvent() {
    if (!Engine::Object::IsValid(animator.Raw())) return;
    Engine::AnimationClip* clip = CurrentClip(animator.Raw());
    if (!clip || clip->isLooping() || animator->IsInTransition(0)) return;
    if (endCallback) endCallback(clip->name());
}

void AnimatorEventNew::Start() {
    RefreshClipEvent();
}

void AnimatorEventNew::OnDestroyed() {
    m_endCallback = nullptr;
}

void AnimatorEventNew::RefreshClipEvent() {
    m_animator = Engine::Ref<Engine::Animator>(node()->GetComponent<Engine::Animator>());
    if (!m_animator || !m_animator->runtimeAnimatorController()) return;
    for (auto& clip : m_animator->runtimeAnimatorController()->animationClips())
        AnimatorUtil::AddEndEvent2ClipNew(clip.Raw());
}

void AnimatorEventNew::RegisterEndCallback(Engine::Callback<void(std::string)> callback) {
    m_endCallback = callback;
}

// The name test drops late events: the end of "attack" is ignored once "idle" is current. Loops
// need no test here, as AddEndEvent2ClipNew gives them no event.
void AnimatorEventNew::AnimatorEndEvent(const std::string& clipName) {
    if (!Engine::Object::IsValid(m_animator.Raw()) || m_animator->IsInTransition(0)) return;
    Engine::AnimationClip* clip = CurrentClip(m_animator.Raw());
    if (clip && clip->name() == clipName && m_endCallback) m_endCallback(clipName);
}

}  // namespace QVGame
