/*
 * Evaluates keyframed curves of floats, vectors and quaternions as cubic segments between
 * neighbouring keys. Evaluate and EvaluateClamp first try the time window of their own cache; on a
 * miss they find the key pair, store its polynomial with the window it covers, and evaluate that.
 * These const methods write the caches, so two threads must not sample one curve through them at
 * the same time. The binary searches need keys sorted by time, an order AddKey keeps. Whatever
 * changes keys or wrap modes must invalidate both caches, or old segments keep being returned.
 */
#include "engine/core/Math/AnimationCurve.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Serves two purposes: as a slope it marks a stepped segment, and as a window bound it means
// open-ended or, in Invalidate, empty. Only positive infinity counts as a step.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Component access and the stepped-segment rule per value type.
template <class T>
struct CurveValue;

template <>
struct CurveValue<float>
{
    static constexpr int kCount = 1;
    // One stepped component holds the whole value.
    static constexpr bool kHoldWhole = false;
    static float& At(float& v, int) { return v; }
    static float At(const float& v, int) { return v; }
    static float Zero() { return 0.0f; }
};

template <>
struct CurveValue<Vector3f>
{
    static constexpr int kCount = 3;
    static constexpr bool kHoldWhole = false;
    // Member pointers give access by index without relying on how the components are laid out in
    // memory.
    static constexpr float Vector3f::*kMembers[kCount] = {&Vector3f::x, &Vector3f::y, &Vector3f::z};
    static float& At(Vector3f& v, int i) { return v.*kMembers[i]; }
    static float At(const Vector3f& v, int i) { return v.*kMembers[i]; }
    static Vector3f Zero() { return Vector3f(0.0f, 0.0f, 0.0f); }
};

template <>
struct CurveValue<Quaternionf>
{
    static constexpr int kCount = 4;
    // Holding one component while the others interpolate would mix two rotations, so a step in one
    // holds all four.
    static constexpr bool kHoldWhole = true;
    static constexpr float Quaternionf::*kMembers[kCount] = {&Quaternionf::x, &Quaternionf::y, &Quaternionf::z,
                                                             &Quaternionf::w};
    static float& At(Quaternionf& v, int i) { return v.*kMembers[i]; }
    static float At(const Quaternionf& v, int i) { return v.*kMembers[i]; }
    // All four components are zero, which is not the identity rotation: unused coefficients must
    // add nothing. EvaluateClamp also returns this value for an empty quaternion curve.
    static Quaternionf Zero() { return Quaternionf(0.0f, 0.0f, 0.0f, 0.0f); }
};

// Per component: whether the segment lhs .. rhs is stepped there. A quaternion is stepped as a
// whole when any component is.
template <class T>
void SteppedComponents(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs, bool (&stepped)[CurveValue<T>::kCount])
{
    using V = CurveValue<T>;
    bool any = false;
    for (int c = 0; c < V::kCount; ++c)
    {
        stepped[c] = V::At(lhs.outSlope, c) == kInfinity || V::At(rhs.inSlope, c) == kInfinity;
        any = any || stepped[c];
    }
    if (V::kHoldWhole && any)
    {
        for (int c = 0; c < V::kCount; ++c)
            stepped[c] = true;
    }
}

// Overwrites the stepped components of an already interpolated value with the left key's value and
// leaves the others as they were. The right key's value therefore appears only once its own
// segment starts.
template <class T>
void HandleSteppedCurveTpl(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs, T& value)
{
    using V = CurveValue<T>;
    bool stepped[V::kCount];
    SteppedComponents(lhs, rhs, stepped);
    for (int c = 0; c < V::kCount; ++c)
    {
        if (stepped[c])
            V::At(value, c) = V::At(lhs.value, c);
    }
}

// Unlike the value rule, this one works per component for quaternions too: an infinite slope in x
// makes only the x tangent infinite.
template <class T>
void HandleSteppedTangentTpl(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs, T& tangent)
{
    using V = CurveValue<T>;
    for (int c = 0; c < V::kCount; ++c)
    {
        if (V::At(lhs.outSlope, c) == kInfinity || V::At(rhs.inSlope, c) == kInfinity)
            V::At(tangent, c) = kInfinity;
    }
}

