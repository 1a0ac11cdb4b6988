#pragma once
// Cutscene helpers for Lua: a timeline's outputs, a track's clips (naming each unnamed exposed
// reference after its clip, so that Lua can bind the object for each clip by the clip's
// name), the culling-mask test and the camera brain's
// activation event. One instance for the process.
#include <vector>

#include "effects/cutscene/TimelineData.h"
#include "timeline/PlayableDirector.h"
#include "timeline/VirtualCamera.h"

namespace QVGame {

class TimelineHelper : public Engine::Object {
public:
    QV_PROPERTY static TimelineHelper* Instance();

    std::vector<Engine::PlayableBinding> GetTimelineAssetOutputs(Engine::TimelineAsset* asset);
    // A non-track gives an empty list.
    std::vector<Engine::Ref<Engine::TimelineClip>> GetTimelineBindClipList(Engine::Object* track);
    // The record list itself, live: changes through it change the cutscene's list. None for
    // none.
    Engine::LiveList<ActorData> LuaGetTimelineActorDataList(TimelineData::ActorInfoList* list);
    Engine::LiveList<VCamData> LuaGetTimelineVCamDataList(TimelineData::CamInfoList* list);
    Engine::LiveList<EffectData> LuaGetTimelineEffectDataList(TimelineData::EffectInfoList* list);
    Engine::LiveList<ReserveData> LuaGetTimelineReserveDataList(
        TimelineData::ReserveInfoList* list);
    // Whether bit (type & 31) of mask is set.
    bool IsSelectEnumType(int type, int mask);
    static void CameraBrainAddActivatedEvent(
        Engine::CameraBrain* brain,
        Engine::Callback<void(Engine::VirtualCamera*, Engine::VirtualCamera*)> listener);
};

}  // namespace QVGame
