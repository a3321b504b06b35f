/*
 * Walks poses part by part through two templates, ForTransforms for the root and goals and
 * ForMuscles for muscles, fingers and translation DoFs, with the arithmetic held in small lambdas.
 * The walkers pass a mask bit along with each part, so masked and unmasked operations share one
 * traversal. A weighted mix needs its calls in order: ZeroHumanPose, one AccumulateHumanPose per
 * input, then FinishHumanPoseAccumulation with the sum of the weights. Until that last call the
 * rotations are unnormalised sums and cannot be used as a pose. The two Blend functions instead
 * layer one finished pose onto another in place.
 */
#include "engine/modules/animation/runtime/HumanPoseOperations.h"

#include <algorithm>

namespace quorvin
{

bool HumanPoseMaskBit(const HumanPoseMask& mask, uint32_t bit)
{
    const uint32_t words[3] = {mask.word0, mask.word1, mask.word2};
    // The range test runs first, so a bit past 95 gives false instead of indexing past the three
    // words. Bit 57, for example, is bit 25 of word 1.
    return bit < 96 && (words[bit / 32] & (1u << (bit % 32))) != 0;
}

HumanPoseMask FullHumanPoseMask()
{
    // The last word holds just bits 64 and 65: 32 + 32 + 2 = 66.
    return HumanPoseMask{0xFFFFFFFFu, 0xFFFFFFFFu, 3u};
}

// Goal 0 is the left foot and goal 1 the right, an order that mirroring and retargeting also rely
// on.
bool MaskHasLeftFootGoal(const HumanPoseMask& mask)
{
    return HumanPoseMaskBit(mask, kMaskFirstGoalBit);
}

bool MaskHasRightFootGoal(const HumanPoseMask& mask)
{
    return HumanPoseMaskBit(mask, kMaskFirstGoalBit + 1);
}

HumanPose* CreateHumanPose(memory::Allocator& allocator)
{
    return memory::New<HumanPose>(allocator);
}

// Null does nothing. The memory goes back to the allocator passed in, so pass the one that created
// the pose.
void DestroyHumanPose(HumanPose* pose, memory::Allocator& allocator)
{
    if (pose != nullptr)
        allocator.Deallocate(pose);
}

namespace
{
// Calls f(out part, a part, b part) on the root and each goal transform.
template <class F>
void ForTransforms(HumanPose& out, const HumanPose& a, const HumanPose& b, F&& f)
{
    // Read both inputs before writing: out may alias either.
    {
        const xform x = a.m_RootX, y = b.m_RootX;
        out.m_RootX = f(x, y, kMaskRootBit);
    }
    for (uint32_t g = 0; g < kGoalCount; ++g)
    {
        const xform x = a.m_GoalArray[g].m_X, y = b.m_GoalArray[g].m_X;
        out.m_GoalArray[g].m_X = f(x, y, kMaskFirstGoalBit + g);
    }
}

// Calls f(out value, a value, b value, bit) on every float muscle, and g on every TDoF.
template <class F, class G>
void ForMuscles(HumanPose& out, const HumanPose& a, const HumanPose& b, F&& f, G&& g)
{
    for (uint32_t j = 0; j < kBodyDoFCount; ++j)
        out.m_DoFArray[j] = f(a.m_DoFArray[j], b.m_DoFArray[j], kMaskFirstMuscleBit + j);
    // All finger muscles of a hand share one bit, so a mask takes or leaves them as a whole.
    for (uint32_t k = 0; k < kHandDoFCount; ++k)
    {
        out.m_LeftHandPose.m_DoFArray[k] =
            f(a.m_LeftHandPose.m_DoFArray[k], b.m_LeftHandPose.m_DoFArray[k], kMaskLeftFingersBit);
        out.m_RightHandPose.m_DoFArray[k] =
            f(a.m_RightHandPose.m_DoFArray[k], b.m_RightHandPose.m_DoFArray[k], kMaskRightFingersBit);
    }
    for (uint32_t k = 0; k < kTranslationDoFCount; ++k)
        out.m_TDoFArray[k] = g(a.m_TDoFArray[k], b.m_TDoFArray[k], kMaskFirstTDoFBit + k);
}

// Compares whole words: a mask with extra bits above 65 is not full, and a masked copy then takes
// the longer path to the same result.
bool IsFull(const HumanPoseMask& mask)
{
    const HumanPoseMask full = FullHumanPoseMask();
    return mask.word0 == full.word0 && mask.word1 == full.word1 && mask.word2 == full.word2;
}

xform Lerp(const xform& a, const xform& b, float w)
{
    xform r;
    r.t = a.t + w * (b.t - a.t);
    // q and −q are the same rotation, so b is aligned to a before the mix; unaligned, the two
    // could nearly cancel and leave Normalize a vector close to zero.
    r.q = Normalize(a.q + w * (Aligned(a.q, b.q) - a.q));
    r.s = a.s + w * (b.s - a.s);
    return r;
}

// Reflects in the plane x = 0: the position's x flips, and so do the rotation's y and z.
// Multiplying by c on the right then adds a turn in the goal's own frame.
void Mirror(xform& x, const float4& c)
{
    x.t.x = -x.t.x;
    x.q = Normalize(QuatMul({x.q.x, -x.q.y, -x.q.z, x.q.w}, c));
}
} // namespace

void ResetHumanPose(HumanPose& pose)
{
    ForTransforms(pose, pose, pose, [](const xform&, const xform&, uint32_t) { return xform(); });
    ForMuscles(
        pose, pose, pose, [](float, float, uint32_t) { return 0.0f; },
        [](const float4&, const float4&, uint32_t) { return float4(); });
}

void ZeroHumanPose(HumanPose& pose)
{
    xform zero;
    // Starting from the identity would count as an extra input of weight 1: a single 90 degree
    // turn accumulated at weight 1 would finish as 45 degrees.
    zero.q = float4();
    ForTransforms(pose, pose, pose, [&zero](const xform&, const xform&, uint32_t) { return zero; });
    ForMuscles(
        pose, pose, pose, [](float, float, uint32_t) { return 0.0f; },
        [](const float4&, const float4&, uint32_t) { return float4(); });
}

// With musclesOnly the fingers and translation DoFs are still copied; just the root and goals keep
// the destination's values.
void CopyHumanPose(HumanPose& destination, const HumanPose& source, bool musclesOnly)
{
    if (!musclesOnly)
        ForTransforms(destination, source, source, [](const xform& s, const xform&, uint32_t) { return s; });
    ForMuscles(
        destination, source, source, [](float s, float, uint32_t) { return s; },
        [](const float4& s, const float4&, uint32_t) { return s; });
}

void CopyHumanPoseMasked(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask)
{
    if (IsFull(mask))
    {
        CopyHumanPose(destination, source, false);
        return;
    }
    ForTransforms(destination, source, source, [&mask](const xform& s, const xform&, uint32_t bit)
                  { return HumanPoseMaskBit(mask, bit) ? s : xform(); });
    ForMuscles(
        destination, source, source,
        [&mask](float s, float, uint32_t bit) { return HumanPoseMaskBit(mask, bit) ? s : 0.0f; },
        [&mask](const float4& s, const float4&, uint32_t bit) { return HumanPoseMaskBit(mask, bit) ? s : float4(); });
}

// The mask names the parts to keep: copying the pose onto itself resets those whose bit is clear.
void ResetHumanPoseMasked(HumanPose& pose, const HumanPoseMask& mask)
{
    CopyHumanPoseMasked(pose, pose, mask);
}

void CopyHandPoseMuscles(HandPose& destination, const HandPose& source)
{
    std::copy(source.m_DoFArray, source.m_DoFArray + kHandDoFCount, destination.m_DoFArray);
}

void AddHumanPose(HumanPose& out, const HumanPose& a, const HumanPose& b)
{
    ForTransforms(out, a, b, [](const xform& x, const xform& y, uint32_t) { return Compose(x, y); });
    ForMuscles(
        out, a, b, [](float x, float y, uint32_t) { return x + y; },
        [](const float4& x, const float4& y, uint32_t) { return x + y; });
}

// The difference is expressed in b's frame, so b.q times the result's rotation gives a.q. With
// unit scales, layering it additively onto b at weight 1 leads back to a. The result has the
// default scale, whatever the inputs had.
void SubtractHumanPose(HumanPose& out, const HumanPose& a, const HumanPose& b)
{
    ForTransforms(out, a, b,
                  [](const xform& x, const xform& y, uint32_t)
                  {
                      xform r;
                      const float4 inverse = Conjugate(y.q);
                      r.t = Rotate(inverse, x.t - y.t);
                      r.q = Normalize(QuatMul(inverse, x.q));
                      return r;
                  });
    ForMuscles(
        out, a, b, [](float x, float y, uint32_t) { return x - y; },
        [](const float4& x, const float4& y, uint32_t) { return x - y; });
}

void ScaleHumanPose(HumanPose& out, const HumanPose& in, float w)
{
    ForTransforms(out, in, in,
                  [w](const xform& x, const xform&, uint32_t)
                  {
                      xform r;
                      r.t = w * x.t;
                      r.q = ScaleRotation(x.q, w);
                      return r;
                  });
    ForMuscles(
        out, in, in, [w](float x, float, uint32_t) { return w * x; },
        [w](const float4& x, const float4&, uint32_t) { return w * x; });
}

// Mirroring twice gives the original pose back, up to rounding: the signs and swaps undo
// themselves, and so do the goals' half turns.
void MirrorHumanPose(HumanPose& pose)
{
    // Muscles 0 to 17 have no partner on the other side, so they change sign or stay as they are.
    // The rest swap sides in blocks, 8 per side and then 9: 18 + 2 × 8 + 2 × 9 = 52, which must
    // stay equal to the body muscle count.
    static const float kSigns[18] = {1, -1, -1, 1, -1, -1, 1, -1, -1, 1, -1, -1, 1, -1, 1, -1, 1, -1};
    float* m = pose.m_DoFArray;
    for (uint32_t j = 0; j < 18; ++j)
        m[j] *= kSigns[j];
    std::swap_ranges(m + 18, m + 26, m + 26);
    std::swap_ranges(m + 34, m + 43, m + 43);

    std::swap(pose.m_GoalArray[0].m_X, pose.m_GoalArray[1].m_X);
    std::swap(pose.m_GoalArray[2].m_X, pose.m_GoalArray[3].m_X);
    // {0, 1, 0, 0} is a half turn about y, used for the feet, and {0, 0, 1, 0} one about z for the
    // other two goals. The root below gets the reflection without such a turn.
    for (uint32_t g = 0; g < kGoalCount; ++g)
        Mirror(pose.m_GoalArray[g].m_X, g < 2 ? float4(0, 1, 0, 0) : float4(0, 0, 1, 0));
    xform& root = pose.m_RootX;
    root.t.x = -root.t.x;
    root.q = {root.q.x, -root.q.y, -root.q.z, root.q.w};

    std::swap_ranges(pose.m_LeftHandPose.m_DoFArray, pose.m_LeftHandPose.m_DoFArray + kHandDoFCount,
                     pose.m_RightHandPose.m_DoFArray);
    for (float4& t : pose.m_TDoFArray)
        t.x = -t.x;
    // Entries 3 and 4 move the left and right upper legs, 5 and 6 the shoulders, as in the row
    // table in HumanRetarget.cpp. The first three lie on the midline and only flip x.
    std::swap(pose.m_TDoFArray[3], pose.m_TDoFArray[4]);
    std::swap(pose.m_TDoFArray[5], pose.m_TDoFArray[6]);
}

void AccumulateHumanPose(HumanPose& sum, const HumanPose& in, float w)
{
    ForTransforms(sum, sum, in,
                  [w](const xform& s, const xform& x, uint32_t)
                  {
                      xform r = s;
                      r.t = s.t + w * x.t;
                      // The sum stays unnormalised so that each input keeps its weight;
                      // normalising here would make the result depend on the order of the inputs.
                      r.q = s.q + Aligned(s.q, w * x.q);
                      return r;
                  });
    ForMuscles(
        sum, sum, in, [w](float s, float x, uint32_t) { return s + w * x; },
        [w](const float4& s, const float4& x, uint32_t) { return s + w * x; });
}

// Gives the weight missing from 1 to the identity rotation. With a sum of 0.75, k is 0.25 and is
// added to w, as if an identity pose had been accumulated at 0.25. With no inputs this also keeps
// Normalize away from a zero quaternion. Translations and muscles need no such step, because the
// missing share would add zeros.
void FinishHumanPoseAccumulation(HumanPose& sum, float weightSum)
{
    // A sum that is not a number counts as no weight: the identity takes the whole share.
    const float k = weightSum >= 1.0f ? 0.0f : (weightSum > 0.0f ? 1.0f - weightSum : 1.0f);
    ForTransforms(sum, sum, sum,
                  [k](const xform& s, const xform&, uint32_t)
                  {
                      xform r = s;
                      r.q.w += k;
                      r.q = Normalize(r.q);
                      return r;
                  });
}

void BlendHumanPoseOverride(HumanPose& out, const HumanPose& in, const HumanPoseMask& mask, float w)
{
    // Written as a negated test so that a weight that is not a number also leaves the pose
    // unchanged.
    if (!(w > 0.0f))
        return;
    // At full weight the parts are copied exactly, with no rounding from the mix, and weights
    // above 1 do not extrapolate.
    const bool full = w >= 1.0f;
    ForTransforms(out, out, in,
                  [&](const xform& o, const xform& x, uint32_t bit)
                  {
                      if (!HumanPoseMaskBit(mask, bit))
                          return o;
                      return full ? x : Lerp(o, x, w);
                  });
    ForMuscles(
        out, out, in,
        [&](float o, float x, uint32_t bit)
        {
            if (!HumanPoseMaskBit(mask, bit))
                return o;
            // For o = 0.2, x = 0.6 and w = 0.25 this gives 0.15 + 0.15 = 0.3.
            return full ? x : (1.0f - w) * o + x * w;
        },
        [&](const float4& o, const float4& x, uint32_t bit)
        {
            if (!HumanPoseMaskBit(mask, bit))
                return o;
            return full ? x : (1.0f - w) * o + w * x;
        });
}

void BlendHumanPoseAdditive(HumanPose& out, const HumanPose& in, const HumanPoseMask& mask, float w)
{
    if (!(w > 0.0f))
        return;
    ForTransforms(out, out, in,
                  [&](const xform& o, const xform& x, uint32_t bit)
                  {
                      if (!HumanPoseMaskBit(mask, bit))
                          return o;
                      xform r = o;
                      // The offset is applied in the frame of the pose below, scaled and turned by
                      // it, and the rotation goes on the right for the same reason. Unlike the
                      // override, a weight above 1 is not capped here and exaggerates the layer.
                      r.t = o.t + Rotate(o.q, o.s * (w * x.t));
                      r.q = Normalize(QuatMul(o.q, ScaleRotation(x.q, w)));
                      return r;
                  });
    ForMuscles(
        out, out, in, [&](float o, float x, uint32_t bit) { return HumanPoseMaskBit(mask, bit) ? o + x * w : o; },
        [&](const float4& o, const float4& x, uint32_t bit) { return HumanPoseMaskBit(mask, bit) ? o + w * x : o; });
}

} // namespace quorvin