template <class T>
T EvaluateCache(const CurveCache<T>& cache, float t)
{
    using V = CurveValue<T>;
    // The polynomial is in time since the window's start, not in curve time or a 0 to 1 fraction,
    // so the coefficients from CalculateCacheData fit only together with cache.time.
    const float x = t - cache.time;
    T result;
    for (int c = 0; c < V::kCount; ++c)
    {
        const float c0 = V::At(cache.coeff[0], c);
        const float c1 = V::At(cache.coeff[1], c);
        const float c2 = V::At(cache.coeff[2], c);
        const float c3 = V::At(cache.coeff[3], c);
        V::At(result, c) = c3 + x * (c2 + x * (c1 + x * c0));
    }
    return result;
}

template <class T>
bool IsInCacheWindow(const CurveCache<T>& cache, float t)
{
    // The end is excluded because that moment belongs to the next segment; a stepped curve must
    // switch to the next key's value exactly there.
    return cache.time <= t && t < cache.timeEnd;
}

// A window in which the curve is the constant value.
template <class T>
void SetConstantWindow(CurveCache<T>& cache, int index, float time, float timeEnd, const T& value)
{
    // The index is kept as the starting hint for the next FindIndexForSampling call.
    cache.index = index;
    cache.time = time;
    cache.timeEnd = timeEnd;
    cache.coeff[0] = CurveValue<T>::Zero();
    cache.coeff[1] = CurveValue<T>::Zero();
    cache.coeff[2] = CurveValue<T>::Zero();
    cache.coeff[3] = value;
}

// Repeat wrap. A key range of length 0 maps every time to the first key.
float RepeatTime(float t, float first, float length)
{
    if (length == 0.0f)
        return first;
    // Floor rather than truncation makes times before the first key wrap forward. With first 1 and
    // length 2, t = -0.5 gives d = -1.5, floor(-0.75) = -1, and so 1 + 0.5 = 1.5.
    const float d = t - first;
    return first + (d - length * std::floor(d / length));
}

float PingPongTime(float t, float first, float length)
{
    if (length == 0.0f)
        return first;
    const float d = t - first;
    // The period is twice the length, and r runs from -length to length, so its absolute value
    // mirrors every second pass. With first 0 and length 2, t = 3 gives r = 3 - 0 - 2 = 1 and the
    // result 1, on the way back.
    const float r = d - 2.0f * length * std::floor(d / (2.0f * length)) - length;
    return first + (length - std::fabs(r));
}

int ConvertWrapMode(int wrapMode)
{
    switch (wrapMode)
    {
    case 2: // loop
        return AnimationCurve::kInternalRepeat;
    case 4: // ping-pong
        return AnimationCurve::kInternalPingPong;
    // Every other value holds the end keys.
    default:
        return AnimationCurve::kInternalClamp;
    }
}
} // namespace

template <class T>
void CurveCache<T>::Invalidate()
{
    index = 0;
    // A start of plus infinity and an end of minus infinity contain no time, so the next
    // evaluation must rebuild the cache.
    time = kInfinity;
    timeEnd = -kInfinity;
    for (T& c : coeff)
        c = CurveValue<T>::Zero();
}

template <class T>
AnimationCurveTpl<T>::AnimationCurveTpl(MemLabel label)
    : m_Curve(label), m_PreInfinity(kInternalClamp), m_PostInfinity(kInternalClamp)
{
    m_EvaluationCache.Invalidate();
    m_ClampCache.Invalidate();
}

template <class T>
void AnimationCurveTpl<T>::InvalidateCache()
{
    m_EvaluationCache.Invalidate();
    m_ClampCache.Invalidate();
}

