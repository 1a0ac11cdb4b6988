/*
 * Vector, rotation and matrix arithmetic on plain values, with no shared state. Rotations are
 * built from angles, axes or directions as quaternions; these turn vectors directly, or go through
 * TRS into a matrix. In products of both kinds the right operand acts first. Degenerate input gets
 * a fixed answer instead of NaN: zero for a vector too short to normalise, the identity for a
 * rotation without a usable axis or direction, and a zero matrix for a singular one.
 */
#include "base/Maths.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace Engine {
namespace {
// Radians in one degree: multiply to get radians, divide to get degrees.
constexpr float kDeg = 3.14159265358979f / 180.f;

// Shorter types pass fewer values; printf ignores arguments beyond those the format uses.
std::string Fmt(const char* f, float a, float b, float c = 0, float d = 0) {
    char buf[128];
    std::snprintf(buf, sizeof buf, f, a, b, c, d);
    return buf;
}

// fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here. A tiny negative such as
// -1e-6 rounds to exactly 360 when 360 is added, and the last test turns that into 0 to keep the
// range half open.
float Wrap360(float d) {
    d = std::fmod(d, 360.f);
    if (d < 0) d += 360.f;
    if (d >= 360.f) d = 0;
    return d;
}
}  // namespace

float Vector2::Magnitude() const {
    return std::sqrt(x * x + y * y);
}
std::string Vector2::ToString() const {
    return Fmt("(%.2f, %.2f)", x, y);
}

float Vector3::Magnitude() const {
    return std::sqrt(x * x + y * y + z * z);
}
// Lengths up to 1e-5 count as zero, and a NaN length fails the comparison and gives zero too. The
// rotation builders compare the result with Vector3() to detect an unusable direction.
Vector3 Vector3::Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
}
float Vector3::Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vector3 Vector3::Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Vector3::Distance(const Vector3& a, const Vector3& b) {
    return (a - b).Magnitude();
}
// t is clamped, so the result never runs past either end: t = 1.5 gives b.
Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return a + (b - a) * t;
}
std::string Vector3::ToString() const {
    return Fmt("(%.2f, %.2f, %.2f)", x, y, z);
}
std::string Vector4::ToString() const {
    return Fmt("(%.2f, %.2f, %.2f, %.2f)", x, y, z, w);
}
std::string Color::ToString() const {
    return Fmt("RGBA(%.3f, %.3f, %.3f, %.3f)", r, g, b, a);
}

// A quaternion stores the half angle: 90 degrees about y gives h = 45 degrees and (0, 0.707, 0,
// 0.707). The axis may have any length above the Normalized cutoff.
Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = axis.Normalized();
    if (n == Vector3()) return {};
    float h = degrees * kDeg * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // z first, then x, then y: q = qy * qx * qz.
    return AngleAxis(y, {0, 1, 0}) * AngleAxis(x, {1, 0, 0}) * AngleAxis(z, {0, 0, 1});
}

// The Hamilton product, which is not commutative: (a * b) * v equals a * (b * v), so o turns
// first.
Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Shorter than building q * v * inverse(q), but right only for a unit quaternion. With 90 degrees
// about y and v = (0, 0, 1), t is (1.414, 0, 0), t * w adds (1, 0, 0) and the last cross product
// adds (0, 0, -1), so forward turns to (1, 0, 0).
Vector3 Quaternion::operator*(const Vector3& v) const {
    Vector3 u(x, y, z);
    Vector3 t = Vector3::Cross(u, v) * 2.f;
    return v + t * w + Vector3::Cross(u, t);
}

