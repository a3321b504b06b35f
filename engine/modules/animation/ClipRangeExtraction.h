// Copying the part of a clip's curves between two times into another clip (a clip made of a frame
// range of an existing one). Every extracted curve starts at time 0 (the requested start is
// subtracted, not the clamped one), clamps at both ends, and may get a loop frame that repeats
// its first key one sample after the range. Rotation, position, scale and float curves are
// copied; object-reference curves and events are not. A source curve without keys, or whose
// range clamped into its keys is at most 0.001 long, contributes no curve. Nothing is reported.
#pragma once

#include "engine/core/Math/AnimationCurve.h"

class AnimationClip;

namespace cliprange
{
// The two keys' Hermite segment split at `time`: value and slope (as both in and out slope).
template <class T>
KeyframeTpl<T> SplitKeyAtTime(const KeyframeTpl<T>& k0, const KeyframeTpl<T>& k1, float time);
// The key nearest to `time` (a tie goes to the earlier key).
template <class T>
int FindNearestKeyIndex(const AnimationCurveTpl<T>& curve, float time);
// The keys between `from` and `to` shifted by `from`; false when there is nothing to copy.
template <class T>
bool GetCurveSegment(const AnimationCurveTpl<T>& source, AnimationCurveTpl<T>& destination, float from, float to);
// A key at `time` repeating the first key, then smoothed tangents on the first and last keys.
template <class T>
void AddLoopFrame(AnimationCurveTpl<T>& curve, float time);
template <class T>
void SmoothTangent(AnimationCurveTpl<T>& curve, int index, float bias);
// Turns the last key into the hemisphere of the one before it, then smooths its tangent.
void EnsureLastKeyContinuity(AnimationCurveQuat& curve);
} // namespace cliprange

// From min(time1, time2) to max(time1, time2) of `source` into `destination`'s curve lists.
void CopyCurvesInRange(const AnimationClip& source, AnimationClip& destination, bool addLoopFrame, float time1,
                       float time2);
