#pragma once
// Hue-saturation-brightness dyeing: each of three dyes becomes a 3x3 colour matrix that the
// model shaders apply to one colour region of the texture (the channels of "_DyeMaskTex"),
// written as the rows "_CMRk", "_CMGk", "_CMBk" (w 0). The matrices are built on shared
// scratch matrices made on the first call, so main thread only.
#include <array>

#include "base/Maths.h"
#include "graphics/Material.h"

namespace QVGame {

class HSB2ColorMatrix {
public:
    // Rows of three: m[i][j] is row i, column j.
    using Matrix = std::array<std::array<float, 3>, 3>;

    // The rounded roots that the rotations use.
    static const float SQRT_2;
    static const float SQRT_3;

    // hsbk: x hue (-1..1 spans -180..180 degrees), y saturation, z brightness (both -1..1);
    // colork scales row 0 by r, row 1 by g and row 2 by b (alpha unused). Nothing for none.
    static void SetMaterialUniforms(Engine::Material* material, const Engine::Vector3& hsb1,
                                    const Engine::Vector3& hsb2, const Engine::Vector3& hsb3,
                                    const Engine::Color& color1, const Engine::Color& color2,
                                    const Engine::Color& color3);
    // The three rows of one dye's matrix.
    static void Calculate(float hue, float saturation, float brightness, QV_OUT Engine::Vector3& r,
                          QV_OUT Engine::Vector3& g, QV_OUT Engine::Vector3& b);

    QV_HIDDEN static void Init();
    QV_HIDDEN static void HueMatrix(Matrix& mtx, float angle);
    QV_HIDDEN static void SaturationMatrix(Matrix& mtx, float value);
    QV_HIDDEN static void BrightnessMatrix(Matrix& mtx, float value);
    // c = b * a (b on the left), through the scratch matrix, so c may be a or b.
    QV_HIDDEN static void Mul(const Matrix& a, const Matrix& b, Matrix& c);
    QV_HIDDEN static void ZeroMatrix(Matrix& mtx);
    QV_HIDDEN static void XRotate(Matrix& mtx, float rs, float rc);
    QV_HIDDEN static void YRotate(Matrix& mtx, float rs, float rc);
    QV_HIDDEN static void ZRotate(Matrix& mtx, float rs, float rc);
};

}  // namespace QVGame
