#pragma once
// A cutscene clip that announces a dialogue line or a reserved signal on the event bus: its
// type with (argValue, idValue) when it starts; when it stops, DialogueStop with nothing for a
// dialogue, else its type plus 1000 with the same two values. An empty argValue goes out as
// none. Each playable gets a copy of `template`.
#include <string>

#include "effects/TimelineSignalType.h"
#include "timeline/TimelineAsset.h"

namespace QVGame {

class TimelineSignalBehaviour : public Engine::PlayableBehaviour {
public:
    TimelineSignalType timelineSignalType = TimelineSignalType::None;
    std::string argValue;
    int idValue = 0;

    QV_HIDDEN void OnBehaviourPlay(const Engine::FrameData& info) override;
    QV_HIDDEN void OnBehaviourPause(const Engine::FrameData& info) override;
};

class TimelineSignalClip : public Engine::PlayableAsset {
public:
    TimelineSignalClip();

    Engine::Ref<TimelineSignalBehaviour> templateBehaviour;

    // One second.
    QV_PROPERTY double duration() const override;
    QV_HIDDEN Engine::Ref<Engine::PlayableBehaviour> CreatePlayable(
        Engine::PlayableDirector* director) override;
};

// The track that holds signal clips.
class TimelineSignalTrack : public Engine::TrackAsset {};

}  // namespace QVGame
