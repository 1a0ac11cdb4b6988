#pragma once
// The description stored beside a cutscene's timeline: names and ids, a culling mask over
// kinds of characters (bit n for TimelineCullingMask n) and the records Lua reads before
// playing it: actors to show, virtual cameras, effects to place and free-form reserves.
#include <string>
#include <vector>

#include "base/Maths.h"
#include "effects/cutscene/ReorderableArray.h"
#include "scene/Object.h"

namespace QVGame {

enum class TimelineCullingMask { Boss = 0, Player = 1, Npc = 2, Pet = 3, Jump = 4 };
enum class CameraCatchType { Animator = 0, TargetGroup = 1 };

struct ActorData {
    struct ShaderEffect {
        bool enable = false;
        bool operator==(const ShaderEffect&) const = default;
    };
    std::string actorName;
    std::string assetPath;
    Engine::Vector3 actorPos;
    Engine::Vector3 actorRot;  // Euler degrees
    bool loadGamePlayRole = false;
    std::string parentActor;  // empty: not placed
    std::string parentNode;   // empty: the parent actor's root
    ShaderEffect shaderEffect;
    bool operator==(const ActorData&) const = default;
};

struct VCamData {
    std::string camName;
    CameraCatchType lookAtType = CameraCatchType::Animator;
    std::string lookAtObject;
    std::string lookAtPart;
    CameraCatchType followType = CameraCatchType::Animator;
    std::string followActor;
    std::string followPart;
    float fov = 0;
    bool operator==(const VCamData&) const = default;
};

struct EffectData {
    std::string effectName;
    std::string assetPath;
    Engine::Vector3 effectPos;
    Engine::Vector3 effectRot;
    Engine::Vector3 effectScale{1, 1, 1};
    std::string parentActor;  // empty: placed in world space
    std::string parentNode;
    bool operator==(const EffectData&) const = default;
};

struct ReserveData {
    std::string reservefield1, reservefield2, reservefield3, reservefield4, reservefield5;
    std::string reservefield6, reservefield7, reservefield8, reservefield9;
    bool operator==(const ReserveData&) const = default;
};

class TimelineData : public Engine::Object {
public:
    // The record lists; `array` is the list itself, live from Lua.
    class ActorInfoList : public Engine::Object {
        QV_REORDERABLE_ARRAY(ActorInfoList, ActorData)
    };
    class CamInfoList : public Engine::Object {
        QV_REORDERABLE_ARRAY(CamInfoList, VCamData)
    };
    class EffectInfoList : public Engine::Object {
        QV_REORDERABLE_ARRAY(EffectInfoList, EffectData)
    };
    class ReserveInfoList : public Engine::Object {
        QV_REORDERABLE_ARRAY(ReserveInfoList, ReserveData)
    };

    std::string timelineName;
    std::string timelineId;
    std::string sceneId;
    int cullingMask = 0;
    Engine::Ref<ActorInfoList> actorDatas;
    Engine::Ref<CamInfoList> vCamDatas;
    Engine::Ref<EffectInfoList> effectDatas;
    Engine::Ref<ReserveInfoList> reserveDatas;

    QV_PROPERTY ActorInfoList* ActorDatas() const;
    QV_PROPERTY void ActorDatas(ActorInfoList* value);
    QV_PROPERTY CamInfoList* VCamDatas() const;
    QV_PROPERTY void VCamDatas(CamInfoList* value);
    QV_PROPERTY EffectInfoList* EffectDatas() const;
    QV_PROPERTY void EffectDatas(EffectInfoList* value);
    QV_PROPERTY ReserveInfoList* ReserveDatas() const;
    QV_PROPERTY void ReserveDatas(ReserveInfoList* value);
};

}  // namespace QVGame
