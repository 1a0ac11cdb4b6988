#pragma once
// The events of a clip that a step of play passed, in normalised time: an event at position
// x of cycle k lies at k + x and is due when from < k + x <= to (from itself too when the
// play just began). Clips that do not loop have only cycle 0. A huge step over a short loop
// sends its events for at most 64 cycles.
#include <string>
#include <vector>

#include "animation/AnimationClip.h"
#include "base/Variant.h"

namespace Engine::anim {

struct QV_HIDDEN DueEvent {
    std::string name;
    Variant arg;
};

QV_HIDDEN void CollectEvents(const AnimationClip* clip, float from, float to, bool inclusive,
                             std::vector<DueEvent>& out);
// Sends them to the node's components and empties the list (keeping its storage).
QV_HIDDEN void SendEvents(Node* node, std::vector<DueEvent>& events);

}  // namespace Engine::anim
