// Transfer functions of the float animation curve: `Keyframe` ("time", "value", "inSlope",
// "outSlope", each "float") and `AnimationCurve` (type "AnimationCurve", layout version 2:
// "m_Curve", a "vector" of "Keyframe"; "m_PreInfinity" and "m_PostInfinity", "int", the stored
// infinity modes 0 ping-pong, 1 repeat, 2 clamp).
//
// A read replaces the keys with the stored ones (keys of a safe read that lack fields start at
// zero) and invalidates both evaluation caches. Any thread may run them on a curve it owns.
#pragma once

#include "engine/core/Math/AnimationCurve.h"

#include <cstdint>

class Transfer;

constexpr int32_t kAnimationCurveTransferVersion = 2;

void TransferKeyframe(Transfer& transfer, const char* name, Keyframe& key, uint32_t metaFlags = 0);
void TransferAnimationCurve(Transfer& transfer, const char* name, AnimationCurve& curve, uint32_t metaFlags = 0);
