/*
 * Passes over empty entries, so the list may have gaps.
 */
#include "effects/parts/TrailRenderAutoClear.h"

namespace QVGame {

void TrailRenderAutoClear::OnEnable() {
    for (auto& t : trails)
        if (t) t->Clear();
}

}  // namespace QVGame
