#pragma once
namespace QVGame {

// Only AlwaysAnimate differs: in the other modes an unseen player sends no frames.
enum class GPUSKinningCullingMode {
    AlwaysAnimate = 0,
    CullUpdateTransforms = 1,
    CullCompletely = 2
};

}  // namespace QVGame
