#pragma once
// The strip that lines and trails draw: two vertices a point, each carrying the direction
// along the strip (as its normal) and its signed half width (as v), from which the shader
// turns the strip toward whichever camera draws it.
#include <vector>

#include "base/Maths.h"
#include "graphics/Mesh.h"

namespace qv {

class Ribbon {
public:
    Ribbon();
    // points in the renderer's own space; width and colour go from the first to the last.
    void Build(const std::vector<Engine::Vector3>& points, float startWidth, float endWidth,
               const Engine::Color& startColor, const Engine::Color& endColor);
    Engine::Mesh* mesh() const { return count_ >= 2 ? mesh_.Get() : nullptr; }

private:
    Engine::Ref<Engine::Mesh> mesh_;
    std::vector<Engine::Vector3> vertices_, tangents_;
    std::vector<Engine::Vector2> uv_;
    std::vector<Engine::Color> colors_;
    std::vector<int> triangles_;
    size_t count_ = 0;
};

}  // namespace qv
