// BezierCurve: a cubic Bezier curve through `start` and `end` with two handles, offsets of the
// inner control points from their end points (P1 = start + startHandle, P2 = end + endHandle).
// GetPoint(t) evaluates P0 + a·t³ + b·t² + c·t with coefficients recomputed only when one of the
// four vectors moved since the last evaluation (a squared distance of at least 9.9999994e-11);
// t is not clamped. The fields are public, as the scene code that flies effects sets them. A
// managed object; main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

class BezierCurve final : public System::Object
{
public:
    BezierCurve() {}
    BezierCurve(NuvraEngine::Vector3 start, NuvraEngine::Vector3 startHandle, NuvraEngine::Vector3 endHandle,
                NuvraEngine::Vector3 end);

    NuvraEngine::Vector3 GetPoint(float t);

    NuvraEngine::Vector3 start{};
    NuvraEngine::Vector3 startHandle{};
    NuvraEngine::Vector3 endHandle{};
    NuvraEngine::Vector3 end{};

    static void RegisterClass(Runtime::ClassBuilder<BezierCurve>& builder);

private:
    void UpdateCoefficients();

    float spare = 0.0f;
    NuvraEngine::Vector3 cachedStart{};
    NuvraEngine::Vector3 cachedStartHandle{};
    NuvraEngine::Vector3 cachedEndHandle{};
    NuvraEngine::Vector3 cachedEnd{};
    NuvraEngine::Vector3 a{};
    NuvraEngine::Vector3 b{};
    NuvraEngine::Vector3 c{};
};