// Finds the last key at or before t as lhs and its successor as rhs, with rhs held at the last
// key. It first looks a few keys around the cached index, since successive samples tend to be
// close, then falls back to a binary search over all keys.
template <class T>
void AnimationCurveTpl<T>::FindIndexForSampling(const Cache& cache, float t, int& lhs, int& rhs) const
{
    const int n = GetKeyCount();
    const Key* keys = m_Curve.data();
    const int h = cache.index;
    // A hint beyond the keys (keys edited without invalidating) is no hint.
    if (h >= 0 && h < n)
    {
        if (keys[h].time < t)
        {
            for (int i = 0; i < 3; ++i)
            {
                // With keys at 0, 1, 2, 3, hint 0 and t = 1.5, key 1 is not later than t but key 2
                // is, so i = 1 gives lhs 1 and rhs 2.
                if (h + 1 + i < n && keys[h + 1 + i].time > t)
                {
                    lhs = h + i;
                    rhs = lhs + 1 < n - 1 ? lhs + 1 : n - 1;
                    return;
                }
            }
        }
        else
        {
            for (int i = 0; i < 3; ++i)
            {
                if (h - i >= 0 && keys[h - i].time <= t)
                {
                    lhs = h - i;
                    rhs = lhs + 1 < n - 1 ? lhs + 1 : n - 1;
                    return;
                }
            }
        }
    }

    // Upper bound: the first key whose time is greater than t.
    int low = 0;
    int count = n;
    while (count > 0)
    {
        const int step = count / 2;
        // Equality moves right, so a time exactly on a key starts that key's segment instead of
        // ending the one before. For keys 0, 1, 2 and t = 1, the search ends at 2 and lhs becomes
        // 1.
        if (!(t < keys[low + step].time))
        {
            low += step + 1;
            count -= step + 1;
        }
        else
        {
            count = step;
        }
    }
    const int u = low;
    // A time before the first key (a wrapped time rounded just below it) samples the first
    // segment rather than a key before the array.
    lhs = u > 0 ? u - 1 : 0;
    rhs = lhs + 1 < n - 1 ? lhs + 1 : n - 1;
    // Without keys n - 1 is -1. The evaluators here return before searching when there are fewer
    // than two keys.
    if (rhs < 0)
        rhs = 0;
}

template <class T>
void AnimationCurveTpl<T>::CalculateCacheData(Cache& cache, int lhs, int rhs, float timeOffset) const
{
    using V = CurveValue<T>;
    const Key& left = m_Curve[lhs];
    const Key& right = m_Curve[rhs];

    cache.index = lhs;
    // The offset shifts the window from key time to the caller's unwrapped time, so later samples
    // in the same repetition hit the cache.
    cache.time = left.time + timeOffset;
    cache.timeEnd = right.time + timeOffset;

    // The lower limit keeps the divisions finite when keys nearly coincide or when lhs and rhs are
    // the same key.
    float dx = right.time - left.time;
    if (dx < 0.0001f)
        dx = 0.0001f;
    const float L = 1.0f / (dx * dx);

    bool stepped[V::kCount];
    SteppedComponents(left, right, stepped);

    for (int c = 0; c < V::kCount; ++c)
    {
        const float v1 = V::At(left.value, c);
        // An infinite slope in the formulas below would produce infinities or NaN, so a stepped
        // component becomes a constant.
        if (stepped[c])
        {
            V::At(cache.coeff[0], c) = 0.0f;
            V::At(cache.coeff[1], c) = 0.0f;
            V::At(cache.coeff[2], c) = 0.0f;
            V::At(cache.coeff[3], c) = v1;
            continue;
        }
        const float dy = V::At(right.value, c) - v1;
        const float m1 = V::At(left.outSlope, c);
        const float m2 = V::At(right.inSlope, c);
        // Hermite form rewritten as powers of x. For dx = 2, values 1 to 5 and flat slopes: dy =
        // 4, L = 0.25, and the coefficients are -1, 3, 0, 1. At x = 2 that gives 1 + 4 * (3 - 2) =
        // 5, the right key's value.
        V::At(cache.coeff[0], c) = (dx * m1 + dx * m2 - dy - dy) * L / dx;
        V::At(cache.coeff[1], c) = (dy + dy + dy - dx * m1 - dx * m1 - dx * m2) * L;
        V::At(cache.coeff[2], c) = m1;
        V::At(cache.coeff[3], c) = v1;
    }
}

