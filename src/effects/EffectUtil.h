#pragma once
// Effect operations for Lua: the level suffix of node names ("_L" and at least two digits),
// pausing and resuming an effect, the sector warning, particle simulation space and line ends.
#include <string>
#include <vector>

#include "base/Maths.h"
#include "particles/ParticleSystem.h"
#include "scene/Node.h"

namespace QVGame {

class EffectUtil {
public:
    // The number after the last "_L" of the node's name; -1 without one or for none.
    static int GetEffectLevel(Engine::Node* node);
    // Replaces (or adds) the suffix: Fire_L03.
    static void SetEffectLevel(Engine::Node* node, int level);

    // Freezes every active animator and particle system at and below the node.
    static void PauseEffect(Engine::Node* node);
    // Ends every pause recorded at and below the node (at the end of the frame).
    static void ResumeEffect(Engine::Node* node);

    // The sector warning's two edges open to angle degrees and its mask shifts with it.
    static void SetSectorEffect(Engine::Node* node, float scale, float angle, float maskOffset);
    // World-space systems at and below each node switch to space (and to custom, when given).
    static void SetSimulationSpaceCustom(const std::vector<Engine::Ref<Engine::Node>>& nodes,
                                         Engine::Transform* custom,
                                         Engine::ParticleSystemSimulationSpace space);
    static void SetNodeSimulationSpaceCustom(Engine::Node* node, Engine::Transform* custom,
                                             Engine::ParticleSystemSimulationSpace space);
    // A line of exactly two positions on the node goes from start to end in world space.
    static void SetLineRenderer(Engine::Transform* transform, const Engine::Vector3& start,
                                const Engine::Vector3& end);
};

}  // namespace QVGame
