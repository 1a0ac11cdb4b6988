/*
 * Holds rain values with their defaults and has no logic of its own; a new record starts with rate
 * 0.
 */
#pragma once
// A map's rain look, carried for the scripts.
#include "base/Maths.h"
#include "base/Ref.h"
#include "graphics/Texture.h"

namespace QVGame {

class Rain : public Engine::RefCounted {
public:
    // Null until a texture is assigned, so readers have to check it.
    Engine::Ref<Engine::Texture> bumpedMap;
    float rate = 0;
    Engine::Vector2 waveSpeed1{13, 3};
    Engine::Vector2 waveSpeed2{-10, 22};
    Engine::Vector2 waveScale1{0.77f, 0.88f};
    Engine::Vector2 waveScale2{0.83f, 0.73f};
    float waveBump = 2;
    float bright = 0.5f;
    float shininess = 55;
    Engine::Color colorScale{1, 1, 1, 1};
    Engine::Color colorAdd{0.5f, 0.5f, 0.5f, 1};
};

}  // namespace QVGame