// Maps t into the key range by the wrap mode of the side it lies on. Times inside the range, both
// ends included, come back unchanged, as does any time on an empty curve.
template <>
float AnimationCurveTpl<float>::WrapTime(float t) const
{
    const int n = GetKeyCount();
    if (n == 0)
        return t;
    const float first = m_Curve[0].time;
    const float last = m_Curve[n - 1].time;
    const float length = last - first;

    int mode;
    if (t < first)
        mode = m_PreInfinity;
    else if (t > last)
        mode = m_PostInfinity;
    else
        return t;

    if (mode == kInternalClamp)
        return t < first ? first : last;
    if (mode == kInternalPingPong)
        return PingPongTime(t, first, length);
    return RepeatTime(t, first, length);
}

template <>
float AnimationCurveTpl<float>::Evaluate(float t) const
{
    const int n = GetKeyCount();
    if (n == 0)
        return 0.0f;
    if (n == 1)
        return m_Curve[0].value;

    Cache& cache = m_EvaluationCache;
    if (IsInCacheWindow(cache, t))
        return EvaluateCache(cache, t);

    const float first = m_Curve[0].time;
    const float last = m_Curve[n - 1].time;
    const float length = last - first;
    int lhs, rhs;
    if (t >= last)
    {
        if (m_PostInfinity == kInternalRepeat)
        {
            float w = RepeatTime(t, first, length);
            // Rounding in RepeatTime can land just outside the keys, so the result is pulled back
            // into range before the search.
            w = w < first ? first : (w > last ? last : w);
            FindIndexForSampling(cache, w, lhs, rhs);
            // With keys at 0 and 2 and t = 5, w is 1 and the offset 4, so the cached window is 4
            // to 6 in the caller's time.
            CalculateCacheData(cache, lhs, rhs, t - w);
        }
        else if (m_PostInfinity == kInternalClamp)
        {
            SetConstantWindow(cache, n - 1, last, kInfinity, m_Curve[n - 1].value);
        }
        else
        {
            // Ping-pong is not cached: on a mirrored pass the segment runs backwards, while a
            // cached window only describes it running forwards.
            return EvaluateWithoutCache(t);
        }
    }
    else if (t >= first)
    {
        FindIndexForSampling(cache, t, lhs, rhs);
        CalculateCacheData(cache, lhs, rhs, 0.0f);
    }
    else
    {
        if (m_PreInfinity == kInternalRepeat)
        {
            const float w = RepeatTime(t, first, length);
            FindIndexForSampling(cache, w, lhs, rhs);
            CalculateCacheData(cache, lhs, rhs, t - w);
        }
        else if (m_PreInfinity == kInternalClamp)
        {
            // The start must be finite: EvaluateCache subtracts it from t, and an infinite x times
            // the zero coefficients would be NaN. Times further back than this window simply build
            // a new one.
            SetConstantWindow(cache, 0, t - 1000.0f, first, m_Curve[0].value);
        }
        else
        {
            return EvaluateWithoutCache(t);
        }
    }
    return EvaluateCache(cache, t);
}

// Computes the segment directly with Hermite weights over a 0 to 1 fraction. The evaluation cache
// is only read, for its index as a search hint, and never written.
template <>
float AnimationCurveTpl<float>::EvaluateWithoutCache(float t) const
{
    const int n = GetKeyCount();
    if (n == 0)
        return 0.0f;
    if (n == 1)
        return m_Curve[0].value;

    const float w = WrapTime(t);
    int lhs, rhs;
    FindIndexForSampling(m_EvaluationCache, w, lhs, rhs);
    const Key& left = m_Curve[lhs];
    const Key& right = m_Curve[rhs];

    const float dx = right.time - left.time;
    float s, m1, m2;
    // Happens when the wrapped time is the last key, where lhs and rhs are the same. With s = 0
    // the weights leave just the left value.
    if (dx == 0.0f)
    {
        s = 0.0f;
        m1 = 0.0f;
        m2 = 0.0f;
    }
    else
    {
        s = (w - left.time) / dx;
        m1 = dx * left.outSlope;
        m2 = dx * right.inSlope;
    }
    const float s2 = s * s;
    const float s3 = s2 * s;
    float result = (2.0f * s3 - 3.0f * s2 + 1.0f) * left.value + (s3 - 2.0f * s2 + s) * m1 + (s3 - s2) * m2 +
                   (3.0f * s2 - 2.0f * s3) * right.value;
    // Must come after the blend: infinite slopes have made the result unusable by now, and this
    // replaces it with the left key's value.
    HandleSteppedCurve(left, right, result);
    return result;
}

