/*
 * Holds the vector constants and the helpers that need square roots or branches. OrthoNormalize
 * falls back on OrthoNormalVector when its second input has no usable perpendicular part.
 */
#include "engine/core/Math/Vector3f.h"

#include <cmath>

const Vector3f Vector3f::zero(0.0f, 0.0f, 0.0f);
const Vector3f Vector3f::one(1.0f, 1.0f, 1.0f);
const Vector3f Vector3f::xAxis(1.0f, 0.0f, 0.0f);
const Vector3f Vector3f::yAxis(0.0f, 1.0f, 0.0f);
const Vector3f Vector3f::zAxis(0.0f, 0.0f, 1.0f);

float Magnitude(const Vector3f& v)
{
    return std::sqrt(SqrMagnitude(v));
}

Vector3f Normalize(const Vector3f& v)
{
    return v / Magnitude(v);
}

Vector3f NormalizeRobust(const Vector3f& v, float& invLength)
{
    float c[3] = {v.x, v.y, v.z};
    for (float& component : c)
    {
        if (std::fabs(component) <= 1e-5f)
            component = 0.0f;
    }

    const float ax = std::fabs(c[0]);
    const float ay = std::fabs(c[1]);
    const float az = std::fabs(c[2]);
    int largest;
    if (ay > ax)
        largest = az > ay ? 2 : 1;
    else
        largest = az > ax ? 2 : 0;

    const float length = std::fabs(c[largest]);
    if (length == 0.0f)
    {
        invLength = 0.0f;
        return Vector3f(0.0f, 1.0f, 0.0f);
    }

    // p and q are the other two axes in cyclic order. For (3, 0, 4) largest is 2 and the ratios
    // are 0.75 and 0, so sum is 1.5625, s is 0.8, the result (0.6, 0, 0.8) and invLength 0.2.
    const int p = (largest + 1) % 3;
    const int q = (largest + 2) % 3;
    const float pScaled = c[p] / length;
    const float qScaled = c[q] / length;
    const float sum = pScaled * pScaled + qScaled * qScaled + 1.0f;
    const float s = static_cast<float>(1.0 / std::sqrt(static_cast<double>(sum)));

    float result[3];
    result[largest] = c[largest] > 0.0f ? s : -s;
    result[p] = pScaled * s;
    result[q] = qScaled * s;
    invLength = s / length;
    return Vector3f(result[0], result[1], result[2]);
}

Vector3f OrthoNormalVector(const Vector3f& n)
{
    // For a unit n the chosen plane holds at least about half of the squared length, so the square
    // root stays well away from zero.
    if (std::fabs(n.z) > 0.70710677f)
    {
        const float k = 1.0f / std::sqrt(n.y * n.y + n.z * n.z);
        return Vector3f(0.0f, -n.z * k, n.y * k);
    }
    const float k = 1.0f / std::sqrt(n.x * n.x + n.y * n.y);
    return Vector3f(-n.y * k, n.x * k, 0.0f);
}

void OrthoNormalize(Vector3f& a, Vector3f& b)
{
    const float lengthA = Magnitude(a);
    if (lengthA > 1e-5f)
        a = a / lengthA;
    else
        a = Vector3f(1.0f, 0.0f, 0.0f);

    // Subtracting a * Dot(a, b) removes the whole part of b along a only because a already has
    // length 1, so a must be normalised first.
    b = b - a * Dot(a, b);
    const float lengthB = Magnitude(b);
    if (lengthB < 1e-5f)
        b = OrthoNormalVector(a);
    else
        b = b / lengthB;
}