// The conjugate over the squared length, so q need not be normalised. A zero or non-finite q gives
// the identity.
Quaternion Quaternion::Inverse(const Quaternion& q) {
    float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (n <= 0 || !std::isfinite(n)) return {};
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b0, float t) {
    t = std::clamp(t, 0.f, 1.f);
    Quaternion b = b0;
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; a negative dot means b lies on the far side, and negating it
    // takes the shorter way round.
    if (d < 0) d = -d, b = {-b.x, -b.y, -b.z, -b.w};
    float wa = 1 - t, wb = t;
    // Near 1 the sine in the divisor approaches 0, so rotations less than about 3.6 degrees apart
    // keep the linear weights. This also keeps a dot rounded above 1 away from acos, which would
    // return NaN.
    if (d < 0.9995f) {
        float th = std::acos(d), s = std::sin(th);
        wa = std::sin((1 - t) * th) / s;
        wb = std::sin(t * th) / s;
    }
    Quaternion r{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                 a.w * wa + b.w * wb};
    float n = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    return n > 0 ? Quaternion{r.x / n, r.y / n, r.z / n, r.w / n} : Quaternion{};
}

// Cheaper than Slerp, but the turning speed varies along the way; both ends still match.
Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b0, float t) {
    t = std::clamp(t, 0.f, 1.f);
    Quaternion b = b0;
    if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) b = {-b.x, -b.y, -b.z, -b.w};
    Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                 a.w + (b.w - a.w) * t};
    float n = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    return n > 0 ? Quaternion{r.x / n, r.y / n, r.z / n, r.w / n} : Quaternion{};
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized(), b = to.Normalized();
    if (a == Vector3() || b == Vector3()) return {};
    const float d = Vector3::Dot(a, b);
    if (d >= 1 - 1e-6f) return {};
    if (d <= -1 + 1e-6f) {
        // Opposite: half a turn about any axis normal to `from`.
        Vector3 axis = Vector3::Cross({1, 0, 0}, a);
        // The x axis gives no normal when `from` lies along it, so y is used then.
        if (axis.Magnitude() < 1e-3f) axis = Vector3::Cross({0, 1, 0}, a);
        axis = axis.Normalized();
        // w is the cosine of half the angle, and half of 180 degrees gives 0.
        return {axis.x, axis.y, axis.z, 0};
    }
    // The cross product has length sin(angle) and w is 1 + cos(angle), which is the half-angle
    // quaternion scaled by 2 * cos(angle / 2); normalising removes the scale. From x to y this is
    // (0, 0, 1, 1) / 1.414, a 90 degree turn about z. For opposite vectors all four parts would
    // vanish, hence the branch above.
    const Vector3 c = Vector3::Cross(a, b);
    Quaternion q{c.x, c.y, c.z, 1 + d};
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.Normalized();
    if (f == Vector3()) return {};
    // When up is zero or parallel to forward, the cross product is zero and z stands in for up. If
    // forward lies along z as well, the x axis is taken as right.
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r == Vector3()) r = Vector3::Cross({0, 0, 1}, f).Normalized();
    if (r == Vector3()) r = {1, 0, 0};
    // f and r are perpendicular unit vectors, so u has unit length without normalising.
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix columns r, u, f to quaternion.
    float m00 = r.x, m11 = u.y, m22 = f.z, tr = m00 + m11 + m22;
    Quaternion q;
    // Each branch first finds one component, with s four times its size, and divides by s for the
    // rest. The choice keeps s at about 2 or more, so no division comes near zero. An unrotated
    // basis has a trace of 3, giving s = 4 and w = 1.
    if (tr > 0) {
        float s = std::sqrt(tr + 1) * 2;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1 + m00 - m11 - m22) * 2;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1 + m11 - m00 - m22) * 2;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        float s = std::sqrt(1 + m22 - m00 - m11) * 2;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q;
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of qy * qx * qz.
    float sx = 2 * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin would return NaN.
    sx = std::clamp(sx, -1.f, 1.f);
    float ex = std::asin(sx);
    float ey, ez;
    // Within about 0.8 degrees of straight up or down, y and z turn about the same axis and cannot
    // be told apart. z is then set to 0 and y takes the whole turn: Euler(90, 30, 10) comes back
    // as about (90, 20, 0).
    if (std::fabs(sx) < 0.9999f) {
        ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
        ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
    } else {
        ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
        ez = 0;
    }
    return {Wrap360(ex / kDeg), Wrap360(ey / kDeg), Wrap360(ez / kDeg)};
}

