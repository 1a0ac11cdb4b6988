#include "animation/ClipEvents.h"

#include <algorithm>
#include <cmath>

#include "scene/Messages.h"
#include "scene/Node.h"

namespace Engine::anim {
namespace {

constexpr int kMaxCycles = 64;

// The string when set, else the object, else the integer when not 0, else the float when
// not 0, else none.
Variant Argument(const AnimationEvent& e) {
    if (!e.stringParameter.empty()) return Variant(e.stringParameter);
    if (e.objectReferenceParameter)
        return Variant(Ref<RefCounted>(e.objectReferenceParameter.Raw()));
    if (e.intParameter != 0) return Variant(e.intParameter);
    if (e.floatParameter != 0) return Variant(e.floatParameter);
    return Variant();
}

}  // namespace

void CollectEvents(const AnimationClip* clip, float from, float to, bool inclusive,
                   std::vector<DueEvent>& out) {
    if (!clip || clip->events.empty() || !(to >= from) || !std::isfinite(to)) return;
    float length = clip->length();
    if (!(length > 0)) length = 1;
    if (inclusive) from -= 1e-6f;
    const bool loop = clip->isLooping();
    const int last = loop ? int(std::floor(to)) : 0;
    const int first = loop ? std::max(int(std::floor(std::max(from, 0.f))), last - kMaxCycles) : 0;
    for (int k = first; k <= last; ++k)
        for (const auto& e : clip->events) {
            const float at = float(k) + std::clamp(e.time / length, 0.f, 1.f);
            if (from < at && at <= to) out.push_back({e.functionName, Argument(e)});
        }
}

void SendEvents(Node* node, std::vector<DueEvent>& events) {
    if (events.empty()) return;
    // From a copy: a handler may play, stop or destroy, and queue more.
    std::vector<DueEvent> now;
    now.swap(events);
    for (auto& e : now) {
        if (!Object::IsValid(node)) break;
        Messages::Send(node, e.name, e.arg);
    }
    now.clear();
    if (events.empty()) events.swap(now);
}

}  // namespace Engine::anim
