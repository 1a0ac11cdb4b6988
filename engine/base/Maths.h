#pragma once
// Left-handed, y up, z forward. Euler angles are degrees applied z, then x, then y.
#include <cmath>
#include <string>

#include "base/Annotate.h"

namespace Engine {

struct QV_VALUE Vector2 {
    float x = 0, y = 0;
    Vector2() = default;
    Vector2(float x, float y) : x(x), y(y) {}
    float Magnitude() const;
    Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator-() const { return {-x, -y}; }
    bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
    std::string ToString() const;
};

struct QV_VALUE Vector3 {
    float x = 0, y = 0, z = 0;
    Vector3() = default;
    Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    float Magnitude() const;
    // Zero stays zero.
    Vector3 Normalized() const;
    static float Dot(const Vector3& a, const Vector3& b);
    static Vector3 Cross(const Vector3& a, const Vector3& b);
    static float Distance(const Vector3& a, const Vector3& b);
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
    std::string ToString() const;
};

struct QV_VALUE Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    Vector4() = default;
    Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    bool operator==(const Vector4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    std::string ToString() const;
};

struct QV_VALUE Color {
    float r = 0, g = 0, b = 0, a = 1;
    Color() = default;
    Color(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}
    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    std::string ToString() const;
};

struct QV_VALUE Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    Quaternion() = default;
    Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    static Quaternion Identity() { return {}; }
    static Quaternion Euler(float x, float y, float z);
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // Looking along zero gives the identity.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    // The linear blend along the shorter way, normalised.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    // The shortest rotation that turns `from` onto `to`; the identity when either is zero.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    static Quaternion Inverse(const Quaternion& q);
    // Degrees in [0, 360).
    Vector3 EulerAngles() const;
    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(const Vector3& v) const;
    bool operator==(const Quaternion& o) const {
        return x == o.x && y == o.y && z == o.z && w == o.w;
    }
    std::string ToString() const;
};

// Column-major; m[column][row] as GL expects.
struct QV_VALUE Matrix4x4 {
    QV_HIDDEN float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    // Out-of-range indices read 0 and write nothing.
    float Get(int row, int column) const;
    void Set(int row, int column, float value);
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
    // A singular matrix inverts to zero.
    Matrix4x4 Inverse() const;
    Vector3 MultiplyPoint(const Vector3& p) const;
    Vector3 MultiplyVector(const Vector3& v) const;
    Matrix4x4 operator*(const Matrix4x4& o) const;
    bool operator==(const Matrix4x4& o) const;
};

namespace Mathf {
// Float to integer saturates; NaN gives 0.
int SaturateToInt(double v);
// a / b, or the fallback when b is zero or the result is not finite.
float SafeDivide(float a, float b, float fallback = 0);
}  // namespace Mathf

}  // namespace Engine
