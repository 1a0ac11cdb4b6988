/*
 * Holds a clip's curves and its events in time order, and can pose a hierarchy from the curves
 * directly. Path, type and property together identify a curve, so setting the same three again
 * replaces it instead of adding a second. Changes to the curve list through the methods raise the
 * revision, which tells players to bind their targets again.
 */
#include "animation/AnimationClip.h"

#include <algorithm>

#include "animation/Pose.h"

namespace Engine {

AnimationClip::AnimationClip() = default;

float AnimationClip::length() const {
    float end = declaredLength;
    // Reads just the last key of each curve, which relies on keys sorted by time.
    for (const auto& c : curves)
        if (c.curve && !c.curve->keys.empty()) end = std::max(end, c.curve->keys.back().time);
    return end;
}

bool AnimationClip::isLooping() const {
    return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong;
}

bool AnimationClip::empty() const {
    return curves.empty();
}

void AnimationClip::SetCurve(const std::string& path, const std::string& type,
                             const std::string& property, AnimationCurve* curve) {
    ++revision_;
    auto same = [&](const ClipCurve& c) {
        return c.path == path && c.type == type && c.property == property;
    };
    auto at = std::find_if(curves.begin(), curves.end(), same);
    if (!curve) {
        if (at != curves.end()) curves.erase(at);
    } else if (at != curves.end()) {
        at->curve = Ref<AnimationCurve>(curve);
    } else {
        curves.push_back({path, type, property, Ref<AnimationCurve>(curve)});
    }
}

void AnimationClip::ClearCurves() {
    ++revision_;
    curves.clear();
}

void AnimationClip::AddEvent(const AnimationEvent& e) {
    // Goes in after events of equal time, so ties keep the order in which they were added.
    auto at = std::upper_bound(events.begin(), events.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events.insert(at, e);
}

void AnimationClip::SampleAnimation(Node* root, float time) {
    if (!Object::IsValid(root)) return;
    anim::Pose pose(root);
    pose.BeginBlend();
    pose.BeginLayer();
    pose.Sample(this, anim::WrapTime(time, length(), wrapMode), 1);
    pose.EndLayer(1);
    pose.Apply();
}

}  // namespace Engine
