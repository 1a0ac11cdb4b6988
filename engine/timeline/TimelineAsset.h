#pragma once
// A timeline as stored in a bundle (a data asset of Engine.TimelineAsset): tracks of clips.
// Each track is one output, bound per director to a scene object; each clip places its asset
// on the track from `start` for `duration` seconds.
#include <string>
#include <vector>

#include "timeline/Playable.h"

namespace Engine {

class TimelineClip : public Object {
public:
    double start = 0;
    double duration = 0;
    std::string displayName;
    Ref<PlayableAsset> asset;

    QV_PROPERTY double end() const;
};

class TrackAsset : public Object {
public:
    bool muted = false;
    std::vector<Ref<TimelineClip>> clips;

    // The clips in order of start.
    std::vector<Ref<TimelineClip>> GetClips() const;
    TimelineClip* CreateClip(PlayableAsset* asset, double start, double duration);
};

// Tracks whose binding is a node: active while a clip plays, inactive between clips.
class ActivationTrack : public TrackAsset {};
// Tracks whose binding is an animator: its node takes the clip's pose.
class AnimationTrack : public TrackAsset {};
// Tracks of control clips, which need no binding.
class ControlTrack : public TrackAsset {};
// Tracks of camera shots; the binding is the camera brain.
class CameraShotTrack : public TrackAsset {};

// One output of a timeline: a track and its name.
struct PlayableBinding {
    std::string streamName;
    Ref<TrackAsset> sourceObject;
};

class TimelineAsset : public PlayableAsset {
public:
    std::vector<Ref<TrackAsset>> tracks;

    // The end of the last clip.
    QV_PROPERTY double duration() const override;
    QV_PROPERTY std::vector<PlayableBinding> outputs() const;
};

}  // namespace Engine
