// `CompressedAnimationCurve`: the compressed form of an animation clip's rotation curve. Key
// times are stored in hundredths of a second (truncated, delta-coded integers), values as one
// 32-bit packed quaternion per key, and slopes quantized to 6 bits over the range of all stored
// slopes: the in-slopes only, or in-slopes then out-slopes when an in-slope is NaN. A curve
// whose first key lies before 0 comes back starting at 0.
//
// Plain value type; any thread.
#pragma once

#include "engine/core/Math/AnimationCurve.h"
#include "engine/gfx/mesh/PackedBitVector.h"

#include <cstdint>
#include <string>

class Transfer;

// A rotation curve with the path of the object it animates.
struct QuaternionCurve
{
    std::string path;
    AnimationCurveQuat curve;
};

struct CompressedAnimationCurve
{
    std::string m_Path;
    PackedBitVector m_Times;
    PackedBitVector m_Values;
    PackedBitVector m_Slopes;
    int32_t m_PreInfinity = 0;
    int32_t m_PostInfinity = 0;

    void EncodeRotationCurve(const QuaternionCurve& source);
    // Rebuilds keys, infinity modes and path. False, with the curve left empty, when a stream
    // is inconsistent or holds fewer items than the keys need.
    bool DecodeRotationCurve(QuaternionCurve& out) const;
    void EncodeKeyTimes(const AnimationCurveQuat::Key* keys, size_t count);
    // The key count is the number of stored times; false when the stream is inconsistent.
    bool DecodeKeyTimes(std::vector<float>& times) const;
    // The stored fields, in order: "m_Path", "m_Times" (integer form), "m_Values" (rotation
    // form), "m_Slopes" (float form), "m_PreInfinity", "m_PostInfinity".
    void TransferFields(Transfer& transfer);
};
