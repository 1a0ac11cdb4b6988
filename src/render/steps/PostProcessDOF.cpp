/*
 * Leaves the context and its buffers untouched, whatever `enable` says.
 */
#include "render/steps/PostProcessDOF.h"

namespace QVGame {

void PostProcessDOF::Render([[maybe_unused]] PostProcessRenderContext* context) {}

}  // namespace QVGame
