// The runtime's vector types: `float4` (four floats, 16-byte aligned) and `xform` (translation,
// rotation quaternion x, y, z, w and scale, one `float4` each), with the few operations the
// skeleton and value-array code share. Quaternion products are Hamilton products (a·b applies b
// first), and every normalisation multiplies by the reciprocal square root taken as the
// processor's estimate refined by two Newton-Raphson steps; these orders of operations are
// relied on and must not be replaced by a "faster" form. Plain values, any thread.
#pragma once

#include <cstdint>
#include <cstring>

namespace quorvin
{

struct alignas(16) float4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static constexpr const char* kTypeName = "float4";

    constexpr float4() = default;
    constexpr float4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    friend float4 operator+(const float4& a, const float4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend float4 operator-(const float4& a, const float4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend float4 operator*(const float4& a, const float4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    friend float4 operator/(const float4& a, const float4& b) { return {a.x / b.x, a.y / b.y, a.z / b.z, a.w / b.w}; }
    friend float4 operator*(const float4& a, float k) { return {a.x * k, a.y * k, a.z * k, a.w * k}; }
    friend float4 operator*(float k, const float4& a) { return {k * a.x, k * a.y, k * a.z, k * a.w}; }
    friend float4 operator-(const float4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend bool operator==(const float4& a, const float4& b)
    {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
};

struct alignas(16) xform
{
    float4 t{0.0f, 0.0f, 0.0f, 0.0f};
    float4 q{0.0f, 0.0f, 0.0f, 1.0f};
    float4 s{1.0f, 1.0f, 1.0f, 1.0f};

    static constexpr const char* kTypeName = "xform";

    friend bool operator==(const xform& a, const xform& b) { return a.t == b.t && a.q == b.q && a.s == b.s; }
};

inline float4 IdentityQuaternion()
{
    return {0.0f, 0.0f, 0.0f, 1.0f};
}

// (x·x′ + y·y′) + (z·z′ + w·w′).
inline float Dot(const float4& a, const float4& b)
{
    return (a.x * b.x + a.y * b.y) + (a.z * b.z + a.w * b.w);
}

// The reciprocal square root: hardware estimate, two Newton-Raphson steps. A zero or non-finite
// length gives 0 (a zero quaternion stays zero instead of becoming infinite).
float ReciprocalSqrt(float value);

inline float4 Normalize(const float4& q)
{
    return q * ReciprocalSqrt(Dot(q, q));
}

inline float4 Conjugate(const float4& q)
{
    return {-q.x, -q.y, -q.z, q.w};
}

inline float4 QuatMul(const float4& a, const float4& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

inline float4 Cross3(const float4& a, const float4& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}

// v + w·c + u × c with u = q.xyz, c = 2·(u × v).
inline float4 Rotate(const float4& q, const float4& v)
{
    const float4 u{q.x, q.y, q.z, 0.0f};
    const float4 c = Cross3(u, v) * 2.0f;
    const float4 r = v + c * q.w + Cross3(u, c);
    return {r.x, r.y, r.z, v.w};
}

// b, or −b when a·b has its sign bit set (b kept in a's hemisphere).
inline float4 Aligned(const float4& a, const float4& b)
{
    const float d = Dot(a, b);
    uint32_t bits;
    std::memcpy(&bits, &d, 4);
    return (bits & 0x80000000u) != 0 ? -b : b;
}

// normalize(k·x, k·y, k·z, w): a rotation weighted by k without trigonometry.
inline float4 ScaleRotation(const float4& q, float k)
{
    return Normalize({k * q.x, k * q.y, k * q.z, q.w});
}

// Parent global p composed with child local l.
inline xform Compose(const xform& p, const xform& l)
{
    xform g;
    g.t = p.t + Rotate(p.q, l.t * p.s);
    g.q = Normalize(QuatMul(p.q, l.q));
    g.s = p.s * l.s;
    return g;
}

// Child global g expressed under parent global p.
inline xform InverseCompose(const xform& p, const xform& g)
{
    xform l;
    const float4 inverse = Conjugate(p.q);
    l.t = Rotate(inverse, g.t - p.t) / p.s;
    l.q = Normalize(QuatMul(inverse, g.q));
    l.s = g.s / p.s;
    return l;
}

} // namespace quorvin
