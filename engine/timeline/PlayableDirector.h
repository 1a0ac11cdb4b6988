#pragma once
// Plays a timeline on the scene. `Play` builds a graph: one behaviour for each clip of each
// unmuted track. Each frame while playing, the time advances by the frame time (game time,
// unscaled time or not at all with Manual) and every clip is evaluated: a clip that the time
// enters starts (play, then its frame in the same frame), one it leaves stops (pause), and
// each playing clip prepares and processes its frame. At the end the director holds, loops or
// stops (`extrapolationMode`). `Pause` pauses the playing clips; `Play` resumes them. `Stop`
// pauses the playing clips, stops the graph and drops it. The director resolves exposed names
// (SetReferenceValue) and keeps each track's binding.
#include <map>
#include <string>
#include <vector>

#include "base/Callback.h"
#include "scene/Component.h"
#include "timeline/TimelineAsset.h"

namespace Engine {

enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };
enum class DirectorUpdateMode { GameTime = 1, UnscaledGameTime = 2, Manual = 3 };
enum class PlayState { Paused = 0, Playing = 1 };

class PlayableDirector : public Component {
public:
    PlayableDirector();
    ~PlayableDirector() override;

    Ref<TimelineAsset> playableAsset;
    bool playOnAwake = false;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
    DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;

    QV_PROPERTY double time() const;
    // Moves the time; the clips follow at the next evaluation.
    QV_PROPERTY void time(double value);
    QV_PROPERTY double duration() const;
    QV_PROPERTY PlayState state() const;
    // Whether a graph exists (between Play and Stop).
    QV_PROPERTY bool isValid() const;

    void Play();
    void Play(TimelineAsset* asset);
    void Pause();
    void Resume();
    void Stop();
    // Evaluates the clips at the current time now, without moving it.
    void Evaluate();

    void SetGenericBinding(Object* track, Object* value);
    Object* GetGenericBinding(Object* track) const;
    void SetReferenceValue(const std::string& name, Object* value);
    // QV_OUT found: whether the name has a value.
    Object* GetReferenceValue(const std::string& name, QV_OUT bool& found) const;
    void ClearReferenceValue(const std::string& name);

    Multicast<void(PlayableDirector*)> played{this};
    Multicast<void(PlayableDirector*)> paused{this};
    Multicast<void(PlayableDirector*)> stopped{this};

    QV_HIDDEN static void UpdateAll();

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroyed() override;

private:
    struct Running {
        Ref<TimelineClip> clip;
        Ref<TrackAsset> track;
        Ref<PlayableBehaviour> behaviour;
        bool playing = false;
    };
    void Build();
    void Advance(float dt);
    void EvaluateAt(float dt);
    FrameData Info(const Running& r, float dt) const;
    void Teardown(bool notify);

    Ref<TimelineAsset> graphAsset_;
    std::vector<Running> graph_;
    std::map<const Object*, Ref<Object>> bindings_;
    std::map<std::string, Ref<Object>> references_;
    double time_ = 0;
    PlayState state_ = PlayState::Paused;
    bool valid_ = false;
    unsigned generation_ = 0;  // a new graph, or none, ends a walk over the old one
};

}  // namespace Engine
