#pragma once
// The pieces a timeline plays. A clip's asset (`PlayableAsset`) makes one behaviour each time
// a director builds its graph; the director tells the behaviour of five moments: the clip
// starts playing (`OnBehaviourPlay`), each frame while it plays (`PrepareFrame`, then
// `ProcessFrame` with the track's binding), the clip stops playing or the director pauses
// (`OnBehaviourPause`, only after a start), the graph stops (`OnGraphStop`) and the behaviour
// is dropped with its graph (`OnPlayableDestroy`). An exposed reference names a scene object
// that the director resolves by name.
#include <string>

#include "scene/Object.h"

namespace Engine {

class PlayableDirector;
class TimelineClip;

// What a behaviour is told at each moment.
struct FrameData {
    PlayableDirector* director = nullptr;
    TimelineClip* clip = nullptr;
    Object* binding = nullptr;  // the track's output, or none
    double time = 0;            // seconds into the clip
    double duration = 0;        // the clip's length
    float deltaTime = 0;        // the frame's step of the director
};

class PlayableBehaviour : public Object {
public:
    QV_HIDDEN virtual void OnBehaviourPlay(const FrameData& /*info*/) {}
    QV_HIDDEN virtual void OnBehaviourPause(const FrameData& /*info*/) {}
    QV_HIDDEN virtual void PrepareFrame(const FrameData& /*info*/) {}
    QV_HIDDEN virtual void ProcessFrame(const FrameData& /*info*/) {}
    QV_HIDDEN virtual void OnGraphStop(const FrameData& /*info*/) {}
    QV_HIDDEN virtual void OnPlayableDestroy(const FrameData& /*info*/) {}
};

class PlayableAsset : public Object {
public:
    // The length a new clip of this asset gets; 0 when the asset has no length of its own.
    QV_PROPERTY virtual double duration() const;
    // One behaviour for one clip in the director's graph; none plays nothing.
    QV_HIDDEN virtual Ref<PlayableBehaviour> CreatePlayable(PlayableDirector* director);
};

// A scene object named in an asset, found through the director that plays it. The text of a
// name that was never given begins with "#UNKNOWN".
struct ExposedReference {
    std::string exposedName;
    Ref<Object> defaultValue;

    QV_PROPERTY std::string exposedNameText() const;
    // The director's value for the name, else the default.
    Object* Resolve(PlayableDirector* resolver) const;
};

}  // namespace Engine
