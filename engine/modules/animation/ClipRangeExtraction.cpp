/*
 * Cuts a time range out of a clip's rotation, position, scale and float curves and moves it so
 * that the range starts at time 0. CopyCurvesInRange orders the two times and runs ExtractCurves
 * on each kind of curve; GetCurveSegment does the cutting, with SplitKeyAtTime making new keys
 * where a cut falls between two existing ones. On request a copy of the first key is added one
 * frame after the range, and the tangents at both ends are recomputed. Keys must be sorted by time
 * throughout.
 */
#include "engine/modules/animation/ClipRangeExtraction.h"

#include "engine/modules/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cliprange
{
namespace
{
// The finite slope SplitKeyAtTime gives when two keys are too close in time to divide by their
// distance; the infinite one below marks a stepped component instead.
constexpr float kInfiniteSlope = 5729578.0f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Gives 1 for float, 3 for Vector3f and 4 for Quaternionf. This and the Components casts need a
// type made of nothing but packed floats.
template <class T>
constexpr int kComponents = sizeof(T) / sizeof(float);

template <class T>
float* Components(T& value)
{
    return reinterpret_cast<float*>(&value);
}
template <class T>
const float* Components(const T& value)
{
    return reinterpret_cast<const float*>(&value);
}

template <class T>
KeyframeTpl<T> FlatKey(float time, const T& value)
{
    KeyframeTpl<T> key;
    key.time = time;
    key.value = value;
    float* in = Components(key.inSlope);
    float* out = Components(key.outSlope);
    for (int c = 0; c < kComponents<T>; ++c)
        in[c] = out[c] = 0.0f;
    return key;
}
} // namespace

// Evaluates the cubic Hermite curve between two keys and gives the new key the curve's own slope,
// so both halves keep the original shape. Slopes are per unit of time while u runs from 0 to 1,
// hence the factors of dt and the final division. From value 0 at time 0 to value 10 at time 1,
// with flat slopes, a split at 0.5 gives value 5 and slope 15.
template <class T>
KeyframeTpl<T> SplitKeyAtTime(const KeyframeTpl<T>& k0, const KeyframeTpl<T>& k1, float time)
{
    const float dt = k1.time - k0.time;
    const float u = (time - k0.time) / dt;
    // A time clearly outside the segment gets the nearer end's value with zero slopes. The small
    // tolerance lets rounding errors at the ends still go through the curve.
    if (u < -0.00001f)
        return FlatKey(time, k0.value);
    if (u > 1.00001f)
        return FlatKey(time, k1.value);
    KeyframeTpl<T> key;
    key.time = time;
    const float* p0 = Components(k0.value);
    const float* p1 = Components(k1.value);
    const float* m0 = Components(k0.outSlope);
    const float* m1 = Components(k1.inSlope);
    float* value = Components(key.value);
    float* in = Components(key.inSlope);
    float* out = Components(key.outSlope);
    const float u2 = u * u;
    const float u3 = u2 * u;
    for (int c = 0; c < kComponents<T>; ++c)
    {
        // An infinite slope on either side means a step: the component holds the left value. It is
        // kept out of the formula, where infinity times a zero weight would give NaN. The other
        // components are still interpolated.
        if (m0[c] == kInfinity || m1[c] == kInfinity)
        {
            value[c] = p0[c];
            in[c] = out[c] = kInfinity;
            continue;
        }
        value[c] = (2 * u3 - 3 * u2 + 1) * p0[c] + (u3 - 2 * u2 + u) * dt * m0[c] + (-2 * u3 + 3 * u2) * p1[c] +
                   (u3 - u2) * dt * m1[c];
        const float slope = dt > 1.7453293e-7f ? ((6 * u2 - 6 * u) * p0[c] + (3 * u2 - 4 * u + 1) * dt * m0[c] +
                                                  (6 * u - 6 * u2) * p1[c] + (3 * u2 - 2 * u) * dt * m1[c]) /
                                                     dt
                                               : kInfiniteSlope;
        in[c] = out[c] = slope;
    }
    return key;
}

// Binary search for the first key not earlier than the time, then a comparison with the key before
// it. With keys at 0, 1 and 2, time 1.4 gives index 1; a tie such as 1.5 also goes to the earlier
// key. An empty curve gives -1.
template <class T>
int FindNearestKeyIndex(const AnimationCurveTpl<T>& curve, float time)
{
    const int count = curve.GetKeyCount();
    int low = 0;
    int high = count;
    while (low < high)
    {
        const int mid = low + (high - low) / 2;
        if (curve.GetKey(mid).time < time)
            low = mid + 1;
        else
            high = mid;
    }
    if (low >= count)
        return count - 1;
    const int n = low;
    const int m = std::max(n - 1, 0);
    return std::fabs(curve.GetKey(n).time - time) < std::fabs(curve.GetKey(m).time - time) ? n : m;
}

// Expects from to be no later than to. With keys at 0, 1, 2 and 3 and the range 0.5 to 2.2, the
// result has keys from 0.5, 1, 2 and 2.2, moved to 0, 0.5, 1.5 and 1.7. On false the destination
// is untouched.
template <class T>
bool GetCurveSegment(const AnimationCurveTpl<T>& source, AnimationCurveTpl<T>& destination, float from, float to)
{
    const int count = source.GetKeyCount();
    if (count == 0)
        return false;
    const float first = source.GetKey(0).time;
    const float last = source.GetKey(count - 1).time;
    const float e = std::clamp(from, first, last);
    const float b = std::clamp(to, first, last);
    int f = FindNearestKeyIndex(source, e);
    int g = FindNearestKeyIndex(source, b);
    // Also turns away a range lying wholly outside the keys, since both ends clamp to the same
    // time, and a curve with a single key.
    if (std::fabs(e - b) <= 0.001f)
        return false;

    // The segment (lhs, lhs + 1) around a time inside the keys.
    auto split = [&](float time)
    {
        int lhs = 0;
        while (lhs + 1 < count - 1 && source.GetKey(lhs + 1).time <= time)
            ++lhs;
        const int rhs = std::min(lhs + 1, count - 1);
        return lhs == rhs ? source.GetKey(lhs) : SplitKeyAtTime(source.GetKey(lhs), source.GetKey(rhs), time);
    };

    std::vector<KeyframeTpl<T>> keys;
    keys.reserve(size_t(g >= f ? g - f + 3 : 3));
    // A cut within 0.001 of a key takes that key with its own slopes. Stepping f past it keeps the
    // copy loop from adding it twice.
    if (std::fabs(e - source.GetKey(f).time) <= 0.001f)
    {
        keys.push_back(source.GetKey(f));
        ++f;
    }
    else
    {
        keys.push_back(split(e));
        // The nearest key may lie on either side of the cut; one before the cut is outside the
        // range and is skipped.
        if (e > source.GetKey(f).time)
            ++f;
    }
    KeyframeTpl<T> endKey;
    if (std::fabs(b - source.GetKey(g).time) <= 0.001f)
        endKey = source.GetKey(g);
    else
    {
        endKey = split(b);
        // The copy loop stops short of g, so a nearest key lying before the end cut needs this
        // step to be included.
        if (b > source.GetKey(g).time)
            ++g;
    }
    for (int i = f; i < g; ++i)
        keys.push_back(source.GetKey(i));
    keys.push_back(endKey);
    // Shifted by the requested start, not the clamped one: if the range starts at -1 and the first
    // key is at 0, that key lands at 1.
    for (KeyframeTpl<T>& key : keys)
        key.time -= from;

    DynamicArray<KeyframeTpl<T>>& out = destination.GetKeys();
    out.Clear();
    out.Resize(keys.size());
    std::copy(keys.begin(), keys.end(), out.begin());
    // The keys were replaced directly through GetKeys, so anything the curve cached from the old
    // ones has to go.
    destination.InvalidateCache();
    return true;
}

template <class T>
void SmoothTangent(AnimationCurveTpl<T>& curve, int index, float bias)
{
    const int n = curve.GetKeyCount();
    if (n < 2)
        return;
    // The first key takes n - 2 as its previous key and the last takes 1 as its next. With two
    // keys that neighbour is the key itself, and the time checks below make that side's slope 0.
    const int previous = index == 0 ? n - 2 : index - 1;
    const int next = index == n - 1 ? 1 : index + 1;
    DynamicArray<KeyframeTpl<T>>& keys = curve.GetKeys();
    KeyframeTpl<T>& key = keys[size_t(index)];
    const KeyframeTpl<T>& p = keys[size_t(previous)];
    const KeyframeTpl<T>& q = keys[size_t(next)];
    const float dtIn = key.time - p.time;
    const float dtOut = q.time - key.time;
    const float* v = Components(key.value);
    const float* vp = Components(p.value);
    const float* vn = Components(q.value);
    float tangents[4];
    for (int c = 0; c < kComponents<T>; ++c)
    {
        const float incoming = std::fabs(dtIn) <= 0.00001f ? 0.0f : (v[c] - vp[c]) / dtIn;
        const float outgoing = std::fabs(dtOut) <= 0.00001f ? 0.0f : (vn[c] - v[c]) / dtOut;
        // The bias shifts weight between the two sides. With incoming 2 and outgoing 6, bias 0
        // gives 4, 0.5 gives 3 and 1 gives the incoming 2 alone.
        tangents[c] = (1 + bias) / 2 * incoming + (1 - bias) / 2 * outgoing;
    }
    float* in = Components(key.inSlope);
    float* out = Components(key.outSlope);
    for (int c = 0; c < kComponents<T>; ++c)
        in[c] = out[c] = tangents[c];
    curve.InvalidateCache();
}

template <class T>
void AddLoopFrame(AnimationCurveTpl<T>& curve, float time)
{
    if (curve.GetKeyCount() == 0)
        return;
    KeyframeTpl<T> key = curve.GetKey(0);
    key.time = time;
    key.inSlope = key.outSlope;
    curve.AddKey(key);
    // Both ends are smoothed only after the copy is in place, because its presence decides which
    // neighbours they use. The second call takes the last key to be the copy, so time must lie
    // after the existing keys.
    SmoothTangent(curve, 0, 0.0f);
    SmoothTangent(curve, curve.GetKeyCount() - 1, 0.0f);
}

void EnsureLastKeyContinuity(AnimationCurveQuat& curve)
{
    const int n = curve.GetKeyCount();
    if (n < 2)
        return;
    DynamicArray<AnimationCurveQuat::Key>& keys = curve.GetKeys();
    const Quaternionf& a = keys[size_t(n - 2)].value;
    Quaternionf& b = keys[size_t(n - 1)].value;
    // A quaternion and its negation are the same rotation, but interpolating between opposite
    // signs takes the long way round. A negative dot product flips the last key, and its tangent
    // is then recomputed from the new value.
    if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0.0f)
        b = Quaternionf(-b.x, -b.y, -b.z, -b.w);
    SmoothTangent(curve, n - 1, 0.0f);
}

