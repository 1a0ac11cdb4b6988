#pragma once
// A curve of keys over time, Hermite between keys, clamped at both ends; an empty curve is 0.
// Keys stay sorted by time; a key at the time of another replaces it.
#include <vector>

#include "base/Annotate.h"
#include "base/Ref.h"

namespace Engine {

struct Keyframe {
    float time = 0, value = 0;
    float inTangent = 0, outTangent = 0;  // slopes, value per second
    Keyframe() = default;
    Keyframe(float time, float value) : time(time), value(value) {}
    Keyframe(float time, float value, float inTangent, float outTangent)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
};

class AnimationCurve : public RefCounted {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(const std::vector<Keyframe>& initial);

    float Evaluate(float time) const;
    // Returns the key's index; a non-finite time or value is refused (-1).
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    void RemoveKey(int index);
    QV_PROPERTY int length() const;
    // Tangents along the straight lines between neighbours.
    static AnimationCurve* Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve* Constant(float timeStart, float timeEnd, float value);
    static AnimationCurve* EaseInOut(float timeStart, float valueStart, float timeEnd,
                                     float valueEnd);

    // Sorted by time; AddKey keeps them so. Keys written out of order evaluate wrongly but
    // safely.
    std::vector<Keyframe> keys;
};

}  // namespace Engine