// Samples with the ends held, whatever the wrap modes are. It needs its own cache because a window
// stored by Evaluate may hold a repeated segment for times outside the keys.
template <class T>
T AnimationCurveTpl<T>::EvaluateClamp(float t) const
{
    const int n = GetKeyCount();
    if (n == 0)
        return CurveValue<T>::Zero();
    if (n == 1)
        return m_Curve[0].value;

    Cache& cache = m_ClampCache;
    if (IsInCacheWindow(cache, t))
        return EvaluateCache(cache, t);

    const float first = m_Curve[0].time;
    const float last = m_Curve[n - 1].time;
    if (t > last)
    {
        SetConstantWindow(cache, n - 1, last, kInfinity, m_Curve[n - 1].value);
    }
    else if (t < first)
    {
        SetConstantWindow(cache, 0, t - 1000.0f, first, m_Curve[0].value);
    }
    else
    {
        // At t equal to the last key, both indices name that key. The window is then empty, so the
        // value is right but is computed again on each such call.
        int lhs, rhs;
        FindIndexForSampling(cache, t, lhs, rhs);
        CalculateCacheData(cache, lhs, rhs, 0.0f);
    }
    return EvaluateCache(cache, t);
}

// Inserts the key in time order and returns its index, or -1 without adding anything when a key
// with exactly that time exists.
template <class T>
int AnimationCurveTpl<T>::AddKey(const Key& key)
{
    InvalidateCache();
    // The key may live in this curve's own array, which growing moves.
    const Key copy = key;
    const int n = GetKeyCount();

    // Lower bound: the first key whose time is not less than the new key's.
    int low = 0;
    int count = n;
    while (count > 0)
    {
        const int step = count / 2;
        if (m_Curve[low + step].time < copy.time)
        {
            low += step + 1;
            count -= step + 1;
        }
        else
        {
            count = step;
        }
    }
    if (low < n && m_Curve[low].time == copy.time)
        return -1;

    m_Curve.PushBack(copy);
    // Fetched only after PushBack, which may have moved the array.
    Key* keys = m_Curve.data();
    // The new last slot is overwritten by the shift. Adding time 3 to keys 0, 2, 4 gives low = 2:
    // the key at 4 moves to slot 3 and the new one takes slot 2. The ranges overlap, hence
    // memmove.
    std::memmove(static_cast<void*>(keys + low + 1), keys + low, static_cast<size_t>(n - low) * sizeof(Key));
    keys[low] = copy;
    return low;
}

// Removes the keys from first up to but not including last, after limiting both to the array; an
// empty or reversed range removes nothing. With five keys, 1 and 3 move the last two keys to slot
// 1 and leave three.
template <>
void AnimationCurveTpl<float>::RemoveKeys(int first, int last)
{
    const int n = GetKeyCount();
    if (first < 0)
        first = 0;
    if (last > n)
        last = n;
    if (first < last)
    {
        Key* keys = m_Curve.data();
        std::memmove(static_cast<void*>(keys + first), keys + last, static_cast<size_t>(n - last) * sizeof(Key));
        m_Curve.Resize(static_cast<size_t>(n - (last - first)));
    }
    InvalidateCache();
}

// Returns the left key of the segment holding t, or -1 unless t lies strictly between the first
// and last key. A time exactly on an inner key yields the segment that ends there, whereas
// FindIndexForSampling yields the one that starts there.
template <class T>
int AnimationCurveTpl<T>::FindIndex(float t) const
{
    const int n = GetKeyCount();
    const std::pair<float, float> range = GetRange();
    if (!(range.first < t && t < range.second))
        return -1;

    int low = 0;
    int count = n;
    while (count > 0)
    {
        const int step = count / 2;
        if (m_Curve[low + step].time < t)
        {
            low += step + 1;
            count -= step + 1;
        }
        else
        {
            count = step;
        }
    }
    int i = low - 1;
    if (i > n - 2)
        i = n - 2;
    if (i < 0)
        i = 0;
    return i;
}

