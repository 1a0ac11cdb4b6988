/*
 * Builds the state name from the number, so 2 plays "ending2"; empty entries are skipped.
 */
#include "effects/parts/EffectControlEnding.h"

namespace QVGame {

void EffectControlEnding::SetEnding(int ending) {
    for (auto& a : animators)
        if (a) a->Play("ending" + std::to_string(ending));
}

}  // namespace QVGame
