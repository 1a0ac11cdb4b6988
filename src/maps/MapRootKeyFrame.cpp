/*
 * Plays animated fog values into a map root. The first enabled frame without a root looks for one
 * and loads its fog into the fields; later frames write the fields back and apply the root.
 */
#include "maps/MapRootKeyFrame.h"

#include "scene/World.h"

namespace QVGame {

MapRootKeyFrame::MapRootKeyFrame() = default;
MapRootKeyFrame::~MapRootKeyFrame() = default;

void MapRootKeyFrame::Update() {
    if (!isEnabled) return;
    if (!mapRootInfo) {
        auto roots = Engine::World::Get().FindComponentsOf<MapRootInfo>(false);
        // Nothing is bound yet, so the search runs again next frame.
        if (roots.empty()) return;
        mapRootInfo = roots.front();
        // A root without fog is still bound, and the fields keep their own values.
        if (Fog* fog = mapRootInfo->fog.Get()) {
            distanceStart = fog->distanceStart;
            distanceEnd = fog->distanceEnd;
            distanceFogRate = fog->distanceFogRate;
            enableHeightFog = fog->enableHeightFog;
            heightStart = fog->heightStart;
            heightEnd = fog->heightEnd;
            heightFogRate = fog->heightFogRate;
            color = fog->color;
        }
        return;
    }
    if (Fog* fog = mapRootInfo->fog.Get()) {
        fog->distanceStart = distanceStart;
        fog->distanceEnd = distanceEnd;
        fog->distanceFogRate = distanceFogRate;
        fog->enableHeightFog = enableHeightFog;
        fog->heightStart = heightStart;
        fog->heightEnd = heightEnd;
        fog->heightFogRate = heightFogRate;
        fog->color = color;
    }
    // Runs even when the root has no fog, so its light and grading globals are sent again every
    // frame too.
    mapRootInfo->Apply();
}

}  // namespace QVGame