template <class T>
std::pair<float, float> AnimationCurveTpl<T>::GetRange() const
{
    const int n = GetKeyCount();
    // The inverted range makes the check in FindIndex fail for every time.
    if (n == 0)
        return std::pair<float, float>(kInfinity, -kInfinity);
    return std::pair<float, float>(m_Curve[0].time, m_Curve[n - 1].time);
}

template <class T>
void AnimationCurveTpl<T>::SetPreInfinity(int wrapMode)
{
    m_PreInfinity = ConvertWrapMode(wrapMode);
    // Cached windows outside the keys were built under the old mode.
    InvalidateCache();
}

template <class T>
void AnimationCurveTpl<T>::SetPostInfinity(int wrapMode)
{
    m_PostInfinity = ConvertWrapMode(wrapMode);
    InvalidateCache();
}

// Stores the mode without conversion, so callers must pass one of the kInternal values, not a wrap
// mode as SetPreInfinity takes.
template <class T>
void AnimationCurveTpl<T>::SetPreInfinityInternal(int mode)
{
    m_PreInfinity = mode;
    InvalidateCache();
}

template <class T>
void AnimationCurveTpl<T>::SetPostInfinityInternal(int mode)
{
    m_PostInfinity = mode;
    InvalidateCache();
}

// Stretches the curve in time without changing its values: with k = 2, a key at 3 with slope 4
// moves to 6 with slope 2. Infinite slopes stay infinite, so steps survive. k must be positive,
// since zero would merge all keys and a negative value would reverse their order.
template <>
void AnimationCurveTpl<float>::ScaleTime(float k)
{
    for (Key& key : m_Curve)
    {
        key.time *= k;
        key.inSlope /= k;
        key.outSlope /= k;
    }
    InvalidateCache();
}

// The template bodies are in this source file, so other value types would not link. WrapTime,
// Evaluate, EvaluateWithoutCache, RemoveKeys and ScaleTime are defined here for float only.
template struct CurveCache<float>;
template struct CurveCache<Vector3f>;
template struct CurveCache<Quaternionf>;
template class AnimationCurveTpl<float>;
template class AnimationCurveTpl<Vector3f>;
template class AnimationCurveTpl<Quaternionf>;

// These overloads give callers plain functions, as the templates behind them are local to this
// file.
void HandleSteppedCurve(const KeyframeTpl<float>& lhs, const KeyframeTpl<float>& rhs, float& value)
{
    HandleSteppedCurveTpl(lhs, rhs, value);
}

void HandleSteppedCurve(const KeyframeTpl<Vector3f>& lhs, const KeyframeTpl<Vector3f>& rhs, Vector3f& value)
{
    HandleSteppedCurveTpl(lhs, rhs, value);
}

void HandleSteppedCurve(const KeyframeTpl<Quaternionf>& lhs, const KeyframeTpl<Quaternionf>& rhs, Quaternionf& value)
{
    HandleSteppedCurveTpl(lhs, rhs, value);
}

void HandleSteppedTangent(const KeyframeTpl<float>& lhs, const KeyframeTpl<float>& rhs, float& tangent)
{
    HandleSteppedTangentTpl(lhs, rhs, tangent);
}

void HandleSteppedTangent(const KeyframeTpl<Vector3f>& lhs, const KeyframeTpl<Vector3f>& rhs, Vector3f& tangent)
{
    HandleSteppedTangentTpl(lhs, rhs, tangent);
}

void HandleSteppedTangent(const KeyframeTpl<Quaternionf>& lhs, const KeyframeTpl<Quaternionf>& rhs,
                          Quaternionf& tangent)
{
    HandleSteppedTangentTpl(lhs, rhs, tangent);
}