// The templates are defined in a source file, so these instantiations are what other sources can
// link to; a further type needs its own line.
template KeyframeTpl<float> SplitKeyAtTime(const KeyframeTpl<float>&, const KeyframeTpl<float>&, float);
template KeyframeTpl<Vector3f> SplitKeyAtTime(const KeyframeTpl<Vector3f>&, const KeyframeTpl<Vector3f>&, float);
template KeyframeTpl<Quaternionf> SplitKeyAtTime(const KeyframeTpl<Quaternionf>&, const KeyframeTpl<Quaternionf>&,
                                                 float);
template int FindNearestKeyIndex(const AnimationCurveTpl<float>&, float);
template bool GetCurveSegment(const AnimationCurveTpl<float>&, AnimationCurveTpl<float>&, float, float);
template void AddLoopFrame(AnimationCurveTpl<float>&, float);
template void AddLoopFrame(AnimationCurveTpl<Vector3f>&, float);
template void AddLoopFrame(AnimationCurveTpl<Quaternionf>&, float);
template void SmoothTangent(AnimationCurveTpl<float>&, int, float);
} // namespace cliprange

namespace
{
template <class Record, class Curve>
void ExtractCurves(const std::vector<Record>& source, std::vector<Record>& destination, bool addLoopFrame, float from,
                   float to, float rate, Curve Record::*member)
{
    for (const Record& record : source)
    {
        Record extracted;
        // Curves with nothing in the range are left out of the destination rather than added
        // empty.
        if (!cliprange::GetCurveSegment(record.*member, extracted.*member, from, to))
            continue;
        // The cut keys are set aside because copying the record, which brings over its other
        // fields, would overwrite them with the full curve.
        Curve keys = std::move(extracted.*member);
        extracted = record;
        extracted.*member = std::move(keys);
        (extracted.*member).SetPreInfinity(1);
        (extracted.*member).SetPostInfinity(1);
        if (addLoopFrame)
        {
            // One frame past the end of the range: from 1 to 3 at a rate of 30 puts the key at
            // about 2.033.
            cliprange::AddLoopFrame(extracted.*member, to - from + 1.0f / rate);
            if constexpr (std::is_same_v<Curve, AnimationCurveQuat>)
                cliprange::EnsureLastKeyContinuity(extracted.*member);
        }
        destination.push_back(std::move(extracted));
    }
}
} // namespace

// Results are appended to what the destination already holds. The times may come in either order.
void CopyCurvesInRange(const AnimationClip& source, AnimationClip& destination, bool addLoopFrame, float time1,
                       float time2)
{
    const float from = std::min(time1, time2);
    const float to = std::max(time1, time2);
    const float rate = source.m_SampleRate;
    ExtractCurves(source.m_RotationCurves, destination.m_RotationCurves, addLoopFrame, from, to, rate,
                  &QuaternionCurve::curve);
    ExtractCurves(source.m_PositionCurves, destination.m_PositionCurves, addLoopFrame, from, to, rate,
                  &Vector3Curve::curve);
    ExtractCurves(source.m_ScaleCurves, destination.m_ScaleCurves, addLoopFrame, from, to, rate, &Vector3Curve::curve);
    ExtractCurves(source.m_FloatCurves, destination.m_FloatCurves, addLoopFrame, from, to, rate, &FloatCurve::curve);
}
