#include "effects/cutscene/TimelineTimeScaleClip.h"

#include "core/Dispatcher.h"
#include "scene/Time.h"

namespace QVGame {

float TimelineTimeScaleClipBehaviour::curTime() const {
    return m_curTime;
}

void TimelineTimeScaleClipBehaviour::OnBehaviourPlay(const Engine::FrameData& info) {
    m_duration = float(info.duration);
    m_curTime = 0;
    if (!toggleQte) return;
    Engine::Ref<BoxedVector2> pos(new BoxedVector2());
    pos->x = qtePos.x;
    pos->y = qtePos.y;
    Dispatcher::Instance()->SendMessage(
        int(TimelineSignalType::Qte),
        {Engine::Variant(qteIndex), Engine::Variant(pos), Engine::Variant(qteButtonStyle),
         Engine::Variant(m_duration)});
}

void TimelineTimeScaleClipBehaviour::PrepareFrame(const Engine::FrameData& info) {
    (void)info;
    m_curTime += Engine::Time::deltaTime();
    // A clip of no length would divide by zero; it reads its curve at the end.
    float at = m_duration > 0 ? m_curTime / m_duration : 1;
    float value = curve ? curve->Evaluate(at) : 0;
    Dispatcher::Instance()->SendMessage(int(TimelineSignalType::TimeScale),
                                        {Engine::Variant(value)});
}

void TimelineTimeScaleClipBehaviour::Stop() {
    Engine::Time::timeScale(m_defaultTimeScale);
    m_curTime = 0;
    if (toggleQte) Dispatcher::Instance()->SendMessage(int(TimelineSignalType::QteStop), {});
}

void TimelineTimeScaleClipBehaviour::OnBehaviourPause(const Engine::FrameData& info) {
    (void)info;
    Stop();
}

void TimelineTimeScaleClipBehaviour::OnGraphStop(const Engine::FrameData& info) {
    (void)info;
    Stop();
}

void TimelineTimeScaleClipBehaviour::OnPlayableDestroy(const Engine::FrameData& info) {
    (void)info;
    Stop();
}

TimelineTimeScaleClip::TimelineTimeScaleClip()
    : templateBehaviour(new TimelineTimeScaleClipBehaviour()) {}

double TimelineTimeScaleClip::duration() const {
    return 1;
}

Engine::Ref<Engine::PlayableBehaviour> TimelineTimeScaleClip::CreatePlayable(
    Engine::PlayableDirector* director) {
    Engine::Ref<TimelineTimeScaleClipBehaviour> b(new TimelineTimeScaleClipBehaviour());
    if (!templateBehaviour) templateBehaviour = new TimelineTimeScaleClipBehaviour();
    TimelineTimeScaleClipBehaviour& t = *templateBehaviour;
    b->curve = t.curve;
    b->qteObj = t.qteObj;
    b->toggleQte = t.toggleQte;
    b->qteIndex = t.qteIndex;
    b->qtePos = t.qtePos;
    b->qteButtonStyle = t.qteButtonStyle;
    // Into the template, after the copy: the new behaviour holds what the template held.
    t.qteObj = Engine::Ref<Engine::Object>(qteObj.Resolve(director));
    return b;
}

}  // namespace QVGame
