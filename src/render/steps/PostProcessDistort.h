#pragma once
// Hands the distortion values to the uber material, whose "DISTORT" variant distorts the frame
// by the global noise texture. The values reach the material at the chain's next rebuild.
#include "render/post/PostProcessRenderContext.h"

namespace QVGame {

class PostProcessDistort : public Engine::RefCounted {
public:
    PostProcessDistort();
    ~PostProcessDistort() override;

    bool enable = false;
    // Switching off keeps the stored values.
    void EnabelEffect(bool toggle, float distortTimeFactor, float distortStrength,
                      float distortBlurSize);
    void Render(PostProcessRenderContext* context);

private:
    float m_distortTimeFactor = 0.2f, m_distortStrength = 0.01f, m_distortBlurSize = 0.92f;
};

}  // namespace QVGame
