/*
 * Gives assets their defaults, no length and no behaviour, and resolves exposed references through
 * a director.
 */
#include "timeline/Playable.h"

#include "timeline/PlayableDirector.h"

namespace Engine {

double PlayableAsset::duration() const {
    return 0;
}

Ref<PlayableBehaviour> PlayableAsset::CreatePlayable(PlayableDirector* /*director*/) {
    return {};
}

std::string ExposedReference::exposedNameText() const {
    return exposedName.empty() ? "#UNKNOWN" : exposedName;
}

Object* ExposedReference::Resolve(PlayableDirector* resolver) const {
    if (resolver && !exposedName.empty()) {
        bool found = false;
        Object* v = resolver->GetReferenceValue(exposedName, found);
        // A name the director knows wins with whatever value it gave, null included; otherwise the
        // default applies.
        if (found) return v;
    }
    return defaultValue.Get();
}

}  // namespace Engine
