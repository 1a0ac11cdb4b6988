#pragma once
// Placement for cutscenes: actors hung under other actors' nodes, a loaded effect named and
// placed, a node found by name among the active ones, and lists of 3-vectors from text.
#include <map>
#include <string>
#include <vector>

#include "animation/Animator.h"
#include "base/Callback.h"
#include "effects/cutscene/TimelineData.h"
#include "scene/Node.h"

namespace QVGame {

class TimelineHeplerShare {
public:
    // action (if any) runs first; then each record whose actor and parent actor are in the
    // dictionary is hung under the parent (its node, or its root) at the record's local pose.
    static void UnserializeActors(
        const std::map<std::string, Engine::Ref<Engine::Animator>>& actors,
        const std::vector<ActorData>& records, Engine::Callback<void()> action);
    static void UnserializeEffects(
        const EffectData& record, Engine::Node* effect,
        const std::map<std::string, Engine::Ref<Engine::Animator>>& actors);
    // The node itself or its first active descendant, depth first, named exactly so.
    static Engine::Node* GetChildTransform(Engine::Node* node, const std::string& name);
    // "1,2,3|4.5,0,-1": a vector a piece; parts that do not parse give 0.
    static std::vector<Engine::Vector3> LoadVector3(const std::string& text);
};

}  // namespace QVGame
