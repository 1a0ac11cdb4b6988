#pragma once
// A clip: curves that drive transforms and component fields of a hierarchy by path and name,
// and events that call a handler by name at a time. Clips are shared assets: every animator
// that plays one sees the same curves and events.
//
// A curve's target is `path` (from the animated root, "" for the root itself), `type` (a
// component class name, "Transform", or "Node") and `property`:
//   Transform: localPosition.x|y|z, localRotation.x|y|z|w, localEulerAngles.x|y|z,
//              localScale.x|y|z
//   Node:      active (on above 0.5)
//   a class:   a stored number or bool field, or a component of a vector or colour field
//              ("speed", "tint.r", "offset.y")
#include <string>
#include <vector>

#include "base/AnimationCurve.h"
#include "base/Maths.h"
#include "scene/Object.h"

namespace Engine {

class Node;

enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

// The handler gets one argument: the string when set, else the object, else the integer when
// not 0, else the float when not 0, else none.
struct AnimationEvent {
    AnimationEvent() = default;
    AnimationEvent(float time, const std::string& functionName)
        : time(time), functionName(functionName) {}

    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
    Ref<Object> objectReferenceParameter;
};

struct ClipCurve {
    std::string path, type, property;
    Ref<AnimationCurve> curve;
};

class AnimationClip : public Object {
public:
    AnimationClip();

    // The time of the latest key, or declaredLength when that is longer.
    QV_PROPERTY float length() const;
    QV_PROPERTY bool isLooping() const;
    QV_PROPERTY bool empty() const;

    void SetCurve(const std::string& path, const std::string& type, const std::string& property,
                  AnimationCurve* curve);
    void ClearCurves();
    void AddEvent(const AnimationEvent& e);
    // Poses the hierarchy below root at the time (no blending, no events).
    void SampleAnimation(Node* root, float time);

    float frameRate = 30;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<ClipCurve> curves;
    std::vector<AnimationEvent> events;
    float declaredLength = 0;  // the length of a clip without curves (a placeholder)

    // Bumped by SetCurve and ClearCurves, so that animators bind the targets again; curves
    // edited in place keep their targets until then.
    QV_HIDDEN int revision() const { return revision_; }

private:
    int revision_ = 0;
};

}  // namespace Engine
