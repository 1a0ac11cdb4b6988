#pragma once
// Effect operations for Lua: per-renderer material copies, a tint alpha through property
// blocks and faded on the frame scheduler, showing and hiding without deactivation, layers
// and particle emission.
#include <optional>
#include <vector>

#include "graphics/Renderer.h"
#include "scene/Node.h"

namespace QVGame {

class EffectUtilEx {
public:
    // The renderer's own copies of its materials, made on the first call; none for none.
    static std::optional<std::vector<Engine::Ref<Engine::Material>>> GetMaterials(
        Engine::Renderer* renderer);
    // "_UiTintColor" = (1, 1, 1, alpha) on every active renderer at and below the node.
    static void SetAlpha(Engine::Node* node, float alpha);
    // Fades from `from` to `to` over fadeTime seconds of game time (cubic ease-in when fading
    // out, ease-out otherwise); the scheduler id, -1 for none. A fade time of 0 or less sets
    // the end value at once.
    static int TweenAlpha(Engine::Node* node, float from, float to, float fadeTime);
    // Shows or hides an effect; one with animators stays active, its animators and particles
    // switched instead, and moves by distance along x while hidden.
    static void SetEffectVisible(Engine::Node* node, bool show, int distance);
    static void SetNodeLayer(Engine::Node* node, int layer);
    static void SetNodeWithParent(Engine::Node* node, Engine::Node* other);
    static void SetEffectEmissionEnabled(Engine::Node* node, bool enabled);
    static void SetEffectEmissionsEnabled(Engine::Node* node, bool enabled);
};

}  // namespace QVGame
