#include "effects/cutscene/TimelineSignalClip.h"

#include "core/Dispatcher.h"

namespace QVGame {
namespace {

std::vector<Engine::Variant> Args(const TimelineSignalBehaviour& b) {
    return {b.argValue.empty() ? Engine::Variant() : Engine::Variant(b.argValue),
            Engine::Variant(b.idValue)};
}

}  // namespace

void TimelineSignalBehaviour::OnBehaviourPlay(const Engine::FrameData& info) {
    (void)info;
    Dispatcher::Instance()->SendMessage(int(timelineSignalType), Args(*this));
}

void TimelineSignalBehaviour::OnBehaviourPause(const Engine::FrameData& info) {
    (void)info;
    if (timelineSignalType == TimelineSignalType::Dialogue)
        Dispatcher::Instance()->SendMessage(int(TimelineSignalType::DialogueStop), {});
    else
        Dispatcher::Instance()->SendMessage(int(timelineSignalType) + 1000, Args(*this));
}

TimelineSignalClip::TimelineSignalClip() : templateBehaviour(new TimelineSignalBehaviour()) {}

double TimelineSignalClip::duration() const {
    return 1;
}

Engine::Ref<Engine::PlayableBehaviour> TimelineSignalClip::CreatePlayable(
    Engine::PlayableDirector* director) {
    (void)director;
    Engine::Ref<TimelineSignalBehaviour> b(new TimelineSignalBehaviour());
    if (templateBehaviour) {
        b->timelineSignalType = templateBehaviour->timelineSignalType;
        b->argValue = templateBehaviour->argValue;
        b->idValue = templateBehaviour->idValue;
    }
    return b;
}

}  // namespace QVGame
