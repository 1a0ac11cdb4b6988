/*
 * Builds a colour matrix by multiplying a hue rotation, a saturation mix and a brightness scale,
 * then writes its tinted rows to a material. SetMaterialUniforms runs Calculate once for each dye,
 * and Calculate leaves its result in scratch matrices that the next run overwrites, so the rows
 * are copied out in between. Products follow the row-vector order: the matrix multiplied in last
 * acts last.
 */
#include "models/materials/HSB2ColorMatrix.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "render/shader/ShaderIDs.h"

namespace QVGame {

const float HSB2ColorMatrix::SQRT_2 = 1.414f;
const float HSB2ColorMatrix::SQRT_3 = 1.732f;

namespace {

// mtxHue, mtxBrightness, mtxSaturation, mtxColor, mtxTemp, mtxRot, in that order.
std::unique_ptr<std::array<HSB2ColorMatrix::Matrix, 6>> matrices;

// This and the accessors below dereference the scratch storage, so Init must have run before any
// of them is called.
HSB2ColorMatrix::Matrix& mtxHue() {
    return (*matrices)[0];
}
HSB2ColorMatrix::Matrix& mtxBrightness() {
    return (*matrices)[1];
}
HSB2ColorMatrix::Matrix& mtxSaturation() {
    return (*matrices)[2];
}
HSB2ColorMatrix::Matrix& mtxColor() {
    return (*matrices)[3];
}
HSB2ColorMatrix::Matrix& mtxTemp() {
    return (*matrices)[4];
}
HSB2ColorMatrix::Matrix& mtxRot() {
    return (*matrices)[5];
}

}  // namespace

// Allocates once and keeps the storage; later calls cost one pointer test.
void HSB2ColorMatrix::Init() {
    if (!matrices) matrices = std::make_unique<std::array<Matrix, 6>>();
}

void HSB2ColorMatrix::SetMaterialUniforms(Engine::Material* material, const Engine::Vector3& hsb1,
                                          const Engine::Vector3& hsb2, const Engine::Vector3& hsb3,
                                          const Engine::Color& color1, const Engine::Color& color2,
                                          const Engine::Color& color3) {
    if (!Engine::Object::IsValid(material)) return;
    const Engine::Vector3* hsb[3] = {&hsb1, &hsb2, &hsb3};
    const Engine::Color* color[3] = {&color1, &color2, &color3};
    const int ids[3][3] = {{ShaderIDs::CMR1, ShaderIDs::CMG1, ShaderIDs::CMB1},
                           {ShaderIDs::CMR2, ShaderIDs::CMG2, ShaderIDs::CMB2},
                           {ShaderIDs::CMR3, ShaderIDs::CMG3, ShaderIDs::CMB3}};
    for (int k = 0; k < 3; ++k) {
        Engine::Vector3 r, g, b;
        Calculate(hsb[k]->x, hsb[k]->y, hsb[k]->z, r, g, b);
        const Engine::Vector3 rows[3] = {r, g, b};
        const float scale[3] = {color[k]->r, color[k]->g, color[k]->b};
        for (int i = 0; i < 3; ++i) {
            const Engine::Vector3& row = rows[i];
            material->SetVector(ids[k][i],
                                {row.x * scale[i], row.y * scale[i], row.z * scale[i], 0});
        }
    }
}

void HSB2ColorMatrix::Calculate(float hue, float saturation, float brightness, Engine::Vector3& r,
                                Engine::Vector3& g, Engine::Vector3& b) {
    // Needed here although HueMatrix calls Init as well: the argument mtxHue() is evaluated first
    // and would dereference a null pointer on the first use.
    Init();
    // A hue of 0.5 becomes half of pi, a quarter turn.
    HueMatrix(mtxHue(), hue * 3.1415927f);
    BrightnessMatrix(mtxBrightness(), brightness);
    SaturationMatrix(mtxSaturation(), saturation);
    // Raising saturation squares its matrix, so that it climbs faster than it falls.
    if (saturation > 0) Mul(mtxSaturation(), mtxSaturation(), mtxSaturation());
    // Mul puts its second argument on the left, so this gives saturation times hue, and the next
    // line appends brightness on the right.
    Mul(mtxHue(), mtxSaturation(), mtxColor());
    Mul(mtxBrightness(), mtxColor(), mtxColor());
    const Matrix& c = mtxColor();
    r = {c[0][0], c[0][1], c[0][2]};
    g = {c[1][0], c[1][1], c[1][2]};
    b = {c[2][0], c[2][1], c[2][2]};
}

// Turns colours about the grey diagonal. The first two rotations carry (1, 1, 1) onto the z axis,
// the third turns by the hue angle about z, and the last two undo the first two in reverse order.
// Grey therefore keeps its value, up to the rounded roots, and an angle of 0 gives nearly the
// identity.
void HSB2ColorMatrix::HueMatrix(Matrix& mtx, float angle) {
    Init();
    const float s2 = 1 / SQRT_2;
    XRotate(mtx, s2, s2);
    // About -0.577 and 0.816, the sine and cosine of the tilt that brings the diagonal from the xz
    // plane onto z.
    YRotate(mtxRot(), -1 / SQRT_3, SQRT_2 / SQRT_3);
    Mul(mtxRot(), mtx, mtx);
    ZRotate(mtxRot(), std::sin(angle), std::cos(angle));
    Mul(mtxRot(), mtx, mtx);
    YRotate(mtxRot(), 1 / SQRT_3, SQRT_2 / SQRT_3);
    Mul(mtxRot(), mtx, mtx);
    XRotate(mtxRot(), -s2, s2);
    Mul(mtxRot(), mtx, mtx);
}

// Mixes the identity with an even average of the channels. With -1, s is 0 and each entry is
// 0.333, which is grey; with 0 it is the identity; with 1, s is 2, giving 1.667 on the diagonal
// and -0.333 elsewhere. Each row sums to about 1, so grey stays grey.
void HSB2ColorMatrix::SaturationMatrix(Matrix& mtx, float value) {
    const float s = std::clamp(value, -1.f, 1.f) + 1;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) mtx[i][j] = (1 - s) * 0.333f + (i == j ? s : 0);
}

void HSB2ColorMatrix::BrightnessMatrix(Matrix& mtx, float value) {
    ZeroMatrix(mtx);
    float v = std::clamp(value, -1.f, 1.f);
    if (v > 0) v *= 10;
    for (int i = 0; i < 3; ++i) mtx[i][i] = v + 1;
}

void HSB2ColorMatrix::Mul(const Matrix& a, const Matrix& b, Matrix& c) {
    Init();
    // Neither a nor b may be this scratch matrix, since it is written while they are still being
    // read.
    Matrix& t = mtxTemp();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            t[i][j] = b[i][0] * a[0][j] + b[i][1] * a[1][j] + b[i][2] * a[2][j];
    c = t;
}

void HSB2ColorMatrix::ZeroMatrix(Matrix& mtx) {
    for (auto& row : mtx) row.fill(0);
}

void HSB2ColorMatrix::XRotate(Matrix& mtx, float rs, float rc) {
    mtx = {{{1, 0, 0}, {0, rc, rs}, {0, -rs, rc}}};
}

void HSB2ColorMatrix::YRotate(Matrix& mtx, float rs, float rc) {
    mtx = {{{rc, 0, -rs}, {0, 1, 0}, {rs, 0, rc}}};
}

void HSB2ColorMatrix::ZRotate(Matrix& mtx, float rs, float rc) {
    mtx = {{{rc, rs, 0}, {-rs, rc, 0}, {0, 0, 1}}};
}

}  // namespace QVGame