std::string Quaternion::ToString() const {
    return Fmt("(%.5f, %.5f, %.5f, %.5f)", x, y, z, w);
}

// The columns are the turned axes, each scaled by its own factor, so a point is scaled, then
// rotated, then moved. The bottom row keeps the identity's 0, 0, 0, 1.
Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
    Matrix4x4 r;
    Vector3 cx = q * Vector3(1, 0, 0), cy = q * Vector3(0, 1, 0), cz = q * Vector3(0, 0, 1);
    r.m[0][0] = cx.x * s.x, r.m[0][1] = cx.y * s.x, r.m[0][2] = cx.z * s.x;
    r.m[1][0] = cy.x * s.y, r.m[1][1] = cy.y * s.y, r.m[1][2] = cy.z * s.y;
    r.m[2][0] = cz.x * s.z, r.m[2][1] = cz.y * s.z, r.m[2][2] = cz.z * s.z;
    r.m[3][0] = t.x, r.m[3][1] = t.y, r.m[3][2] = t.z;
    return r;
}

// Storage is by column, so the indices swap: Get(0, 3) reads m[3][0], the x translation.
float Matrix4x4::Get(int row, int column) const {
    if (row < 0 || row > 3 || column < 0 || column > 3) return 0;
    return m[column][row];
}

void Matrix4x4::Set(int row, int column, float value) {
    if (row < 0 || row > 3 || column < 0 || column > 3) return;
    m[column][row] = value;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k][row] * o.m[c][k];
            r.m[c][row] = s;
        }
    return r;
}

// Exact comparison without tolerance; a matrix holding a NaN is not equal even to itself.
bool Matrix4x4::operator==(const Matrix4x4& o) const {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (m[c][r] != o.m[c][r]) return false;
    return true;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    float x = m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0];
    float y = m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1];
    float z = m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2];
    float w = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
    // A TRS matrix gives w = 1 and the division changes nothing; a projection needs it. When w is
    // unusable the undivided point is returned.
    if (w == 0 || !std::isfinite(w)) return {x, y, z};
    return {x / w, y / w, z / w};
}

// For directions: the translation column is left out and there is no division by w.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

// Cofactors over the determinant. The flat index i means m[i / 4][i % 4]; the formula holds for
// either storage order because transposing and inverting can be swapped.
Matrix4x4 Matrix4x4::Inverse() const {
    const float* a = &m[0][0];
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first four elements, reusing cofactors already computed. The test below is
    // for exact zero, so a uniform scale of 0.001, with a determinant near 1e-9, still inverts.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 r;
    if (det == 0 || !std::isfinite(det)) {
        for (auto& c : r.m)
            for (auto& v : c) v = 0;
        return r;
    }
    float* o = &r.m[0][0];
    for (int i = 0; i < 16; ++i) o[i] = inv[i] / det;
    return r;
}

namespace Mathf {
// Casting an out-of-range double to int is undefined, so the limits are tested first. In range it
// truncates toward zero: -2.9 gives -2, and 3e9 gives INT_MAX.
int SaturateToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= double(INT_MAX)) return INT_MAX;
    if (v <= double(INT_MIN)) return INT_MIN;
    return int(v);
}
// An infinite b also gives the fallback, not 0, and so does an overflow such as 1e38 / 1e-5.
float SafeDivide(float a, float b, float fallback) {
    if (b == 0 || !std::isfinite(b)) return fallback;
    float r = a / b;
    return std::isfinite(r) ? r : fallback;
}
}  // namespace Mathf

}  // namespace Engine
