#pragma once
// Records a bloom into a chain's after-everything buffer: the source is halved, then shrunk by
// thirds through up to 16 levels of temporary targets, blurred back up to the first level and
// published as a global texture that the uber pass reads ("BLOOM" on the uber material). A
// frame whose short side leaves fewer than two levels (below 27 pixels) gets no bloom. Level
// 0's result is released by the chain at the end of its buffer, after the uber pass.
#include <vector>

#include "render/post/PostProcessRenderContext.h"

namespace QVGame {

class PostProcessBloom : public Engine::RefCounted {
public:
    // The shader property ids of one level's two targets.
    struct QV_VALUE Level {
        int down = 0;
        int up = 0;
    };
    static constexpr int s_maxPyramidSize = 16;

    PostProcessBloom();
    ~PostProcessBloom() override;

    bool enable = false;
    void Render(PostProcessRenderContext* context, int bloomId);
    void CheckInit();
    void CreateRenderTextures(PostProcessRenderContext* context, int iterations);
    void ReleaseRenderTexture(PostProcessRenderContext* context, int iterations);
    // The levels a frame of that size gets: floor(log3(short side)) - 1, in integers.
    static int Iterations(int width, int height);

private:
    std::vector<Level> m_pyramid;
};

}  // namespace QVGame
