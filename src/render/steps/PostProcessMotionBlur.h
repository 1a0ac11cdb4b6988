#pragma once
// Blurs the opaque image by the camera's own motion. Each frame Update publishes the view-
// projections of the two previous frames and the inverse of the current one, and notes whether
// the camera moved; the pass is recorded (after the opaque geometry) only while it moves, and
// every change of that asks the chain for one rebuild. PostProcessMotionBlur2 differs only in
// its shader.
#include <string>

#include "base/Maths.h"
#include "render/post/PostProcessRenderContext.h"

namespace QVGame {

class PostProcessMotionBlur : public Engine::RefCounted {
public:
    static const std::string SHADER_NAME;

    PostProcessMotionBlur();
    ~PostProcessMotionBlur() override;

    bool enable = false;
    bool needRebuildCommand = false;
    // The camera moved between the last two frames.
    bool active = false;
    void Update(PostProcessRenderContext* context);
    void Render(PostProcessRenderContext* context);

protected:
    QV_HIDDEN virtual const std::string& shaderName() const;

private:
    // All zero until the first enabled frame.
    Engine::Matrix4x4 m_currentCameraProjView1, m_currentCameraProjView2;
};

}  // namespace QVGame
