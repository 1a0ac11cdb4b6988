#pragma once
// A cutscene clip that sends its curve's value (read at the clip's elapsed game time over its
// length; at 1 for a clip of no length) as TimeScale every frame it plays, announces a
// quick-time event (Qte with index, position, button style and length) when it starts with
// toggleQte, and at each stop (pause, graph stop, destruction) puts the engine's time scale
// back to 1 and, with toggleQte, sends QteStop.
#include "base/AnimationCurve.h"
#include "base/Maths.h"
#include "timeline/TimelineAsset.h"

namespace QVGame {

// A 2-vector sent in a message.
class BoxedVector2 : public Engine::Object {
public:
    float x = 0;
    float y = 0;
};

class TimelineTimeScaleClipBehaviour : public Engine::PlayableBehaviour {
public:
    Engine::Ref<Engine::AnimationCurve> curve;
    Engine::Ref<Engine::Object> qteObj;
    bool toggleQte = false;
    int qteIndex = 0;
    Engine::Vector2 qtePos;
    int qteButtonStyle = 1;

    QV_PROPERTY float curTime() const;

    QV_HIDDEN void OnBehaviourPlay(const Engine::FrameData& info) override;
    QV_HIDDEN void PrepareFrame(const Engine::FrameData& info) override;
    QV_HIDDEN void OnBehaviourPause(const Engine::FrameData& info) override;
    QV_HIDDEN void OnGraphStop(const Engine::FrameData& info) override;
    QV_HIDDEN void OnPlayableDestroy(const Engine::FrameData& info) override;

private:
    void Stop();
    float m_curTime = 0;
    float m_duration = 0;
    float m_defaultTimeScale = 1;
};

class TimelineTimeScaleClip : public Engine::PlayableAsset {
public:
    TimelineTimeScaleClip();

    Engine::Ref<TimelineTimeScaleClipBehaviour> templateBehaviour;
    // The quick-time button's anchor, resolved into the template when a playable is made.
    Engine::ExposedReference qteObj;

    QV_PROPERTY double duration() const override;
    QV_HIDDEN Engine::Ref<Engine::PlayableBehaviour> CreatePlayable(
        Engine::PlayableDirector* director) override;
};

class TimelineTimeScaleTrack : public Engine::TrackAsset {};

}  // namespace QVGame
