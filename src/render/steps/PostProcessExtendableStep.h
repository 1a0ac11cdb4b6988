#pragma once
// A step that scripts add to the scene camera's chain. The chain folds `commandChanged` into
// its own rebuild flag and clears it every frame, then runs Update; at each rebuild it calls
// the three render points in registration order: before the radial blur, before the bloom and
// after the bloom. The callbacks run only while `enable`; the keyword follows `enable` on the
// uber material at every rebuild. The step owns no targets: what it records goes into the
// context's buffers.
#include <string>

#include "base/Callback.h"
#include "render/post/PostProcessRenderContext.h"

namespace QVGame {

class PostProcessExtendableStep : public Engine::RefCounted {
public:
    PostProcessExtendableStep();
    ~PostProcessExtendableStep() override;

    bool enable = false;
    bool commandChanged = false;
    // For the script's own use.
    bool needTempRT = false;
    std::string name;
    // A keyword of the uber material that follows `enable`; "" drives none.
    std::string keyword;
    Engine::Callback<void()> onUpdate;
    Engine::Callback<void(PostProcessRenderContext*)> onRenderBeforeRadialBlur;
    Engine::Callback<void(PostProcessRenderContext*)> onRenderBeforeBloom;
    Engine::Callback<void(PostProcessRenderContext*)> onRenderAfterBloom;

    void Update();
    void RenderBeforeRadialBlur(PostProcessRenderContext* context);
    void RenderBeforeBloom(PostProcessRenderContext* context);
    void RenderAfterBloom(PostProcessRenderContext* context);
    // Drops the four callbacks; flags, name and keyword stay.
    void Clear();
};

}  // namespace QVGame
