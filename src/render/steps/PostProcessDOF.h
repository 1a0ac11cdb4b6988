#pragma once
// The depth-of-field step: a switch and a render that records nothing; no chain makes one.
#include "render/post/PostProcessRenderContext.h"

namespace QVGame {

class PostProcessDOF : public Engine::RefCounted {
public:
    bool enable = false;
    void Render(PostProcessRenderContext* context);
};

}  // namespace QVGame
