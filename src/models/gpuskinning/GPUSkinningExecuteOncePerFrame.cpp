/*
 * Compares the stored frame number with the engine's current one, which MarkAsExecuted copies in
 * after work.
 */
#include "models/gpuskinning/GPUSkinningExecuteOncePerFrame.h"

#include "scene/Time.h"

namespace QVGame {

bool GPUSkinningExecuteOncePerFrame::CanBeExecute() const {
    return frameCount != Engine::Time::frameCount();
}

void GPUSkinningExecuteOncePerFrame::MarkAsExecuted() {
    frameCount = Engine::Time::frameCount();
}

}  // namespace QVGame
