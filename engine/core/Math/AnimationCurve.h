// Keyframed curves evaluated by cubic Hermite segments: `AnimationCurve` (float values: script
// curves, audio roll-off and filter curves, particle curves, animation clips) and the same
// template over `Vector3f` and `Quaternionf` values (`AnimationCurveVec3`, `AnimationCurveQuat`:
// position, scale and rotation tracks).
//
// A curve owns its keys, kept in increasing time order; a slope of +infinity marks a stepped side
// (the segment holds its left key's value). Before the first and after the last key the curve
// follows its pre- and post-infinity modes (stored as 0 ping-pong, 1 repeat, 2 clamp). Two
// per-curve caches (one for `Evaluate`, one for `EvaluateClamp`) keep the polynomial of the last
// segment used, so evaluations that stay inside one segment cost three multiply-adds per
// component and no search.
//
// Evaluation writes the caches even through a const curve: evaluate one curve from one thread at
// a time (distinct curves are independent). Operations that change keys or modes invalidate both
// caches; code that edits keys directly through `GetKeys` calls `InvalidateCache` afterwards.
// No operation reports errors; an empty curve evaluates to zero.
#pragma once

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Math/Vector3f.h"

#include <cstdint>
#include <type_traits>
#include <utility>

// One key: time, value, inSlope, outSlope. Serialized fields "time", "value", "inSlope",
// "outSlope".
template <class T>
struct KeyframeTpl
{
    float time;
    T value;
    T inSlope;
    T outSlope;
};

using Keyframe = KeyframeTpl<float>;

// The polynomial of one segment over the window [time, timeEnd): the value at t is
// c3 + x·(c2 + x·(c1 + x·c0)) with x = t − time, per component (coeff[0] is c0).
template <class T>
struct CurveCache
{
    int32_t index; // left key of the cached segment; the search hint
    float time;
    float timeEnd;
    T coeff[4];

    // No time falls in the window; the hint points at key 0.
    void Invalidate();
};

template <class T>
class AnimationCurveTpl
{
public:
    using Key = KeyframeTpl<T>;
    using Cache = CurveCache<T>;

    // Stored infinity modes.
    enum : int
    {
        kInternalPingPong = 0,
        kInternalRepeat = 1,
        kInternalClamp = 2,
    };

    // No keys, both modes clamp, both caches invalidated. The keys live under the given label.
    explicit AnimationCurveTpl(MemLabel label = kMemAnimation);

    // Float curves only (the members below marked so are defined for float alone).
    // Cached evaluation with the infinity modes.
    float Evaluate(float t) const;
    // Wrapped evaluation without touching the caches (the search takes its hint from the
    // evaluation cache).
    float EvaluateWithoutCache(float t) const;
    // Cached evaluation held at the first key's value before it and the last key's after it.
    // Quaternion results are the raw polynomial value, not normalised.
    T EvaluateClamp(float t) const;

    // Maps a time into the key range by the infinity modes (float curves only).
    float WrapTime(float t) const;

    // The segment (lhs, rhs) around t, trying up to three keys beside the cache's hint in the
    // direction of travel before a binary search. rhs is lhs + 1, or lhs at the last key. The
    // cache is not changed.
    void FindIndexForSampling(const Cache& cache, float t, int& lhs, int& rhs) const;
    // Fills a cache with the segment lhs .. rhs, its window shifted by timeOffset.
    void CalculateCacheData(Cache& cache, int lhs, int rhs, float timeOffset) const;
    void InvalidateCache();

    // Inserts a key in time order and returns its index; -1 (and no change) when a key with the
    // same time exists.
    int AddKey(const Key& key);
    // Erases the keys in [first, last) (limited to the keys present; float curves only).
    void RemoveKeys(int first, int last);
    // Index of the key that starts the segment strictly containing t, or -1 when t is not
    // strictly inside the key range.
    int FindIndex(float t) const;
    // (first key time, last key time); (+infinity, -infinity) for an empty curve.
    std::pair<float, float> GetRange() const;

    // Take an engine wrap mode: 2 (loop) stores repeat, 4 (ping-pong) stores ping-pong, every
    // other value stores clamp.
    void SetPreInfinity(int wrapMode);
    void SetPostInfinity(int wrapMode);
    // The stored modes, as serialized ("m_PreInfinity", "m_PostInfinity").
    int GetPreInfinityInternal() const { return m_PreInfinity; }
    int GetPostInfinityInternal() const { return m_PostInfinity; }
    void SetPreInfinityInternal(int mode);
    void SetPostInfinityInternal(int mode);

    // Every key: time ·= k, slopes /= k (float curves only).
    void ScaleTime(float k);

    int GetKeyCount() const { return static_cast<int>(m_Curve.size()); }
    const Key& GetKey(int index) const { return m_Curve[index]; }
    // Direct access ("m_Curve"); call InvalidateCache after editing.
    DynamicArray<Key>& GetKeys() { return m_Curve; }
    const DynamicArray<Key>& GetKeys() const { return m_Curve; }

    const Cache& GetEvaluationCache() const { return m_EvaluationCache; }
    const Cache& GetClampCache() const { return m_ClampCache; }

private:
    mutable Cache m_EvaluationCache;
    mutable Cache m_ClampCache;
    DynamicArray<Key> m_Curve;
    int32_t m_PreInfinity;
    int32_t m_PostInfinity;
};

template <>
float AnimationCurveTpl<float>::Evaluate(float t) const;
template <>
float AnimationCurveTpl<float>::EvaluateWithoutCache(float t) const;
template <>
float AnimationCurveTpl<float>::WrapTime(float t) const;
template <>
void AnimationCurveTpl<float>::RemoveKeys(int first, int last);
template <>
void AnimationCurveTpl<float>::ScaleTime(float k);

using AnimationCurve = AnimationCurveTpl<float>;
using AnimationCurveVec3 = AnimationCurveTpl<Vector3f>;
using AnimationCurveQuat = AnimationCurveTpl<Quaternionf>;

extern template struct CurveCache<float>;
extern template struct CurveCache<Vector3f>;
extern template struct CurveCache<Quaternionf>;
extern template class AnimationCurveTpl<float>;
extern template class AnimationCurveTpl<Vector3f>;
extern template class AnimationCurveTpl<Quaternionf>;

// Where lhs.outSlope or rhs.inSlope is +infinity, value becomes lhs.value: per component for
// float and Vector3f; for Quaternionf one such component replaces the whole value.
void HandleSteppedCurve(const KeyframeTpl<float>& lhs, const KeyframeTpl<float>& rhs, float& value);
void HandleSteppedCurve(const KeyframeTpl<Vector3f>& lhs, const KeyframeTpl<Vector3f>& rhs, Vector3f& value);
void HandleSteppedCurve(const KeyframeTpl<Quaternionf>& lhs, const KeyframeTpl<Quaternionf>& rhs, Quaternionf& value);

// Where lhs.outSlope or rhs.inSlope is +infinity, that tangent component becomes +infinity
// (per component for every value type).
void HandleSteppedTangent(const KeyframeTpl<float>& lhs, const KeyframeTpl<float>& rhs, float& tangent);
void HandleSteppedTangent(const KeyframeTpl<Vector3f>& lhs, const KeyframeTpl<Vector3f>& rhs, Vector3f& tangent);
void HandleSteppedTangent(const KeyframeTpl<Quaternionf>& lhs, const KeyframeTpl<Quaternionf>& rhs, Quaternionf& tangent);
