/*
 * Evaluates and edits a list of keys. AddKey finds each key's place by binary search, and Evaluate
 * relies on that order to find the two keys around a time. The constructor and the ready-made
 * curves go through AddKey too.
 */
#include "base/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "base/Error.h"

namespace Engine {

// Non-finite keys are dropped without notice, and of two keys at one time the later in the list
// wins.
AnimationCurve::AnimationCurve(const std::vector<Keyframe>& initial) {
    for (const auto& k : initial) AddKey(k);
}

float AnimationCurve::Evaluate(float time) const {
    const auto& k = keys;
    if (k.empty()) return 0;
    if (!(time > k.front().time)) return k.front().value;  // NaN gives the first key too
    if (time >= k.back().time) return k.back().value;
    // The two tests above leave a time strictly inside the curve, so next has a key before it. At
    // exactly a key's time, next is the key after it and s is 0.
    auto next = std::upper_bound(k.begin(), k.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float dt = b.time - a.time;
    if (!(dt > 0)) return b.value;
    // Tangents are per second, hence the factor dt below. From (0, 0) to (2, 10) with flat
    // tangents, time 0.5 gives s = 0.25, h01 = 0.15625 and the value 1.5625.
    const float s = (time - a.time) / dt, s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // An infinite tangent is a step: hold the value until the next key.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe(time, value));
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (!std::isfinite(key.time) || !std::isfinite(key.value)) return -1;
    auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys.end() && at->time == key.time)
        *at = key;
    else
        at = keys.insert(at, key);
    return int(at - keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length())
        throw ArgumentError("AnimationCurve.RemoveKey: no key " + std::to_string(index));
    keys.erase(keys.begin() + index);
}

int AnimationCurve::length() const {
    return int(keys.size());
}

AnimationCurve* AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // From (0, 1) to (2, 5) the slope is 2. With equal times the second key replaces the first,
    // leaving one key.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return new AnimationCurve({Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)});
}

AnimationCurve* AnimationCurve::Constant(float t0, float t1, float value) {
    return new AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

AnimationCurve* AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    // These keys have zero tangents, so the curve is flat at both ends.
    return new AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

}  // namespace Engine
