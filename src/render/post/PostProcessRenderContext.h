#pragma once
// What a post-processing chain hands to its steps. `source` holds the latest image; a step
// that draws source into destination swaps the two. A step that needs a temporary target until
// the end of the frame declares it in the after-everything buffer and lists its id in
// delayReleaseNameIDList; the chain releases the listed ids at the end of that buffer.
#include <vector>

#include "graphics/Camera.h"
#include "graphics/CommandBuffer.h"
#include "graphics/Material.h"
#include "graphics/RenderTargetIdentifier.h"
#include "render/post/PropertySheetFactory.h"

namespace QVGame {

class PostProcessRenderContext : public Engine::RefCounted {
public:
    PostProcessRenderContext();
    ~PostProcessRenderContext() override;

    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Engine::CommandBuffer> commandAfterEverything;
    // Another name of commandAfterEverything.
    QV_PROPERTY Engine::CommandBuffer* command() const;
    QV_PROPERTY void command(Engine::CommandBuffer* value);
    // Run right after the opaque geometry (the scene camera with a motion blur); none otherwise.
    Engine::Ref<Engine::CommandBuffer> commandAfterForwardOpaque;
    Engine::RenderTargetIdentifier source{0};
    // A scratch target of the frame's size, or property id 0 when the chain has none.
    Engine::RenderTargetIdentifier destination{0};
    Engine::RenderTextureFormat format = Engine::RenderTextureFormat::ARGB32;
    Engine::Ref<PropertySheetFactory> propertySheets;
    int width = 0, height = 0;
    Engine::Ref<Engine::Material> uberMaterial;
    std::vector<int> delayReleaseNameIDList;

    // The context of a step's call, with the after-everything buffer and the sheets when asked;
    // raises ArgumentError naming the step otherwise.
    QV_HIDDEN static void Require(PostProcessRenderContext* context, bool buffer, bool sheets,
                                  const char* who);
};

}  // namespace QVGame
