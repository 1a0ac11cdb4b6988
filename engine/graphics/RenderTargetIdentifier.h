#pragma once
// Where a command draws or what it samples: a texture, a temporary named by a property id
// (see CommandBuffer.GetTemporaryRT), or a built-in target.
#include "base/Ref.h"
#include "graphics/Texture.h"

namespace Engine {

enum class BuiltinRenderTextureType { None = 0, CurrentActive = 1, CameraTarget = 2 };

struct RenderTargetIdentifier {
    RenderTargetIdentifier();
    RenderTargetIdentifier(BuiltinRenderTextureType type);
    RenderTargetIdentifier(int nameID);
    RenderTargetIdentifier(Texture* texture);

    BuiltinRenderTextureType builtin = BuiltinRenderTextureType::None;
    int nameID = -1;
    Ref<Texture> texture;
};

}  // namespace Engine
