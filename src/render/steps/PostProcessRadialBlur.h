#pragma once
// A full-screen radial blur, recorded only while its last applied alpha is above 0.001. Its
// values live on the registry's shared material of its shader, so Apply changes them at once;
// only a change between active and inactive needs a rebuild.
#include <string>

#include "render/post/PostProcessRenderContext.h"

namespace QVGame {

class PostProcessRadialBlur : public Engine::RefCounted {
public:
    static const std::string SHADER_NAME;

    PostProcessRadialBlur();
    ~PostProcessRadialBlur() override;

    bool enable = false;
    bool needRebuildCommand = false;
    void Apply(float range, float shape, float alpha);
    // Blits source into destination through the blur and swaps the two.
    void Render(PostProcessRenderContext* context);

private:
    bool m_active = false;
};

}  // namespace QVGame
