#pragma once
// Immediate line drawing inside a camera's render (its post-render handlers, or drawing steps
// called from them): set a material pass, push the model matrix, push lines
// between Begin and End, pop. Lines are drawn at End as ribbons two pixels wide facing the
// camera, in the colour given before each vertex times the material's. Outside a camera's
// render End draws nothing. Main thread only.
#include "base/Maths.h"

namespace Engine {

class Material;

class Lines {
public:
    // The material and pass the next lines draw with; false for a dead material or no pass.
    static bool SetPass(Material* material, int pass);
    static void PushMatrix();
    // An unmatched pop is ignored.
    static void PopMatrix();
    static void MultiplyMatrix(const Matrix4x4& matrix);
    // Starts a batch: each two vertices make one line.
    static void Begin();
    static void Color(const Engine::Color& color);
    static void Vertex(const Vector3& point);
    static void End();
};

}  // namespace Engine
