/*
 * Each converting constructor fills the one field for its kind of target and leaves the others at
 * their defaults.
 */
#include "graphics/RenderTargetIdentifier.h"

namespace Engine {

RenderTargetIdentifier::RenderTargetIdentifier() = default;
RenderTargetIdentifier::RenderTargetIdentifier(BuiltinRenderTextureType type) : builtin(type) {}
RenderTargetIdentifier::RenderTargetIdentifier(int id) : nameID(id) {}
RenderTargetIdentifier::RenderTargetIdentifier(Texture* t) : texture(t) {}

}  // namespace Engine
