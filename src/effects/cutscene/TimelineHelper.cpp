/*
 * Serves scripts with timeline data through a single shared object. Null arguments lead to empty
 * results or to no action, so callers need no test of their own. GetTimelineBindClipList is the
 * one method here that also writes to the assets it reads.
 */
#include "effects/cutscene/TimelineHelper.h"

#include "timeline/TimelineClips.h"

namespace QVGame {

TimelineHelper* TimelineHelper::Instance() {
    // Built on the first call; the static reference then keeps the object alive.
    static Engine::Ref<TimelineHelper> instance(new TimelineHelper());
    return instance.Raw();
}

std::vector<Engine::PlayableBinding> TimelineHelper::GetTimelineAssetOutputs(
    Engine::TimelineAsset* asset) {
    return asset ? asset->outputs() : std::vector<Engine::PlayableBinding>{};
}

std::vector<Engine::Ref<Engine::TimelineClip>> TimelineHelper::GetTimelineBindClipList(
    Engine::Object* track) {
    std::vector<Engine::Ref<Engine::TimelineClip>> out;
    // The cast gives null both for a null argument and for an object that is not a track.
    auto* t = dynamic_cast<Engine::TrackAsset*>(track);
    if (!t) return out;
    for (auto& clip : t->clips) {
        // Empty entries are dropped, so positions in the result can differ from those in the
        // track's list.
        if (!clip) continue;
        out.push_back(clip);
        Engine::ExposedReference* ref = nullptr;
        if (auto* control = dynamic_cast<Engine::ControlPlayableAsset*>(clip->asset.Get()))
            ref = &control->sourceGameObject;
        else if (auto* shot = dynamic_cast<Engine::CameraShotAsset*>(clip->asset.Get()))
            ref = &shot->virtualCamera;
        // Names already given are kept. Clips with other kinds of asset leave ref null and are
        // still returned.
        if (ref && ref->exposedNameText().starts_with("#UNKNOWN"))
            ref->exposedName = clip->displayName;
    }
    return out;
}

Engine::LiveList<ActorData> TimelineHelper::LuaGetTimelineActorDataList(
    TimelineData::ActorInfoList* list) {
    return list ? list->List() : Engine::LiveList<ActorData>{};
}

Engine::LiveList<VCamData> TimelineHelper::LuaGetTimelineVCamDataList(
    TimelineData::CamInfoList* list) {
    return list ? list->List() : Engine::LiveList<VCamData>{};
}

Engine::LiveList<EffectData> TimelineHelper::LuaGetTimelineEffectDataList(
    TimelineData::EffectInfoList* list) {
    return list ? list->List() : Engine::LiveList<EffectData>{};
}

Engine::LiveList<ReserveData> TimelineHelper::LuaGetTimelineReserveDataList(
    TimelineData::ReserveInfoList* list) {
    return list ? list->List() : Engine::LiveList<ReserveData>{};
}

bool TimelineHelper::IsSelectEnumType(int type, int mask) {
    // The unsigned cast makes the shift fill with zeros. Mask 5 (binary 101) selects types 0 and 2
    // but not 1; type 33 wraps to bit 1.
    return (uint32_t(mask) >> (uint32_t(type) & 31)) & 1;
}

void TimelineHelper::CameraBrainAddActivatedEvent(
    Engine::CameraBrain* brain,
    Engine::Callback<void(Engine::VirtualCamera*, Engine::VirtualCamera*)> listener) {
    if (brain) brain->cameraActivated.Add(listener);
}

}  // namespace QVGame
