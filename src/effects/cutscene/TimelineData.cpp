/*
 * Accessors for the four record lists of a cutscene. A getter gives the pointer behind the stored
 * reference, null when no list is set; a setter swaps the reference and copies no records, so the
 * list stays shared with its other holders.
 */
#include "effects/cutscene/TimelineData.h"

namespace QVGame {

TimelineData::ActorInfoList* TimelineData::ActorDatas() const {
    return actorDatas.Get();
}

void TimelineData::ActorDatas(ActorInfoList* value) {
    actorDatas = Engine::Ref<ActorInfoList>(value);
}

TimelineData::CamInfoList* TimelineData::VCamDatas() const {
    return vCamDatas.Get();
}

void TimelineData::VCamDatas(CamInfoList* value) {
    vCamDatas = Engine::Ref<CamInfoList>(value);
}

TimelineData::EffectInfoList* TimelineData::EffectDatas() const {
    return effectDatas.Get();
}

void TimelineData::EffectDatas(EffectInfoList* value) {
    effectDatas = Engine::Ref<EffectInfoList>(value);
}

TimelineData::ReserveInfoList* TimelineData::ReserveDatas() const {
    return reserveDatas.Get();
}

void TimelineData::ReserveDatas(ReserveInfoList* value) {
    reserveDatas = Engine::Ref<ReserveInfoList>(value);
}

}  // namespace QVGame
